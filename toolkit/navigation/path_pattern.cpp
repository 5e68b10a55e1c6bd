/*
 * Compiles a route pattern into literal segments and ":name" parameter segments, and matches paths
 * against it. A trailing "*" segment is dropped and instead lets the path run on past the pattern.
 * The pattern and the path go through the same splitter, so leading and trailing slashes never
 * matter. A successful match returns each parameter percent-decoded.
 */
#include "toolkit/navigation/path_pattern.h"

#include "toolkit/navigation/uri.h"

namespace toolkit {

namespace {

// "/a/b" → {"a", "b"}; "/" → {}. Empty segments inside ("/a//b") are kept,
// so they match nothing.
std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  if (path.empty()) return parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    // A substr with npos takes the rest of the path, so the segment after the last slash is
    // included.
    parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

}  // namespace

PathPattern::PathPattern(std::string pattern) : pattern_(std::move(pattern)) {
  std::vector<std::string_view> parts = splitPath(pattern_);
  if (!parts.empty() && parts.back() == "*") {
    matchesRest_ = true;
    parts.pop_back();
  }
  for (std::string_view part : parts) {
    if (!part.empty() && part.front() == ':') {
      segments_.push_back({std::string(part.substr(1)), true});
    } else {
      segments_.push_back({std::string(part), false});
    }
  }
}

std::optional<PathParameters> PathPattern::match(std::string_view path) const {
  const std::vector<std::string_view> parts = splitPath(path);
  if (matchesRest_ ? parts.size() <= segments_.size() : parts.size() != segments_.size()) return std::nullopt;
  PathParameters parameters;
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const Segment& segment = segments_[i];
    // An empty segment from "//" fails here, even where the pattern has a parameter.
    if (parts[i].empty()) return std::nullopt;
    if (segment.parameter) {
      parameters[segment.text] = percentDecode(parts[i]);
    } else if (parts[i] != segment.text) {
      return std::nullopt;
    }
  }
  return parameters;
}

}  // namespace toolkit
