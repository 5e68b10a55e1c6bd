/*
 * Builds one language's message map and answers lookups by key name. The constructor walks every
 * key in catalogue order alongside the language's ordered constant texts. A function key takes its
 * function. Any other key takes the language's own text when the next listed text has that key,
 * and the English text otherwise. lookup formats functions with the arguments and copies constant
 * texts.
 */
#include "services/catalogues/message_lookup.h"

#include <cassert>

#include "services/catalogues/messages_en.h"

namespace quibs {

MessageLookup::MessageLookup(const CatalogueData& data) : localeName_(data.localeName) {
  assert(data.functions.size() == kMessageFunctionCount && "a catalogue has m0..m44");
  auto own = data.texts.begin();
  for (std::size_t i = 0; i < kMessageKeyCount; ++i) {
    const auto key = static_cast<MessageKey>(i);
    Entry& e = entries_[i];
    e.key = key;
    if (const auto n = functionNumber(key)) {
      e.function = &data.functions[static_cast<std::size_t>(*n)];
      continue;
    }
    if (own != data.texts.end() && own->key == key) {
      e.text = own->text;
      ++own;
      continue;
    }
    e.text = messages_en::constantText(key);
  }
  // Every listed text must have found its key: listed in catalogue order,
  // each once, and only for keys with a constant text.
  assert(own == data.texts.end() && "constant texts out of catalogue order or on a function key");
}

std::optional<std::string> MessageLookup::lookup(std::string_view key, const intl::MessageArgs& args,
                                                 std::string_view pluralLocale) const {
  const auto found = keyByName(key);
  // An unknown key name yields nothing rather than a fallback text.
  if (!found) return std::nullopt;
  const Entry& e = entries_[indexOf(*found)];
  if (e.function != nullptr) return e.function->format(args, pluralLocale);
  return std::string(e.text);
}

}  // namespace quibs
