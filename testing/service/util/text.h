// Small text helpers shared by the service: trimming, ASCII case folding,
// splitting and number parsing that never throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quibs_service {

[[nodiscard]] std::string trim(std::string_view text);
// Lower-cases ASCII letters only; other bytes (UTF-8 included) stay as they are.
[[nodiscard]] std::string lowerAscii(std::string_view text);
// Whether `haystack` contains `needle`, ignoring ASCII letter case.
[[nodiscard]] bool containsFolded(std::string_view haystack, std::string_view needle);
[[nodiscard]] bool startsWith(std::string_view text, std::string_view prefix);
// Splits on `separator`, trimming each piece and dropping empty ones.
[[nodiscard]] std::vector<std::string> splitList(std::string_view text, char separator);
[[nodiscard]] std::string join(const std::vector<std::string>& parts, std::string_view separator);
// A whole decimal number (optional sign), the entire text; nothing otherwise.
[[nodiscard]] std::optional<int64_t> parseInt(std::string_view text);
// At most `maxChars` UTF-8 code points of `text`.
[[nodiscard]] std::string utf8Prefix(std::string_view text, size_t maxChars);
[[nodiscard]] size_t utf8Length(std::string_view text);
// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
[[nodiscard]] bool validUtf8(std::string_view text);
// A user name: 4 to 30 ASCII letters, digits or underscores.
[[nodiscard]] bool validUsername(std::string_view name);
// Something@domain.tld without blanks, one "@".
[[nodiscard]] bool looksLikeEmail(std::string_view text);
// An optional "+", then at least 10 digits, blanks, dashes or parentheses.
[[nodiscard]] bool looksLikePhone(std::string_view text);

}  // namespace quibs_service
