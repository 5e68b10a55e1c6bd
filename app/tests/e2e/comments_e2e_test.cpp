// The comments sheet against the stand-in service: a signed-in user posts a
// comment, sees it in the thread, likes it and deletes it, through the
// sheet's own controls, over real HTTP on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "comments/comment_thumbnail.h"
#include "comments/comments_api.h"
#include "comments/comments_sheet.h"
#include "engine/value/readers.h"
#include "feed/feed_api.h"
#include "kit/probe_key.h"
#include "patience.h"
#include "service/options.h"
#include "service/service.h"
#include "services/settings/app_config.h"
#include "signin/signin_api.h"
#include "support/service_screen_test.h"
#include "toolkit/layout/align.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_field.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

class CommentsEndToEndTest : public testing::ServiceScreenTest {
 protected:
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
    for (const Value& comment : await(CommentsApi(api()).getComments(quibId))) {
      if (engine::textOrEmpty(comment["id"]) == id) return comment;
    }
    return {};
  }
};

TEST_F(CommentsEndToEndTest, PostLikeAndDeleteAComment) {
  signInAsDemo();
  const FeedPage page = await(FeedApi(api()).getQuibs(std::nullopt, {.lang = "en", .limit = 3}));
  ASSERT_FALSE(page.quibs.empty());
  const std::string quibId = engine::textOrEmpty(page.quibs[0]["id"]);

  openPath({GoRoute{.path = "/quib",
                    .builder = [quibId](BuildContext&, const RouterState&) -> ViewRef {
                      return Align{.alignment = Alignment::bottomCenter(), .child = CommentsSheet{.quibId = quibId}};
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
  // The like's own request may still be on its way.
  const auto deadline = std::chrono::steady_clock::now() + quibs::testing::kPatience;
  for (;;) {
    stored = serviceCopy(quibId, id);
    if (engine::isTrue(stored["actions"]["liked"]) || std::chrono::steady_clock::now() > deadline) break;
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
