#include "kit/theme/base.h"

#include <optional>

namespace quibs {

using toolkit::Brightness;
using toolkit::Color;

namespace {

constexpr const char* kFontFamily = "Inter";

// The palette of one brightness.
struct Palette {
  Color page;
  Color ink;
  Color quietFill;   // tertiary
  Color raisedFill;  // tertiaryContainer
  Color hairline;    // outline
  Color muted;       // onSurfaceVariant
  Color error;
  Color onError;
};

constexpr Palette kLight{
    .page = Color(0xFFFFFFFF),
    .ink = Color(0xFF0D0D0F),
    .quietFill = Color(0xFFF2F2F4),
    .raisedFill = Color(0xFFE6E6EA),
    .hairline = Color(0xFFD9D9DE),
    .muted = Color(0xFF6E6E76),
    .error = Color(0xFFD92D20),
    .onError = Color(0xFFFFFFFF),
};

constexpr Palette kDark{
    .page = Color(0xFF0D0D0F),
    .ink = Color(0xFFFFFFFF),
    .quietFill = Color(0xFF1C1C1F),
    .raisedFill = Color(0xFF2A2A2E),
    // Dividers and outlined borders are not drawn on the dark page.
    .hairline = Color::transparent(),
    .muted = Color(0xFF9A9AA1),
    .error = Color(0xFFFF5A52),
    .onError = Color(0xFFFFFFFF),
};

toolkit::ColorScheme schemeOf(Brightness brightness, const Palette& p) {
  toolkit::ColorScheme s;
  s.brightness = brightness;
  s.primary = p.page;
  s.onPrimary = p.ink;
  s.primaryContainer = p.page;
  s.onPrimaryContainer = p.ink;
  s.secondary = p.ink;
  s.onSecondary = p.page;
  s.secondaryContainer = p.ink;
  s.onSecondaryContainer = p.page;
  s.tertiary = p.quietFill;
  s.onTertiary = p.ink;
  s.tertiaryContainer = p.raisedFill;
  s.onTertiaryContainer = p.ink;
  s.error = p.error;
  s.onError = p.onError;
  s.surface = p.page;
  s.onSurface = p.ink;
  s.onSurfaceVariant = p.muted;
  s.outline = p.hairline;
  s.outlineVariant = p.hairline;
  s.shadow = Color(0xFF000000);
  s.scrim = Color(0xFF000000);
  s.inverseSurface = p.ink;
  s.onInverseSurface = p.page;
  return s;
}

}  // namespace

toolkit::ThemeData buildAppTheme(Brightness brightness) {
  const Palette& p = brightness == Brightness::dark ? kDark : kLight;
  // from() gives the text theme in the family and the ink (onSurface).
  toolkit::ThemeData theme = toolkit::ThemeData::from(schemeOf(brightness, p), kFontFamily);
  theme.primaryColor = p.page;
  theme.scaffoldBackgroundColor = p.page;
  theme.canvasColor = p.page;
  theme.cardColor = p.quietFill;
  theme.dividerColor = p.hairline;
  theme.hintColor = p.muted;
  theme.splashColor = p.ink.withOpacity(0.08);
  theme.highlightColor = p.ink.withOpacity(0.06);
  theme.hoverColor = p.ink.withOpacity(0.04);
  theme.iconTheme = toolkit::IconThemeData{.color = p.ink, .size = 24.0, .opacity = 1.0};

  // Controls take the ink, never the toolkit's default `primary` (here the
  // page colour, which would make them invisible).
  theme.textSelection = {.cursorColor = p.ink, .selectionColor = p.ink.withOpacity(0.25)};
  theme.inputDecoration = {
      .fillColor = p.quietFill,
      .borderRadius = toolkit::BorderRadius::circular(12),
      // No border while idle; focused, a hairline of ink on the light page
      // only (unset: the enabled one, none).
      .focusedBorder = brightness == Brightness::light ? std::optional(toolkit::BorderSide{p.ink, 1}) : std::nullopt,
      .hintColor = p.muted,
      .iconColor = p.muted,
  };
  theme.progressIndicator = {.color = p.ink};
  theme.switchTheme = {.thumbOn = p.page, .thumbOff = p.muted, .trackOn = p.ink, .trackOff = p.quietFill};
  theme.divider = {.thickness = 1, .space = 1};
  theme.popupMenu = {
      .color = p.raisedFill,
      .radius = 16,
      .elevation = 8,
      .shadowColor = Color(0xFF000000).withOpacity(brightness == Brightness::dark ? 0.55 : 0.25),
      .textStyle = toolkit::TextStyle{.color = p.ink, .fontFamily = kFontFamily, .fontSize = 14},
  };
  return theme;
}

}  // namespace quibs
