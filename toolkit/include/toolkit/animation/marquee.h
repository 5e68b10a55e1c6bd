// toolkit::Marquee: a line of text that, when it is wider than the space,
// scrolls sideways in an endless loop (see RenderMarquee); text that fits
// stands still. Its style merges over the DefaultTextStyle and follows the
// text scale. While it scrolls, frames keep coming (pump for a time in
// tests instead of settling).
//
//   SizedBox{.height = 28, .child = Marquee{.text = title, .style = {.fontSize = 22}}}
#pragma once

#include <chrono>
#include <string>

#include "engine/async/event_loop.h"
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
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
