// toolkit::PathPattern: a route's path with parameters, matched against a
// whole path: "/station/:id/play" matches "/station/42/play" with id "42",
// but not "/station/42" nor "/station/42/play/more". A parameter stands for
// one non-empty segment and arrives percent-decoded; fixed segments match
// exactly (case included). A final "*" stands for the rest of the path, one
// segment or more, whatever they hold: "/tag/*" matches "/tag/5" and
// "/tag/5/more" but not "/tag".
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

using PathParameters = std::map<std::string, std::string>;

class PathPattern {
 public:
  explicit PathPattern(std::string pattern);

  const std::string& pattern() const { return pattern_; }
  // The parameters when `path` (without query) matches the whole pattern.
  std::optional<PathParameters> match(std::string_view path) const;

 private:
  struct Segment {
    std::string text;  // the fixed text, or the parameter's name
    bool parameter = false;
  };
  std::string pattern_;
  std::vector<Segment> segments_;
  // The pattern ends in "*".
  bool matchesRest_ = false;
};

}  // namespace toolkit
