// The tag's page: its one request, what each reply shows, pull-to-refresh
// and the way back from a tag without quibs.
#include "feed/tag_feed_screen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "feed_screen_fixture.h"
#include "services/audio/audio_service.h"
#include "services/l10n/s.h"
#include "support/tab_walk.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/route_config.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/semantics_probe.h"

namespace quibs {
namespace {

using namespace toolkit;
using testing::FakeReply;
using testing::replyFixture;

// Exact English strings the empty-tag state must show; the reply tests match them verbatim, so any
// change to the screen's wording must be made here too.
const std::string kEmptyTitle = "No quibs here yet";
const std::string kEmptyMessage = "This tag has no content for now. Check back later or explore something else.";

class TagFeedScreenTest : public testing::FeedScreenTest {
 protected:
  // The reply is registered before the screen is shown so that the screen's first request finds
  // it, and settle() lets that request finish and the result build. The default id "12" is the
  // tag_id that the params checks expect.
  void showTag(testing::FakeAnswer reply, std::string id = "12") {
    transport->answer("Quibs/Feed", std::move(reply));
    show(TagFeedScreen{.id = std::move(id), .title = "jazz"});
    settle();
  }
  // Looks for the probe rather than for text, so the check works whatever the language.
  bool showsEmptyTag() const { return showsProbe("tag_feed.empty"); }
};

TEST_F(TagFeedScreenTest, AsksOnceForTwentyQuibsOfTheTagWithoutLanguageOrMode) {
  signIn();
  showTag(replyFixture("tag_station/three_quibs"));
  EXPECT_EQ(transport->countSentTo("Quibs/Feed"), 1u);
  // Params are compared as a whole, so any extra key, such as a language or a feed mode, fails the
  // check.
  EXPECT_EQ(lastParamsTo("Quibs/Feed"), (testing::Params{{"limit", "20"}, {"page", "1"}, {"tag_id", "12"}}));
  ASSERT_NE(pager(), nullptr);
  // An empty onLoadMore means the pager has nothing to call when it nears its end.
  EXPECT_FALSE(pager()->onLoadMore) << "the tag's page never asks for more";
  EXPECT_EQ(pager()->initialIndex, 0);

  // Down to the last page, where a feed that loads more would ask.
  for (int turn = 0; turn < 3; ++turn) {
    // Each turn flings upward from near the bottom and then pumps four 250 ms steps so the page
    // animation can finish. Three turns from the first page are enough to reach the fixture's last
    // quib, "3".
    tester.flingFrom({215, 700}, {0, -500}, 2000);
    for (int i = 0; i < 4; ++i) tester.pump(std::chrono::milliseconds(250));
    settle();
  }
  EXPECT_EQ(pageInView(), "3");
  // Reaching the last page sent no second request.
  EXPECT_EQ(transport->countSentTo("Quibs/Feed"), 1u);
}

TEST_F(TagFeedScreenTest, ShowsASpinnerUntilTheQuibsArrive) {
  // NoAnswer leaves the request pending, so the loading probe shows and neither the pager nor the
  // empty state has been built yet.
  showTag(testing::NoAnswer{});
  EXPECT_TRUE(showsProbe("tag_feed.loading"));
  EXPECT_EQ(pager(), nullptr);
  EXPECT_FALSE(showsEmptyTag());
}

// Given this reply, the user sees these pages, or the empty tag.
struct ReplyCase {
  // Used both by PrintTo and by the test-name generator below.
  const char* name;
  // What the transport gives back for Quibs/Feed.
  testing::FakeAnswer reply;
  // The pager's key; none: no pager.
  std::optional<std::string> pagerKey;
  // The quib on screen; "": the pager has no pages.
  std::string inView;
  // Without a pager: the failed state (with its retry), not the empty tag.
  bool failed = false;
};

// GoogleTest calls this to print a parameter, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

class TagFeedReplyTest : public TagFeedScreenTest, public ::testing::WithParamInterface<ReplyCase> {};

// The case picks one of three outcomes: a pager keyed by the quib ids joined with commas (e.g.
// "1,2,3"); the failed state when `failed` is set; otherwise the empty tag.
TEST_P(TagFeedReplyTest, ShowsThePagerOrTheEmptyTagOrTheFailure) {
  showTag(GetParam().reply);
  EXPECT_FALSE(showsProbe("tag_feed.loading"));
  if (GetParam().pagerKey) {
    ASSERT_NE(pager(), nullptr);
    EXPECT_EQ(pager()->key, Key(*GetParam().pagerKey));
    // The pager must drive the audio service's own player, not one of its own.
    EXPECT_EQ(pager()->player, &services->audio->player());
    EXPECT_TRUE(pager()->onRefresh);
    EXPECT_EQ(pageInView(), GetParam().inView);
    // The pager builds pages only if a quib is in view; the "no quib has a file" case has a pager
    // and no pages.
    EXPECT_EQ(pagesBuilt().empty(), GetParam().inView.empty());
    EXPECT_FALSE(showsEmptyTag());
  } else if (GetParam().failed) {
    EXPECT_EQ(pager(), nullptr);
    EXPECT_TRUE(showsProbe("tag_feed.failed"));
    EXPECT_TRUE(shows("Couldn’t load"));
    EXPECT_TRUE(shows("Retry"));
    EXPECT_FALSE(showsEmptyTag());
  } else {
    EXPECT_EQ(pager(), nullptr);
    EXPECT_TRUE(showsEmptyTag());
    EXPECT_TRUE(shows(kEmptyTitle));
    EXPECT_TRUE(shows(kEmptyMessage));
    EXPECT_TRUE(shows("Go back"));
  }
}

// A reply with quibs but no files still gets a pager. "none" and "refused" both show the empty
// tag. Only the HTTP 500 and the socket error show the failed state with Retry.
INSTANTIATE_TEST_SUITE_P(
    Replies, TagFeedReplyTest,
    ::testing::Values(
        ReplyCase{"quibs", replyFixture("tag_station/three_quibs"), "1,2,3", "1"},
        // Not empty for the screen: the pager shows, without pages.
        ReplyCase{"no quib has a file", replyFixture("tag_station/no_files"), "4,5", ""},
        ReplyCase{"no quibs", replyFixture("tag_station/none"), std::nullopt, ""},
        ReplyCase{"refused", replyFixture("tag_station/refused"), std::nullopt, ""},
        ReplyCase{"service error", FakeReply{500, R"({"success":false,"error":"boom"})"}, std::nullopt, "", true},
        ReplyCase{"connection refused", engine::Error("refused", engine::Error::Kind::socket), std::nullopt, "", true}),
    [](const auto& info) {
      std::string name = info.param.name;
      // Turns each character that is not a letter or digit into '_', because GoogleTest allows
      // only those in parameter names; "no quib has a file" becomes "no_quib_has_a_file". The cast
      // to unsigned char keeps isalnum defined for non-ASCII bytes.
      for (auto& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// Given what the screen shows and the reload's reply, the screen shows this
// afterwards.
struct RefreshCase {
  const char* name;
  testing::FakeAnswer first;
  // Registered with answerOnly after the first reply has been consumed, so the second request gets
  // this one.
  testing::FakeAnswer reload;
  // The pager's key after the reload; nullopt means the empty tag is expected.
  std::optional<std::string> pagerKey;
};

void PrintTo(const RefreshCase& c, std::ostream* out) { *out << c.name; }

class TagFeedRefreshTest : public TagFeedScreenTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(TagFeedRefreshTest, APullLoadsTheTagAgain) {
  showTag(GetParam().first);
  transport->answerOnly("Quibs/Feed", GetParam().reload);
  // With a pager, the refresh goes through the pager's own refresh; the empty and failed states
  // have no pager, so the page itself is pulled.
  if (pager()) {
    refreshPager();
  } else {
    pull();
  }
  EXPECT_EQ(transport->countSentTo("Quibs/Feed"), 2u);
  // The reload asks again for page 1 with the same limit and tag, not for the next page.
  EXPECT_EQ(lastParamsTo("Quibs/Feed"), (testing::Params{{"limit", "20"}, {"page", "1"}, {"tag_id", "12"}}));
  if (GetParam().pagerKey) {
    ASSERT_NE(pager(), nullptr);
    EXPECT_EQ(pager()->key, Key(*GetParam().pagerKey));
  } else {
    EXPECT_EQ(pager(), nullptr);
    EXPECT_TRUE(showsEmptyTag());
  }
}

// A failed reload leaves the earlier pager ("1,2,3") in place. From the failed state, a pull that
// gets quibs builds a pager.
INSTANTIATE_TEST_SUITE_P(Replies, TagFeedRefreshTest,
                         ::testing::Values(RefreshCase{"empty, then quibs", replyFixture("tag_station/none"),
                                                       replyFixture("tag_station/three_quibs"), "1,2,3"},
                                           RefreshCase{"empty, still empty", replyFixture("tag_station/none"),
                                                       replyFixture("tag_station/none"), std::nullopt},
                                           RefreshCase{"quibs, then others", replyFixture("tag_station/three_quibs"),
                                                       replyFixture("tag_station/two_other_quibs"), "8,9"},
                                           // A failed reload keeps what is shown.
                                           RefreshCase{"quibs, then a failure", replyFixture("tag_station/three_quibs"),
                                                       FakeReply{500, R"({"success":false,"error":"boom"})"}, "1,2,3"},
                                           RefreshCase{"a failure, then quibs",
                                                       FakeReply{500, R"({"success":false,"error":"boom"})"},
                                                       replyFixture("tag_station/three_quibs"), "1,2,3"}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (auto& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST_F(TagFeedScreenTest, ANewListGivesAFreshPagerThatThePlayerFollows) {
  showTag(replyFixture("tag_station/three_quibs"));
  EXPECT_EQ(services->audio->currentQueueSignature(), "1,2,3");
  transport->answerOnly("Quibs/Feed", replyFixture("tag_station/two_other_quibs"));
  pull();  // on the first page, as a user does
  EXPECT_EQ(transport->countSentTo("Quibs/Feed"), 2u);
  // Only page "8" is built and it is in view: the new list gets a new pager starting at its first
  // quib, not the old pager's index.
  EXPECT_EQ(pagesBuilt(), std::vector<std::string>{"8"});
  EXPECT_EQ(pageInView(), "8");
  EXPECT_EQ(services->audio->currentQueueSignature(), "8,9");
}

TEST_F(TagFeedScreenTest, WhatArrivesAfterTheScreenWentIsDropped) {
  using namespace std::chrono_literals;
  // The reply arrives one second after the request.
  transport->answer("Quibs/Feed", testing::LateReply{1s, replyFixture("tag_station/three_quibs")});
  show(TagFeedScreen{.id = "12"});
  // The screen is replaced by an empty box before the reply arrives; the 2 s pump then delivers
  // the reply to a screen that is gone.
  tester.pumpView(scoped(SizedBox{}));
  tester.pump(2s);
  settle();
  EXPECT_EQ(transport->countSentTo("Quibs/Feed"), 1u);
  // An empty queue signature shows the late list never reached the player. The last two checks
  // show nothing threw.
  EXPECT_EQ(services->audio->currentQueueSignature(), "") << "no pager bound the player";
  EXPECT_EQ(tester.takeException(), nullptr);
  EXPECT_TRUE(uncaught.empty());
}

// Go back, from a tag without quibs: back where the user came from, or to
// the feed when there is nothing to go back to.
TEST_F(TagFeedScreenTest, GoBackLeavesTheEmptyTag) {
  struct Case {
    const char* name;
    // Opened first; the tag is pushed over it when given.
    const char* start;
    bool pushTag;
    std::string expected;
  };
  // Pushed over /search, Go back pops to it. Opened directly at the tag, there is nothing to pop,
  // so Go back goes to /feed.
  const Case cases[] = {
      {"pushed over the search", "/search", true, "/search"},
      {"the only page", "/tag/12?title=jazz", false, "/feed"},
  };
  // Makes a route builder that shows only the given text, enough to tell the pages apart.
  const auto page = [](std::string text) {
    return [text](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = text}; };
  };
  for (const Case& c : cases) {
    // Replaces the previous case's router so each case starts from its own start path.
    tester.pumpView(SizedBox{});
    transport->answerOnly("Quibs/Feed", replyFixture("tag_station/none"));
    auto router = openPath({GoRoute{.path = "/feed", .builder = page("Feed page")},
                            GoRoute{.path = "/search", .builder = page("Search page")},
                            GoRoute{.path = "/tag/:id",
                                    .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                                      // The id comes from the path and the title from the query,
                                      // "" when no title is given.
                                      return TagFeedScreen{.id = state.pathParameter("id"),
                                                           .title = state.queryParameter("title").value_or("")};
                                    }}},
                           c.start);
    if (c.pushTag) {
      // The push is not awaited; one pump starts it, and settle() below lets it finish.
      engine::unawaited(router->pushLocation("/tag/12?title=jazz"));
      tester.pump();
    }
    settle();
    ASSERT_TRUE(showsEmptyTag()) << c.name;
    tester.tap(find::text("Go back"));
    // Four 250 ms pumps let the route transition run before the location is read.
    for (int i = 0; i < 4; ++i) tester.pump(std::chrono::milliseconds(250));
    settle();
    EXPECT_EQ(router->location().path, c.expected) << c.name;
    EXPECT_FALSE(showsEmptyTag()) << c.name;
  }
}

// To assistive technology, in English and in Arabic: each quib's page has
// its report button named by the tooltip `report` and the seek bar as a
// slider; pressing report opens the report sheet's sign-in prompt or sheet
// as a tap does.
class TagFeedSemanticsTest : public TagFeedScreenTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(TagFeedSemanticsTest, ThePageReadsItsReportButtonAndSlider) {
  // Set before the screen is shown so S::current() yields that language's strings; only English is
  // checked against a literal.
  language = GetParam();
  tester.platform().setSemanticsEnabled(true);
  showTag(replyFixture("tag_station/three_quibs"));
  const engine::SemanticsTree& tree = tester.platform().semanticsTree();
  const std::string report = S::current()->report();
  if (language == "en") {
    EXPECT_EQ(report, "Report");
  }
  const auto buttons = semantics::findAll(tree, SemanticsRole::button, report);
  ASSERT_FALSE(buttons.empty()) << semantics::dump(tree);
  // Arabic must read right to left and English left to right.
  EXPECT_EQ(buttons[0]->direction, language == "ar" ? engine::SemanticsTextDirection::rightToLeft
                                                    : engine::SemanticsTextDirection::leftToRight);
  // The button must offer a press action, not just a label.
  EXPECT_NE(buttons[0]->actions & engine::kSemanticsPress, 0u);
  EXPECT_NE(semantics::dump(tree).find("slider value="), std::string::npos) << semantics::dump(tree);
}

// Tab goes through the feed's controls each once (the pages' icon buttons
// are not all named yet).
TEST_P(TagFeedSemanticsTest, TabReachesEachControlOnce) {
  language = GetParam();
  tester.platform().setSemanticsEnabled(true);
  showTag(replyFixture("tag_station/three_quibs"));
  // Unnamed::allowed lets unnamed controls pass. The returned labels must still include the report
  // button, labelled "button " plus the localized report text.
  const std::vector<std::string> reached = testing::expectTabReachesEveryControlOnce(tester, testing::Unnamed::allowed);
  EXPECT_NE(std::find(reached.begin(), reached.end(), "button " + S::current()->report()), reached.end())
      << ::testing::PrintToString(reached);
}

// Runs each semantics test once in English and once in Arabic.
INSTANTIATE_TEST_SUITE_P(Languages, TagFeedSemanticsTest, ::testing::Values("en", "ar"));

}  // namespace
}  // namespace quibs
