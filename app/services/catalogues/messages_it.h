// messages_it: the Italian catalogue.
#pragma once

#include "services/catalogues/message_lookup.h"

namespace quibs::messages_it {

// The Italian catalogue ("it"), made on first use.
[[nodiscard]] const MessageLookup& messages();

}  // namespace quibs::messages_it
