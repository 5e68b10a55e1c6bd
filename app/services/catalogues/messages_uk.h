// messages_uk: the Ukrainian catalogue.
#pragma once

#include "services/catalogues/message_lookup.h"

namespace quibs::messages_uk {

// The Ukrainian catalogue ("uk"), made on first use.
[[nodiscard]] const MessageLookup& messages();

}  // namespace quibs::messages_uk
