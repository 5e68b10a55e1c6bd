// The now-playing sheet: the queue the app loaded last
// (AudioService::nowPlaying()) as a vertical pager of full pages, on a tall
// sheet above the whole shell. The mini player opens it with a tap.
//
//   engine::unawaited(showNowPlayingSheet(context));
//
// showNowPlayingSheet: with an empty now-playing list it replaces the
// location with "/feed" (when a router is above `context`) and completes at
// once; otherwise it opens a modal bottom sheet on the root navigator (above
// the shell and any other sheet) with a transparent background, and
// completes when the sheet closes.
//
// The sheet is 0.94 of the window's height with its top corners rounded by
// 20, and follows the now-playing list:
// - empty (AudioService::clear(), say): it shows nothing and, after that
//   frame, closes itself while it is still open;
// - otherwise, bottom to top: the pager over the list, starting at the
//   player's current index (0 when none) clamped to the list, laid out as
//   if the window had no top inset and keyed by the list's ids, so another
//   list makes a fresh pager; a grab strip 32 high across the top with a
//   40 × 4 handle (ink at alpha 0.4), which takes the pointers that land on
//   it (they drag the sheet, never the pager); a close button (a down
//   arrow, the toolkit's localized close tooltip) 4 from the top left
//   corner.
// It closes by its close button, Escape, a tap on the dimmed area, a drag
// down, or by itself as above.
//
// The pager takes over the player when it is already playing exactly this
// list (the same ids in the same order, not idle): nothing is reloaded and
// it shows the player's current item. Otherwise it loads the list into the
// player at the page shown, through the job chain (AudioService's
// generation rule), with the speed and shuffle settings, and plays when
// autoplay is on. Turning to a page plays that item (when autoplay is on);
// when the player moves on by itself, the pager turns to its item. Every
// change of the speed setting reaches the player while it is shown.
#pragma once

#include "engine/async/future.h"
#include "toolkit/core/view.h"

namespace quibs {

[[nodiscard]] engine::Future<void> showNowPlayingSheet(toolkit::BuildContext& context);

}  // namespace quibs
