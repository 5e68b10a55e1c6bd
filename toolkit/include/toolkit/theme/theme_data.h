// toolkit::ThemeData: the look of the app: brightness, colour roles, text
// styles, the font family, the few colours views read by name, and the
// look of the stock controls (component_themes.h; unset parts follow the
// colour scheme).
#pragma once

#include <string>

#include "toolkit/theme/color_scheme.h"
#include "toolkit/theme/component_themes.h"
#include "toolkit/theme/icon_theme.h"
#include "toolkit/theme/text_theme.h"

namespace toolkit {

struct ThemeData {
  Brightness brightness = Brightness::light;
  ColorScheme colorScheme;
  // Resolved: family and colour applied (see ThemeData::from).
  TextTheme textTheme;
  std::string fontFamily = "Inter";
  Color primaryColor{0xFF6750A4};
  Color scaffoldBackgroundColor{0xFFFEF7FF};
  Color canvasColor{0xFFFEF7FF};
  Color cardColor{0xFFFEF7FF};
  Color dividerColor{0x1F000000};
  Color hintColor{0x99000000};
  // Touch feedback of ink wells.
  Color splashColor{0x1F000000};
  Color highlightColor{0x1F000000};
  Color hoverColor{0x0A000000};
  IconThemeData iconTheme;
  TextSelectionThemeData textSelection;
  InputDecorationThemeData inputDecoration;
  ProgressIndicatorThemeData progressIndicator;
  SwitchThemeData switchTheme;
  CheckboxThemeData checkbox;
  SeekBarThemeData seekBar;
  DividerThemeData divider;
  TooltipThemeData tooltip;
  PopupMenuThemeData popupMenu;

  // A theme made from a colour scheme: surfaces from `surface`, text and
  // icons in `onSurface`, the standard text theme in `fontFamily`.
  static ThemeData from(const ColorScheme& scheme, const std::string& fontFamily = "Inter");
  static ThemeData fallback(Brightness brightness = Brightness::light);

  friend bool operator==(const ThemeData&, const ThemeData&) = default;
};

}  // namespace toolkit
