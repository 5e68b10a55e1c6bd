/*
 * Builds the router's fallback page from its RouterState. It centres a column on the theme's
 * surface colour with three parts: a heading, then the state's error text or, when there is none,
 * the location itself, then a tappable link that calls onStart.
 */
#include "router_error_page.h"

#include "toolkit/input/gesture_detector.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

ViewRef RouterErrorPage::build(BuildContext& context) const {
  // Every colour here comes from the nearest theme's colour scheme, so the page needs no palette
  // of its own.
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& colors = theme.colorScheme;
  // MainAxisSize::min keeps the column only as tall as its three children plus 12 between each, so
  // Center can place the whole group in the middle of the surface.
  return ColoredBox{
      .color = colors.surface,
      .child = Center{
          .child = Padding{
              .padding = EdgeInsets::all(24),
              .child = Column{
                  .mainAxisSize = MainAxisSize::min,
                  .spacing = 12,
                  .children = {
                      Text{.text = "Page not found",
                           .style = {.color = colors.onSurface, .fontSize = 20, .fontWeight = FontWeight::w600}},
                      Text{.text = state.error.value_or(state.uri.toString()),
                           .style = {.color = colors.onSurfaceVariant, .fontSize = 14},
                           .textAlign = engine::TextAlign::center},
                      GestureDetector{.onTap = onStart,
                                      .child = Padding{.padding = EdgeInsets::symmetric(16, 8),
                                                       .child = Text{.text = "Go to the start page",
                                                                     .style = {.color = colors.primary,
                                                                               .fontSize = 14,
                                                                               .fontWeight = FontWeight::w600}}}},
                  }}}}};
}

}  // namespace toolkit
