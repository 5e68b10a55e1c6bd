// messages_en: the English catalogue, and the English defaults that every
// message accessor falls back to.
#pragma once

#include <string_view>

#include "services/catalogues/message_key.h"
#include "services/catalogues/message_lookup.h"
#include "services/intl/message.h"

namespace quibs::messages_en {

// The English catalogue ("en"), made on first use.
[[nodiscard]] const MessageLookup& messages();

// The English text of a key with a constant text (empty for a function key).
[[nodiscard]] std::string_view constantText(MessageKey key);

// The English message of `key`: its message function, or its constant text
// as a plain message.
[[nodiscard]] const intl::Message& defaultMessage(MessageKey key);

}  // namespace quibs::messages_en
