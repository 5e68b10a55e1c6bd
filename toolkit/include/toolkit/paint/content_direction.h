// toolkit::contentDirection: the direction a text of the user's own (a
// title, a name, a tag) reads in, whatever the language around it, for
// what lays it out other than as a paragraph: a marquee scrolls an English
// title to the left in an Arabic screen. A Text shows such a text with
// `directionFromContent`, which gives each of its paragraphs its own.
//
//   Marquee{.text = title, .textDirection = contentDirection(title)}
//
// The first strong letter decides (as the first-strong rule of bidirectional
// text does): a letter of a script written right to left (Hebrew, Arabic,
// Syriac, Thaana, N'Ko and their neighbours) gives rtl; a letter of any
// other script gives ltr. Digits, spaces, punctuation, symbols, emoji and
// combining marks are passed over; a text without a letter gives none.
// Malformed UTF-8 bytes are passed over too.
#pragma once

#include <optional>
#include <string_view>

#include "engine/text/paragraph_style.h"

namespace toolkit {

[[nodiscard]] std::optional<engine::TextDirection> contentDirection(std::string_view utf8);

}  // namespace toolkit
