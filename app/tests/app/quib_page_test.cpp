/*
 * Tests the quib page against a scripted transport. Each test answers the Listen and
 * Recommendations requests, shows the page and settles the loop. It then reads what the page
 * handed its feed builder through a shared Handed record, which the callback from page() fills
 * with the ids, whether the player was the shared one and the number of builds.
 */
#include "app/quib_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/audio_service.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/manual_audio_backend.h"
#include "engine/error.h"
#include "support/screen_test.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"
#include "widgets/probe_key.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using testing::FakeReply;
using testing::replyFixture;

// What the page hands its pager: the ids in order, and whether it was the
// shared player.
struct Handed {
  std::vector<std::string> ids;
  bool sharedPlayer = false;
  // How many times the feed was built; zero means the page never got past its spinner.
  int builds = 0;
};

class QuibPageTest : public testing::ScreenTest {
 protected:
  QuibPageTest() {
    // A fresh player over a manual backend for each test, so AudioService::player() is the one the
    // page is expected to hand on.
    AudioService::resetForTesting(std::make_unique<engine::AudioPlayer>(
        std::make_unique<engine::ManualAudioBackend>(engine::ManualAudioBackend::AutoReady::yes, 30s)));
  }
  ~QuibPageTest() override {
    // Replacing the page with an empty box and draining the loop lets its teardown and queued work
    // run while this test's player is still installed.
    tester.pumpView(SizedBox{});
    loop.runUntilIdle();
    AudioService::resetForTesting();
  }

  QuibPageBody page(std::string shortUrl = "harbour") {
    return QuibPageBody{.shortUrl = std::move(shortUrl),
                        .feed = [handed = handed](QuibList quibs, engine::AudioPlayer& player) -> ViewRef {
                          // Cleared so that the record holds only the latest build's list.
                          handed->ids.clear();
                          for (const engine::Value& quib : *quibs) handed->ids.push_back(quib["id"].toText());
                          // Compared by address, so any other player object counts as not shared.
                          handed->sharedPlayer = &player == &AudioService::player();
                          ++handed->builds;
                          return Text{.text = "pager"};
                        }};
  }

  // Replies land while the loop runs, and the pump that follows builds the frame that shows them;
  // pumping first would render before the replies arrive.
  void settle() {
    loop.runUntilIdle();
    tester.pump();
  }
  bool loading() const { return tester.exists(find::byKey(probeKey("quib_page.loading"))); }

  // Each feed callback captures a copy of this pointer, so builds keep writing here after page()
  // has returned.
  std::shared_ptr<Handed> handed = std::make_shared<Handed>();
};

TEST_F(QuibPageTest, ShowsTheQuibThenItsRecommendationsInTheServicesOrderOnTheSharedPlayer) {
  transport->answer("Quibs/Listen", replyFixture("quib_page/listen"));
  transport->answer("Quibs/Recommendations", replyFixture("quib_page/recommendations"));
  show(page());
  settle();

  EXPECT_FALSE(loading());
  // The quib from Listen comes first, then the recommendations in the order their reply gives
  // them.
  EXPECT_EQ(handed->ids, (std::vector<std::string>{"q1", "q9", "q4"}));
  EXPECT_TRUE(handed->sharedPlayer);
  // Exactly two requests, Listen before Recommendations, both carrying the default short url.
  ASSERT_EQ(transport->sent().size(), 2u);
  EXPECT_NE(transport->sent()[0].url.find("Quibs/Listen?short_url=harbour"), std::string::npos);
  EXPECT_NE(transport->sent()[1].url.find("Quibs/Recommendations?short_url=harbour"), std::string::npos);
}

TEST_F(QuibPageTest, ShowsASpinnerWhileTheQuibIsOnItsWay) {
  transport->answer("Quibs/Listen", testing::NoAnswer{});
  show(page());
  settle();
  EXPECT_TRUE(loading());
  EXPECT_EQ(handed->builds, 0);
  EXPECT_EQ(transport->countSentTo("Quibs/Recommendations"), 0u) << "one request after the other";
}

// Given this answer for the quib, the page keeps its spinner, asks for no
// recommendations and reports nothing.
struct MissingCase {
  const char* name;
  testing::FakeAnswer listen;
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class QuibPageMissingTest : public QuibPageTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(QuibPageMissingTest, SpinsForEver) {
  transport->answer("Quibs/Listen", GetParam().listen);
  show(page("nowhere"));
  settle();
  // Five minutes of test time let any pending timer fire, and the page must still be waiting.
  tester.pump(5min);

  EXPECT_TRUE(loading());
  EXPECT_EQ(handed->builds, 0);
  EXPECT_EQ(transport->countSentTo("Quibs/Recommendations"), 0u);
  // The message is streamed only when the check fails, that is when uncaught has an entry to
  // print.
  EXPECT_TRUE(uncaught.empty()) << uncaught.front();
}

// Four answers with no quib: a not-found reply, a success whose data is an empty array, a server
// error and a socket error. Each test is named after its case.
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
  EXPECT_EQ(handed->ids, std::vector<std::string>{"q1"});
}

// Builds its child anew, a new view each time it is asked to.
struct Rebuilding : StatefulView {
  // Called on every build, so each rebuild hands the tree a new page body with the same settings.
  std::function<ViewRef()> child;
  std::shared_ptr<ViewStateBase> createState() const;
};

class RebuildingState final : public ViewState<Rebuilding> {
 public:
  ViewRef build(BuildContext&) override { return view().child(); }
  // Marks the state dirty so the next pump builds it again.
  void again() { setState(); }
};

std::shared_ptr<ViewStateBase> Rebuilding::createState() const { return std::make_shared<RebuildingState>(); }

TEST_F(QuibPageTest, LoadsOnceAndKeepsItsListWhenRebuilt) {
  transport->answer("Quibs/Listen", replyFixture("quib_page/listen"));
  transport->answer("Quibs/Recommendations", replyFixture("quib_page/recommendations"));
  show(Rebuilding{.child = [this] { return ViewRef(page()); }});
  settle();
  const int builds = handed->builds;

  tester.stateOf<RebuildingState>(find::byType<Rebuilding>()).again();
  settle();

  // The page did rebuild, yet it kept its list and sent each request once, so its state survived
  // the new body.
  EXPECT_GT(handed->builds, builds) << "the page was built again";
  EXPECT_EQ(handed->ids, (std::vector<std::string>{"q1", "q9", "q4"}));
  EXPECT_EQ(transport->countSentTo("Quibs/Listen"), 1u);
  EXPECT_EQ(transport->countSentTo("Quibs/Recommendations"), 1u);
}

TEST_F(QuibPageTest, ALateAnswerAfterThePageWentIsDropped) {
  transport->answer("Quibs/Listen", testing::LateReply{.after = 2s, .reply = replyFixture("quib_page/listen")});
  transport->answer("Quibs/Recommendations", replyFixture("quib_page/recommendations"));
  show(page());
  // The page is replaced before its two-second reply is due, and the three seconds pumped next
  // carry the clock past that delay.
  tester.pumpView(SizedBox{});
  tester.pump(3s);
  loop.runUntilIdle();
  EXPECT_EQ(handed->builds, 0);
  EXPECT_EQ(transport->countSentTo("Quibs/Recommendations"), 0u);
}

}  // namespace
}  // namespace quibs
