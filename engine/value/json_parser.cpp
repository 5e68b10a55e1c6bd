// A hand-written recursive-descent JSON reader for untrusted replies. Strings
// without escapes are copied once, straight from the input; plain runs are
// scanned eight bytes at a time.
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

#include "engine/error.h"
#include "engine/value/json.h"
#include "value/utf8.h"

namespace engine {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Marks (high bit of the byte) the bytes of `w` that need a closer look
// inside a string: quotes, backslashes, control characters and non-ASCII
// bytes. Bytes above the first marked one may be marked wrongly; the lowest
// mark is exact.
std::uint64_t bytesToLookAt(std::uint64_t w) {
  auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighBits; };
  const std::uint64_t quote = zeroBytes(w ^ (kOnes * '"'));
  const std::uint64_t backslash = zeroBytes(w ^ (kOnes * '\\'));
  const std::uint64_t control = (w - kOnes * 0x20) & ~w & kHighBits;
  return quote | backslash | control | (w & kHighBits);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

  Value parseDocument() {
    skipSpace();
    Value value = parseValue(0);
    skipSpace();
    if (p_ != end_) fail("unexpected text after the value");
    return value;
  }

 private:
  void skipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  Value parseValue(int depth) {
    if (p_ == end_) fail("unexpected end of input");
    switch (*p_) {
      case '{':
        return parseObject(depth + 1);
      case '[':
        return parseArray(depth + 1);
      case '"': {
        std::string scratch;
        const std::string_view text = parseString(scratch);
        return scratch.empty() ? Value(text) : Value(std::move(scratch));
      }
      case 't':
        expectWord("true");
        return Value(true);
      case 'f':
        expectWord("false");
        return Value(false);
      case 'n':
        expectWord("null");
        return Value();
      default:
        if (*p_ == '-' || isDigit(*p_)) return parseNumber();
        failUnexpected();
    }
  }

  Value parseObject(int depth) {
    auto map = std::make_shared<ValueMap>();
    parseItems(depth, '}', [&] {
      if (p_ == end_) fail("unexpected end of input");
      if (*p_ != '"') fail("expected a key in double quotes");
      std::string scratch;
      const std::string_view key = parseString(scratch);
      skipSpace();
      if (p_ == end_) fail("unexpected end of input");
      if (*p_ != ':') fail("expected ':' after the key");
      ++p_;
      skipSpace();
      map->set(key, parseValue(depth));
    });
    return Value(std::move(map));
  }

  Value parseArray(int depth) {
    auto list = std::make_shared<ValueList>();
    parseItems(depth, ']', [&] { list->push_back(parseValue(depth)); });
    return Value(std::move(list));
  }

  // The items of the map or list that opens at p_ and ends with `close`,
  // each read by `readItem` (which starts at the item, white space skipped).
  template <typename ReadItem>
  void parseItems(int depth, char close, ReadItem readItem) {
    if (depth > kMaxJsonDepth) fail("maps and lists nested too deep");
    ++p_;  // '{' or '['
    skipSpace();
    if (p_ != end_ && *p_ == close) {
      ++p_;
      return;
    }
    for (;;) {
      readItem();
      skipSpace();
      if (p_ == end_) fail("unexpected end of input");
      if (*p_ == close) {
        ++p_;
        return;
      }
      if (*p_ != ',') fail(std::string("expected ',' or '") + close + "'");
      ++p_;
      skipSpace();
    }
  }

  void expectWord(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) {
      failUnexpected();
    }
    p_ += word.size();
  }

  // The string whose opening quote is at p_. Without escapes the result
  // points into the input and `scratch` stays empty; with them the decoded
  // text is built in `scratch` (never empty then) and the result points there.
  std::string_view parseString(std::string& scratch) {
    ++p_;  // '"'
    const char* start = p_;
    scanPlain();
    if (p_ != end_ && *p_ == '"') {
      ++p_;
      return {start, static_cast<std::size_t>(p_ - 1 - start)};
    }
    scratch.assign(start, p_);
    for (;;) {
      if (p_ == end_) fail("unterminated string");
      if (*p_ == '"') {
        ++p_;
        return scratch;
      }
      if (*p_ != '\\') fail("control character in a string");
      parseEscape(scratch);
      const char* run = p_;
      scanPlain();
      scratch.append(run, p_);
    }
  }

  // Moves p_ over characters that stand for themselves in a string: stops at
  // the end, a quote, a backslash or a control character. Fails on bytes
  // that are not UTF-8.
  void scanPlain() {
    const char* p = p_;  // a local: p_ would be stored back at every step
    for (;;) {
      while (end_ - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        const std::uint64_t marks = bytesToLookAt(w);
        if (marks == 0) {
          p += 8;
          continue;
        }
        // Little-endian: the first byte in memory is the lowest.
        if constexpr (std::endian::native == std::endian::little) p += std::countr_zero(marks) / 8;
        break;
      }
      if (p == end_) break;
      const auto c = static_cast<unsigned char>(*p);
      if (c < 0x80) {
        if (c == '"' || c == '\\' || c < 0x20) break;
        ++p;
        continue;
      }
      const int length =
          utf8::sequenceLength(reinterpret_cast<const unsigned char*>(p), reinterpret_cast<const unsigned char*>(end_));
      if (length == 0) {
        p_ = p;
        fail("invalid UTF-8 in a string");
      }
      p += length;
    }
    p_ = p;
  }

  void parseEscape(std::string& out) {
    static constexpr std::string_view kLetters = "\"\\/bfnrt";
    static constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
    const char* at = p_;
    ++p_;  // '\\'
    if (p_ == end_) fail("unterminated string");
    const char c = *p_++;
    if (c == 'u') {
      appendCodePoint(out, parseUnicodeEscape(at));
      return;
    }
    const std::size_t which = kLetters.find(c);
    if (which == std::string_view::npos) failAt("invalid escape in a string", at);
    out.push_back(kMeanings[which]);
  }

  // The code point of a \u escape whose four hex digits start at p_ (and of
  // the low half that follows a high surrogate); U+FFFD for a lone surrogate.
  char32_t parseUnicodeEscape(const char* escapeStart) {
    const int unit = readHex4(escapeStart);
    if (unit >= 0xDC00 && unit <= 0xDFFF) return 0xFFFD;
    if (unit < 0xD800 || unit > 0xDBFF) return static_cast<char32_t>(unit);
    const bool lowFollows = end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u';
    if (!lowFollows) return 0xFFFD;
    const char* next = p_;
    p_ += 2;
    const int low = readHex4(next);
    if (low < 0xDC00 || low > 0xDFFF) {
      p_ = next;  // not a pair: that escape is read on its own
      return 0xFFFD;
    }
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
  }

  int readHex4(const char* escapeStart) {
    if (end_ - p_ < 4) failAt("invalid \\u escape", escapeStart);
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = hexValue(p_[i]);
      if (digit < 0) failAt("invalid \\u escape", escapeStart);
      unit = unit * 16 + digit;
    }
    p_ += 4;
    return unit;
  }

  static void appendCodePoint(std::string& out, char32_t cp) {
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(utf8::encode(cp, bytes)));
  }

  Value parseNumber() {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    const char* intStart = p_;
    if (p_ == end_ || !isDigit(*p_)) failAt("invalid number", start);
    if (*p_ == '0') {
      ++p_;
      if (p_ != end_ && isDigit(*p_)) failAt("leading zero in a number", start);
    } else {
      skipDigits();
    }
    const char* intEnd = p_;
    const char* fracStart = nullptr;
    const char* expStart = nullptr;
    if (p_ != end_ && *p_ == '.') {
      ++p_;
      fracStart = p_;
      if (p_ == end_ || !isDigit(*p_)) failAt("invalid number", start);
      skipDigits();
    }
    const char* fracEnd = p_;
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      expStart = p_;
      if (p_ == end_ || !isDigit(*p_)) failAt("invalid number", start);
      skipDigits();
    }
    // 19 digits may still fit; 20 never do (no leading zeros).
    if (fracStart == nullptr && expStart == nullptr && intEnd - intStart <= 19) {
      std::uint64_t magnitude = 0;
      for (const char* d = intStart; d != intEnd; ++d) magnitude = magnitude * 10 + static_cast<unsigned>(*d - '0');
      constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
      if (negative && magnitude == 0) return Value(-0.0);
      if (negative && magnitude <= kMax + 1) return Value(static_cast<std::int64_t>(0 - magnitude));
      if (!negative && magnitude <= kMax) return Value(static_cast<std::int64_t>(magnitude));
    }
    double real = 0;
    const auto result = std::from_chars(start, p_, real);
    if (result.ec == std::errc()) return Value(real);
    if (!underflows(intStart, intEnd, fracStart, fracEnd, expStart)) failAt("number out of range", start);
    return Value(negative ? -0.0 : 0.0);
  }

  void skipDigits() {
    while (p_ != end_ && isDigit(*p_)) ++p_;
  }

  // Whether a number that a double cannot hold is too close to zero (rather
  // than too large): its first significant digit lies after the point.
  bool underflows(const char* intStart, const char* intEnd, const char* fracStart, const char* fracEnd,
                  const char* expStart) const {
    long long exponent = 0;
    if (expStart != nullptr) {
      const bool negativeExp = expStart[-1] == '-';
      for (const char* d = expStart; d != p_ && exponent < 1'000'000'000; ++d) exponent = exponent * 10 + (*d - '0');
      if (negativeExp) exponent = -exponent;
    }
    for (const char* d = intStart; d != intEnd; ++d) {
      if (*d != '0') return (intEnd - d - 1) + exponent < 0;
    }
    if (fracStart != nullptr) {
      for (const char* d = fracStart; d != fracEnd; ++d) {
        if (*d != '0') return -(d - fracStart + 1) + exponent < 0;
      }
    }
    return true;  // all zeros: cannot be out of range, but it would be zero
  }

  [[noreturn]] void failUnexpected() const {
    const auto c = static_cast<unsigned char>(*p_);
    if (c > 0x20 && c < 0x7F) fail(std::string("unexpected character '") + static_cast<char>(c) + "'");
    char hex[8];
    const auto end = std::to_chars(hex, hex + sizeof hex, static_cast<unsigned>(c), 16).ptr;
    fail("unexpected byte 0x" + std::string(hex, end));
  }

  [[noreturn]] void fail(const std::string& what) const { failAt(what, p_); }

  [[noreturn]] void failAt(const std::string& what, const char* at) const {
    int line = 1;
    int column = 1;
    for (const char* c = begin_; c != at; ++c) {
      if (*c == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) {
        ++column;
      }
    }
    throw Error("Invalid JSON: " + what + " at line " + std::to_string(line) + ", column " + std::to_string(column),
                Error::Kind::format);
  }

  const char* begin_;
  const char* p_;
  const char* end_;
};

}  // namespace

Value parseJson(std::string_view text) { return JsonParser(text).parseDocument(); }

}  // namespace engine
