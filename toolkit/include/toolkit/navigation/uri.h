// toolkit::Uri: a router location: a path and a query ("/search?q=cats").
//
// The path is kept as written (percent-escapes included), without a
// trailing "/" (except the root) and never empty; a "#fragment" is
// dropped. The query is kept as written for toString(); its parameters are
// read decoded ("+" and "%20" are spaces; a malformed escape stays as it
// is). A parameter given twice reads as its last value.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace toolkit {

struct Uri {
  std::string path = "/";
  // The text after "?", encoded as written.
  std::string query;

  [[nodiscard]] static Uri parse(std::string_view location);
  // A location from a path and decoded parameters (encoded here, in order).
  [[nodiscard]] static Uri fromParts(std::string_view path,
                                     const std::vector<std::pair<std::string, std::string>>& parameters);

  // Decoded, in order of appearance.
  std::vector<std::pair<std::string, std::string>> queryParameterList() const;
  std::map<std::string, std::string> queryParameters() const;
  std::optional<std::string> queryParameter(std::string_view name) const;
  // "/path" or "/path?query".
  std::string toString() const;

  friend bool operator==(const Uri&, const Uri&) = default;
};

// "%41" → "A" ("+" → " " when `plusIsSpace`); malformed escapes are kept.
std::string percentDecode(std::string_view text, bool plusIsSpace = false);
// Escapes everything but unreserved characters (letters, digits, -._~).
std::string percentEncode(std::string_view text);

}  // namespace toolkit
