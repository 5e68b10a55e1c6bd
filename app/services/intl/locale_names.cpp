/*
 * Parses locale names by the position of their separator rather than by a full grammar.
 * canonicalizedLocale and shortLocale share separatorIndex, and verifiedLocale combines them with
 * aliasLocale into an ordered list of candidate names, each tried against a caller's predicate.
 */
#include "services/intl/locale_names.h"

#include <array>

namespace quibs::intl {
namespace {

bool isSeparator(char c) { return c == '-' || c == '_'; }

// Index of the "-" or "_" that splits language from the rest: the third or
// the fourth character, or npos.
std::size_t separatorIndex(std::string_view name) {
  // Position 2 is checked before 3, so "pt-br" splits at 2 and "fil_PH" at 3; a separator at any
  // other position is not seen.
  if (name.size() > 2 && isSeparator(name[2])) return 2;
  if (name.size() > 3 && isSeparator(name[3])) return 3;
  return std::string_view::npos;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::string canonicalizedLocale(std::string_view name) {
  // Names of up to four characters, such as "en" or "pt-b", are returned unchanged.
  if (name.size() <= 4) return std::string(name);
  const std::size_t split = separatorIndex(name);
  if (split == std::string_view::npos) return std::string(name);
  const std::string_view language = name.substr(0, split);
  std::string_view rest = name.substr(split + 1);
  // Only a part shorter than four characters is upper-cased: "pt-br" becomes "pt_BR", but
  // "zh-hans-cn" becomes "zh_hans-cn"; the language part always keeps its case.
  std::string region = rest.size() < 4 ? upper(rest) : std::string(rest);
  return std::string(language) + "_" + region;
}

std::string shortLocale(std::string_view name) {
  if (name.size() < 2) return std::string(name);
  const std::size_t split = separatorIndex(name);
  if (split != std::string_view::npos) return lower(name.substr(0, split));
  // Without a separator, a name of four or more characters is kept as it is ("english"), while
  // "EN" or "FIL" is lower-cased.
  if (name.size() > 3) return std::string(name);
  return lower(name);
}

std::string aliasLocale(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kAliases{{
      {"iw", "he"},
      {"he", "iw"},
      {"fil", "tl"},
      {"tl", "fil"},
      {"id", "in"},
      {"in", "id"},
      {"no", "nb"},
      {"nb", "no"},
  }};
  for (const auto& [from, to] : kAliases) {
    if (name == from) return std::string(to);
  }
  return std::string(name);
}

std::optional<std::string> verifiedLocale(std::string_view name, const std::function<bool(std::string_view)>& exists) {
  const std::string canonical = canonicalizedLocale(name);
  const std::string language = shortLocale(name);
  // Candidates can repeat (for "en" the first three are all "en"), so `exists` may be called more
  // than once with the same name; "pt-br" tries "pt-br", then "pt_BR", then "pt".
  const std::array<std::string, 7> candidates{
      std::string(name),      canonical,  language, aliasLocale(name), aliasLocale(language),
      aliasLocale(canonical), "fallback",
  };
  for (const auto& candidate : candidates) {
    if (exists(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace quibs::intl
