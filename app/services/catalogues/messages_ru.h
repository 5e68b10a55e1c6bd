// messages_ru: the Russian catalogue.
#pragma once

#include "services/catalogues/message_lookup.h"

namespace quibs::messages_ru {

// The Russian catalogue ("ru"), made on first use.
[[nodiscard]] const MessageLookup& messages();

}  // namespace quibs::messages_ru
