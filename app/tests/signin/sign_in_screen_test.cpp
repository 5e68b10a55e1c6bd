// SignInScreen: what it shows, how it fills and scrolls, and the two ways
// into the sign-in sheet.
#include "signin/sign_in_screen.h"

#include <gtest/gtest.h>

#include "services/l10n/s.h"
#include "signin/sign_in_sheet_test.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/testing/semantics_probe.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;

// Adds to the sheet kit only what the screen alone needs: opening "/signin" without tapping a
// button, and a keyboard modelled as a bottom view inset.
class SignInScreenTest : public testing::SignInSheetTest {
 protected:
  // Opens routes() in its default shell layout at "/signin"; run(100ms) passes two 50 ms frames so
  // the page is built and laid out before a test measures it.
  void showScreen() {
    router = openPath(routes(), "/signin");
    run(100ms);
  }
  // Copies the platform's metrics and changes only the bottom inset, so the window size stays; one
  // pump lets the screen lay out again in the smaller space.
  void setKeyboard(double height) {
    engine::ViewMetrics metrics = tester.platform().metrics();
    metrics.viewInsets.bottom = height;
    tester.platform().setMetrics(metrics);
    tester.pump();
  }
};

TEST_F(SignInScreenTest, WelcomesAndOffersBothWaysIn) {
  showScreen();
  EXPECT_TRUE(shows("Welcome to Quibs"));
  EXPECT_TRUE(shows("Sign in to like, comment, save, and upload quibs"));
  EXPECT_TRUE(shows("Sign in with Email or Phone"));
  EXPECT_TRUE(shows("Sign in with Telegram"));
  EXPECT_TRUE(shows("Terms of Service"));
  EXPECT_FALSE(exists(key("legal.version"))) << "no version under the sign-in screen";

  // The logo and the bot mark on the bot button are both tinted with the light theme's secondary
  // colour.
  const Image& logo = tester.viewOf<Image>(key("signin.logo"));
  EXPECT_EQ(logo.source, engine::ImageSource::asset("assets/images/logo_new.svg"));
  EXPECT_EQ(logo.color, lightTheme().colorScheme.secondary);
  EXPECT_EQ(tester.sizeOf(key("signin.logo")), (Size{50, 50}));
  for (const char* button : {"signin.email", "signin.telegram"}) {
    EXPECT_EQ(tester.sizeOf(key(button)).height, 56) << button;
    // Both buttons must span 430 - 48 = 382 pixels, within half a pixel, whatever their label
    // length.
    EXPECT_NEAR(tester.sizeOf(key(button)).width, 430 - 48, 0.5) << button << ": the column's width";
  }
  const Image& mark = tester.viewOf<Image>(find::byType<Image>().within(key("signin.telegram")));
  EXPECT_EQ(mark.source, engine::ImageSource::asset("assets/icons/telegram.svg"));
  EXPECT_EQ(mark.color, lightTheme().colorScheme.secondary);
  EXPECT_EQ(tester.sizeOf(find::byType<Image>().within(key("signin.telegram"))), (Size{20, 20}));
}

TEST_F(SignInScreenTest, FillsTheWindowWithTheFooterAtTheBottom) {
  showScreen();
  const Rect terms = tester.rectOf(key("legal.terms"));
  // The terms link ends 24 pixels above the 900-pixel bottom edge, so at 876 within one pixel. The
  // e-mail button starting below 200 shows the content is not pushed to the top.
  EXPECT_NEAR(terms.bottom, 900 - 24, 1) << "the footer at the bottom";
  const Rect email = tester.rectOf(key("signin.email"));
  EXPECT_GT(email.top, 200) << "the content in the middle";
}

TEST_F(SignInScreenTest, AShortWindowScrollsToTheFooter) {
  // At 300 pixels high the footer starts off screen. Dragging the scroll view 400 pixels up and
  // letting 500 ms of frames pass must bring its bottom edge above 300.
  tester.setWindowSize({430, 300});
  showScreen();
  EXPECT_GT(tester.rectOf(key("legal.terms")).top, 300);
  tester.drag(key("signin.scroll"), {0, -400});
  run(500ms);
  EXPECT_LT(tester.rectOf(key("legal.terms")).bottom, 300);
}

TEST_F(SignInScreenTest, TheKeyboardLiftsTheScreen) {
  showScreen();
  setKeyboard(300);
  // A 300-pixel keyboard must end the scroll view at 900 - 300 = 600, so the screen shrinks rather
  // than lying under the keyboard.
  EXPECT_NEAR(tester.rectOf(key("signin.scroll")).bottom, 600, 0.5);
}

TEST_F(SignInScreenTest, LongLabelsStayOnOneLine) {
  // In a 300-wide window with German labels, each label keeps one line, ends inside its button,
  // and the button stays 56 high.
  tester.setWindowSize({300, 900});
  language = "de";
  showScreen();
  for (const char* button : {"signin.email", "signin.telegram"}) {
    EXPECT_EQ(tester.sizeOf(key(button)).height, 56) << button;
    const Text& label = tester.viewOf<Text>(find::byType<Text>().within(key(button)));
    EXPECT_EQ(label.maxLines, std::optional<std::size_t>(1));
    EXPECT_LE(tester.rectOf(find::byType<Text>().within(key(button))).right, tester.rectOf(key(button)).right);
  }
}

TEST_F(SignInScreenTest, InArabicTheIconsLeadFromTheRight) {
  language = "ar";
  showScreen();
  const Rect icon = tester.rectOf(find::byType<Icon>().within(key("signin.email")));
  const Rect label = tester.rectOf(find::byType<Text>().within(key("signin.email")));
  // In right-to-left layout the icon must sit right of the label; the half pixel allows for
  // rounding where they touch.
  EXPECT_GT(icon.left, label.right - 0.5);
}

// A button of the screen and the page of the sign-in sheet it opens.
struct WayInCase {
  const char* name;
  const char* button;
  // The index pageShown() must report after the tap: 0 for the e-mail page, 1 for the bot page.
  int page;
  const char* heading;
  // The page tells to ask the bot for the code.
  bool botHint;
};

class SignInScreenWayInTest : public SignInScreenTest, public ::testing::WithParamInterface<WayInCase> {};

TEST_P(SignInScreenWayInTest, TheButtonOpensItsPageOfTheSheet) {
  const WayInCase& c = GetParam();
  showScreen();
  tester.tap(key(c.button));
  // 600 ms of frames, the same wait the kit's openFrom() uses, lets the sheet open and its pager
  // land on a whole page.
  run(600ms);
  EXPECT_EQ(pageShown(), c.page);
  EXPECT_TRUE(shows(c.heading));
  EXPECT_EQ(exists(key("signin_sheet.bot_hint")), c.botHint);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SignInScreenWayInTest,
                         ::testing::Values(WayInCase{"email", "signin.email", 0, "Enter your Email", false},
                                           WayInCase{"telegram", "signin.telegram", 1, "Enter the code from Telegram",
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// To assistive technology, in English and in Arabic: both ways in are
// buttons named by their text, read in the interface's direction, the terms
// a link, and a press opens the sign-in sheet as a tap does.
class SignInScreenSemanticsTest : public SignInScreenTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SignInScreenSemanticsTest, TheWaysInAreNamedButtonsThatAct) {
  language = GetParam();
  // Semantics must be on before the screen is built so that the tree holds its nodes. Strings come
  // from S::current(), so the same checks run in either language.
  tester.platform().setSemanticsEnabled(true);
  showScreen();
  const engine::SemanticsTree& tree = tester.platform().semanticsTree();
  const S& s = *S::current();
  if (language == "en") {
    // Only in English is the composed label known exactly, which ties it to the strings the rest
    // of the test builds.
    EXPECT_EQ(s.signin_with("Email or Phone"), "Sign in with Email or Phone");
  }
  const auto buttons = semantics::findAll(tree, SemanticsRole::button, s.signin_with("Telegram"));
  ASSERT_EQ(buttons.size(), 1u) << semantics::dump(tree);
  EXPECT_EQ(buttons[0]->direction, language == "ar" ? engine::SemanticsTextDirection::rightToLeft
                                                    : engine::SemanticsTextDirection::leftToRight);
  semantics::only(tree, SemanticsRole::link, s.terms_link());
  const engine::SemanticsNode& email = semantics::only(tree, SemanticsRole::button, s.signin_with(s.email_or_phone()));
  // A semantics press on the e-mail button, with no tap, must turn the sheet to page 0 as the tap
  // does.
  tester.platform().sendSemanticsAction(email.id, engine::kSemanticsPress);
  run(600ms);
  EXPECT_EQ(pageShown(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, SignInScreenSemanticsTest, ::testing::Values("en", "ar"));

}  // namespace
}  // namespace quibs
