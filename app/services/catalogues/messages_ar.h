// messages_ar: the Arabic catalogue.
#pragma once

#include "services/catalogues/message_lookup.h"

namespace quibs::messages_ar {

// The Arabic catalogue ("ar"), made on first use.
[[nodiscard]] const MessageLookup& messages();

}  // namespace quibs::messages_ar
