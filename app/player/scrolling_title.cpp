/*
 * Builds the player page's title, choosing at layout time between plain text and a scrolling
 * marquee. The style is built once from the theme and captured by a LayoutBuilder, so the choice
 * is made again whenever the width the parent allows changes. The builder measures the title as
 * one line and compares that width with the constraint. Both branches carry the same probe key, so
 * tests find the title whichever form it takes.
 */
#include "player/scrolling_title.h"

#include <algorithm>

#include "kit/probe_key.h"
#include "toolkit/animation/marquee.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/content_direction.h"
#include "toolkit/paint/gradient_mask.h"
#include "toolkit/paint/measure_text.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

namespace {

// How far in from each edge a scrolling title fades, at size factor 1.
constexpr double kFadeEdge = 16;

}  // namespace

ViewRef scrollingTitle(BuildContext& context, const std::string& title, double x) {
  const TextStyle style{
      .color = Theme::of(context).colorScheme.secondary, .fontSize = 20 * x, .fontWeight = FontWeight::w700};
  return LayoutBuilder{.builder = [title, style, x](BuildContext& context,
                                                    const BoxConstraints& constraints) -> ViewRef {
    // Measuring left to right on one line gives the title's natural single-line width, whatever
    // direction it will later be drawn in.
    const TextMeasurement line = measureText(
        context, Text{.text = title, .style = style, .maxLines = 1, .textDirection = engine::TextDirection::ltr});
    // The title reads in its own direction, whatever the language around.
    if (line.size.width <= constraints.maxWidth) {
      return Text{
          .text = title, .style = style, .maxLines = 1, .directionFromContent = true, .key = probeKey("player.title")};
    }
    // The letters fade out and in at the edges instead of being cut.
    const double fade = std::min(0.5, kFadeEdge * x / constraints.maxWidth);
    return SizedBox{.width = constraints.maxWidth,
                    .height = 28 * x,
                    .child = GradientMask{.gradient = {.colors = {Color::transparent(), Color(0xFF000000),
                                                                  Color(0xFF000000), Color::transparent()},
                                                       .stops = {0, fade, 1 - fade, 1}},
                                          .child = Center{.child = Marquee{.text = title,
                                                                           .style = style,
                                                                           .textDirection = contentDirection(title)}}},
                    .key = probeKey("player.title")};
  }};
}

}  // namespace quibs
