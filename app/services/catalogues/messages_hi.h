// messages_hi: the Hindi catalogue.
#pragma once

#include "services/catalogues/message_lookup.h"

namespace quibs::messages_hi {

// The Hindi catalogue ("hi"), made on first use.
[[nodiscard]] const MessageLookup& messages();

}  // namespace quibs::messages_hi
