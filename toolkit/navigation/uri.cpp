/*
 * Parses and builds app locations, which are a normalised path plus a raw query string. parse
 * drops any fragment and splits at the first '?'. fromParts percent-encodes name/value pairs into
 * the query. Parameters are decoded on each read by splitting at '&' and '=', with '+' read as a
 * space. Both the map lookup and the single-value lookup keep the last value of a repeated name.
 */
#include "toolkit/navigation/uri.h"

namespace toolkit {

namespace {

// -1 marks a non-hex character, which percentDecode takes as a reason to keep the '%' literally.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string normalizePath(std::string_view path) {
  std::string out(path);
  // Examples: "a/b//" becomes "/a/b", and both "" and "///" become "/".
  if (out.empty() || out.front() != '/') out.insert(out.begin(), '/');
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace

std::string percentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && plusIsSpace) {
      out.push_back(' ');
      continue;
    }
    // Example: "%41" decodes to "A", while "%4G" and a trailing "%4" are copied through unchanged.
    if (c == '%' && i + 2 < text.size()) {
      const int high = hexValue(text[i + 1]);
      const int low = hexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

std::string percentEncode(std::string_view text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out.push_back(ch);
      continue;
    }
    out.push_back('%');
    // Every byte other than letters, digits and "-._~" becomes '%' with two uppercase hex digits:
    // a space gives "%20" and '/' gives "%2F". A multi-byte character is encoded byte by byte.
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0xF]);
  }
  return out;
}

Uri Uri::parse(std::string_view location) {
  const std::size_t hash = location.find('#');
  if (hash != std::string_view::npos) location = location.substr(0, hash);
  const std::size_t question = location.find('?');
  Uri uri;
  uri.path = normalizePath(location.substr(0, question));
  // The query is stored undecoded; without a '?' it stays empty, and toString then returns the
  // path alone.
  if (question != std::string_view::npos) uri.query = std::string(location.substr(question + 1));
  return uri;
}

Uri Uri::fromParts(std::string_view path, const std::vector<std::pair<std::string, std::string>>& parameters) {
  Uri uri;
  uri.path = normalizePath(path);
  for (const auto& [name, value] : parameters) {
    if (!uri.query.empty()) uri.query.push_back('&');
    uri.query += percentEncode(name) + "=" + percentEncode(value);
  }
  return uri;
}

std::vector<std::pair<std::string, std::string>> Uri::queryParameterList() const {
  std::vector<std::pair<std::string, std::string>> list;
  std::size_t start = 0;
  // An empty query yields no pairs. Example: "a=1&&b" gives ("a","1") and ("b",""), because the
  // empty part between the two '&' is skipped.
  while (start <= query.size() && !query.empty()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string_view part = std::string_view(query).substr(start, end - start);
    if (!part.empty()) {
      const std::size_t equals = part.find('=');
      if (equals == std::string_view::npos) {
        list.emplace_back(percentDecode(part, true), "");
      } else {
        list.emplace_back(percentDecode(part.substr(0, equals), true), percentDecode(part.substr(equals + 1), true));
      }
    }
    start = end + 1;
  }
  return list;
}

std::map<std::string, std::string> Uri::queryParameters() const {
  std::map<std::string, std::string> map;
  // A later duplicate name overwrites the earlier value.
  for (auto& [name, value] : queryParameterList()) map[name] = value;
  return map;
}

std::optional<std::string> Uri::queryParameter(std::string_view name) const {
  std::optional<std::string> found;
  for (auto& [key, value] : queryParameterList()) {
    if (key == name) found = value;
  }
  return found;
}

std::string Uri::toString() const { return query.empty() ? path : path + "?" + query; }

}  // namespace toolkit
