// messages_de: the German catalogue.
#pragma once

#include "services/catalogues/message_lookup.h"

namespace quibs::messages_de {

// The German catalogue ("de"), made on first use.
[[nodiscard]] const MessageLookup& messages();

}  // namespace quibs::messages_de
