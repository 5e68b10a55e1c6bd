/*
 * Resolves icon settings by layering the set fields of the nearest IconTheme over fixed defaults
 * of size 24 and opacity 1.
 */
#include "toolkit/theme/icon_theme.h"

namespace toolkit {

IconThemeData IconThemeData::merge(const IconThemeData& other) const {
  IconThemeData out = *this;
  // Only fields that are set in other override, so unset ones keep this object's values.
  if (other.color) out.color = other.color;
  if (other.size) out.size = other.size;
  if (other.opacity) out.opacity = other.opacity;
  return out;
}

IconThemeData IconTheme::of(BuildContext& context) {
  const IconThemeData defaults{Color(0xFF000000), 24.0, 1.0};
  const IconTheme* theme = context.dependOn<IconTheme>();
  return theme ? defaults.merge(theme->data) : defaults;
}

}  // namespace toolkit
