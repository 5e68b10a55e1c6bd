// PlayerSeekBar: the seek bar of the player page for the shared player: the
// played part up to the position, the buffered part, the total, and the
// elapsed and total times under the bar. Dragging or tapping seeks the
// player to the chosen place; while a drag runs the thumb follows the
// pointer, not the player's position reports, and the seek lands where the
// pointer is released.
//
//   PlayerSeekBar{.player = &audio.player(), .scale = s, .thumbRadius = 10 * s}
//
// Look, at the page's scale s: a bar 2·s high with round ends; the played
// part and the thumb in the ink colour (secondary), the rest in the ink at
// alpha 100 of 255, the buffered part at alpha 50; a halo of radius 30
// around the thumb while it is dragged; the times in the ink colour, 12·s,
// weight 600. Like every media control it runs left to right in any
// reading direction. It is a Tab stop (toolkit::SeekBar).
#pragma once

#include <chrono>
#include <memory>

#include "engine/async/event_loop.h"
#include "toolkit/core/view.h"

namespace engine {
class AudioPlayer;
}

namespace quibs {

// The three times the bar shows, as the player last reported them; an
// unknown duration is zero.
struct PositionData {
  engine::Duration position{};
  engine::Duration bufferedPosition{};
  engine::Duration duration{};

  friend bool operator==(const PositionData&, const PositionData&) = default;
};

// The player's latest position, buffered position and duration.
[[nodiscard]] PositionData positionDataOf(const engine::AudioPlayer& player);

struct PlayerSeekBar : toolkit::StatefulView {
  // Not owned, never null: the shared player, which outlives every page.
  engine::AudioPlayer* player = nullptr;
  double scale = 1;
  // 10·s in the compact layout, 8·s in the wide one.
  double thumbRadius = 10;
  // What Left and Right seek by while the bar has the focus; zero leaves
  // them to the page (the wide layout's own arrow keys).
  engine::Duration keyStep = std::chrono::seconds(5);
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
