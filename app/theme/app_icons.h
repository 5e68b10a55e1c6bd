// AppIcons: the glyphs of the icon font (engine::FontCollection::iconFamily,
// "Material Icons", the font the bundle carries) that the app shows, by
// name, so screens never spell out code points.
//
//   Icon{.icon = AppIcons::person, .size = 20}
//
// Each code point is the glyph's entry in the font's code-point table
// (Debian's fonts-material-design-icons-iconfont 6.7.0, the map in
// scss/_variables.scss), and each name is the table's own, so a glyph is
// looked up there by the name used here. Glyphs that point along the
// reading direction set matchTextDirection: they mirror in right-to-left
// languages. New glyphs go in alphabetical order.
#pragma once

#include "toolkit/paint/icon.h"

namespace quibs::AppIcons {

// A "blocked" sign: a circle with a slash.
inline const toolkit::IconData block{.codePoint = 0xe14b};
inline const toolkit::IconData check{.codePoint = 0xe5ca};
inline const toolkit::IconData check_circle{.codePoint = 0xe86c};
// Back in left-to-right text.
inline const toolkit::IconData chevron_left{.codePoint = 0xe5cb, .matchTextDirection = true};
// Forward in left-to-right text.
inline const toolkit::IconData chevron_right{.codePoint = 0xe5cc, .matchTextDirection = true};
inline const toolkit::IconData close{.codePoint = 0xe5cd};
// A person with a tick, drawn filled: already followed.
inline const toolkit::IconData how_to_reg{.codePoint = 0xe174};
inline const toolkit::IconData more_horiz{.codePoint = 0xe5d3};
inline const toolkit::IconData person{.codePoint = 0xe7fd};
// A person with a plus, drawn as an outline: follow.
inline const toolkit::IconData person_add_alt{.codePoint = 0xea4d};
inline const toolkit::IconData refresh{.codePoint = 0xe5d5};
inline const toolkit::IconData search{.codePoint = 0xe8b6};
inline const toolkit::IconData wifi_off{.codePoint = 0xe648};

}  // namespace quibs::AppIcons
