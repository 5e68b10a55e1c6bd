// messages_pl: the Polish catalogue.
#pragma once

#include "services/catalogues/message_lookup.h"

namespace quibs::messages_pl {

// The Polish catalogue ("pl"), made on first use.
[[nodiscard]] const MessageLookup& messages();

}  // namespace quibs::messages_pl
