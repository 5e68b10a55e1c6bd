// messages_zh: the Chinese catalogue.
#pragma once

#include "services/catalogues/message_lookup.h"

namespace quibs::messages_zh {

// The Chinese catalogue ("zh"), made on first use.
[[nodiscard]] const MessageLookup& messages();

}  // namespace quibs::messages_zh
