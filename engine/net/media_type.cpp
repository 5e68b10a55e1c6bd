/*
 * Parses Content-Type values with a small forward-only Scanner and provides the token and case
 * helpers that header checks also use. parseMediaType reads the type, a '/', the subtype, then
 * name=value pairs separated by ';'. It lower-cases the type, the subtype and the names, and any
 * malformed input throws a format Error through fail.
 */
#include "net/media_type.h"

#include <cstring>

#include "engine/error.h"

namespace engine::net {

namespace {

[[noreturn]] void fail(std::string_view text) {
  throw Error("Invalid Content-Type: " + std::string(text), Error::Kind::format);
}

bool isSpace(char c) noexcept { return c == ' ' || c == '\t'; }

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool atEnd() const noexcept { return pos_ >= text_.size(); }
  char peek() const noexcept { return atEnd() ? '\0' : text_[pos_]; }
  void skipSpace() {
    while (!atEnd() && isSpace(text_[pos_])) ++pos_;
  }
  // Advances only on a match. At the end peek returns '\0', and the atEnd test keeps take('\0')
  // from matching there.
  bool take(char c) {
    if (peek() != c || atEnd()) return false;
    ++pos_;
    return true;
  }
  std::string token() {
    const auto start = pos_;
    while (!atEnd() && isTokenChar(text_[pos_])) ++pos_;
    if (pos_ == start) fail(text_);
    return std::string(text_.substr(start, pos_ - start));
  }
  // Called with pos_ on the opening quote. A backslash keeps the next character as written, so
  // "a\"b" gives a"b. A missing closing quote or a trailing backslash throws.
  std::string quoted() {
    std::string out;
    ++pos_;  // opening quote
    while (!atEnd()) {
      const char c = text_[pos_++];
      if (c == '"') return out;
      if (c == '\\') {
        if (atEnd()) break;
        out.push_back(text_[pos_++]);
        continue;
      }
      out.push_back(c);
    }
    fail(text_);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

bool isTokenChar(char c) noexcept {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // The '\0' test is needed because strchr would otherwise match the terminator of its own string.
  return c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

std::string toLowerAscii(std::string_view text) {
  std::string out(text);
  for (auto& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::optional<std::string> MediaType::parameter(std::string_view name) const {
  for (const auto& [key, value] : parameters) {
    if (key == name) return value;
  }
  return std::nullopt;
}

bool MediaType::isJson() const {
  if (type != "application") return false;
  // The length test requires a name before "+json": "ld+json" counts, a bare "+json" does not.
  return subtype == "json" || (subtype.size() > 5 && subtype.ends_with("+json"));
}

MediaType parseMediaType(std::string_view text) {
  Scanner in(text);
  MediaType media;
  in.skipSpace();
  media.type = toLowerAscii(in.token());
  if (!in.take('/')) fail(text);
  media.subtype = toLowerAscii(in.token());
  in.skipSpace();
  while (!in.atEnd()) {
    if (!in.take(';')) fail(text);
    in.skipSpace();
    // Empty parameters (";;", a trailing ";") are common and harmless.
    if (in.atEnd() || in.peek() == ';') continue;
    auto name = toLowerAscii(in.token());
    // No space is allowed before '/' or around '=', so "charset = utf-8" throws.
    if (!in.take('=')) fail(text);
    auto value = in.peek() == '"' ? in.quoted() : in.token();
    media.parameters.emplace_back(std::move(name), std::move(value));
    in.skipSpace();
  }
  return media;
}

}  // namespace engine::net
