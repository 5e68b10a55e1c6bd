// toolkit::SeekBar: a media position bar: the played part up to
// `position`, the buffered part up to `bufferedPosition`, of `duration`,
// with a round thumb at the position (it may reach past the bar's ends).
// Dragging moves the thumb (onChanged hears each position) and seeks on
// release (onChangeEnd); a tap seeks at once. While dragged, a halo shows
// around the thumb. With `labels`, the elapsed and total times show under
// the bar ("1:05", "1:02:03"). It is as wide as it is allowed to be.
// Like other media controls it is not mirrored in right-to-left text: time
// runs from left to right, the elapsed time under the left end and the
// total under the right one.
//
// While it can seek (a duration and a callback) it is a Tab stop with a
// focus ring round the bar and the thumb's reach past its ends; while
// focused, Right and Left seek forward and back by `keyStep` (the key
// toward the end moves forward, in either reading direction, as the bar is
// not mirrored), Home and End to the start and the end; other keys (Space,
// the Page keys) go on to the page around it. A pointer press on it takes
// the focus.
//
//   SeekBar{.position = p.position, .bufferedPosition = p.buffered, .duration = p.duration,
//           .onChangeEnd = [&](engine::Duration to) { (void)player.seek(to); }}
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/event_loop.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/theme/text_style.h"

namespace toolkit {

enum class SeekLabels { hidden, shown };

struct SeekBar : StatefulView {
  engine::Duration position{};
  engine::Duration bufferedPosition{};
  // Zero when unknown: nothing to seek in.
  engine::Duration duration{};
  std::function<void(engine::Duration)> onChanged;
  std::function<void(engine::Duration)> onChangeEnd;
  double barHeight = 2;
  double thumbRadius = 10;
  double haloRadius = 30;
  // Played part and thumb; default: the theme's seekBar.activeColor.
  std::optional<Color> activeColor;
  // The rest; default: the theme's seekBar.inactiveColor, else the active
  // colour at alpha 100.
  std::optional<Color> inactiveColor;
  // The buffered part; default: the theme's seekBar.bufferedColor, else
  // the active colour at alpha 50.
  std::optional<Color> bufferedColor;
  SeekLabels labels = SeekLabels::hidden;
  TextStyle labelStyle;
  // Zero: Left and Right go on to the page (one that seeks with them
  // itself), as if the bar did not have the focus.
  engine::Duration keyStep = std::chrono::seconds(5);
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
  // "m:ss", or "h:mm:ss" from an hour on.
  static std::string formatTime(engine::Duration time);
};

}  // namespace toolkit
