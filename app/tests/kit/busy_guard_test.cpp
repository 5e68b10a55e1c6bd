// BusyGuard: two quick taps on an action send one request (the fake
// transport's log says so); the action can run again once its request has
// ended, answered or failed; keys are apart; a hold may outlive its guard.
#include "kit/busy_guard.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "services/rest/api_handler.h"
#include "support/screen_test.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using testing::FakeReply;

// An action as the screens write it: the hold first, then the request.
struct LikeButton : StatefulView {
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class LikeButtonState final : public ViewState<LikeButton> {
 public:
  ViewRef build(BuildContext&) override {
    return TextButton{.onPressed = busy_.isBusy() ? std::function<void()>() : [this] { engine::unawaited(like()); },
                      .child = Text{.text = "Like"}};
  }

 private:
  engine::Future<void> like() {
    auto hold = busy_.tryHold();
    if (!hold) co_return;
    setState();
    auto sent = read<ApiHandler>(context()).request("Like", "Quibs", {.isPost = true});
    try {
      co_await whileMounted(std::move(sent));
    } catch (...) {
      // The test looks at the requests only.
    }
    hold.reset();
    setState();
  }

  BusyGuard busy_;
};

std::shared_ptr<ViewStateBase> LikeButton::createState() const { return std::make_shared<LikeButtonState>(); }

class BusyGuardTest : public testing::ScreenTest {
 protected:
  void tapLike() { tester.tap(find::text("Like")); }
  std::size_t likes() const { return transport->countSentTo("Quibs/Like"); }
};

TEST_F(BusyGuardTest, TwoQuickTapsSendOneRequest) {
  transport->answer("Quibs/Like", testing::NoAnswer{});
  show(LikeButton{});
  tapLike();
  tapLike();  // the same frame: the button is not rebuilt yet
  tester.pump();
  tapLike();  // a frame later: disabled
  tester.pump();
  EXPECT_EQ(likes(), 1u);
}

TEST_F(BusyGuardTest, TheActionRunsAgainOnceItsRequestEnded) {
  const testing::FakeAnswer answers[] = {FakeReply{200, R"({"success":true})"},
                                         engine::Error("refused", engine::Error::Kind::socket)};
  show(LikeButton{});
  std::size_t expected = 0;
  for (const auto& answer : answers) {
    transport->answer("Quibs/Like", answer);
    tapLike();
    tester.pump();
    loop.runUntilIdle();
    tester.pump();
    EXPECT_EQ(likes(), ++expected);
  }
  tapLike();
  tester.pump();
  EXPECT_EQ(likes(), expected + 1);
}

TEST_F(BusyGuardTest, KeysAreHeldApartAndReleasedWithTheirHold) {
  BusyGuard guard;
  std::optional<BusyGuard::Hold> first = guard.tryHold("c1");
  ASSERT_TRUE(first);
  EXPECT_TRUE(guard.isBusy("c1"));
  EXPECT_FALSE(guard.tryHold("c1"));
  EXPECT_FALSE(guard.isBusy("c2"));
  EXPECT_TRUE(guard.tryHold("c2")) << "another record's action";
  EXPECT_FALSE(guard.isBusy("c2")) << "the unkept hold ended at once";
  std::optional<BusyGuard::Hold> moved = std::move(first);
  first.reset();
  EXPECT_TRUE(guard.isBusy("c1")) << "a moved-from hold holds nothing";
  moved.reset();
  EXPECT_FALSE(guard.isBusy("c1"));
}

TEST_F(BusyGuardTest, AHoldMayOutliveItsGuard) {
  std::optional<BusyGuard::Hold> hold;
  {
    BusyGuard guard;
    hold = guard.tryHold();
  }
  hold.reset();  // no use of the gone guard (AddressSanitizer watches)
}

}  // namespace
}  // namespace quibs
