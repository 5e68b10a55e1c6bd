// Probe keys: the keys by which tests (and the gallery) find the pieces of a
// screen. One rule for every screen: "<screen>.<element>", and for a piece
// repeated per record "<screen>.<element>#<record id>".
//
//   Row{..., .key = probeKey("blocked.row", id)}
//   tester.tap(find::byKey(probeKey("blocked.unblock", "u7")));
#pragma once

#include <string>
#include <string_view>

#include "toolkit/core/key.h"

namespace quibs {

inline toolkit::Key probeKey(std::string_view element) { return toolkit::Key(std::string(element)); }

inline toolkit::Key probeKey(std::string_view element, std::string_view recordId) {
  std::string value(element);
  value += '#';
  value += recordId;
  return toolkit::Key(std::move(value));
}

}  // namespace quibs
