/*
 * Checks that feed modes read back from their exact names, and covers a controller over a
 * preferences file that outlives it. The controller starts in mixed and takes the mode stored
 * under "feed_mode" once init completes. It tells listeners at once when set and writes the name
 * in the background, and it neither writes nor tells anyone when the mode is unchanged. The
 * fixture models app runs by reopening one temporary file, so a later controller sees only what an
 * earlier one wrote. settle drives the event loop until a given future completes.
 */
#include "feed/feed_mode_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/async/event_loop.h"
#include "engine/store/preferences.h"
#include "support/preferences_source.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;

// Only the exact lowercase names parse; other casing, surrounding spaces, empty text, a qualified
// name or no value at all each fall back to mixed.
TEST(FeedModeNamesTest, NamesReadBackOnlyWhenExact) {
  for (FeedMode mode : {FeedMode::mixed, FeedMode::subscriptions, FeedMode::recommendations}) {
    EXPECT_EQ(feedModeFromName(nameOf(mode)), mode) << nameOf(mode);
  }
  EXPECT_EQ(nameOf(FeedMode::recommendations), "recommendations");
  for (const char* other : {"Recommendations", "SUBSCRIPTIONS", " mixed", "subscriptions ", "", "FeedMode.mixed"}) {
    EXPECT_EQ(feedModeFromName(other), FeedMode::mixed) << other;
  }
  EXPECT_EQ(feedModeFromName(std::nullopt), FeedMode::mixed);
}

class FeedModeControllerTest : public ::testing::Test {
 protected:
  // The file lives across the runs of one test and is deleted when that test's fixture goes away.
  ~FeedModeControllerTest() override { std::filesystem::remove(file); }

  // A run of the app: the preferences file opened afresh; controller()
  // makes the run's controller over it.
  std::shared_ptr<engine::Preferences> startRun() {
    // Replacing `run` makes every controller built afterwards read the file as the previous run
    // left it.
    run = engine::Preferences::open(file);
    return run;
  }
  std::shared_ptr<FeedModeController> controller() const {
    return std::make_shared<FeedModeController>(testing::preferencesSourceOf(run));
  }
  void settle(const engine::Future<void>& f) {
    // Fails the test if the future has not completed within 10 seconds of loop time.
    ASSERT_TRUE(loop.runUntil([&] { return f.isCompleted(); }, 10s));
    f.value();
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  std::shared_ptr<engine::Preferences> run;
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quibs_feed_mode_" + std::to_string(std::random_device{}()) + ".json");
};

// Given this stored value, a new run starts in this mode.
struct StoredCase {
  const char* name;
  std::optional<engine::Value> stored;
  FeedMode expected;
};

class FeedModeStoredTest : public FeedModeControllerTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(FeedModeStoredTest, InitRestoresTheStoredMode) {
  // The value is written in an earlier run, so the controller under test meets it only through a
  // freshly opened file; the int case checks that a non-text value is ignored.
  if (GetParam().stored) {
    auto preferences = startRun();
    const engine::Value& value = *GetParam().stored;
    if (value.isString()) settle(preferences->setString("feed_mode", value.asString()));
    if (value.isInt()) settle(preferences->setInt("feed_mode", value.asInt()));
  }
  startRun();
  auto controller = this->controller();
  EXPECT_EQ(controller->mode.value(), FeedMode::mixed) << "mixed until init has read the store";
  settle(controller->init());
  EXPECT_EQ(controller->mode.value(), GetParam().expected);
  EXPECT_FALSE(controller->hasSubscriptions.value()) << "never stored";
}

INSTANTIATE_TEST_SUITE_P(
    Stored, FeedModeStoredTest,
    ::testing::Values(StoredCase{"nothing", std::nullopt, FeedMode::mixed},
                      StoredCase{"recommendations", engine::Value("recommendations"), FeedMode::recommendations},
                      StoredCase{"subscriptions", engine::Value("subscriptions"), FeedMode::subscriptions},
                      StoredCase{"other_case", engine::Value("Recommendations"), FeedMode::mixed},
                      StoredCase{"unknown", engine::Value("trending"), FeedMode::mixed},
                      StoredCase{"not_a_text", engine::Value(2), FeedMode::mixed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedModeControllerTest, AChangeIsHeardAtOnceAndComesBackInTheNextRun) {
  auto preferences = startRun();
  {
    auto controller = this->controller();
    std::vector<FeedMode> heard;
    // The listener reads the mode when told, so `heard` records what listeners see at that moment.
    auto listener = controller->mode.addListener([&] { heard.push_back(controller->mode.value()); });
    auto write = controller->set(FeedMode::subscriptions);
    // Listeners are told inside set, before the write future it returns has completed.
    EXPECT_EQ(heard, std::vector<FeedMode>{FeedMode::subscriptions}) << "before the write is done";
    settle(write);
    EXPECT_EQ(preferences->getString("feed_mode"), "subscriptions");
  }
  // A new run: the second controller can only learn the mode from what reached the file.
  startRun();
  auto controller = this->controller();
  settle(controller->init());
  EXPECT_EQ(controller->mode.value(), FeedMode::subscriptions);
}

TEST_F(FeedModeControllerTest, SettingTheChosenModeWritesNothingAndTellsNobody) {
  auto preferences = startRun();
  auto controller = this->controller();
  int told = 0;
  auto listener = controller->mode.addListener([&] { ++told; });
  // A fresh controller is already mixed, so this set changes nothing and creates no key.
  settle(controller->set(FeedMode::mixed));
  EXPECT_EQ(told, 0);
  EXPECT_FALSE(preferences->contains("feed_mode"));
  settle(controller->set(FeedMode::recommendations));
  // Repeating the same mode is a no-op: the count stays at 1.
  settle(controller->set(FeedMode::recommendations));
  EXPECT_EQ(told, 1);
  settle(controller->set(FeedMode::mixed));
  EXPECT_EQ(told, 2);
  // mixed, recommendations, recommendations, mixed gives two changes, and the return to mixed is
  // written as a name rather than removing the key.
  EXPECT_EQ(preferences->getString("feed_mode"), "mixed") << "going back to mixed is stored too";
}

}  // namespace
}  // namespace quibs
