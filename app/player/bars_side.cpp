/*
 * Turns the shared player's state into bar amplitudes and hands them to BarsPainter through
 * BarAmplitudes. BarsSideState listens to the player's playing, position and duration streams.
 * onPlayerChanged starts or stops a Ticker to match the playing flag. Each tick or report calls
 * paintFrame, which fills scratch_ through currentAmps and swaps it into the shared amplitudes, so
 * new frames never rebuild the view. build makes a new painter only when the colour or the base
 * factor changes.
 */
#include "player/bars_side.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "engine/async/stream.h"
#include "engine/audio/audio_player.h"
#include "player/bars_painter.h"
#include "player/side_frame.h"
#include "toolkit/animation/ticker.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/box_constraints.h"
#include "toolkit/paint/custom_paint.h"
#include "toolkit/paint/repaint_boundary.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;
using std::chrono::duration_cast;
using std::chrono::milliseconds;

namespace {

constexpr std::size_t kSyntheticBars = 20;
// With D = 20, blocksFor gives max(1, round(1.2)) = 1 block, so paused synthetic bars lie flat.
constexpr double kRestingBar = 0.06;

}  // namespace

void currentAmps(const SpectrumData* spectrum, const BarsMoment& moment, std::vector<double>& out) {
  if (!spectrum) {
    out.resize(kSyntheticBars);
    const double t = moment.elapsed;
    for (std::size_t bar = 0; bar < kSyntheticBars; ++bar) {
      const double i = static_cast<double>(bar);
      // The first factor lies in 0 … 1 and the second in 0.1 … 1, so the clamp only guards against
      // rounding.
      const double a = (std::sin(6 * t + 0.6 * i) * 0.5 + 0.5) * (std::sin(2.3 * t + 1.7 * 0.6 * i) * 0.45 + 0.55);
      out[bar] = moment.playing ? std::clamp(a, 0.0, 1.0) : kRestingBar;
    }
    return;
  }
  double progress = 0;
  // With an unknown duration the progress stays 0, the first frame.
  if (moment.duration) {
    const auto d = duration_cast<milliseconds>(*moment.duration).count();
    const auto p = duration_cast<milliseconds>(moment.position).count();
    // Example: position 30000 ms of 120000 ms gives a progress of 0.25.
    if (d > 0) progress = std::clamp(static_cast<double>(p) / static_cast<double>(d), 0.0, 1.0);
  }
  // Example: 101 frames at a progress of 0.254 gives x = 25.4, f = 25, r = 0.4, so each band is
  // at(25) + 0.4·(at(26) − at(25)).
  const double x = progress * (spectrum->frames - 1);
  const int f = static_cast<int>(std::floor(x));
  const double r = x - f;
  out.resize(static_cast<std::size_t>(spectrum->bands));
  for (int b = 0; b < spectrum->bands; ++b) {
    const double here = spectrum->at(f, b);
    const double a = here + (spectrum->at(f + 1, b) - here) * r;
    out[static_cast<std::size_t>(b)] = moment.playing ? a : a * 0.5;
  }
}

namespace {

class BarsSideState final : public ViewState<BarsSide> {
 public:
  void initState() override {
    // The ticker counts each run from 0; adding tickBaseMs_ keeps the elapsed time growing across
    // pauses.
    ticker_ = std::make_unique<Ticker>([this](engine::Duration elapsed) {
      elapsedMs_ = tickBaseMs_ + duration_cast<milliseconds>(elapsed).count();
      paintFrame();
    });
    // follow also paints the first frame, through onPlayerChanged.
    follow();
  }

  void didUpdateView(const BarsSide& old) override {
    // A new player needs fresh subscriptions; a new spectrum alone only needs a new frame.
    if (old.player != view().player) {
      follow();
    } else if (old.spectrum != view().spectrum) {
      paintFrame();
    }
  }

  void dispose() override {
    // The subscriptions go first, so no report reaches onPlayerChanged after the ticker is gone.
    subscriptions_.clear();
    ticker_.reset();
  }

  ViewRef build(BuildContext& context) override {
    const Color ink = Theme::of(context).colorScheme.secondary;
    const double k = view().hero ? kHeroBarBase : kFramedBarBase;
    // Kept while the look stays: a new painter would repaint for nothing.
    if (!painter_ || painter_->color() != ink || painter_->k() != k) {
      painter_ = std::make_shared<BarsPainter>(amplitudes_, ink, k);
    }
    ViewRef bars = RepaintBoundary{.child = CustomPaint{.painter = painter_, .size = Size{kInfinity, kInfinity}}};
    if (view().hero) return bars;
    return SideFrame{.child = std::move(bars)};
  }

 private:
  engine::AudioPlayer& player() const { return *view().player; }

  // Hears the player's reports that change the bars while no frame ticks.
  void follow() {
    // Clearing first drops the listeners of a previous player before the new ones are added.
    subscriptions_.clear();
    engine::AudioPlayer& p = player();
    subscriptions_.push_back(p.playingStream().listen([this](bool) { onPlayerChanged(); }));
    subscriptions_.push_back(p.positionStream().listen([this](engine::Duration) { onPlayerChanged(); }));
    subscriptions_.push_back(p.durationStream().listen([this](std::optional<engine::Duration>) { onPlayerChanged(); }));
    onPlayerChanged();
  }

  void onPlayerChanged() {
    const bool playing = player().playing();
    if (playing && !ticker_->isActive()) {
      // Example: after 3000 ms of running and a pause, the base becomes 3000, so a tick 500 ms
      // into the new run gives 3500 and the pattern carries on.
      tickBaseMs_ = elapsedMs_;
      ticker_->start();
    } else if (!playing && ticker_->isActive()) {
      ticker_->stop();
    }
    paintFrame();
  }

  // currentAmps() of this moment into the painter's amplitudes; they repaint
  // only when they changed.
  void paintFrame() {
    const engine::AudioPlayer& p = player();
    const BarsMoment moment{.playing = p.playing(),
                            .position = p.position(),
                            .duration = p.duration(),
                            .elapsed = static_cast<double>(elapsedMs_) / 1000};
    // scratch_ is reused each frame; update swaps the old values back into it, so steady frames
    // allocate nothing.
    currentAmps(view().spectrum.get(), moment, scratch_);
    amplitudes_->update(scratch_);
  }

  std::shared_ptr<BarAmplitudes> amplitudes_ = std::make_shared<BarAmplitudes>();
  std::shared_ptr<BarsPainter> painter_;
  std::unique_ptr<Ticker> ticker_;
  std::vector<engine::StreamSubscription> subscriptions_;
  // `elapsed` in whole milliseconds, and what it was when the ticker last
  // started (the ticker counts each run from 0).
  std::int64_t elapsedMs_ = 0;
  std::int64_t tickBaseMs_ = 0;
  std::vector<double> scratch_;
};

}  // namespace

std::shared_ptr<ViewStateBase> BarsSide::createState() const { return std::make_shared<BarsSideState>(); }

}  // namespace quibs
