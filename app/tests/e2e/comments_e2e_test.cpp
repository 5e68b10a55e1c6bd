// The comments sheet against the stand-in service: a signed-in user posts a
// comment, sees it in the thread, likes it and deletes it, through the
// sheet's own controls, over real HTTP on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "api/comments_api.h"
#include "api/feed_api.h"
#include "api/signin_api.h"
#include "core/config/app_config.h"
#include "core/network/app_http.h"
#include "engine/value/readers.h"
#include "screens/parts/sheets/comments_screen.h"
#include "service/options.h"
#include "service/service.h"
#include "support/screen_test.h"
#include "toolkit/layout/align.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_field.h"
#include "widgets/probe_key.h"
#include "widgets/thumbnails/comment_thumbnail.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// The screen test kit with the stand-in service in place of the scripted
// one: the views run on the manual clock, the requests go over real HTTP
// and are waited for in real time.
class CommentsEndToEndTest : public testing::ScreenTest {
 protected:
  CommentsEndToEndTest() {
    if (service->bind() < 0) throw std::runtime_error("the service cannot bind a port");
    serviceThread = std::thread([this] { service->run(); });
    baseUrl = service->baseUrl();
    AppConfig::setApiBaseUrlForTesting(&baseUrl);
    setHttpTransportForTesting(nullptr);
    // Token expiries are read against the app's clock: make it the real time.
    loop.setWallTime(std::chrono::system_clock::now());
  }
  ~CommentsEndToEndTest() override {
    appHttpClient().close();
    service->stop();
    serviceThread.join();
  }

  // Pumps frames until `done` (at most 20 s of real time).
  bool waitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      tester.pump();
      if (done()) return true;
      tester.runUntil(done, std::chrono::milliseconds(50));
    }
    tester.pump();
    return done();
  }
  template <class T>
  T await(engine::Future<T> future) {
    EXPECT_TRUE(waitFor([&] { return future.isCompleted(); })) << "no answer within 20 s";
    return future.value();
  }

  void signInAsDemo() {
    SigninApi signin;
    const Value started = await(signin.signIn(SignInMethod::email, "demo@example.com"));
    ASSERT_FALSE(engine::textOrEmpty(started["token"]).empty());
    const Value verified = await(signin.verifyCode("123456", "demo@example.com", started["token"].asString()));
    ASSERT_TRUE(engine::isTrue(verified["success"])) << verified.toText();
    auto stored = AuthState::instance()->login(verified["token"], verified["refresh_token"],
                                               verified["refresh_token_expires_in"], verified["token_expires_in"],
                                               {.userId = verified["user_id"], .userName = verified["username"],
                                                .sessionId = verified["session_id"]});
    await(std::move(stored));
  }

  // The id of the comment row showing `text`, or "" when none does.
  std::string rowShowing(const std::string& text) const {
    for (Node* node : tester.findAll(find::byType<CommentThumbnail>())) {
      const Value& comment = node->view()->as<CommentThumbnail>()->comment;
      if (engine::textOrEmpty(comment["text"]) == text) return engine::textOrEmpty(comment["id"]);
    }
    return "";
  }
  // The comment as the service has it now, or null.
  Value serviceCopy(const std::string& quibId, const std::string& id) {
    for (const Value& comment : await(CommentsApi::getComments(quibId))) {
      if (engine::textOrEmpty(comment["id"]) == id) return comment;
    }
    return {};
  }

  std::unique_ptr<quibs_service::Service> service =
      std::make_unique<quibs_service::Service>(quibs_service::testOptions());
  std::thread serviceThread;
  std::string baseUrl;
};

TEST_F(CommentsEndToEndTest, PostLikeAndDeleteAComment) {
  signInAsDemo();
  const FeedPage page = await(FeedApi().getQuibs(std::nullopt, {.lang = "en", .limit = 3}));
  ASSERT_FALSE(page.quibs.empty());
  const std::string quibId = engine::textOrEmpty(page.quibs[0]["id"]);

  openPath({GoRoute{.path = "/quib",
                    .builder = [quibId](BuildContext&, const RouterState&) -> ViewRef {
                      return Align{.alignment = Alignment::bottomCenter(), .child = CommentsScreen{.quibId = quibId}};
                    }}},
           "/quib");
  ASSERT_TRUE(waitFor([&] { return !tester.exists(find::byKey(probeKey("comments.loading"))); }));

  // Post: the comment comes back from the service and shows first.
  const std::string text = "Heard it on the way home, lovely";
  tester.enterText(find::byKey(probeKey("comments.field")), "  " + text + "  ");
  tester.pump();
  tester.tap(find::byKey(probeKey("comments.send")));
  ASSERT_TRUE(waitFor([&] { return !rowShowing(text).empty(); }));
  const std::string id = rowShowing(text);
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("comment.delete", id)))) << "the service marks it as ours";
  EXPECT_TRUE(tester.exists(find::text("· now").within(find::byKey(probeKey("comment.row", id)))));
  EXPECT_EQ(tester.viewOf<TextField>(find::byKey(probeKey("comments.field"))).controller->text(), "");
  EXPECT_TRUE(engine::isTrue(serviceCopy(quibId, id)["is_owner"]));

  // Like: shown at once, and the service keeps it.
  tester.tap(find::byKey(probeKey("comment.like", id)));
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("1").within(find::byKey(probeKey("comment.like", id)))));
  Value stored;
  for (int attempt = 0; attempt < 100; ++attempt) {  // the like's own request may still be on its way
    stored = serviceCopy(quibId, id);
    if (engine::isTrue(stored["actions"]["liked"])) break;
    tester.runUntil([] { return false; }, std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(engine::isTrue(stored["actions"]["liked"]));
  EXPECT_EQ(engine::intOr(stored["stats"]["likes"]), 1);
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("1").within(find::byKey(probeKey("comment.like", id)))));
  EXPECT_FALSE(tester.exists(find::text("An error occurred. Please try again later.")));

  // Delete: confirmed, then gone here and there.
  tester.tap(find::byKey(probeKey("comment.delete", id)));
  tester.pumpAndSettle();
  tester.tap(find::text("Delete"));
  tester.pumpAndSettle();
  ASSERT_TRUE(waitFor([&] { return rowShowing(text).empty(); }));
  EXPECT_TRUE(serviceCopy(quibId, id).isNull());
}

}  // namespace
}  // namespace quibs
