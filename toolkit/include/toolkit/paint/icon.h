// toolkit::Icon: a glyph of an icon font, in a square of its size.
//
//   Icon{.icon = IconData{0xe87d}, .size = 20, .color = ink}
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/text/font_collection.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct IconData {
  std::uint32_t codePoint = 0;
  std::string fontFamily = engine::FontCollection::iconFamily;
  // Mirrored in right-to-left text (arrows, chevrons).
  bool matchTextDirection = false;
  friend bool operator==(const IconData&, const IconData&) = default;
};

struct Icon : StatelessView {
  IconData icon;
  // Default: the IconTheme's (24).
  std::optional<double> size;
  std::optional<Color> color;
  // Read as an image of this name; empty: decorative, not read at all (a
  // button names itself).
  std::string semanticLabel;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
