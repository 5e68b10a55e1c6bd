/*
 * Builds a built-in color scheme for a requested brightness. Light returns a default-constructed
 * ColorScheme unchanged. Dark starts from that default, sets brightness to dark and overwrites the
 * listed color roles with fixed values.
 */
#include "toolkit/theme/color_scheme.h"

namespace toolkit {

ColorScheme ColorScheme::fallback(Brightness brightness) {
  if (brightness == Brightness::light) return ColorScheme{};
  // Any member not assigned below keeps its default-constructed value.
  ColorScheme s;
  s.brightness = Brightness::dark;
  s.primary = Color(0xFFD0BCFF);
  s.onPrimary = Color(0xFF381E72);
  s.primaryContainer = Color(0xFF4F378B);
  s.onPrimaryContainer = Color(0xFFEADDFF);
  s.secondary = Color(0xFFCCC2DC);
  s.onSecondary = Color(0xFF332D41);
  s.secondaryContainer = Color(0xFF4A4458);
  s.onSecondaryContainer = Color(0xFFE8DEF8);
  s.tertiary = Color(0xFFEFB8C8);
  s.onTertiary = Color(0xFF492532);
  s.tertiaryContainer = Color(0xFF633B48);
  s.onTertiaryContainer = Color(0xFFFFD8E4);
  s.error = Color(0xFFF2B8B5);
  s.onError = Color(0xFF601410);
  s.surface = Color(0xFF141218);
  s.onSurface = Color(0xFFE6E0E9);
  s.onSurfaceVariant = Color(0xFFCAC4D0);
  s.outline = Color(0xFF938F99);
  s.outlineVariant = Color(0xFF49454F);
  s.inverseSurface = Color(0xFFE6E0E9);
  s.onInverseSurface = Color(0xFF322F35);
  return s;
}

}  // namespace toolkit
