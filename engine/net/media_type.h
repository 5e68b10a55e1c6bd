// Parsing of Content-Type values: "type/subtype; name=value; ...".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

struct MediaType {
  // Lower case.
  std::string type;
  std::string subtype;
  // Names in lower case, values as written (quotes removed).
  std::vector<std::pair<std::string, std::string>> parameters;

  std::optional<std::string> parameter(std::string_view name) const;
  // application/json or any "+json" subtype.
  bool isJson() const;
};

// Throws a format Error when `text` is not a media type.
MediaType parseMediaType(std::string_view text);

// Whether `c` may appear in an HTTP token (header names, media types).
bool isTokenChar(char c) noexcept;

std::string toLowerAscii(std::string_view text);

}  // namespace engine::net
