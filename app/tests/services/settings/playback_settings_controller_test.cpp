/*
 * Tests PlaybackSettingsController over a preferences file with a random name in the temp
 * directory, reopened for each simulated run. Speed, autoplay and shuffle start at their defaults,
 * and init() replaces them with stored values. Each setter changes its value at once and writes
 * the store. An equal value is written again but tells no listener.
 */
#include "services/settings/playback_settings_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/async/event_loop.h"
#include "engine/store/preferences.h"
#include "support/preferences_source.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;

class PlaybackSettingsControllerTest : public ::testing::Test {
 protected:
  // Removes the file each test may have created, so no run sees another test's settings.
  ~PlaybackSettingsControllerTest() override { std::filesystem::remove(file); }

  // A run of the app: the preferences file opened afresh; controller()
  // makes the run's settings over it.
  std::shared_ptr<engine::Preferences> startRun() {
    run = engine::Preferences::open(file);
    return run;
  }
  std::shared_ptr<PlaybackSettingsController> controller() const {
    return std::make_shared<PlaybackSettingsController>(testing::preferencesSourceOf(run));
  }
  void settle(const engine::Future<void>& f) {
    // Fails the test if the write does not finish within 10 s of loop time.
    ASSERT_TRUE(loop.runUntil([&] { return f.isCompleted(); }, 10s));
    f.value();
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  std::shared_ptr<engine::Preferences> run;
  // The random suffix keeps parallel or repeated test runs from sharing one file.
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("quibs_playback_settings_" + std::to_string(std::random_device{}()) + ".json");
};

TEST_F(PlaybackSettingsControllerTest, AFirstRunHasTheDefaultsAndStoresNothing) {
  auto preferences = startRun();
  auto settings = controller();
  settle(settings->init());
  EXPECT_EQ(settings->speed.value(), 1.0);
  EXPECT_TRUE(settings->autoplay.value());
  EXPECT_FALSE(settings->shuffle.value());
  EXPECT_FALSE(preferences->contains("playback_speed"));
  EXPECT_FALSE(preferences->contains("playback_autoplay"));
  EXPECT_FALSE(preferences->contains("playback_shuffle"));
  // speeds is the fixed list of offered speeds, in ascending order.
  EXPECT_EQ(PlaybackSettingsController::speeds, (std::vector<double>{0.5, 1.0, 1.25, 1.5, 2.0, 5.0, 10.0}));
}

TEST_F(PlaybackSettingsControllerTest, ValuesChangeAtOnceAndComeBackInTheNextRun) {
  startRun();
  {
    auto settings = controller();
    double heard = 0;
    auto listener = settings->speed.addListener([&] { heard = settings->speed.value(); });
    auto write = settings->setSpeed(1.25);
    EXPECT_EQ(heard, 1.25);  // before the write is done
    settle(write);
    listener.reset();
    settle(settings->setAutoplay(false));
    settle(settings->setShuffle(true));
  }
  // A second run over the same file, with the first controller already destroyed.
  startRun();
  auto settings = controller();
  EXPECT_EQ(settings->speed.value(), 1.0);  // defaults until init has read the store
  settle(settings->init());
  EXPECT_EQ(settings->speed.value(), 1.25);
  EXPECT_FALSE(settings->autoplay.value());
  EXPECT_TRUE(settings->shuffle.value());
}

TEST_F(PlaybackSettingsControllerTest, AnEqualValueIsStoredAgainButTellsNoListener) {
  auto preferences = startRun();
  auto settings = controller();
  int told = 0;
  auto listener = settings->autoplay.addListener([&] { ++told; });
  settle(settings->setAutoplay(true));
  listener.reset();
  EXPECT_EQ(told, 0);
  // True equals the default, yet it is still written to the store.
  EXPECT_EQ(preferences->getBool("playback_autoplay"), true);
}

TEST_F(PlaybackSettingsControllerTest, AnySpeedIsKeptAsGiven) {
  auto preferences = startRun();
  // A speed stored as the integer 3 is read as 3.0.
  settle(preferences->setInt("playback_speed", 3));  // a whole number reads as a speed too
  auto settings = controller();
  settle(settings->init());
  EXPECT_EQ(settings->speed.value(), 3.0);
  settle(settings->setSpeed(0.75));
  // 0.75 is not in speeds, but it is stored unchanged.
  EXPECT_EQ(preferences->getDouble("playback_speed"), 0.75);
}

}  // namespace
}  // namespace quibs
