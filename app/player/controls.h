// Controls: the transport row of the player page for the shared player.
//
//   Controls{.player = &audio.player(), .scale = s}
//
// Left to right in any reading direction (media controls are not
// mirrored): previous; a flexible space; a gap of 16·k; speed; a flexible
// space; play/pause/stop; a flexible space; shuffle; a flexible space;
// next. The four flexible spaces share the free width equally.
//
// Size: k = scale, or width / 240 when the width given is finite and less
// than 240·scale. Small buttons are round glass controls 40·k across with
// 24·k icons; the middle one is a filled circle 64·k across in the ink
// colour with a 48·k icon in the page colour.
//
// Every button shows the player's own latest report (read at once, then
// followed; each button rebuilds alone):
// - previous / next: skip in the player's queue; never disabled.
// - speed: the player's speed as speedLabel() gives it, highlighted when
//   it is not exactly 1.0. A press stores the offered speed after the shown
//   one (the first, 0.5, when the shown one is not offered) through
//   PlaybackSettingsController::setSpeed and shows a 1 s alert; it never
//   sets the player's speed itself: the feed pager that hosts the page
//   applies every stored speed to the player, and the label follows the
//   player's report.
// - play/pause/stop: play while not playing; stop while playing in the
//   completed or buffering state; pause while playing otherwise.
// - shuffle: highlighted while the player's shuffle mode is on. Turning it
//   on reshuffles the order first (the items before the current one keep
//   their order), then switches the mode on; turning it off switches it
//   off. Then, while the controls are still shown, an alert says which.
//   The stored shuffle setting is left as it is.
#pragma once

#include <memory>
#include <string>

#include "toolkit/core/view.h"

namespace engine {
class AudioPlayer;
}

namespace quibs {

struct Controls : toolkit::StatefulView {
  // Not owned, never null: the shared player, which outlives every page.
  engine::AudioPlayer* player = nullptr;
  // The page's scale s.
  double scale = 1;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

// A speed as the speed button writes it: the shortest decimal form that
// reads back as the same number, always with a fractional part, then "x"
// ("1.0x", "1.25x", "0.5x", "10.0x").
[[nodiscard]] std::string speedLabel(double speed);

}  // namespace quibs
