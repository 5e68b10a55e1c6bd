/*
 * Exercises the quib page against a scripted transport: each test answers the Listen and
 * Recommendations actions, shows the page, drains the event loop and checks what is drawn and what
 * was sent. The fixture reads the page through the QuibsFeed pager it builds and through probe
 * keys for its loading and failed states. Answers only show once settle has run, so each assertion
 * follows a settle.
 */
#include "root/quib_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/error.h"
#include "kit/probe_key.h"
#include "player/quibs_feed.h"
#include "services/audio/audio_service.h"
#include "support/fake_images.h"
#include "support/screen_test.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using testing::FakeReply;
using testing::replyFixture;

class QuibPageTest : public testing::ScreenTest {
 protected:
  QuibPageTest() { usePlayer(TestPlayer::manual); }
  ~QuibPageTest() override {
    // Swapping the tree for an empty box takes the page out before the fixture's members go, and
    // running the loop lets any work it left queued finish.
    tester.pumpView(SizedBox{});
    loop.runUntilIdle();
  }

  QuibPageBody page(std::string shortUrl = "harbour") { return QuibPageBody{.shortUrl = std::move(shortUrl)}; }

  bool pagerShown() const { return tester.exists(find::byType<QuibsFeed>()); }
  // The ids of the quibs the page handed its pager.
  std::vector<std::string> handedIds() const {
    std::vector<std::string> ids;
    // Dereferences the pager's quibs list directly, so call this only once the pager is shown.
    for (const engine::Value& quib : *tester.viewOf<QuibsFeed>(find::byType<QuibsFeed>()).quibs) {
      ids.push_back(quib["id"].toText());
    }
    return ids;
  }

  // Queued work runs first so pending answers land, then a frame is pumped so the views reflect
  // them.
  void settle() {
    loop.runUntilIdle();
    tester.pump();
  }
  bool loading() const { return tester.exists(find::byKey(probeKey("quib_page.loading"))); }

  // Covers come from here (none served).
  testing::FakeImages images{tester};
};

TEST_F(QuibPageTest, ShowsTheQuibThenItsRecommendationsInTheServicesOrderOnTheSharedPlayer) {
  transport->answer("Quibs/Listen", replyFixture("quib_page/listen"));
  transport->answer("Quibs/Recommendations", replyFixture("quib_page/recommendations"));
  show(page());
  settle();

  EXPECT_FALSE(loading());
  // The quib itself comes first (q1), then the recommendations in the order the service listed
  // them.
  EXPECT_EQ(handedIds(), (std::vector<std::string>{"q1", "q9", "q4"}));
  EXPECT_EQ(tester.viewOf<QuibsFeed>(find::byType<QuibsFeed>()).player, &services->audio->player());
  ASSERT_EQ(transport->sent().size(), 2u);
  EXPECT_NE(transport->sent()[0].url.find("Quibs/Listen?short_url=harbour"), std::string::npos);
  EXPECT_NE(transport->sent()[1].url.find("Quibs/Recommendations?short_url=harbour"), std::string::npos);
}

TEST_F(QuibPageTest, ShowsASpinnerWhileTheQuibIsOnItsWay) {
  // NoAnswer leaves the Listen request pending, so the page stays in its loading state.
  transport->answer("Quibs/Listen", testing::NoAnswer{});
  show(page());
  settle();
  EXPECT_TRUE(loading());
  EXPECT_FALSE(pagerShown());
  EXPECT_EQ(transport->countSentTo("Quibs/Recommendations"), 0u) << "one request after the other";
}

// Given this answer for the quib, the page shows the failed state, asks for
// no recommendations and reports nothing; its retry asks for the quib again.
struct MissingCase {
  const char* name;
  testing::FakeAnswer listen;
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class QuibPageMissingTest : public QuibPageTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(QuibPageMissingTest, ShowsTheFailureWithARetry) {
  transport->answer("Quibs/Listen", GetParam().listen);
  show(page("nowhere"));
  settle();

  EXPECT_FALSE(loading());
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("quib_page.failed"))));
  EXPECT_FALSE(pagerShown());
  EXPECT_EQ(transport->countSentTo("Quibs/Recommendations"), 0u);
  // The streamed message is evaluated only when the expectation fails, so front() is read only
  // when uncaught holds an entry.
  EXPECT_TRUE(uncaught.empty()) << uncaught.front();

  // From here Listen gets no answer, so the retried request stays pending and the page shows
  // loading again.
  transport->answerOnly("Quibs/Listen", testing::NoAnswer{});
  tester.tap(find::text("Retry"));
  settle();
  EXPECT_EQ(transport->countSentTo("Quibs/Listen"), 2u);
  EXPECT_TRUE(loading());
}

// Four ways the quib can fail to arrive: a not-found reply, a success whose data is an array
// rather than a quib, a 500 error, and a refused socket; the name lambda gives each case its
// readable test name.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuibPageMissingTest,
    ::testing::Values(MissingCase{"unknown_link", replyFixture("quib_page/not_found")},
                      MissingCase{"data_not_a_quib", FakeReply{200, R"({"success":true,"data":[]})"}},
                      MissingCase{"service_error", FakeReply{500, R"({"success":false,"error":"boom"})"}},
                      MissingCase{"offline_prompt_refused", engine::Error("refused", engine::Error::Kind::socket)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuibPageTest, FailedRecommendationsLeaveTheQuibAlone) {
  transport->answer("Quibs/Listen", replyFixture("quib_page/listen"));
  transport->answer("Quibs/Recommendations", FakeReply{500, R"({"success":false,"error":"boom"})"});
  show(page());
  settle();
  // Only the quib reaches the pager when Recommendations fails.
  EXPECT_EQ(handedIds(), std::vector<std::string>{"q1"});
}

// Builds its child anew, a new view each time it is asked to.
struct Rebuilding : StatefulView {
  std::function<ViewRef()> child;
  std::shared_ptr<ViewStateBase> createState() const;
};

class RebuildingState final : public ViewState<Rebuilding> {
 public:
  ViewRef build(BuildContext&) override { return view().child(); }
  // setState marks the view for rebuilding, so the next frame calls build again and child returns
  // a fresh page view.
  void again() { setState(); }
};

std::shared_ptr<ViewStateBase> Rebuilding::createState() const { return std::make_shared<RebuildingState>(); }

TEST_F(QuibPageTest, LoadsOnceAndKeepsItsListWhenRebuilt) {
  transport->answer("Quibs/Listen", replyFixture("quib_page/listen"));
  transport->answer("Quibs/Recommendations", replyFixture("quib_page/recommendations"));
  // Each rebuild hands over a new QuibPageBody with the same shortUrl, which the page's kept state
  // must absorb without loading again.
  show(Rebuilding{.child = [this] { return ViewRef(page()); }});
  settle();
  // The node's address, compared after the rebuild to tell a kept pager from a replaced one.
  const Node* pager = &tester.findOne(find::byType<QuibsFeed>());

  tester.stateOf<RebuildingState>(find::byType<Rebuilding>()).again();
  settle();

  EXPECT_EQ(&tester.findOne(find::byType<QuibsFeed>()), pager) << "the same pager, not a new one";
  EXPECT_EQ(handedIds(), (std::vector<std::string>{"q1", "q9", "q4"}));
  EXPECT_EQ(transport->countSentTo("Quibs/Listen"), 1u);
  EXPECT_EQ(transport->countSentTo("Quibs/Recommendations"), 1u);
}

TEST_F(QuibPageTest, ALateAnswerAfterThePageWentIsDropped) {
  transport->answer("Quibs/Listen", testing::LateReply{.after = 2s, .reply = replyFixture("quib_page/listen")});
  transport->answer("Quibs/Recommendations", replyFixture("quib_page/recommendations"));
  show(page());
  // The page leaves at once; pumping 3 s then passes the reply's 2 s delay, so the Listen answer
  // arrives with no page to take it.
  tester.pumpView(SizedBox{});
  tester.pump(3s);
  loop.runUntilIdle();
  EXPECT_FALSE(pagerShown());
  EXPECT_EQ(transport->countSentTo("Quibs/Recommendations"), 0u);
}

}  // namespace
}  // namespace quibs
