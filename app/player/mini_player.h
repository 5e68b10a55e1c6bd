// MiniPlayer: the small bar that shows the current item of the shared
// player (AudioService::player()) and steers it. The shell places it on its
// pages; it takes no arguments and hides itself (a box of zero size) while
// there is nothing to show: the player is idle (nothing loaded, stopped by
// its close button or by a screen that borrowed the player), or its current
// item carries no media tag. Any tagged item shows, also a preview another
// screen loaded.
//
//   MiniPlayer{}
//
// The bar, 12 in from the sides, is an opaque regular LiquidGlass with
// AppStyle::borderL corners holding, from the start edge:
// - the item's artwork, 40 × 40 with AppStyle::borderS corners, loaded from
//   its art address; without one, while it loads and when it fails: the ink
//   at alpha 0.1 with an equaliser glyph of 20;
// - the title (14, weight 600) and, when not empty, the artist (12, ink at
//   alpha 0.6), each on one line ending in an ellipsis, in their own
//   reading direction;
// - previous, play or pause and next, which like every media control run
//   left to right in any reading direction, and at the end edge close (a
//   20 px glyph).
//   * previous, always enabled: at 3 s or less into the item (inclusive)
//     with a previous item, skip back to it; otherwise restart the item;
//   * play/pause follows the player's playing flag;
//   * next is enabled only while a next item exists (drawn at alpha 0.3
//     otherwise);
//   * close: AudioService::clear(), which empties the now-playing list and
//     stops the player, so the bar goes.
// - under the row, a line 2 high: position ÷ duration of the item in whole
//   milliseconds, clamped to 0 … 1, empty while the duration is unknown or
//   under 1 ms; it follows the player's position reports.
//
// A tap on the bar outside its buttons, or Enter / Space while the bar has
// the focus, opens the now-playing sheet (showNowPlayingSheet). A sideways
// swipe steers: released at 200 px/s or faster, its direction is the
// velocity's; slower, it counts only after 48 px, in the direction moved.
// Rightwards applies the previous rule, leftwards skips to the next item
// when there is one. The results of the player calls are not awaited;
// their failures are dropped.
//
// The playing, next and previous flags are taken whenever the player's
// state or its current item changes.
#pragma once

#include <memory>

#include "toolkit/core/view.h"

namespace quibs {

struct MiniPlayer : toolkit::StatefulView {
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
