// buildAppTheme: the app's look for one brightness. The palette is
// monochrome: a page colour and an ink colour that swap between light and
// dark, a few greys between them, and a red for errors.
//
// Two colour roles carry the app's convention and are read by name all
// over the code: `primary` is the page colour (backgrounds) and
// `secondary` the ink colour (text and glyphs). The other roles:
//
//   role(s)                                  light       dark
//   primary, onSecondary, surface (page)     0xFFFFFFFF  0xFF0D0D0F
//   onPrimary, secondary, onSurface,         0xFF0D0D0F  0xFFFFFFFF
//     onTertiary, onTertiaryContainer (ink)
//   tertiary (cards, fields, chips)          0xFFF2F2F4  0xFF1C1C1F
//   tertiaryContainer (menus, raised fills)  0xFFE6E6EA  0xFF2A2A2E
//   outline, outlineVariant (hairlines)      0xFFD9D9DE  transparent
//   onSurfaceVariant (muted text)            0xFF6E6E76  0xFF9A9AA1
//   error / onError                          0xFFD92D20  0xFFFF5A52 / white
//
// Roles the table leaves out follow from it: each container role is its
// base role (primaryContainer = primary, onSecondaryContainer =
// onSecondary, …), the inverse surface is the ink on the page colour, and
// shadow and scrim are black. In the dark theme the outline is transparent,
// so dividers and outlined borders vanish there.
//
// Theme-wide: font family "Inter" for every text style (in the ink colour);
// scaffold, canvas and primaryColor are the page colour, cards tertiary,
// dividers the outline, hints the muted colour, icons the ink; touch
// feedback is the ink at 0.08 (splash), 0.06 (highlight) and 0.04 (hover).
//
// Controls (ThemeData's component parts) are drawn in the ink, never in
// `primary`: the caret and selection handles ink, selected text behind ink
// at 0.25; text fields filled with tertiary, radius 12, no border, hints
// and icons muted, and when focused a 1 px ink border on the light theme
// only; progress indicators ink; the switch's thumb the page colour when
// on and muted when off, its track ink when on and tertiary when off;
// dividers 1 thick in 1 of space; pop-up menus on tertiaryContainer,
// radius 16, elevation 8, a black shadow at 0.55 (dark) or 0.25 (light),
// items 14 px ink "Inter". Parts not named keep the toolkit's defaults.
//
// Every call builds a new theme; the app shows the two shared ones
// (lightTheme(), darkTheme()).
#pragma once

#include "toolkit/theme/theme_data.h"

namespace quibs {

[[nodiscard]] toolkit::ThemeData buildAppTheme(toolkit::Brightness brightness);

}  // namespace quibs
