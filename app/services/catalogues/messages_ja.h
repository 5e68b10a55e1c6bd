// messages_ja: the Japanese catalogue.
#pragma once

#include "services/catalogues/message_lookup.h"

namespace quibs::messages_ja {

// The Japanese catalogue ("ja"), made on first use.
[[nodiscard]] const MessageLookup& messages();

}  // namespace quibs::messages_ja
