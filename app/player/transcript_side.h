// TranscriptSide: the transcript side of the player page's card: the
// quib's transcript lines (TranscriptLine maps, in the order given) as a
// centred vertical list in which the line being spoken is large and bold and
// is brought to the middle as playback moves on; a tap on a line seeks the
// shared player to its start.
//
//   TranscriptSide{.player = &audio.player(), .lines = lines, .hero = hero,
//                  .key = Key("transcript")}
//
// - The active line (activeTranscriptLine) follows the player's position:
//   its latest value when the side starts, then each position report.
//   When it changes, the list scrolls over 650 ms (ease-in-out cubic) so
//   that the line's middle is at the list's middle, once the frame that
//   shows the change is done, and only when that line is built; the target
//   is worked out afresh on every step, so the scroll lands right even if
//   the list moved meanwhile. While the active line stays, the list is the
//   user's to scroll.
// - Layout, for a side w × h: text scale k = clamp(w / 320, 0.78, 1);
//   padding clamp(h / 2 − 24, 44, 600) above the first and below the last
//   line (so both can reach the middle) and 18 at either side; each line
//   centred with 6 above and below. Active: the ink (secondary), 30·k,
//   weight 700; the others: the ink at opacity 0.38, 14·k, weight 500; line
//   height 1.25; a change of look blends over 650 ms (ease-in-out cubic).
//   The list fades out at both ends (opaque from 16 % to 84 % of its
//   height). Lines are built lazily as they scroll into view.
// - A tap anywhere on a line's entry (padding included) seeks the player to
//   the line's start in whole milliseconds (a negative start to 0); it wins
//   over the card's own tap, which a tap elsewhere on the side still gets.
// - hero (the compact card): no frame, and the side adds no clip of its
//   own; otherwise SideFrame around the list.
// - Given a different number of lines while it is shown, the side keeps
//   the anchors of the lines that stay and makes ones for the new lines.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/value/value.h"
#include "toolkit/core/view.h"

namespace engine {
class AudioPlayer;
}

namespace quibs {

struct TranscriptSide : toolkit::StatefulView {
  // Not owned, never null: the shared player, which outlives every page.
  engine::AudioPlayer* player = nullptr;
  // TranscriptLine maps.
  std::vector<engine::Value> lines;
  bool hero = false;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

// The index of the line being spoken at `position` (`activeFor`), or −1:
// with p = the position in whole milliseconds / 1000 + 0.05 s, the lines are
// scanned from the first; each that starts (transcriptLineStart) no later
// than p becomes active, and the first that starts later ends the scan. So
// of lines out of order, those after a later one are never reached.
[[nodiscard]] int activeTranscriptLine(const std::vector<engine::Value>& lines, engine::Duration position);

}  // namespace quibs
