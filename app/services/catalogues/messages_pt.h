// messages_pt: the Portuguese catalogue.
#pragma once

#include "services/catalogues/message_lookup.h"

namespace quibs::messages_pt {

// The Portuguese catalogue ("pt"), made on first use.
[[nodiscard]] const MessageLookup& messages();

}  // namespace quibs::messages_pt
