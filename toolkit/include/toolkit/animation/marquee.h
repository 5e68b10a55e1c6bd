// toolkit::Marquee: a line of text that, when it is wider than the space,
// scrolls sideways in an endless loop (see RenderMarquee); text that fits
// stands still. Its style merges over the DefaultTextStyle and follows the
// text scale; its direction is its own or the Directionality above
// (right-to-left text starts at the right and moves rightwards). While it
// scrolls, frames keep coming (pump for a time in tests instead of
// settling).
//
//   SizedBox{.height = 28, .child = Marquee{.text = title, .style = {.fontSize = 22}}}
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/async/event_loop.h"
#include "engine/text/paragraph_style.h"
#include "toolkit/core/view.h"
#include "toolkit/theme/text_style.h"

namespace toolkit {

struct Marquee : StatelessView {
  std::string text;
  TextStyle style;
  // Logical pixels per second.
  double velocity = 30;
  // Between the end of the text and its next copy.
  double gap = 40;
  // Still at the start of each round.
  engine::Duration pause = std::chrono::milliseconds(1500);
  // Default: the Directionality above (a title of the user's own may read
  // in its own direction: toolkit::contentDirection).
  std::optional<engine::TextDirection> textDirection;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
