// GlassPerf: the stored choice, the warm-up that is not measured, the median
// rule at exactly 16 ms, whole batches, the debug lines, the stored decision,
// and every glass view on screen turning plain the moment the probe decides.
// Frame timings are fed through the toolkit's scheduler on the manual clock;
// nothing here is really slow.
#include "kit/glass_perf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/store/preferences.h"
#include "kit/buttons/default.h"
#include "kit/glass.h"
#include "kit/ui_kit_test.h"
#include "support/preferences_source.h"
#include "toolkit/glass/glass_button.h"
#include "toolkit/glass/glass_surface.h"
#include "toolkit/layout/sized_box.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

// An icon for the buttons under test; its code point is used as given.
const IconData kGlyph{.codePoint = 0xe5cd};

// `count` frames of `micros` raster time each.
std::vector<std::int64_t> times(std::size_t count, std::int64_t micros) {
  // times(3, 9'000) gives {9000, 9000, 9000}.
  return std::vector<std::int64_t>(count, micros);
}

// Each test gets its own preferences file in the temporary folder, removed when the test ends.
class GlassPerfTest : public testing::UiKitTest {
 protected:
  ~GlassPerfTest() override { std::filesystem::remove(file); }

  // A run of the app over the preferences file (a fresh probe).
  std::shared_ptr<engine::Preferences> startRun() {
    // Replaces the fixture's GlassPerf with a new one and reopens the same file, so a second call
    // acts like a second run of the app over what the first run stored; init must follow before
    // the probe does anything.
    glass = std::make_shared<GlassPerf>();
    preferences = engine::Preferences::open(file);
    return preferences;
  }
  // A void helper, so its ASSERT ends only this helper, not the calling test.
  void init() {
    auto done = glass->init(testing::preferencesSourceOf(preferences), &scheduler());
    // Runs the loop until nothing is pending, so init's reading of the preferences finishes before
    // completion is checked.
    tester.runUntilIdle();
    ASSERT_TRUE(done.isCompleted());
    done.value();
  }
  // Time passes without frames (frames would report timings of their own).
  void after(engine::Duration d) { tester.loop().advance(d); }
  // One report of frames with these raster times, in µs; with `cpuMicros`,
  // the rasterizing thread ran only that long in each (the system counts
  // a thread's time there).
  void feed(const std::vector<std::int64_t>& rasterMicros, std::optional<std::int64_t> cpuMicros = std::nullopt) {
    // Every frame in the batch starts at the loop's current time and ends micros later; the frame
    // counter goes on across batches.
    std::vector<engine::FrameTiming> batch;
    engine::TimePoint t = tester.loop().now();
    for (const std::int64_t micros : rasterMicros) {
      engine::FrameTiming timing;
      timing.frameNumber = ++frame;
      timing.rasterStart = t;
      timing.rasterEnd = t + std::chrono::microseconds(micros);
      // The thread's own time is filled in only when given; otherwise only the wall-clock span is
      // there to judge.
      if (cpuMicros) timing.rasterCpu = std::chrono::microseconds(*cpuMicros);
      batch.push_back(timing);
    }
    // The whole batch goes to the scheduler as one report, which passes it to the timings
    // callbacks it has, the probe's among them.
    scheduler().handleTimings(batch);
  }
  FrameScheduler& scheduler() const { return tester.binding().scheduler(); }
  // Reads the whole file as it is on disk, or nothing if it has not been written.
  std::string fileText() const {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A missing value reads as not lite.
  bool storedLite() const { return preferences->getBool(GlassPerf::kLiteKey).value_or(false); }

  // A random number in the name keeps tests that run at the same time from sharing a file.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quibs_glass_perf_" + std::to_string(std::random_device{}()) + ".json");
  std::shared_ptr<engine::Preferences> preferences;
  std::uint64_t frame = 0;
};

TEST_F(GlassPerfTest, StoredLiteIsLiteFromTheFirstFrameAndNeverProbes) {
  startRun();
  // Written under the literal key, which these tests take to be the one GlassPerf reads and
  // writes.
  engine::unawaited(preferences->setBool("glass_lite", true));
  // Counted before init, so the comparison after it shows whether init added a timings callback.
  const std::size_t callbacks = scheduler().timingsCallbackCount();
  init();
  EXPECT_TRUE(glass->lite.value());
  EXPECT_EQ(scheduler().timingsCallbackCount(), callbacks) << "no timings callback";

  // Built after init, so the LiquidGlass is plain from its first frame.
  show(Center{.child = LiquidGlass{.child = SizedBox{.width = 100, .height = 50}, .key = "g"}});
  EXPECT_FALSE(tester.exists(testing::drawnGlass())) << "the first frame is plain";
  EXPECT_TRUE(tester.exists(testing::flatGlass().within(find::byKey("g"))));
}

TEST_F(GlassPerfTest, NothingStoredMeansGlassAndAProbe) {
  startRun();
  const std::size_t callbacks = scheduler().timingsCallbackCount();
  init();
  EXPECT_FALSE(glass->lite.value());
  // Exactly one callback more: the probe that now waits for frame timings.
  EXPECT_EQ(scheduler().timingsCallbackCount(), callbacks + 1);
}

TEST_F(GlassPerfTest, AStoredFalseIsNotLite) {
  startRun();
  // A stored false counts as a decision too: no lite look.
  engine::unawaited(preferences->setBool("glass_lite", false));
  init();
  EXPECT_FALSE(glass->lite.value());
}

// The batches the probe hears after the warm-up, and what it decides.
struct ProbeCase {
  const char* name;
  std::vector<std::vector<std::int64_t>> batches;
  std::string medianLine;
  bool lite;
};

// Lets googletest print a case by its name.
void PrintTo(const ProbeCase& c, std::ostream* out) { *out << c.name; }

// a is taken by value and returned with b appended, so callers keep their own vectors.
std::vector<std::int64_t> join(std::vector<std::int64_t> a, const std::vector<std::int64_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class GlassPerfProbeTest : public GlassPerfTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(GlassPerfProbeTest, JudgesTheMedianOfTheFirstFortyOrMoreFrames) {
  const ProbeCase& c = GetParam();
  startRun();
  // Counted before init; init adds the probe's callback, so an equal count at the end means the
  // probe took it away again once it had decided.
  const std::size_t callbacks = scheduler().timingsCallbackCount();
  init();
  // Four seconds is the end of the warm-up, so every frame fed after this is measured.
  after(4s);
  ::testing::internal::CaptureStderr();
  for (const auto& batch : c.batches) feed(batch);
  const std::string debug = ::testing::internal::GetCapturedStderr();

  EXPECT_THAT(debug, HasSubstr(c.medianLine));
  // The em dash is written as a Unicode escape and matched byte for byte.
  const std::string slowLine = "[GlassPerf] slow GPU \u2014 switching to lite glass";
  if (c.lite) {
    EXPECT_THAT(debug, HasSubstr(slowLine));
  } else {
    EXPECT_THAT(debug, Not(HasSubstr(slowLine)));
  }
  EXPECT_EQ(glass->lite.value(), c.lite);
  EXPECT_EQ(storedLite(), c.lite);
  // Only a slow machine writes the value; a fast one leaves the key absent.
  EXPECT_EQ(preferences->contains("glass_lite"), c.lite) << "a fast machine stores nothing";
  EXPECT_EQ(scheduler().timingsCallbackCount(), callbacks) << "the probe stopped listening";

  // Later frames change nothing: the probe has ended.
  ::testing::internal::CaptureStderr();
  // Eighty frames of 90 ms would turn any probe still listening lite; after the decision they must
  // print nothing and change nothing.
  feed(times(80, 90'000));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(glass->lite.value(), c.lite);
}

// One median line for exactly 16 ms and for 16.001 ms, since it shows one decimal, but only a
// median above 16 ms turns lite. In the last case the 19 and the 1 frames of 2 ms sort to indices
// 0 to 19, so index 20 is 17.5 ms although the slow frames came first. The cases are named case0
// to case5 by their place.
INSTANTIATE_TEST_SUITE_P(Batches, GlassPerfProbeTest,
                         ::testing::Values(ProbeCase{"exactly 16 ms keeps the glass",
                                                     {join(times(20, 9'000), times(20, 16'000))},
                                                     "[GlassPerf] raster median 16.0 ms (40 frames)",
                                                     false},
                                           ProbeCase{"just above 16 ms turns lite",
                                                     {join(times(20, 9'000), times(20, 16'001))},
                                                     "[GlassPerf] raster median 16.0 ms (40 frames)",
                                                     true},
                                           // Sorted, index 20 of 40 is the 21st smallest: the upper middle.
                                           ProbeCase{"even count: the upper middle decides",
                                                     {join(times(20, 1'000), times(20, 20'000))},
                                                     "[GlassPerf] raster median 20.0 ms (40 frames)",
                                                     true},
                                           ProbeCase{
                                               "fast frames in small batches",
                                               {times(10, 4'200), times(10, 4'200), times(10, 4'200), times(10, 4'200)},
                                               "[GlassPerf] raster median 4.2 ms (40 frames)",
                                               false},
                                           // 39, then a batch of 5 taken whole: 44 samples, median at index 22.
                                           ProbeCase{"a batch crossing forty is taken whole",
                                                     {join(times(22, 1'000), times(17, 30'000)), times(5, 30'000)},
                                                     "[GlassPerf] raster median 30.0 ms (44 frames)",
                                                     true},
                                           ProbeCase{"order does not matter",
                                                     {join(times(20, 17'500), times(19, 2'000)), times(1, 2'000)},
                                                     "[GlassPerf] raster median 17.5 ms (40 frames)",
                                                     true}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A machine busy with other work stretches every frame on the wall clock;
// what the rasterizing thread itself ran is what says whether glass fits.
TEST_F(GlassPerfTest, JudgesTheRasterThreadsOwnTimeWhereTheSystemCountsIt) {
  startRun();
  init();
  after(4s);
  ::testing::internal::CaptureStderr();
  // Frames take 30 ms on the wall clock but the rasterizing thread ran 9 ms in each, so the median
  // is 9.0 ms and the glass stays.
  feed(times(40, 30'000), /*cpuMicros=*/9'000);
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("[GlassPerf] raster median 9.0 ms (40 frames)"));
  EXPECT_FALSE(glass->lite.value());
  EXPECT_FALSE(preferences->contains("glass_lite"));

  // A fresh probe over the same file, which holds nothing since the first run was fast.
  startRun();
  init();
  after(4s);
  // 17 ms of the thread's own time is above 16 ms, so this run turns lite.
  feed(times(40, 30'000), /*cpuMicros=*/17'000);
  EXPECT_TRUE(glass->lite.value()) << "slow work of its own is slow";
}

TEST_F(GlassPerfTest, FramesOfTheFirstFourSecondsAreDroppedWhole) {
  startRun();
  init();
  // 3.9 s is still inside the warm-up.
  after(3900ms);
  ::testing::internal::CaptureStderr();
  // Frames in the warm-up are not counted at all, so these 100 slow ones neither decide nor count
  // toward the forty.
  feed(times(100, 50'000));  // slow, many: still dropped
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(glass->lite.value());

  after(100ms);  // exactly 4 s: measured
  ::testing::internal::CaptureStderr();
  // Only these forty frames are measured: median 3.0 ms, no lite look.
  feed(times(40, 3'000));
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("[GlassPerf] raster median 3.0 ms (40 frames)"));
  EXPECT_FALSE(glass->lite.value());
}

TEST_F(GlassPerfTest, AnIdleWindowKeepsTheProbeWaiting) {
  startRun();
  const std::size_t callbacks = scheduler().timingsCallbackCount();
  init();
  // Ten minutes without frames: the probe keeps waiting for frames with no time limit, and the
  // time also passes the warm-up.
  after(std::chrono::minutes(10));
  EXPECT_EQ(scheduler().timingsCallbackCount(), callbacks + 1) << "still listening";
  // Thirty-nine frames are one short of the forty needed, so nothing is decided yet.
  feed(times(39, 30'000));
  EXPECT_FALSE(glass->lite.value()) << "39 frames decide nothing";
  // The fortieth frame completes the sample and the slow median turns it lite.
  feed(times(1, 30'000));
  EXPECT_TRUE(glass->lite.value());
}

TEST_F(GlassPerfTest, TheDecisionComesBackInTheNextRun) {
  startRun();
  init();
  after(4s);
  // A median of 25 ms turns this run lite and starts the write.
  feed(times(40, 25'000));
  ASSERT_TRUE(glass->lite.value());
  // The write runs on the store's thread; the next run reads the file.
  ASSERT_TRUE(tester.loop().runUntil([&] { return fileText().find("glass_lite") != std::string::npos; }, 5s));

  // The new GlassPerf starts out not lite until init reads the file.
  startRun();  // a new run reads the same file
  EXPECT_FALSE(glass->lite.value());
  const std::size_t callbacks = scheduler().timingsCallbackCount();
  // init reads the stored true and turns lite with no probe, so the callback count stays the same.
  init();
  EXPECT_TRUE(glass->lite.value());
  EXPECT_EQ(scheduler().timingsCallbackCount(), callbacks);
}

TEST_F(GlassPerfTest, AFailedWriteStillTurnsThisRunLiteAndReportsNothing) {
  // A store whose file cannot be written.
  preferences = engine::Preferences::open("/proc/quibs-no-such-folder/preferences.json");
  init();
  after(4s);
  ::testing::internal::CaptureStderr();
  feed(times(40, 40'000));
  // The condition never holds, so the loop runs the full 200 ms and the failing write has time to
  // end.
  tester.loop().runUntil([] { return false; }, 200ms);  // the write fails on its thread
  const std::string debug = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(glass->lite.value());
  EXPECT_THAT(debug, HasSubstr("switching to lite glass"));
  // No "Exception" text may appear in the output while the write fails.
  EXPECT_THAT(debug, Not(HasSubstr("Exception"))) << "the failed write is not an unobserved error";
}

TEST_F(GlassPerfTest, TurningLiteRedrawsEveryGlassViewOnScreenAtOnce) {
  startRun();
  init();
  // Counts presses of the active button, to show it still acts after the switch.
  int presses = 0;
  show(Center{
      .child = Column{.mainAxisSize = MainAxisSize::min,
                      .spacing = 12,
                      .children = {LiquidGlass{.child = SizedBox{.width = 200, .height = 40}, .key = "liquid"},
                                   SizedBox{.width = 200, .height = 40, .child = GlassPane{.key = "pane"}},
                                   GlassIconButton{.icon = kGlyph, .onPressed = [] {}, .key = "icon"},
                                   GlassControlButton{
                                       .onPressed = [] {}, .size = 48, .child = Icon{.icon = kGlyph}, .key = "control"},
                                   GlassControlButton{.onPressed = [&] { ++presses; },
                                                      .size = 48,
                                                      .active = true,
                                                      .child = Icon{.icon = kGlyph},
                                                      .key = "active"},
                                   DefaultButton{.onTap = [] {}, .icon = kGlyph, .key = "default"}}}});
  // Before the probe decides, each of these five draws its glass; the active button is left out of
  // this check.
  for (const char* key : {"liquid", "pane", "icon", "control", "default"}) {
    EXPECT_TRUE(tester.exists(testing::drawnGlass().within(find::byKey(key)))) << key;
  }
  // The active button's place and a picture, to compare pixel by pixel after the switch.
  const Rect active = tester.rectOf(find::byKey("active"));
  const engine::Image before = tester.captureImage();

  after(4s);
  // A median of 18 ms turns lite while the views are on screen.
  feed(times(40, 18'000));
  // One pump, with nothing shown again, must redraw the views in the lite look.
  tester.pump();  // the next frame, nothing reopened

  for (const char* key : {"liquid", "pane", "icon", "control"}) {
    EXPECT_FALSE(tester.exists(testing::drawnGlass().within(find::byKey(key)))) << key << " is plain";
  }
  // The kit's DefaultButton keeps its toolkit glass button in the lite look.
  EXPECT_TRUE(tester.exists(find::byType<GlassButton>().within(find::byKey("default"))))
      << "the kit's own button keeps its glass";
  const engine::Image afterImage = tester.captureImage();
  // Every second pixel in both directions inside the active button; the ASSERT stops at the first
  // difference rather than reporting each one.
  for (int y = int(active.top); y < int(active.bottom); y += 2) {
    for (int x = int(active.left); x < int(active.right); x += 2) {
      ASSERT_EQ(before.pixelAt(x, y), afterImage.pixelAt(x, y))
          << "the active control is unchanged at " << x << "," << y;
    }
  }
  tester.tap(find::byKey("active"));
  EXPECT_EQ(presses, 1);
  // Lets the tap's animations finish before the test ends.
  tester.pumpAndSettle();
}

}  // namespace
}  // namespace quibs
