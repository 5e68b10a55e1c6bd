/*
 * Checks that the theme controller reports the system mode until init reads a choice, takes only
 * exact stored names, writes each new choice so the next run starts with it, tells listeners
 * before the write runs, passes a failed write on to the caller, and copes with being dropped
 * while its store is still opening. Each "run" reopens the same preferences file and builds a
 * fresh controller, so what is kept is tested across runs rather than inside one object. A
 * manual-clock event loop drives every future through settle.
 */
#include "services/settings/theme_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/async/event_loop.h"
#include "engine/store/preferences.h"
#include "patience.h"
#include "support/preferences_source.h"
#include "support/temp_dir.h"

namespace quibs {
namespace {

// The three modes, looped over twice in the round-trip test so that all nine chosen-over-before
// pairs are checked.
constexpr ThemeMode kModes[] = {ThemeMode::system, ThemeMode::light, ThemeMode::dark};

class ThemeControllerTest : public ::testing::Test {
 protected:
  // A run of the app: the preferences file opened afresh and a new
  // controller over it (not yet initialised).
  std::shared_ptr<ThemeController> startRun(const std::filesystem::path& path) {
    // The fixture keeps this handle so that a test can write to the same store the new controller
    // reads, as the stored-value cases do.
    preferences = engine::Preferences::open(path);
    return std::make_shared<ThemeController>(testing::preferencesSourceOf(preferences));
  }
  std::shared_ptr<ThemeController> startRun() { return startRun(file); }
  // A later run, initialised: what the app starts with next time.
  ThemeMode modeOfNextRun() {
    auto controller = startRun();
    // init must finish before mode is read; until then the controller reports the system mode
    // whatever the file holds.
    settle(controller->init());
    return controller->mode.value();
  }
  void settle(const engine::Future<void>& f) {
    // Runs the loop until the future is done or the patience limit passes; value() then returns or
    // throws the future's error, so a failed write reaches the test as an exception.
    loop.runUntil([&] { return f.isCompleted(); }, quibs::testing::kPatience);
    f.value();
  }

  // Time never moves on its own here: only runUntil and runUntilIdle push queued work forward.
  engine::EventLoop loop{engine::ClockKind::manual};
  const testing::TempDir dir{"theme-controller-test"};
  // One fixed file for the fixture, so every run within a single test reads what the earlier runs
  // wrote.
  const std::filesystem::path file = dir / "preferences.json";
  std::shared_ptr<engine::Preferences> preferences;
};

TEST_F(ThemeControllerTest, FollowsTheSystemUntilAChoiceIsRead) {
  auto controller = startRun();
  EXPECT_EQ(controller->mode.value(), ThemeMode::system);
  settle(controller->init());
  EXPECT_EQ(controller->mode.value(), ThemeMode::system) << "nothing stored";
}

TEST_F(ThemeControllerTest, EveryChoiceComesBackInTheNextRun) {
  for (ThemeMode chosen : kModes) {
    for (ThemeMode before : kModes) {
      auto controller = startRun();
      // mode.set changes only the value held in memory and does not write it; the file still holds
      // whatever the previous iteration stored.
      controller->mode.set(before);
      settle(controller->setTheme(chosen));
      EXPECT_EQ(modeOfNextRun(), chosen) << int(chosen) << " chosen over " << int(before);
    }
  }
}

// What init makes of a stored value it did not write; `before` is the mode
// set earlier in the run, which init replaces whatever it was.
struct StoredCase {
  const char* name;
  // Writes a raw value under the controller's key and returns the store's write future, which the
  // test settles before init.
  std::function<engine::Future<void>(engine::Preferences&)> store;
  ThemeMode before;
  ThemeMode expected;
};

// Makes gtest print a case by its label instead of dumping the struct, which holds a
// std::function.
void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

class ThemeControllerStoredTest : public ThemeControllerTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(ThemeControllerStoredTest, OnlyTheExactNamesPickATheme) {
  const StoredCase& c = GetParam();
  auto controller = startRun();
  // The value goes through the fixture's shared handle, so init reads it from this same store.
  settle(c.store(*preferences));
  // Set after the write and before init; a before value other than system shows that a rejected
  // value puts the mode back to system rather than leaving it alone.
  controller->mode.set(c.before);
  settle(controller->init());
  EXPECT_EQ(controller->mode.value(), c.expected);
}

// Captures the text by value so the lambda can outlive the argument.
auto storing(std::string text) {
  return [text](engine::Preferences& p) { return p.setString(ThemeController::kPreferenceKey, text); };
}

// Matching is exact: "Light", "DARK" and " dark" all fall back to system, and so do an empty text,
// an unknown name and a bool stored under the key.
INSTANTIATE_TEST_SUITE_P(
    Stored, ThemeControllerStoredTest,
    ::testing::Values(StoredCase{"light", storing("light"), ThemeMode::system, ThemeMode::light},
                      StoredCase{"dark", storing("dark"), ThemeMode::system, ThemeMode::dark},
                      StoredCase{"capitalised", storing("Light"), ThemeMode::dark, ThemeMode::system},
                      StoredCase{"upper case", storing("DARK"), ThemeMode::dark, ThemeMode::system},
                      StoredCase{"padded", storing(" dark"), ThemeMode::light, ThemeMode::system},
                      StoredCase{"empty", storing(""), ThemeMode::light, ThemeMode::system},
                      StoredCase{"unknown", storing("sepia"), ThemeMode::dark, ThemeMode::system},
                      StoredCase{
                          "not a text",
                          [](engine::Preferences& p) { return p.setBool(ThemeController::kPreferenceKey, true); },
                          ThemeMode::light, ThemeMode::system}));

TEST_F(ThemeControllerTest, ListenersHearAChangeBeforeItIsStoredAndNothingForTheSameMode) {
  auto controller = startRun();
  std::vector<ThemeMode> heard;
  // The listener reads mode when it is called, so heard records what listeners saw, not what
  // setTheme was given.
  auto listener = controller->mode.addListener([&] { heard.push_back(controller->mode.value()); });

  // done is not settled yet, so anything already in heard was recorded inside setTheme, before the
  // write ran.
  auto done = controller->setTheme(ThemeMode::dark);
  EXPECT_EQ(heard, std::vector<ThemeMode>{ThemeMode::dark}) << "before anything is stored";
  settle(done);

  settle(controller->setTheme(ThemeMode::dark));
  EXPECT_EQ(heard.size(), 1u) << "the same mode again tells nobody";
  EXPECT_EQ(modeOfNextRun(), ThemeMode::dark);
}

TEST_F(ThemeControllerTest, AFailingStoreReachesTheCallerWithTheNewModeInEffect) {
  // A store whose folder does not exist cannot write its file.
  auto controller = startRun(dir / "missing" / "preferences.json");
  auto done = controller->setTheme(ThemeMode::dark);
  // The new mode is in effect before the write and stays in effect after the write fails: nothing
  // rolls it back.
  EXPECT_EQ(controller->mode.value(), ThemeMode::dark);
  EXPECT_THROW(settle(done), std::exception);
  EXPECT_EQ(controller->mode.value(), ThemeMode::dark);
}

TEST_F(ThemeControllerTest, AControllerThatGoesWhileTheStoreOpensIsLeftAlone) {
  // A completer serves as the preferences source, so the test decides when the store finishes
  // opening.
  engine::Completer<std::shared_ptr<engine::Preferences>> opening;
  auto controller = std::make_shared<ThemeController>([opening] { return opening.future(); });
  auto init = controller->init();
  // Drops the only strong reference while init is still waiting for the store.
  controller.reset();
  opening.complete(engine::Preferences::open(file));
  loop.runUntilIdle();
  // The pending init still completes once the store arrives, even though its controller is gone.
  EXPECT_TRUE(init.isCompleted());
}

}  // namespace
}  // namespace quibs
