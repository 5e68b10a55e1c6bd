// The names of languages as each interface language writes them: the
// language-names table the language pickers and the settings row show
// codes with.
//
// The table covers the fifteen interface languages (en, ar, de, es, fr, hi,
// it, ja, ko, pl, pt, ru, tr, uk, zh), each named in each of them, as the
// Unicode CLDR gives the names: in the case the language writes them in
// running text ("anglais", "английский"), so a caller that starts a line
// with one capitalises it.
//
//   languageDisplayName("de", "fr")   → "allemand"
//   languageDisplayName("ja", "ja")   → "日本語"
//   languageDisplayName("nl", "en")   → ""    (not in the table)
//
// The display language is read as its language code ("pt_BR" as "pt"); one
// outside the table shows the English names.
#pragma once

#include <string_view>

namespace quibs::intl {

// The name of `code` in `displayLanguage`; empty when the table has none.
[[nodiscard]] std::string_view languageDisplayName(std::string_view code, std::string_view displayLanguage);

}  // namespace quibs::intl
