/*
 * Draws an icon as a single code point of an icon font, rendered as one character of rich text.
 * Its size and colour come from the icon itself or else from the ambient icon theme. The glyph is
 * mirrored in right-to-left contexts when the icon asks for it. It is centred in a square box and
 * wrapped in semantics that hide the glyph and expose only the label.
 */
#include "toolkit/paint/icon.h"

#include <string>

#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/rich_text.h"
#include "toolkit/paint/transform.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/theme/icon_theme.h"

namespace toolkit {

namespace {

// Encodes a code point as UTF-8 in 1 to 4 bytes, chosen by its range. For example, 0xE88A is below
// 0x10000, so it becomes three bytes: 0xEE, 0xA2, 0x8A.
std::string utf8Of(std::uint32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

ViewRef Icon::build(BuildContext& context) const {
  const IconThemeData theme = IconTheme::of(context);
  // Both the theme size and the theme colour are dereferenced, so the theme must supply them when
  // the icon does not.
  const double side = size.value_or(*theme.size);
  Color ink = color.value_or(*theme.color);
  // Theme opacity applies only to a theme-supplied colour, and it multiplies the colour's own
  // opacity. A theme opacity of 0.5 on a colour at 0.8 gives 0.4. An explicit icon colour is used
  // as given.
  if (!color && *theme.opacity < 1) ink = ink.withOpacity(ink.opacity() * *theme.opacity);
  // Line height 1.0 keeps the line exactly the font size tall. The fixed ltr direction keeps the
  // single glyph from being reordered.
  ViewRef glyph = RichText{
      .text =
          TextSpan{.text = utf8Of(icon.codePoint),
                   .style = TextStyle{.color = ink, .fontFamily = icon.fontFamily, .fontSize = side, .height = 1.0}},
      .textDirection = TextDirection::ltr};
  // A horizontal scale of -1 about the centre mirrors the glyph in place, inside its own box.
  if (icon.matchTextDirection && Directionality::of(context) == TextDirection::rtl) {
    glyph = Transform{.transform = Matrix::scaling(-1, 1), .alignment = Alignment::center(), .child = glyph};
  }
  // The glyph is a character of an icon font: never read as text.
  return Semantics{.properties = {.role = semanticLabel.empty() ? std::nullopt : std::optional(SemanticsRole::image),
                                  .label = semanticLabel},
                   .excludeDescendants = true,
                   .child = SizedBox{.width = side, .height = side, .child = Center{.child = glyph}}};
}

}  // namespace toolkit
