/*
 * Derives a complete ThemeData from a color scheme and a font family by mapping scheme roles onto
 * the theme's named colors.
 */
#include "toolkit/theme/theme_data.h"

namespace toolkit {

ThemeData ThemeData::from(const ColorScheme& scheme, const std::string& fontFamily) {
  ThemeData t;
  t.brightness = scheme.brightness;
  t.colorScheme = scheme;
  t.fontFamily = fontFamily;
  // Every standard role leaves family and color unset, so all roles take this family and
  // onSurface.
  t.textTheme = TextTheme::standard().apply(fontFamily, scheme.onSurface);
  t.primaryColor = scheme.primary;
  t.scaffoldBackgroundColor = scheme.surface;
  t.canvasColor = scheme.surface;
  t.cardColor = scheme.surface;
  t.dividerColor = scheme.outlineVariant;
  t.hintColor = scheme.onSurfaceVariant;
  // Interaction overlays use onSurface at reduced opacity: 0.12 for splash and highlight, and 0.04
  // for hover.
  t.splashColor = scheme.onSurface.withOpacity(0.12);
  t.highlightColor = scheme.onSurface.withOpacity(0.12);
  t.hoverColor = scheme.onSurface.withOpacity(0.04);
  t.iconTheme = IconThemeData{scheme.onSurface, 24.0, 1.0};
  return t;
}

// Uses from's default font family argument.
ThemeData ThemeData::fallback(Brightness brightness) { return from(ColorScheme::fallback(brightness)); }

}  // namespace toolkit
