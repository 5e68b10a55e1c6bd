// intl::MessageCatalogue: the base of every message catalogue the message
// facility can hold: one language's texts, looked up by message key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/intl/message.h"

namespace quibs::intl {

class MessageCatalogue {
 public:
  virtual ~MessageCatalogue() = default;

  // The catalogue's language code ("en", "de" ...).
  virtual std::string_view localeName() const = 0;

  // The text of `key` for `args` (an empty list for a key without arguments),
  // with plural forms chosen by the rule of `pluralLocale`; nothing when the
  // catalogue has no such key.
  [[nodiscard]] virtual std::optional<std::string> lookup(std::string_view key, const MessageArgs& args,
                                                          std::string_view pluralLocale) const = 0;
};

}  // namespace quibs::intl
