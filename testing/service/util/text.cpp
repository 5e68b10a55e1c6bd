/*
 * Byte-level text helpers: trimming, ASCII case folding, list splitting and joining, integer
 * parsing that never throws, UTF-8 counting, cutting and validation, and loose format checks for
 * user names, e-mail addresses and phone numbers. The functions share three small classifiers from
 * the unnamed namespace, and several build on each other: splitList trims each piece, and
 * containsFolded folds both sides.
 */
#include "util/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quibs_service {

namespace {

// A fixed set of the six ASCII blanks, so trimming does not depend on the C locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
char lowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
// UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a code point.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lowerChar(c);
  return out;
}

// An empty needle matches any text. Both sides are folded into copies, so only ASCII letters
// compare without regard to case.
bool containsFolded(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return true;
  return lowerAscii(haystack).find(lowerAscii(needle)) != std::string::npos;
}

// substr clamps to the text's length, so a prefix longer than the text compares unequal instead of
// throwing.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::vector<std::string> splitList(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The `<=` lets a trailing separator give one last empty piece, which is then dropped, and empty
  // text gives no pieces: " a, ,b," gives {"a","b"}.
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    std::string piece = trim(text.substr(start, end - start));
    if (!piece.empty()) parts.push_back(std::move(piece));
    start = end + 1;
  }
  return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

std::optional<int64_t> parseInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars accepts a leading '-' but not '+', hence the strip; a lone "+" becomes empty and
  // fails. Overflow (result_out_of_range) and trailing characters such as "12a" give nullopt.
  if (text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Counts lead bytes and cuts just before the (maxChars+1)-th one, so the last kept character keeps
// its continuation bytes: "héllo" with maxChars 2 stops at the 'l' at byte 3 and returns "hé".
// maxChars 0 gives "" at the first lead byte.
std::string utf8Prefix(std::string_view text, size_t maxChars) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (isContinuationByte(text[i])) continue;
    if (chars == maxChars) return std::string(text.substr(0, i));
    ++chars;
  }
  return std::string(text);
}

// Counts lead bytes, which equals code points for text that validUtf8 accepts.
size_t utf8Length(std::string_view text) {
  size_t chars = 0;
  for (char c : text) {
    if (!isContinuationByte(c)) ++chars;
  }
  return chars;
}

bool validUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    uint32_t code = 0;
    // The lead byte's high bits fix the sequence length and its low bits begin the code point; a
    // stray continuation byte or 0xF8..0xFF reaches the else branch.
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is invalid.
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Indexed by sequence length: the smallest code point each length may encode, which rejects
    // overlong forms. C3 A9 decodes to 0x03<<6 | 0x29 = 0xE9 ≥ 0x80 and passes; C0 80 decodes to 0
    // and fails.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool validUsername(std::string_view name) {
  // The length limits count bytes.
  if (name.size() < 4 || name.size() > 30) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; });
}

bool looksLikeEmail(std::string_view text) {
  const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  if (std::any_of(text.begin(), text.end(), isBlank)) return false;
  const auto at = text.find('@');
  // Rejects an empty part before the "@", a missing "@", and a second "@".
  if (at == 0 || at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view domain = text.substr(at + 1);
  const auto dot = domain.rfind('.');
  return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

bool looksLikePhone(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // The minimum counts every allowed character, not only digits, and excludes the leading '+'.
  if (text.size() < 10) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0 || std::isspace(static_cast<unsigned char>(c)) != 0 ||
           c == '-' || c == '(' || c == ')';
  });
}

}  // namespace quibs_service
