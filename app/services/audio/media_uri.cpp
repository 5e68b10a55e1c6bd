/*
 * Checks a text as a URI reference and prepares it for the player. parseMediaUri first rejects bad
 * percent escapes anywhere in the text. It then reads a scheme only when a colon comes before any
 * "/", "?" or "#", and checks the scheme's characters. It stops there unless "//" follows. With an
 * authority, checkAuthority validates the host and port, and each byte outside the URI character
 * set is percent-encoded. Every failure throws a format Error that carries the reason and the
 * whole text.
 */
#include "services/audio/media_uri.h"

#include <algorithm>

#include "engine/error.h"

namespace quibs {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

[[noreturn]] void invalid(std::string_view why, std::string_view text) {
  throw engine::Error(std::string(why) + ": " + std::string(text), engine::Error::Kind::format);
}

// Characters that may stand in a URI as they are (RFC 3986 reserved and
// unreserved, and "%" for escapes checked separately).
bool isUriChar(unsigned char c) {
  if (c >= 0x80 || c <= 0x20 || c == 0x7f) return false;
  switch (c) {
    case '"':
    case '<':
    case '>':
    case '\\':
    case '^':
    case '`':
    case '{':
    case '|':
    case '}':
      return false;
    default:
      return true;
  }
}

void checkEscapes(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    // An escape needs two more characters: "%4" at the end (i + 2 == size) fails, while "%41"
    // passes and the loop steps over its digits.
    if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) invalid("Invalid URL encoding", text);
    i += 2;
  }
}

void checkAuthority(std::string_view authority, std::string_view text) {
  // Only the part after the last "@" is checked; user info before it is not inspected here.
  const auto at = authority.rfind('@');
  std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
  std::string_view port;
  if (!hostPort.empty() && hostPort.front() == '[') {
    const auto close = hostPort.find(']');
    if (close == std::string_view::npos) invalid("Missing end `]` to match `[` in host", text);
    for (char c : hostPort.substr(1, close - 1)) {
      if (!isHex(c) && c != ':' && c != '.') invalid("Invalid IPv6 host", text);
    }
    const auto rest = hostPort.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') invalid("Invalid end of authority", text);
    if (!rest.empty()) port = rest.substr(1);
  } else if (const auto colon = hostPort.rfind(':'); colon != std::string_view::npos) {
    port = hostPort.substr(colon + 1);
  }
  for (char c : port) {
    if (!isDigit(c)) invalid("Invalid port", text);
  }
}

}  // namespace

std::string parseMediaUri(std::string_view text) {
  checkEscapes(text);
  const auto colon = text.find(':');
  const auto firstDelimiter = text.find_first_of("/?#");
  // A colon after the first "/", "?" or "#" belongs to the path or query, so "a/b:c" has no
  // scheme.
  const bool hasScheme = colon != std::string_view::npos && colon < firstDelimiter;
  std::size_t rest = 0;
  if (hasScheme) {
    const auto scheme = text.substr(0, colon);
    if (scheme.empty()) invalid("Invalid empty scheme", text);
    if (!isAlpha(scheme.front())) invalid("Scheme not starting with alphabetic character", text);
    for (char c : scheme) {
      if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') invalid("Illegal scheme character", text);
    }
    rest = colon + 1;
  }
  // Texts with no "//" after the scheme, such as "song.mp3" or "x:y", are returned as they are.
  if (text.substr(rest, 2) != "//") return std::string(text);

  const auto authorityStart = rest + 2;
  const auto authorityEnd = std::min(text.find_first_of("/?#", authorityStart), text.size());
  checkAuthority(text.substr(authorityStart, authorityEnd - authorityStart), text);

  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (isUriChar(c)) {
      out += ch;
    } else {
      out += '%';
      // A space, 0x20, becomes "%20": high nibble 2, low nibble 0; existing "%" escapes pass
      // through untouched.
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

}  // namespace quibs
