/*
 * Tests LanguageController against a preferences file in a temporary directory, with the system
 * locale pinned to German for each test. A controller starts on the system language, mapped to a
 * current code. Only init() reads a stored choice, and setLanguage changes the value at once and
 * persists it. Opening the preferences again over the same file stands in for the next start of
 * the app.
 */
#include "services/settings/language_controller.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/async/event_loop.h"
#include "engine/platform/system_locale.h"
#include "engine/store/preferences.h"
#include "patience.h"
#include "support/preferences_source.h"
#include "support/temp_dir.h"

namespace quibs {
namespace {

class LanguageControllerTest : public ::testing::Test {
 protected:
  LanguageControllerTest() { engine::setSystemLocaleForTesting(engine::SystemLocale{"de", "DE"}); }
  // Clears the pinned locale so the next test starts from the real one.
  ~LanguageControllerTest() override { engine::setSystemLocaleForTesting(std::nullopt); }

  // Preferences on a file of this test, as if the app had started with it.
  std::shared_ptr<engine::Preferences> startWithPreferences() {
    // Reopening the same file stands in for an app restart; the earlier preferences object is
    // replaced.
    run = engine::Preferences::open(file);
    return run;
  }
  // The run's controller, on the system locale of the moment.
  std::shared_ptr<LanguageController> controller() const {
    // The controller reads the system locale when it is built, so a locale set afterwards affects
    // only later controllers.
    return std::make_shared<LanguageController>(testing::preferencesSourceOf(run));
  }
  void settle(const engine::Future<void>& f) {
    // Runs the manual-clock loop until the future completes or kPatience runs out, then reads its
    // value.
    loop.runUntil([&] { return f.isCompleted(); }, quibs::testing::kPatience);
    f.value();
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  std::shared_ptr<engine::Preferences> run;
  const testing::TempDir dir{"language-controller-test"};
  const std::filesystem::path file = dir / "preferences.json";
};

TEST_F(LanguageControllerTest, FirstStartTakesTheSystemLanguageAndStoresNothing) {
  auto preferences = startWithPreferences();
  auto controller = this->controller();
  EXPECT_EQ(controller->language.value(), "de");
  settle(controller->init());
  EXPECT_EQ(controller->language.value(), "de");
  // The system language is used but never written to the store.
  EXPECT_FALSE(preferences->contains(LanguageController::kPreferenceKey));
}

TEST_F(LanguageControllerTest, StoredChoiceReplacesTheSystemLanguageOnceInitReadsIt) {
  auto preferences = startWithPreferences();
  settle(preferences->setString("app_language", "ru"));
  auto controller = this->controller();
  // Until init() runs, the stored "ru" is not seen.
  EXPECT_EQ(controller->language.value(), "de");
  settle(controller->init());
  EXPECT_EQ(controller->language.value(), "ru");
}

TEST_F(LanguageControllerTest, UnsupportedAndDeprecatedSystemCodesAreKept) {
  startWithPreferences();
  engine::setSystemLocaleForTesting(engine::SystemLocale{"sv", "SE"});
  // "sv" is kept even without support for it. The deprecated "iw" is mapped to "he".
  EXPECT_EQ(controller()->language.value(), "sv");
  engine::setSystemLocaleForTesting(engine::SystemLocale{"iw", ""});
  EXPECT_EQ(controller()->language.value(), "he");
}

TEST_F(LanguageControllerTest, SetLanguageChangesAtOnceAndPersistsAcrossStarts) {
  startWithPreferences();
  auto controller = this->controller();
  int notified = 0;
  auto listener = controller->language.addListener([&] { ++notified; });
  auto done = controller->setLanguage("fr");
  EXPECT_EQ(controller->language.value(), "fr") << "before anything is stored";
  // The listener fires synchronously inside setLanguage, before the write completes.
  EXPECT_EQ(notified, 1);
  settle(done);

  settle(controller->setLanguage("fr"));
  EXPECT_EQ(notified, 1) << "the same value tells nobody";

  // The next start.
  startWithPreferences();
  auto next = this->controller();
  settle(next->init());
  EXPECT_EQ(next->language.value(), "fr");
}

}  // namespace
}  // namespace quibs
