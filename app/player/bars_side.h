// BarsSide: the spectrum side of the player page's card: a row of bars of
// rounded blocks (BarsPainter) that move with the shared player.
//
//   BarsSide{.player = &audio.player(),
//            .spectrum = spectrumFromWaveform(record["waveform"]), .hero = hero,
//            .key = Key("bars")}
//
// - With a spectrum the bars follow it in step with the player's position
//   (currentAmps); without one, twenty bars move in a fixed pattern while
//   the player plays and lie flat (one block each) while it does not.
// - While the player plays, a frame ticker works the amplitudes out on
//   every frame; while it does not, they are worked out when the player
//   reports a new position, duration or playing flag (a seek while paused
//   moves the bars at once). The ticker's time counts only while it runs,
//   from 0 whenever the side is built afresh.
// - Only the bars repaint: they sit in their own repaint boundary and the
//   side is not rebuilt for a new frame of bars.
// - hero (the compact card): the bars alone, filling the side, with base
//   factor kHeroBarBase; the card frames and clips them. Otherwise
//   (framed): SideFrame around them, base factor kFramedBarBase.
// - The bars are the theme's ink colour (secondary).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/event_loop.h"
#include "player/spectrum_data.h"
#include "toolkit/core/view.h"

namespace engine {
class AudioPlayer;
}

namespace quibs {

struct BarsSide : toolkit::StatefulView {
  // Not owned, never null: the shared player, which outlives every page.
  engine::AudioPlayer* player = nullptr;
  // Null: the synthetic bars.
  std::shared_ptr<const SpectrumData> spectrum;
  bool hero = false;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

// What the bars of one frame are worked out from.
struct BarsMoment {
  bool playing = false;
  engine::Duration position{};
  // Of the current item; none while unknown.
  std::optional<engine::Duration> duration;
  // Seconds the side's ticker has run (whole milliseconds / 1000).
  double elapsed = 0;
};

// The bars' amplitudes at `moment`, written into `out` (resized to fit):
// - without a spectrum, 20 bars; playing, bar i (t = elapsed) is
//   clamp((sin(6t + 0.6i)·0.5 + 0.5) · (sin(2.3t + 1.02i)·0.45 + 0.55), 0, 1);
//   not playing, 0.06 each;
// - with one, a bar per band: progress = position / duration in whole
//   milliseconds, clamped to 0 … 1 (0 for an unknown or zero duration);
//   x = progress · (frames − 1); the bands of frame ⌊x⌋ blended straight
//   towards those of the next frame by x − ⌊x⌋; halved while not playing.
void currentAmps(const SpectrumData* spectrum, const BarsMoment& moment, std::vector<double>& out);

}  // namespace quibs
