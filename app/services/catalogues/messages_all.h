// The locale registry: finds the catalogue for a locale name among the
// fifteen catalogue modules and registers it with the message facility.
//
// A name is served by the catalogue of its language: "pt_BR" and "pt-BR" by
// messages_pt, "en_US" by messages_en; a language without a catalogue has
// none, and its texts are the accessors' English defaults.
#pragma once

#include <array>
#include <string_view>

#include "engine/async/future.h"
#include "services/catalogues/message_lookup.h"

namespace quibs {

// The language codes that have a catalogue, in registry order.
inline constexpr std::array<std::string_view, 15> kCatalogueCodes{
    "ar", "de", "en", "es", "fr", "hi", "it", "ja", "ko", "pl", "pt", "ru", "tr", "uk", "zh",
};

// Makes the catalogue for `localeName` available to the message facility:
// the name is verified against kCatalogueCodes (itself, its canonical and
// language-only forms, their aliases); the first successful call installs
// the facility's lookup, and the catalogue is registered under the verified
// code and its canonical form unless it is registered already. Completes at
// once: true when a catalogue was found or was registered already, false
// when the name has none (then nothing changes).
[[nodiscard]] engine::Future<bool> initializeMessages(std::string_view localeName);

// The catalogue of exactly `code` (made on its first use), or nullptr for any
// other text, "EN" and "en_US" included.
[[nodiscard]] const MessageLookup* findExact(std::string_view code);

// Whether findExact gives a catalogue for `locale`; false also when finding
// it fails.
[[nodiscard]] bool messagesExistFor(std::string_view locale);

// The catalogue that `locale` verifies to (with messagesExistFor as the
// test), or nullptr: "en_US" gives the English catalogue.
[[nodiscard]] const MessageLookup* findGeneratedMessagesFor(std::string_view locale);

}  // namespace quibs
