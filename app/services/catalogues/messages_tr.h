// messages_tr: the Turkish catalogue.
#pragma once

#include "services/catalogues/message_lookup.h"

namespace quibs::messages_tr {

// The Turkish catalogue ("tr"), made on first use.
[[nodiscard]] const MessageLookup& messages();

}  // namespace quibs::messages_tr
