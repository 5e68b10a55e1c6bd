#include "services/settings/language_controller.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/async/event_loop.h"
#include "engine/platform/system_locale.h"
#include "engine/store/preferences.h"
#include "patience.h"
#include "support/temp_dir.h"

namespace quibs {
namespace {

class LanguageControllerTest : public ::testing::Test {
 protected:
  LanguageControllerTest() {
    engine::setSystemLocaleForTesting(engine::SystemLocale{"de", "DE"});
    LanguageController::resetForTesting();
  }
  ~LanguageControllerTest() override {
    engine::Preferences::setInstanceForTesting(nullptr);
    engine::setSystemLocaleForTesting(std::nullopt);
    LanguageController::resetForTesting();
  }

  // Preferences on a file of this test, as if the app had started with it.
  std::shared_ptr<engine::Preferences> startWithPreferences() {
    auto preferences = engine::Preferences::open(file);
    engine::Preferences::setInstanceForTesting(preferences);
    return preferences;
  }
  void settle(const engine::Future<void>& f) {
    loop.runUntil([&] { return f.isCompleted(); }, quibs::testing::kPatience);
    f.value();
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  const testing::TempDir dir{"language-controller-test"};
  const std::filesystem::path file = dir / "preferences.json";
};

TEST_F(LanguageControllerTest, FirstStartTakesTheSystemLanguageAndStoresNothing) {
  auto preferences = startWithPreferences();
  auto controller = LanguageController::instance();
  EXPECT_EQ(controller->language.value(), "de");
  settle(controller->init());
  EXPECT_EQ(controller->language.value(), "de");
  EXPECT_FALSE(preferences->contains(LanguageController::kPreferenceKey));
}

TEST_F(LanguageControllerTest, StoredChoiceReplacesTheSystemLanguageOnceInitReadsIt) {
  auto preferences = startWithPreferences();
  settle(preferences->setString("app_language", "ru"));
  auto controller = LanguageController::instance();
  EXPECT_EQ(controller->language.value(), "de");
  settle(controller->init());
  EXPECT_EQ(controller->language.value(), "ru");
}

TEST_F(LanguageControllerTest, UnsupportedAndDeprecatedSystemCodesAreKept) {
  startWithPreferences();
  engine::setSystemLocaleForTesting(engine::SystemLocale{"sv", "SE"});
  EXPECT_EQ(LanguageController::instance()->language.value(), "sv");
  LanguageController::resetForTesting();
  engine::setSystemLocaleForTesting(engine::SystemLocale{"iw", ""});
  EXPECT_EQ(LanguageController::instance()->language.value(), "he");
}

TEST_F(LanguageControllerTest, SetLanguageChangesAtOnceAndPersistsAcrossStarts) {
  startWithPreferences();
  auto controller = LanguageController::instance();
  int notified = 0;
  auto listener = controller->language.addListener([&] { ++notified; });
  auto done = controller->setLanguage("fr");
  EXPECT_EQ(controller->language.value(), "fr") << "before anything is stored";
  EXPECT_EQ(notified, 1);
  settle(done);

  settle(controller->setLanguage("fr"));
  EXPECT_EQ(notified, 1) << "the same value tells nobody";

  // The next start.
  LanguageController::resetForTesting();
  startWithPreferences();
  auto next = LanguageController::instance();
  settle(next->init());
  EXPECT_EQ(next->language.value(), "fr");
}

}  // namespace
}  // namespace quibs
