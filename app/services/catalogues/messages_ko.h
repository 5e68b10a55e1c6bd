// messages_ko: the Korean catalogue.
#pragma once

#include "services/catalogues/message_lookup.h"

namespace quibs::messages_ko {

// The Korean catalogue ("ko"), made on first use.
[[nodiscard]] const MessageLookup& messages();

}  // namespace quibs::messages_ko
