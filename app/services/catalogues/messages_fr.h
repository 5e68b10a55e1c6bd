// messages_fr: the French catalogue.
#pragma once

#include "services/catalogues/message_lookup.h"

namespace quibs::messages_fr {

// The French catalogue ("fr"), made on first use.
[[nodiscard]] const MessageLookup& messages();

}  // namespace quibs::messages_fr
