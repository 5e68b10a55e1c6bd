/*
 * Tests currentAmps, which turns an optional spectrum and a playback moment into bar heights, and
 * the BarsSide view, which paints those heights through a BarsPainter inside a RepaintBoundary.
 * With a spectrum, the heights come from the frame at the position's share of the duration.
 * Between two frames they are interpolated linearly, and while paused they are halved. With no
 * spectrum there are twenty bars: they follow a sine pattern while playing and rest at 0.06 while
 * paused. The view tests drive the player through the backend, show the side in a 300 × 300 box,
 * and read heights from the painter.
 */
#include "player/bars_side.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "kit/theme/dark.h"
#include "kit/theme/light.h"
#include "player/bars_painter.h"
#include "player/side_frame.h"
#include "player_view_test.h"
#include "toolkit/layout/flex.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/custom_paint.h"
#include "toolkit/paint/render_repaint_boundary.h"
#include "toolkit/paint/repaint_boundary.h"
#include "waveform_fixture.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;
using namespace toolkit;
using testing::waveform;

// Two bands over three frames: (0, 100), (50, 50), (100, 0).
std::shared_ptr<const SpectrumData> rampSpectrum() {
  // The waveform values are on a 0–100 scale, and the expected amplitudes divide them by 100: 100
  // becomes 1 and 50 becomes 0.5.
  return spectrumFromWaveform(waveform(2, {0, 100, 50, 50, 100, 0}));
}

// Wraps the out-parameter form of currentAmps and returns a fresh vector for each call.
std::vector<double> ampsAt(const SpectrumData* spectrum, BarsMoment moment) {
  std::vector<double> out;
  currentAmps(spectrum, moment, out);
  return out;
}

// A size mismatch stops only this helper. Element mismatches are reported with the case label and
// the bar index, to a 1e-9 tolerance.
void expectAmps(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << ", bar " << i;
}

TEST(CurrentAmpsTest, ASpectrumFollowsThePositionAcrossItsFrames) {
  const auto spectrum = rampSpectrum();
  const engine::Duration length = 10s;
  const struct {
    const char* name;
    engine::Duration position;
    std::optional<engine::Duration> duration;
    bool playing;
    std::vector<double> amps;
  } cases[] = {
      {"at the start, the first frame", 0s, length, true, {0, 1}},
      {"at the end, the last frame", 10s, length, true, {1, 0}},
      {"past the end, the last frame", 12s, length, true, {1, 0}},
      {"on the middle frame", 5s, length, true, {0.5, 0.5}},
      {"halfway between two frames, their mean", 2500ms, length, true, {0.25, 0.75}},
      {"a quarter of the way to the next frame", 1250ms, length, true, {0.125, 0.875}},
      {"paused: half as high", 2500ms, length, false, {0.125, 0.375}},
      {"duration unknown: the first frame", 5s, std::nullopt, true, {0, 1}},
      {"duration zero: the first frame", 5s, engine::Duration{}, true, {0, 1}},
      // Whole milliseconds: 2.5 s and a fraction of a millisecond is still 2.5 s.
      {"parts of a millisecond are dropped", 2500ms + 999us, length, true, {0.25, 0.75}},
  };
  // The three frames sit at 0, 5 and 10 s of the 10 s duration. At 2.5 s the frame index is 0.5,
  // the mean of (0, 1) and (0.5, 0.5), giving (0.25, 0.75). Paused, those values halve to (0.125,
  // 0.375). A missing or zero duration pins the first frame, and positions past the end stay on
  // the last one.
  for (const auto& c : cases) {
    expectAmps(ampsAt(spectrum.get(), {.playing = c.playing, .position = c.position, .duration = c.duration}), c.amps,
               c.name);
  }
}

TEST(CurrentAmpsTest, ASpectrumOfOneFrameIsTheSameEverywhere) {
  // One band set of 20, 40 and 60 gives 0.2, 0.4 and 0.6 at every position, since there is no
  // second frame to move toward.
  const auto single = spectrumFromWaveform(waveform(3, {20, 40, 60}));
  for (const engine::Duration position : {engine::Duration(0ms), engine::Duration(4s), engine::Duration(10s)}) {
    expectAmps(ampsAt(single.get(), {.playing = true, .position = position, .duration = 10s}), {0.2, 0.4, 0.6},
               "one frame");
  }
}

TEST(CurrentAmpsTest, WithoutASpectrumTwentyBarsMoveOnlyWhilePlaying) {
  // While paused, `elapsed` is ignored and all twenty bars sit at 0.06.
  const auto paused = ampsAt(nullptr, {.playing = false, .elapsed = 3.2});
  expectAmps(paused, std::vector<double>(20, 0.06), "not playing");

  const auto start = ampsAt(nullptr, {.playing = true, .elapsed = 0});
  ASSERT_EQ(start.size(), 20u);
  // Bar 0 at t = 0: (sin 0 · 0.5 + 0.5) · (sin 0 · 0.45 + 0.55).
  EXPECT_NEAR(start[0], 0.275, 1e-9);
  // Bar 0 when 6t = π/2: the first factor is 1.
  const double t = std::numbers::pi / 12;
  // This checks the second factor against its own formula once the first factor has reached its
  // peak of 1.
  EXPECT_NEAR(ampsAt(nullptr, {.playing = true, .elapsed = t})[0], std::sin(2.3 * t) * 0.45 + 0.55, 1e-9);
  // Neighbours differ in phase; everything stays within a bar.
  EXPECT_NE(start[0], start[1]);
  // Sampled at several times, including a minute in, every height stays within 0..1.
  for (const double elapsed : {0.0, 0.4, 1.7, 60.0}) {
    for (const double a : ampsAt(nullptr, {.playing = true, .elapsed = elapsed})) {
      EXPECT_GE(a, 0);
      EXPECT_LE(a, 1);
    }
  }
  EXPECT_NE(ampsAt(nullptr, {.playing = true, .elapsed = 0.5}), start) << "the bars move with time";
}

class BarsSideTest : public testing::PlayerViewTest {
 protected:
  // The side is centred in a fixed 300 × 300 box, so painter sizes and heights can be compared
  // across tests.
  void showSide(std::shared_ptr<const SpectrumData> spectrum, bool hero = false) {
    show(Center{.child =
                    SizedBox{.width = 300,
                             .height = 300,
                             .child = BarsSide{.player = &player(), .spectrum = std::move(spectrum), .hero = hero}}});
  }

  const BarsPainter& painter() const {
    const auto& paint = tester.viewOf<CustomPaint>(find::byType<CustomPaint>().within(find::byType<BarsSide>()));
    // The painter is reached through the CustomPaint inside BarsSide and must be a BarsPainter.
    const auto* bars = dynamic_cast<const BarsPainter*>(paint.painter.get());
    EXPECT_NE(bars, nullptr);
    return *bars;
  }
  std::vector<double> shown() const { return painter().amplitudes(); }

  RenderRepaintBoundary& barsBoundary() const {
    // The render box of the RepaintBoundary inside the side is downcast so its paint count can be
    // read.
    return static_cast<RenderRepaintBoundary&>(
        tester.renderBoxOf(find::byType<RepaintBoundary>().within(find::byType<BarsSide>())));
  }

  // The backend reports a position, the event loop delivers it to the player, and one frame
  // rebuilds, without any playback ticking.
  void reportPosition(engine::Duration position) {
    backend->sendPosition(position);
    loop.runUntilIdle();
    tester.pump();
  }
};

TEST_F(BarsSideTest, TheSpectrumFollowsThePlayerHalvedWhilePaused) {
  // One 30 s item, so 7.5 s is a quarter of the duration: frame index 0.5, halfway between frames
  // 0 and 1.
  loadQueue(1);  // 30 s
  showSide(rampSpectrum());
  expectAmps(shown(), {0, 0.5}, "paused at the start: the first frame, halved");

  // A seek while paused moves the bars at once, without a frame ticking.
  reportPosition(7500ms);  // a quarter: halfway between frames 0 and 1
  expectAmps(shown(), {0.125, 0.375}, "paused at a quarter");
  // While paused, no ticker runs, so settling takes at most one frame.
  EXPECT_LE(tester.pumpAndSettle(), 1) << "nothing animates while paused";

  engine::unawaited(player().play());
  loop.runUntilIdle();
  // One 16 ms frame after play starts lifts the halving: the same quarter now shows (0.25, 0.75).
  tester.pump(16ms);
  expectAmps(shown(), {0.25, 0.75}, "playing at a quarter");

  reportPosition(30s);
  expectAmps(shown(), {1, 0}, "playing at the end");
}

TEST_F(BarsSideTest, WithoutASpectrumTheBarsMoveWhilePlayingAndRestWhilePaused) {
  loadQueue(1);
  showSide(nullptr);
  expectAmps(shown(), std::vector<double>(20, 0.06), "paused");

  engine::unawaited(player().play());
  loop.runUntilIdle();
  tester.pump(16ms);
  const auto first = shown();
  tester.pump(100ms);
  EXPECT_NE(shown(), first) << "moving while playing";
  // While playing, no bar stays at the resting height of 0.06.
  for (const double a : shown()) EXPECT_NE(a, 0.06);

  engine::unawaited(player().pause());
  loop.runUntilIdle();
  tester.pump();
  expectAmps(shown(), std::vector<double>(20, 0.06), "paused again");
  // After the pause the ticker is stopped, so settling finishes within two frames.
  EXPECT_LE(tester.pumpAndSettle(), 2) << "the ticker stopped";
}

TEST_F(BarsSideTest, WhilePlayingOnlyTheBarsRepaintAndTheSideIsNotRebuilt) {
  loadQueue(1, 0, /*playing=*/true);
  // The neighbour sits in its own RepaintBoundary. The paint count of that boundary shows whether
  // the bars' per-frame repaints leak into it.
  show(Column{.children = {
                  SizedBox{.width = 300, .height = 300, .child = BarsSide{.player = &player(), .spectrum = nullptr}},
                  RepaintBoundary{
                      .child = SizedBox{.width = 300, .height = 40, .child = ColoredBox{.color = Color(0xFF336699)}},
                      .key = Key("neighbour")},
              }});
  tester.pump(16ms);
  auto& neighbour = static_cast<RenderRepaintBoundary&>(tester.renderBoxOf(find::byKey(Key("neighbour"))));
  const int neighbourPaints = neighbour.paintCount();
  const int barPaints = barsBoundary().paintCount();
  const auto paintView = find::byType<CustomPaint>().within(find::byType<BarsSide>());
  const CustomPaint* viewBefore = &tester.viewOf<CustomPaint>(paintView);
  for (int frame = 0; frame < 10; ++frame) tester.pump(16ms);
  // Ten frames mean exactly ten more paints of the bars' boundary, one per frame.
  EXPECT_EQ(barsBoundary().paintCount(), barPaints + 10) << "the bars repaint on every frame";
  EXPECT_EQ(neighbour.paintCount(), neighbourPaints) << "what lies beside them is replayed";
  // The same CustomPaint object after ten frames shows that new heights reach the painter through
  // its repaint listenable, not through a rebuild of the side.
  EXPECT_EQ(&tester.viewOf<CustomPaint>(paintView), viewBefore) << "the side was not rebuilt for new bars";
}

TEST_F(BarsSideTest, HeroBarsStandHigherAndDrawNoFrame) {
  loadQueue(1);
  const struct {
    bool hero;
    double k;
    bool framed;
  } cases[] = {{true, kHeroBarBase, false}, {false, kFramedBarBase, true}};
  for (const auto& c : cases) {
    showSide(nullptr, c.hero);
    EXPECT_EQ(painter().k(), c.k) << "hero " << c.hero;
    EXPECT_EQ(tester.exists(find::byType<SideFrame>()), c.framed) << "hero " << c.hero;
    EXPECT_EQ(tester.sizeOf(find::byType<CustomPaint>()), (Size{300, 300})) << "the bars fill the side";
  }
}

TEST_F(BarsSideTest, BarsAreTheInkOfTheTheme) {
  loadQueue(1);
  for (const auto theme : {Brightness::light, Brightness::dark}) {
    brightness = theme;
    showSide(nullptr);
    // The bar ink is the secondary colour of whichever theme is active.
    const Color ink = (theme == Brightness::dark ? darkTheme() : lightTheme()).colorScheme.secondary;
    EXPECT_EQ(painter().color(), ink);
  }
}

}  // namespace
}  // namespace quibs
