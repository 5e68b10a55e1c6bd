// The per-control parts of ThemeData: the colours (and a few sizes) that
// the stock controls, text fields and menus take when the view does not
// say. Every field is optional; an unset one falls back to the colour
// scheme as noted, so a theme that sets none looks as the toolkit always
// did. An app whose `primary` role is not an accent (a page colour) sets
// these instead, or its controls would be drawn in the page colour.
#pragma once

#include <optional>

#include "toolkit/layout/edge_insets.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/paint/border_radius.h"
#include "toolkit/paint/box_decoration.h"
#include "toolkit/theme/text_style.h"

namespace toolkit {

// The caret and the selection of text fields.
struct TextSelectionThemeData {
  // Default: colorScheme.primary.
  std::optional<Color> cursorColor;
  // Behind selected text; default: colorScheme.primary at alpha 0x66.
  std::optional<Color> selectionColor;
  friend bool operator==(const TextSelectionThemeData&, const TextSelectionThemeData&) = default;
};

// How a TextField's decoration looks where its InputDecoration is silent.
struct InputDecorationThemeData {
  // The fill behind the field; none: not filled.
  std::optional<Color> fillColor;
  // The corners of the fill and the border; default: square.
  std::optional<BorderRadius> borderRadius;
  // The outline while the field is enabled and not focused; none: none.
  std::optional<BorderSide> enabledBorder;
  // The outline while focused; none: the enabled one.
  std::optional<BorderSide> focusedBorder;
  // Hint text; default: ThemeData::hintColor.
  std::optional<Color> hintColor;
  // The label while it sits in the field (empty, not focused); default:
  // the hint colour.
  std::optional<Color> labelColor;
  // The label once it has floated above the text; default: the label colour.
  std::optional<Color> floatingLabelColor;
  // Icons of the prefix and suffix; default: the IconTheme's.
  std::optional<Color> iconColor;
  // Default: 12 across, 12 down.
  std::optional<EdgeInsets> contentPadding;
  friend bool operator==(const InputDecorationThemeData&, const InputDecorationThemeData&) = default;
};

// CircularProgressIndicator and LinearProgressIndicator (and so the
// spinner of RefreshIndicator).
struct ProgressIndicatorThemeData {
  // Default: colorScheme.primary.
  std::optional<Color> color;
  // The unfilled part of a linear bar; default: the colour at a quarter
  // of its alpha.
  std::optional<Color> linearTrackColor;
  friend bool operator==(const ProgressIndicatorThemeData&, const ProgressIndicatorThemeData&) = default;
};

// The on/off Switch (and so SwitchRow).
struct SwitchThemeData {
  // Default: white.
  std::optional<Color> thumbOn;
  // Default: white.
  std::optional<Color> thumbOff;
  // Default: colorScheme.primary.
  std::optional<Color> trackOn;
  // Default: colorScheme.outlineVariant.
  std::optional<Color> trackOff;
  friend bool operator==(const SwitchThemeData&, const SwitchThemeData&) = default;
};

// The check box of CheckRow.
struct CheckboxThemeData {
  // The box when checked; default: colorScheme.primary.
  std::optional<Color> fillColor;
  // The tick; default: white.
  std::optional<Color> checkColor;
  // The outline when unchecked; default: colorScheme.onSurfaceVariant.
  std::optional<Color> borderColor;
  friend bool operator==(const CheckboxThemeData&, const CheckboxThemeData&) = default;
};

// SeekBar.
struct SeekBarThemeData {
  // The played part and the thumb; default: colorScheme.primary.
  std::optional<Color> activeColor;
  // The rest of the bar; default: the active colour at alpha 100.
  std::optional<Color> inactiveColor;
  // The buffered part; default: the active colour at alpha 50.
  std::optional<Color> bufferedColor;
  friend bool operator==(const SeekBarThemeData&, const SeekBarThemeData&) = default;
};

// Divider (its colour is ThemeData::dividerColor).
struct DividerThemeData {
  // Default: 1.
  std::optional<double> thickness;
  // The height it takes; default: 16.
  std::optional<double> space;
  friend bool operator==(const DividerThemeData&, const DividerThemeData&) = default;
};

// Tooltip.
struct TooltipThemeData {
  // Default: a dark grey (0xE6616161).
  std::optional<Color> backgroundColor;
  // Default: white.
  std::optional<Color> textColor;
  friend bool operator==(const TooltipThemeData&, const TooltipThemeData&) = default;
};

// The default surface of pop-up menus (PopupMenuSurface).
struct PopupMenuThemeData {
  // Default: colorScheme.surface.
  std::optional<Color> color;
  // Default: 16.
  std::optional<double> radius;
  // Default: 8.
  std::optional<double> elevation;
  // The shadow's colour; default: black at alpha 0x33.
  std::optional<Color> shadowColor;
  // Item labels, merged over the default text style; default: 14 px in
  // colorScheme.onSurface.
  std::optional<TextStyle> textStyle;
  friend bool operator==(const PopupMenuThemeData&, const PopupMenuThemeData&) = default;
};

}  // namespace toolkit
