// The quib action bar against the stand-in service: a signed-in listener
// likes a quib, takes the like back, bookmarks it and shares it through the
// bar's own buttons, over real HTTP on loopback, and what the service then
// reports for the quib matches what the bar shows and wrote into the record.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/platform/clipboard.h"
#include "engine/value/readers.h"
#include "feed/feed_api.h"
#include "kit/alert.h"
#include "kit/glass.h"
#include "kit/probe_key.h"
#include "player/quib_actions_widget.h"
#include "service/options.h"
#include "service/service.h"
#include "services/settings/app_config.h"
#include "signin/signin_api.h"
#include "support/fake_share_dialog.h"
#include "support/service_screen_test.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

class QuibActionsEndToEndTest : public testing::ServiceScreenTest {
 protected:
  QuibActionsEndToEndTest() { engine::setClipboard(std::make_shared<engine::MemoryClipboard>()); }
  ~QuibActionsEndToEndTest() override { engine::setClipboard(nullptr); }

  void showBar(const Value& quib) {
    openPath({GoRoute{.path = "/quib",
                      .builder = [quib](BuildContext&, const RouterState&) -> ViewRef {
                        return Align{.alignment = Alignment::topCenter(),
                                     .child = QuibActionsWidget{.quib = quib, .axis = Axis::horizontal}};
                      }}},
             "/quib");
    id_ = engine::textOrEmpty(quib["id"]);
  }
  Finder item(const std::string& element) const { return find::byKey(probeKey("actions." + element, id_)); }
  std::string count(const std::string& element) const { return tester.viewOf<Text>(item(element + "_count")).text; }
  bool active(const std::string& element) const {
    const auto* control = tester.findOne(item(element)).view()->as<GlassControlButton>();
    return control && control->active;
  }
  // Presses the button and waits until it shows `on`.
  void pressUntil(const std::string& element, bool on) {
    tester.tap(item(element));
    ASSERT_TRUE(waitFor([&] { return active(element) == on || tester.exists(find::byType<Alert>()); }));
    ASSERT_FALSE(tester.exists(find::byType<Alert>())) << tester.viewOf<Alert>(find::byType<Alert>()).message;
  }

  // Opens the share sheet from the bar and shares the quib as text.
  void shareAsText() {
    tester.tap(item("share"));
    ASSERT_TRUE(waitFor([&] { return tester.exists(find::byKey(probeKey("share.text"))); }));
    tester.pumpAndSettle();  // the sheet has slid in
    tester.tap(find::byKey(probeKey("share.text")));
  }

  // The quib as the service reports it to the signed-in listener now.
  Value serviceCopy(const Value& quib) {
    return await(FeedApi(api()).getQuibByShortUrl(engine::textOrEmpty(quib["short_url"])));
  }
  // The bar, the record it shares with its caller and the service agree on
  // one action's flag and count.
  void expectAgreement(const Value& quib, const std::string& element, const std::string& flag,
                       const std::string& countKey) {
    SCOPED_TRACE(element);
    const Value fresh = serviceCopy(quib);
    EXPECT_EQ(engine::isTrue(fresh["actions"][flag]), engine::isTrue(quib["actions"][flag]));
    EXPECT_EQ(fresh["stats"][countKey], quib["stats"][countKey]);
    EXPECT_EQ(active(element), engine::isTrue(fresh["actions"][flag]));
    EXPECT_EQ(count(element), formatNumber(engine::intOr(fresh["stats"][countKey])));
  }

 private:
  std::string id_;
};

TEST_F(QuibActionsEndToEndTest, LikeUnlikeBookmarkAndShareAgreeWithTheService) {
  signInAsDemo();
  const FeedPage page = await(FeedApi(api()).getQuibs(std::nullopt, {.lang = "en", .limit = 10}));
  // A quib the demo account has neither liked nor saved nor shared yet.
  Value quib;
  for (const Value& candidate : page.quibs) {
    const Value& marks = candidate["actions"];
    if (!engine::isTrue(marks["liked"]) && !engine::isTrue(marks["bookmarked"]) && !engine::isTrue(marks["shared"])) {
      quib = candidate;
      break;
    }
  }
  ASSERT_TRUE(quib.isMap()) << "no unmarked quib in the feed";
  const Value likesBefore = quib["stats"]["likes"];
  showBar(quib);

  pressUntil("like", true);
  EXPECT_EQ(engine::intOr(quib["stats"]["likes"]), engine::intOr(likesBefore) + 1);
  expectAgreement(quib, "like", "liked", "likes");

  pressUntil("like", false);
  EXPECT_EQ(quib["stats"]["likes"], likesBefore);
  expectAgreement(quib, "like", "liked", "likes");

  pressUntil("bookmark", true);
  expectAgreement(quib, "bookmark", "bookmarked", "bookmarks");

  // A share the system dialog reports as done is counted once.
  testing::FakeShareDialog dialog;
  shareAsText();
  ASSERT_TRUE(waitFor([&] { return active("share"); }));
  EXPECT_EQ(dialog.shared().size(), 1u);
  expectAgreement(quib, "share", "shared", "shares");
}

TEST_F(QuibActionsEndToEndTest, ASignedOutShareIsCounted) {
  const FeedPage page = await(FeedApi(api()).getQuibs(std::nullopt, {.lang = "en", .limit = 1}));
  ASSERT_FALSE(page.quibs.empty());
  const Value quib = page.quibs[0];
  const std::int64_t before = engine::intOr(quib["stats"]["shares"]);
  showBar(quib);

  testing::FakeShareDialog dialog;
  shareAsText();
  ASSERT_TRUE(waitFor([&] { return active("share") || tester.exists(find::byType<Alert>()); }));
  EXPECT_FALSE(tester.exists(find::byType<Alert>()));
  EXPECT_EQ(engine::intOr(quib["stats"]["shares"]), before + 1);
  EXPECT_EQ(engine::intOr(serviceCopy(quib)["stats"]["shares"]), before + 1);
  EXPECT_EQ(count("share"), formatNumber(before + 1));
}

}  // namespace
}  // namespace quibs
