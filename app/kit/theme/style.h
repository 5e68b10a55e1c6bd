// AppStyle: the shapes and shadows shared by the app's views, so corners
// and depth read the same everywhere. Static members only.
//
//   DecoratedBox{.decoration = {.color = AppStyle::chipFill(theme.colorScheme),
//                               .borderRadius = AppStyle::borderM,
//                               .boxShadow = AppStyle::cardShadow(theme.brightness)}}
//
// - borderS, borderM, borderL: radius 8, 12 (buttons, fields, dialog
//   buttons) and 16 (cards, settings groups, alert cards) on all corners.
// - chipFill(scheme): the scheme's ink (`secondary`) at alpha 0.08, the fill
//   of chips, author pills and other quiet controls.
// - cardShadow(brightness): one shadow, black at 0.4 (dark) or 0.1
//   (light), 3 down, blur 10.
// - floatingShadow(brightness): one shadow, black at 0.55 (dark) or 0.25
//   (light), 10 down, blur 24.
// The shadow functions make a new list on every call.
#pragma once

#include <vector>

#include "toolkit/paint/border_radius.h"
#include "toolkit/paint/box_decoration.h"
#include "toolkit/theme/color_scheme.h"

namespace quibs {

class AppStyle {
 public:
  AppStyle() = delete;

  static constexpr toolkit::BorderRadius borderS = toolkit::BorderRadius::circular(8);
  static constexpr toolkit::BorderRadius borderM = toolkit::BorderRadius::circular(12);
  static constexpr toolkit::BorderRadius borderL = toolkit::BorderRadius::circular(16);

  [[nodiscard]] static toolkit::Color chipFill(const toolkit::ColorScheme& scheme);
  [[nodiscard]] static std::vector<toolkit::BoxShadow> cardShadow(toolkit::Brightness brightness);
  [[nodiscard]] static std::vector<toolkit::BoxShadow> floatingShadow(toolkit::Brightness brightness);
};

}  // namespace quibs
