// messages_es: the Spanish catalogue.
#pragma once

#include "services/catalogues/message_lookup.h"

namespace quibs::messages_es {

// The Spanish catalogue ("es"), made on first use.
[[nodiscard]] const MessageLookup& messages();

}  // namespace quibs::messages_es
