// StringExtensions: operations on a text that records and requests use.
//
//   StringExtensions::capitalize("like")   // "Like": the action segment of Quibs/Like
//
// capitalize: the empty text unchanged; otherwise the first character
// upper-cased (its full mapping: "ß" gives "SS") and the rest as it was.
// Only a character of the Basic Multilingual Plane changes, as when the
// first UTF-16 code unit alone is upper-cased. The same operation as
// quibs::capitalize (services/utils/text.h), under the name callers of the
// action API know it by.
#pragma once

#include <string>
#include <string_view>

#include "services/utils/text.h"

namespace quibs::StringExtensions {

[[nodiscard]] inline std::string capitalize(std::string_view text) { return quibs::capitalize(text); }

}  // namespace quibs::StringExtensions
