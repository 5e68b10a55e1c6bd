// intl::Intl: the process-wide message facility.
//
// It keeps one default locale name for the whole process (written by
// S::load) and, once installed, one CompositeMessageLookup with the
// registered catalogues. Every message is looked up by key in the catalogue
// of the default locale; when there is none, or it lacks the key, the
// caller's own (English) message gives the text, never the key.
//
// UI thread only; nothing is locked.
#pragma once

#include <string>
#include <string_view>

#include "services/intl/composite_message_lookup.h"
#include "services/intl/message.h"

namespace quibs::intl {

class Intl {
 public:
  Intl() = delete;

  // The default locale name; "en_US" until one is set.
  [[nodiscard]] static std::string defaultLocale();
  static void setDefaultLocale(std::string name);

  // Installs the composite lookup on the first call; later calls keep it.
  static CompositeMessageLookup& installMessageLookup();
  // The installed lookup, or nullptr before the first installation.
  [[nodiscard]] static CompositeMessageLookup* messageLookup();

  // The text of message `key` for `args` in the default locale: the entry of
  // the serving catalogue, else `fallback` formatted with the plural rule of
  // the default locale. An empty key looks up `fallback`'s own text.
  [[nodiscard]] static std::string message(std::string_view key, const MessageArgs& args, const Message& fallback);
};

}  // namespace quibs::intl
