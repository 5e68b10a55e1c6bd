/*
 * Views fetch their messages through S::of(context) below a toolkit::Localizations scope that
 * AppLocalizationDelegate fills. Pumping a new scope language rebuilds FeedTitle with that
 * language's text. Without a scope above the view, S::of throws engine::Error and S::maybeOf
 * returns null. The fixture resets the Intl and S test state when each test is built and
 * destroyed, because loads change globals.
 */
#include <gtest/gtest.h>

#include <memory>

#include "services/intl/intl_test_api.h"
#include "services/l10n/app_localization_delegate.h"
#include "services/l10n/s.h"
#include "services/l10n/s_test_api.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/view_state.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"

namespace quibs {
namespace {

using toolkit::BuildContext;
using toolkit::ViewRef;

// Shows S's title for the "feed" key, as a screen would.
struct FeedTitle : toolkit::StatelessView {
  ViewRef build(BuildContext& context) const { return toolkit::Text{.text = S::of(context).feed()}; }
};

class SOfTest : public ::testing::Test {
 protected:
  SOfTest() { reset(); }
  ~SOfTest() override { reset(); }
  static void reset() {
    intl::IntlTestApi::reset();
    STestApi::reset();
  }
  // Only the language code of the scope's locale is set, and the scope has this one delegate.
  ViewRef app(std::string language) {
    return toolkit::Localizations{.locale = {.languageCode = std::move(language)},
                                  .delegates = {std::make_shared<AppLocalizationDelegate>()},
                                  .child = FeedTitle{}};
  }
  toolkit::ViewTester tester;
};

TEST_F(SOfTest, ViewsGetTheMessagesOfTheScopesLanguageAndFollowItsChanges) {
  tester.pumpView(app("pl"));
  EXPECT_TRUE(tester.exists(toolkit::find::text("Tablica")));
  tester.pumpView(app("en"));
  EXPECT_TRUE(tester.exists(toolkit::find::text("Feed")));
  // S::current reflects the latest load, which here is the "en" scope pumped second.
  EXPECT_EQ(S::current()->feed(), "Feed") << "S::current follows the last load";
}

TEST_F(SOfTest, OfFailsWithoutAScopeAndMaybeOfAnswersNull) {
  // Starting from a non-null pointer lets the null check below prove that maybeOf actually wrote
  // null.
  const S* found = reinterpret_cast<const S*>(1);
  bool threw = false;
  tester.pumpView(toolkit::Builder{.builder = [&](BuildContext& context) -> ViewRef {
    found = S::maybeOf(context);
    try {
      (void)S::of(context);
    } catch (const engine::Error&) {
      threw = true;
    }
    return toolkit::SizedBox{};
  }});
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(threw);
}

}  // namespace
}  // namespace quibs
