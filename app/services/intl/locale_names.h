// Locale names as the message facility reads them ("en", "pt_BR", "pt-br",
// "zh_Hans_CN"), and the verification of a name against what is available.
//
// All case changes are ASCII-only and independent of the C++ locale.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quibs::intl {

// The canonical form: a name of at most 4 characters is unchanged; otherwise,
// when its third or fourth character is "-" or "_", the part before it, "_",
// and the part after it (upper-cased when shorter than 4 characters); any
// other name is unchanged. "pt-br" → "pt_BR", "zh_Hans" stays.
[[nodiscard]] std::string canonicalizedLocale(std::string_view name);

// The language-only form: a name shorter than 2 characters is unchanged; with
// "-" or "_" as its third or fourth character, the part before it,
// lower-cased; otherwise a name longer than 3 characters is unchanged and a
// shorter one is lower-cased. "pt_BR" → "pt", "EN" → "en".
[[nodiscard]] std::string shortLocale(std::string_view name);

// The other code of a language that has two ("iw"/"he", "fil"/"tl",
// "id"/"in", "no"/"nb"); any other name unchanged.
[[nodiscard]] std::string aliasLocale(std::string_view name);

// The first of these candidates that `exists` accepts: the name, its
// canonical form, its language-only form, its alias, the alias of its
// language-only form, the alias of its canonical form, and "fallback".
// Nothing when none passes.
[[nodiscard]] std::optional<std::string> verifiedLocale(std::string_view name,
                                                        const std::function<bool(std::string_view)>& exists);

}  // namespace quibs::intl
