#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/async/event_loop.h"
#include "engine/store/preferences.h"
#include "patience.h"
#include "services/settings/theme_controller.h"
#include "support/temp_dir.h"

namespace quibs {
namespace {

const char* nameOf(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::light:
      return "light";
    case ThemeMode::dark:
      return "dark";
    case ThemeMode::system:
      break;
  }
  return "system";
}

class ThemeControllerTest : public ::testing::Test {
 protected:
  ThemeControllerTest() { ThemeController::resetForTesting(); }
  ~ThemeControllerTest() override {
    engine::Preferences::setInstanceForTesting(nullptr);
    ThemeController::resetForTesting();
  }

  // Preferences on `path`, as if the app had started with that file.
  std::shared_ptr<engine::Preferences> startWithPreferences(const std::filesystem::path& path) {
    auto preferences = engine::Preferences::open(path);
    engine::Preferences::setInstanceForTesting(preferences);
    return preferences;
  }
  std::shared_ptr<engine::Preferences> startWithPreferences() { return startWithPreferences(file); }
  // A later run: a new controller on the same file, initialised.
  std::shared_ptr<ThemeController> restart() {
    ThemeController::resetForTesting();
    startWithPreferences();
    auto controller = ThemeController::instance();
    settle(controller->init());
    return controller;
  }
  void settle(const engine::Future<void>& f) {
    loop.runUntil([&] { return f.isCompleted(); }, quibs::testing::kPatience);
    f.value();
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  const testing::TempDir dir{"theme-controller-test"};
  const std::filesystem::path file = dir / "preferences.json";
};

TEST_F(ThemeControllerTest, IsOneInstanceThatFollowsTheSystemUntilInit) {
  startWithPreferences();
  EXPECT_EQ(ThemeController::instance(), ThemeController::instance());
  EXPECT_EQ(ThemeController::instance()->mode.value(), ThemeMode::system);
}

// What init makes of the stored value; `before` is the mode set earlier in
// the run, which init must replace whatever it was.
struct StoredCase {
  const char* name;
  std::function<engine::Future<void>(engine::Preferences&)> store;  // empty: nothing stored
  ThemeMode before;
  ThemeMode expected;
};

void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

class ThemeControllerInitTest : public ThemeControllerTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(ThemeControllerInitTest, ReadsOnlyTheExactNames) {
  const StoredCase& c = GetParam();
  auto preferences = startWithPreferences();
  if (c.store) settle(c.store(*preferences));
  auto controller = ThemeController::instance();
  controller->mode.set(c.before);
  settle(controller->init());
  EXPECT_EQ(controller->mode.value(), c.expected) << nameOf(controller->mode.value());
}

auto storing(std::string text) {
  return [text](engine::Preferences& p) { return p.setString(ThemeController::kPreferenceKey, text); };
}

INSTANTIATE_TEST_SUITE_P(
    Stored, ThemeControllerInitTest,
    ::testing::Values(StoredCase{"nothing", {}, ThemeMode::system, ThemeMode::system},
                      StoredCase{"nothing after dark", {}, ThemeMode::dark, ThemeMode::system},
                      StoredCase{"light", storing("light"), ThemeMode::system, ThemeMode::light},
                      StoredCase{"dark", storing("dark"), ThemeMode::system, ThemeMode::dark},
                      StoredCase{"system after light", storing("system"), ThemeMode::light, ThemeMode::system},
                      StoredCase{"capitalised", storing("Light"), ThemeMode::system, ThemeMode::system},
                      StoredCase{"upper case after dark", storing("DARK"), ThemeMode::dark, ThemeMode::system},
                      StoredCase{"padded", storing(" dark"), ThemeMode::system, ThemeMode::system},
                      StoredCase{"empty", storing(""), ThemeMode::light, ThemeMode::system},
                      StoredCase{"junk", storing("sepia"), ThemeMode::system, ThemeMode::system},
                      StoredCase{"not a text",
                                 [](engine::Preferences& p) { return p.setBool(ThemeController::kPreferenceKey, true); },
                                 ThemeMode::light, ThemeMode::system}));

// setTheme with a mode: the text stored, and what the next run reads.
struct SetCase {
  ThemeMode mode;
  const char* stored;
};

void PrintTo(const SetCase& c, std::ostream* out) { *out << nameOf(c.mode); }

class ThemeControllerSetTest : public ThemeControllerTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(ThemeControllerSetTest, AppliesAtOnceStoresTheNameAndALaterRunReadsIt) {
  const SetCase& c = GetParam();
  auto preferences = startWithPreferences();
  auto controller = ThemeController::instance();
  // Start from a mode other than the one set, so the change is seen.
  controller->mode.set(c.mode == ThemeMode::dark ? ThemeMode::light : ThemeMode::dark);
  int notified = 0;
  auto listener = controller->mode.addListener([&] { ++notified; });

  auto done = controller->setTheme(c.mode);
  EXPECT_EQ(controller->mode.value(), c.mode) << "before anything is stored";
  EXPECT_EQ(notified, 1);
  settle(done);
  EXPECT_EQ(preferences->getString(ThemeController::kPreferenceKey), std::optional<std::string>(c.stored));

  EXPECT_EQ(restart()->mode.value(), c.mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, ThemeControllerSetTest,
                         ::testing::Values(SetCase{ThemeMode::light, "light"}, SetCase{ThemeMode::dark, "dark"},
                                           SetCase{ThemeMode::system, "system"}),
                         [](const auto& info) { return std::string(nameOf(info.param.mode)); });

TEST_F(ThemeControllerTest, SettingTheCurrentModeStoresItWithoutTellingObservers) {
  auto preferences = startWithPreferences();
  auto controller = ThemeController::instance();
  settle(controller->init());
  int notified = 0;
  auto listener = controller->mode.addListener([&] { ++notified; });
  settle(controller->setTheme(ThemeMode::system));
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(preferences->getString(ThemeController::kPreferenceKey), std::optional<std::string>("system"));
}

TEST_F(ThemeControllerTest, AFailingStoreReachesTheCallerWithTheNewModeInEffect) {
  // A store whose folder does not exist cannot write its file.
  startWithPreferences(dir / "missing" / "preferences.json");
  auto controller = ThemeController::instance();
  auto done = controller->setTheme(ThemeMode::dark);
  EXPECT_EQ(controller->mode.value(), ThemeMode::dark);
  EXPECT_THROW(settle(done), std::exception);
  EXPECT_EQ(controller->mode.value(), ThemeMode::dark);
}

}  // namespace
}  // namespace quibs
