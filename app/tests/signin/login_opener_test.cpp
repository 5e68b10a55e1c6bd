// showLoginModal: the sign-in screen in the app's modal (a sheet in a tall
// window, a dialog in a wide one), and a sign-in through it closing every
// view it opened.
#include "signin/login_opener.h"

#include <gtest/gtest.h>

#include "signin/sign_in_sheet_test.h"
#include "toolkit/navigation/bottom_sheet.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/paint/clip_rrect.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using testing::replyFixture;

class LoginModalTest : public testing::SignInSheetTest {
 protected:
  // The feed page with the sign-in modal opened over it.
  void openModal() {
    router = openPath(routes(), "/feed");
    engine::unawaited(showLoginModal(tester.findOne(find::text("feed page"))));
    run(600ms);
  }
  bool signInScreenShown() const { return tester.exists(find::byType<SignInScreen>()); }
};

TEST_F(LoginModalTest, ATallWindowShowsASheetWithRoundedTopCorners) {
  openModal();
  ASSERT_TRUE(signInScreenShown());
  EXPECT_TRUE(exists(find::byType<BottomSheet>()));
  EXPECT_FALSE(exists(find::byType<Dialog>()));
  // The border radius rounds only the two top corners, each a circle of radius 24; the bottom
  // corners keep their default.
  const Radius top = Radius::circular(24);
  const BorderRadius corners{.topLeft = top, .topRight = top};
  EXPECT_EQ(tester.viewOf<BottomSheet>(find::byType<BottomSheet>()).borderRadius, corners);
  // The first ClipRRect inside the sheet has to carry the same corners, so the content is clipped
  // to the rounded shape as well as the sheet's background.
  const Node* clip = tester.findAll(find::byType<ClipRRect>().within(find::byType<BottomSheet>())).front();
  EXPECT_EQ(clip->view()->as<ClipRRect>()->borderRadius, corners);
  const Size screen = tester.sizeOf(find::byType<SignInScreen>());
  // 0.85 × 900 + 0.5 = 765.5: at most 85% of the 900-high window the test assumes, with half a
  // pixel of slack for rounding.
  EXPECT_LE(screen.height, 0.85 * 900 + 0.5);
  // The width is checked exactly, not as a bound.
  EXPECT_EQ(screen.width, 430);
  EXPECT_TRUE(shows("feed page")) << "the page stays under the modal";
}

TEST_F(LoginModalTest, AWideWindowShowsADialogAtMost480Wide) {
  // The wide size is set before the modal opens, so the choice between sheet and dialog sees it.
  tester.setWindowSize(testing::kWideWindow);
  openModal();
  ASSERT_TRUE(signInScreenShown());
  EXPECT_TRUE(exists(find::byType<Dialog>()));
  const Size screen = tester.sizeOf(find::byType<SignInScreen>());
  EXPECT_LE(screen.width, 480);
  // 0.85 × 720 + 0.5 = 612.5, the same 85% height limit taken against a 720-high window.
  EXPECT_LE(screen.height, 0.85 * 720 + 0.5);
}

TEST_F(LoginModalTest, EscapeClosesIt) {
  openModal();
  tester.sendKey(Keys::escape);
  run(600ms);
  EXPECT_FALSE(signInScreenShown());
}

TEST_F(LoginModalTest, TheModalFlagIsRaisedWhileItIsOpen) {
  int changes = 0;
  // Each notification from the modal service adds one, so the count shows how often the flag was
  // announced.
  engine::ListenerHandle heard = services->modal->addListener([&changes] { ++changes; });
  openModal();
  EXPECT_TRUE(services->modal->isModalVisible());
  // Exactly one notification on opening and one more on closing, so no change is announced twice.
  EXPECT_EQ(changes, 1);
  tester.sendKey(Keys::escape);
  run(600ms);
  EXPECT_FALSE(services->modal->isModalVisible());
  EXPECT_EQ(changes, 2);
}

TEST_F(LoginModalTest, AReturningUsersSignInClosesEverythingAndOpensTheProfile) {
  openModal();
  tester.tap(key("signin.email"));
  run(600ms);
  sendCode();
  // The verified_existing fixture is a returning user's reply, so no registration page comes
  // between.
  enterCode("123456", replyFixture("auth/verified_existing"));
  run(800ms);
  EXPECT_TRUE(services->auth->isLoggedIn());
  EXPECT_FALSE(signInScreenShown());
  EXPECT_FALSE(exists(key("signin_sheet.pager")));
  // A returning user is moved to their profile route, unlike the new account below.
  EXPECT_EQ(location(), "/ann");
  EXPECT_TRUE(shows("profile of ann"));
  EXPECT_EQ(alert(), "Welcome back!");
}

TEST_F(LoginModalTest, ANewAccountClosesEverythingAndStaysOnThePage) {
  openModal();
  tester.tap(key("signin.email"));
  run(600ms);
  toRegistration();
  type("signin_sheet.display_name", "New Bie");
  type("signin_sheet.username", "newbie");
  transport->answerOnly("User/FinishRegistration", replyFixture("auth/registered"));
  tap("signin_sheet.finish");
  run(800ms);
  EXPECT_TRUE(services->auth->isLoggedIn());
  EXPECT_FALSE(signInScreenShown());
  EXPECT_FALSE(exists(key("signin_sheet.pager")));
  // A new account leaves the route where it was, so the page under the modal is still the feed.
  EXPECT_EQ(location(), "/feed");
  EXPECT_EQ(alert(), "Welcome to Quibs!");
}

}  // namespace
}  // namespace quibs
