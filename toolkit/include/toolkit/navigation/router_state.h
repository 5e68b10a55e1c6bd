// toolkit::RouterState: what the router knows about one location, as the
// builders and redirects of its routes see it.
#pragma once

#include <optional>
#include <string>

#include "engine/value/value.h"
#include "toolkit/navigation/path_pattern.h"
#include "toolkit/navigation/uri.h"

namespace toolkit {

struct RouterState {
  // The whole location (path and query).
  Uri uri;
  // The path that matched, without the query ("/station/42/play").
  std::string matchedLocation;
  // The pattern of the route that matched ("/station/:id/play").
  std::string fullPath;
  PathParameters pathParameters;
  // The object passed with the navigation, as it was passed (maps and lists
  // are the same objects); null when none.
  engine::Value extra;
  // The key of the page shown for this location.
  std::string pageKey;
  // Set when nothing could be shown (no route matched, a redirect loop).
  std::optional<std::string> error;

  // The path parameter, or "" when the route has none of that name.
  std::string pathParameter(const std::string& name) const {
    auto it = pathParameters.find(name);
    return it == pathParameters.end() ? std::string() : it->second;
  }
  std::optional<std::string> queryParameter(std::string_view name) const { return uri.queryParameter(name); }
};

}  // namespace toolkit
