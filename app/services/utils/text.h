// Small text helpers shared by the app's services and views.
#pragma once

#include <string>
#include <string_view>

namespace quibs {

// `text` without white space at either end (ASCII white space and the
// Unicode spaces a text field may produce: no-break space, ideographic space,
// line and paragraph separators, byte-order mark).
std::string trimWhitespace(std::string_view text);
// `text` without white space at its end (the same white space).
std::string trimTrailingWhitespace(std::string_view text);

// The text with its first character upper-cased and the rest unchanged
// ("like" → "Like", "français" → "Français"); the empty text stays empty.
// A character outside the Basic Multilingual Plane is left as it is, as a
// UTF-16 string's first code unit would be.
std::string capitalize(std::string_view text);

// `text` wrapped in a first-strong isolate (U+2068 … U+2069): it runs in
// the direction of its own first letter whatever surrounds it, so a Latin
// handle such as "@ann" keeps its "@" in front inside right-to-left text
// (without it: "ann@") and an Arabic name still reads right to left. For
// display only, never for texts that are sent or shared. The empty text
// stays empty.
std::string isolateDirection(std::string_view text);

}  // namespace quibs
