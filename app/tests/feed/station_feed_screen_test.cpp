// The station's player: quibs handed over with the address or loaded from
// the service, what each reply shows, the first page, and pull-to-refresh
// (always from the service; a failure keeps the screen as it was).
#include "feed/station_feed_screen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "feed_screen_fixture.h"
#include "root/router.h"
#include "services/audio/audio_service.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/route_config.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;
using testing::FakeReply;
using testing::replyFixture;

// The message of an empty station, compared as displayed text including its line break.
const std::string kEmptyText = "This station has no quibs yet.\nAdd tags, authors or quibs to fill it.";
// The parameters sent for station s7 by both the first load and every reload: page 1 of up to 20
// quibs.
const testing::Params kStationRequest = {{"station_id", "s7"}, {"limit", "20"}, {"page", "1"}};

class StationFeedScreenTest : public testing::FeedScreenTest {
 protected:
  // nullopt makes the screen load from the service, while a list, even an empty one, is shown as
  // given with no request; settle lets any reply land and the pager bind the player.
  void showStation(std::optional<std::vector<Value>> handedOver, int initialIndex = 0) {
    show(StationFeedScreen{.id = "s7", .quibs = std::move(handedOver), .initialIndex = initialIndex});
    settle();
  }
  // The reply is registered before the screen appears so the first request finds it.
  void showLoaded(testing::FakeAnswer reply) {
    transport->answer("Stations/Feed", std::move(reply));
    showStation(std::nullopt);
  }
  // A quib that has no page: its file is still being made.
  static Value withoutFile(int id) { return Value::map({{"id", id}, {"file_url", ""}}); }
};

TEST_F(StationFeedScreenTest, HandedOverQuibsShowAtOnceWithoutARequest) {
  // No settle here, so the first frame itself is checked for a spinner.
  show(StationFeedScreen{.id = "s7", .quibs = quibs(3)});
  EXPECT_FALSE(showsProbe("station_feed.loading")) << "no spinner, not even for a frame";
  ASSERT_NE(pager(), nullptr);
  settle();
  EXPECT_EQ(transport->countSentTo("Stations/Feed"), 0u);
  // The pager's key is the quib ids joined by commas, and the player's queue signature uses the
  // same form.
  EXPECT_EQ(pager()->key, Key("1,2,3"));
  // from is the station's own path, without the /play suffix.
  EXPECT_EQ(pager()->from, std::optional<std::string>("/station/s7"));
  EXPECT_EQ(pager()->player, &services->audio->player());
  // The station list is shown whole: the pager gets no callback to load more.
  EXPECT_FALSE(pager()->onLoadMore);
  EXPECT_EQ(pageInView(), "1");
  EXPECT_EQ(services->audio->currentQueueSignature(), "1,2,3");
}

TEST_F(StationFeedScreenTest, TheRoutesDataReachesTheScreen) {
  auto router = openPath(
      {GoRoute{.path = "/feed",
               .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "Feed page"}; }},
       GoRoute{.path = "/station/:id/play",
               .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                 // The id comes from the path; the quibs and index come from the value passed with
                 // the push.
                 StationPlayerInputs in = stationPlayerInputs(state);
                 return StationFeedScreen{
                     .id = std::move(in.id), .quibs = std::move(in.quibs), .initialIndex = in.initialIndex};
               }}},
      "/feed");
  Value handedOver = Value::list();
  for (Value& quib : quibs(3)) handedOver.asList()->push_back(std::move(quib));
  // The query says i=0 but the pushed value says index 2, and the page in view is quib 3, so the
  // pushed value decides the start.
  engine::unawaited(router->pushLocation("/station/s7/play?i=0", Value::map({{"quibs", handedOver}, {"index", 2}})));
  // Four 250 ms pumps let the route transition finish before settling.
  for (int i = 0; i < 4; ++i) tester.pump(std::chrono::milliseconds(250));
  settle();
  EXPECT_EQ(transport->countSentTo("Stations/Feed"), 0u);
  ASSERT_NE(pager(), nullptr);
  EXPECT_EQ(pager()->from, std::optional<std::string>("/station/s7"));
  EXPECT_EQ(pageInView(), "3");
}

TEST_F(StationFeedScreenTest, APullReplacesHandedOverQuibsWithTheServicesList) {
  showStation(quibs(3));
  // A refresh goes to the service even though quibs were handed over; its reply replaces the list,
  // key 8,9, the first page and the player's queue.
  transport->answer("Stations/Feed", replyFixture("tag_station/two_other_quibs"));
  refreshPager();
  EXPECT_EQ(transport->countSentTo("Stations/Feed"), 1u);
  EXPECT_EQ(lastParamsTo("Stations/Feed"), kStationRequest);
  ASSERT_NE(pager(), nullptr);
  EXPECT_EQ(pager()->key, Key("8,9"));
  EXPECT_EQ(pageInView(), "8");
  EXPECT_EQ(services->audio->currentQueueSignature(), "8,9");
}

TEST_F(StationFeedScreenTest, ShowsASpinnerUntilTheQuibsArrive) {
  // With no answer the request stays pending, so the spinner stays and no pager is built.
  showLoaded(testing::NoAnswer{});
  EXPECT_TRUE(showsProbe("station_feed.loading"));
  EXPECT_EQ(pager(), nullptr);
  EXPECT_EQ(lastParamsTo("Stations/Feed"), kStationRequest);
}

// Given the quibs handed over or this reply, the user sees these pages, the
// empty station or the failure.
struct ShownCase {
  const char* name;
  std::optional<std::vector<Value>> handedOver;
  testing::FakeAnswer reply;
  // The pager's key; none: no pager.
  std::optional<std::string> pagerKey;
  // The quib on screen; "": the pager has no pages.
  std::string inView;
  // The probe of the message shown instead, with its text.
  const char* probe = nullptr;
  std::string text;
  // One load per case, except handed-over lists, which send none.
  std::size_t requests = 1;
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }

class StationFeedShownTest : public StationFeedScreenTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(StationFeedShownTest, ShowsThePagerOrAMessage) {
  const ShownCase& c = GetParam();
  // The reply is registered even for handed-over cases; the request count checks that it goes
  // unused.
  transport->answer("Stations/Feed", c.reply);
  showStation(c.handedOver);
  EXPECT_EQ(transport->countSentTo("Stations/Feed"), c.requests);
  EXPECT_FALSE(showsProbe("station_feed.loading"));
  if (c.pagerKey) {
    ASSERT_NE(pager(), nullptr);
    EXPECT_EQ(pager()->key, Key(*c.pagerKey));
    EXPECT_EQ(pageInView(), c.inView);
    // No page is built exactly when no quib is in view, as when every quib lacks a file.
    EXPECT_EQ(pagesBuilt().empty(), c.inView.empty());
  } else {
    EXPECT_EQ(pager(), nullptr);
    EXPECT_TRUE(showsProbe(c.probe)) << c.probe;
    EXPECT_TRUE(shows(c.text)) << c.text;
  }
  // Whatever the case expects, the other message must not show; pager cases check that both are
  // absent.
  for (const char* other : {"station_feed.empty", "station_feed.error"}) {
    if (!c.probe || std::string(c.probe) != other) {
      EXPECT_FALSE(showsProbe(other)) << other;
    }
  }
}

// A 500 status with a failure body, used as the failing reply for both first loads and reloads.
const FakeReply kServiceError{500, R"({"success":false,"error":"boom"})"};

// A refused reply from the service shows the empty message, not the error; the error comes from a
// 500 status, a socket failure or a 200 reply with an HTML body. A quib with no file_url key
// counts as fileless just like an empty one, yet it still appears in the pager's key.
INSTANTIATE_TEST_SUITE_P(
    Replies, StationFeedShownTest,
    ::testing::Values(
        ShownCase{
            .name = "loaded", .reply = replyFixture("tag_station/three_quibs"), .pagerKey = "1,2,3", .inView = "1"},
        // Not empty for the screen: the pager shows, without pages.
        ShownCase{.name = "no quib has a file", .reply = replyFixture("tag_station/no_files"), .pagerKey = "4,5"},
        ShownCase{.name = "handed over without files",
                  .handedOver = std::vector<Value>{Value::map({{"id", 4}, {"file_url", ""}}), Value::map({{"id", 5}})},
                  .reply = testing::NoAnswer{},
                  .pagerKey = "4,5",
                  .requests = 0},
        ShownCase{.name = "no quibs",
                  .reply = replyFixture("tag_station/none"),
                  .probe = "station_feed.empty",
                  .text = kEmptyText},
        ShownCase{.name = "refused",
                  .reply = replyFixture("tag_station/refused"),
                  .probe = "station_feed.empty",
                  .text = kEmptyText},
        ShownCase{.name = "handed over empty",
                  .handedOver = std::vector<Value>{},
                  .reply = testing::NoAnswer{},
                  .probe = "station_feed.empty",
                  .text = kEmptyText,
                  .requests = 0},
        ShownCase{.name = "service error",
                  .reply = kServiceError,
                  .probe = "station_feed.error",
                  .text = testing::kErrorText},
        ShownCase{.name = "connection refused",
                  .reply = engine::Error("refused", engine::Error::Kind::socket),
                  .probe = "station_feed.error",
                  .text = testing::kErrorText},
        ShownCase{.name = "not a reply",
                  .reply = FakeReply{200, "<html>busy</html>", "text/html"},
                  .probe = "station_feed.error",
                  .text = testing::kErrorText}),
    [](const auto& info) {
      std::string name = info.param.name;
      // Spaces and commas become underscores, so "no quib has a file" is named no_quib_has_a_file.
      for (auto& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// Given this first page, the pager starts on this quib: the position among
// the playable quibs, clamped (quib 4 has no file and no page).
struct StartCase {
  int initialIndex;
  std::string inView;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.initialIndex; }

class StationFeedStartTest : public StationFeedScreenTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StationFeedStartTest, StartsOnTheInitialIndexAmongThePlayableQuibs) {
  // Three playable quibs and a fourth without a file, so the index is clamped to 0..2 among the
  // playable ones.
  showStation(std::vector<Value>{quib(1), quib(2), quib(3), withoutFile(4)}, GetParam().initialIndex);
  ASSERT_NE(pager(), nullptr);
  // The pager receives the index as given; the clamp shows only in the page in view and the
  // player.
  EXPECT_EQ(pager()->initialIndex, GetParam().initialIndex);
  EXPECT_EQ(pageInView(), GetParam().inView);
  // The player's index is zero-based among the playable quibs: index 40 shows quib 3, player index
  // 2.
  EXPECT_EQ(player().currentIndex(), std::optional<int>(std::stoi(GetParam().inView) - 1));
}

INSTANTIATE_TEST_SUITE_P(Indexes, StationFeedStartTest,
                         ::testing::Values(StartCase{0, "1"}, StartCase{1, "2"}, StartCase{2, "3"},
                                           // Beyond the playable quibs: the last one.
                                           StartCase{3, "3"}, StartCase{40, "3"}, StartCase{-2, "1"}),
                         [](const auto& info) {
                           // Test names may not contain '-', so -2 is named minus2.
                           const int i = info.param.initialIndex;
                           return i < 0 ? "minus" + std::to_string(-i) : std::to_string(i);
                         });

// Given what the screen shows and the reload's reply, the screen shows this
// afterwards: a failed reload changes nothing.
struct RefreshCase {
  const char* name;
  testing::FakeAnswer first;
  testing::FakeAnswer reload;
  std::optional<std::string> pagerKey;
  const char* probe = nullptr;
};

void PrintTo(const RefreshCase& c, std::ostream* out) { *out << c.name; }

class StationFeedRefreshTest : public StationFeedScreenTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(StationFeedRefreshTest, APullLoadsTheStationAgain) {
  const RefreshCase& c = GetParam();
  showLoaded(c.first);
  // The reload gets this second reply in place of the first.
  transport->answerOnly("Stations/Feed", c.reload);
  // After a first load that showed a message there is no pager, so the reload comes from pulling
  // the message screen itself.
  if (pager()) {
    refreshPager();
  } else {
    pull();
  }
  // Two requests: the first load and the reload.
  EXPECT_EQ(transport->countSentTo("Stations/Feed"), 2u);
  EXPECT_EQ(lastParamsTo("Stations/Feed"), kStationRequest);
  if (c.pagerKey) {
    ASSERT_NE(pager(), nullptr);
    EXPECT_EQ(pager()->key, Key(*c.pagerKey));
  } else {
    EXPECT_EQ(pager(), nullptr);
    EXPECT_TRUE(showsProbe(c.probe)) << c.probe;
  }
}

// A failed reload keeps whatever was shown, pager or message, but a successful empty reply
// replaces the pager with the empty message.
INSTANTIATE_TEST_SUITE_P(Replies, StationFeedRefreshTest,
                         ::testing::Values(RefreshCase{"failed, then quibs", kServiceError,
                                                       replyFixture("tag_station/three_quibs"), "1,2,3"},
                                           RefreshCase{"failed, failed again", kServiceError, kServiceError,
                                                       std::nullopt, "station_feed.error"},
                                           RefreshCase{"empty, then quibs", replyFixture("tag_station/none"),
                                                       replyFixture("tag_station/three_quibs"), "1,2,3"},
                                           RefreshCase{"empty, failed", replyFixture("tag_station/none"), kServiceError,
                                                       std::nullopt, "station_feed.empty"},
                                           RefreshCase{"quibs, failed", replyFixture("tag_station/three_quibs"),
                                                       engine::Error("refused", engine::Error::Kind::socket), "1,2,3"},
                                           RefreshCase{"quibs, then none", replyFixture("tag_station/three_quibs"),
                                                       replyFixture("tag_station/none"), std::nullopt,
                                                       "station_feed.empty"}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (auto& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST_F(StationFeedScreenTest, AFailedReloadLeavesThePagerPlaying) {
  // Starts on index 1, quib 2; after the failed reload the same page and queue remain.
  showStation(quibs(3), 1);
  ASSERT_EQ(pageInView(), "2");
  transport->answerOnly("Stations/Feed", kServiceError);
  refreshPager();
  ASSERT_NE(pager(), nullptr);
  EXPECT_EQ(pager()->key, Key("1,2,3"));
  EXPECT_EQ(pageInView(), "2");
  EXPECT_EQ(services->audio->currentQueueSignature(), "1,2,3");
}

TEST_F(StationFeedScreenTest, WhatArrivesAfterTheScreenWentIsDropped) {
  using namespace std::chrono_literals;
  struct Case {
    const char* name;
    std::optional<std::vector<Value>> handedOver;
  };
  // The first load, and a reload that was still on its way.
  const Case cases[] = {{"load", std::nullopt}, {"reload", quibs(2)}};
  for (const Case& c : cases) {
    // The reply lands one second after each request, leaving time to remove the screen first.
    transport->answerOnly("Stations/Feed", testing::LateReply{1s, replyFixture("tag_station/three_quibs")});
    showStation(c.handedOver);
    std::optional<engine::Future<void>> reload;
    // In the handed-over case a reload is started through the pager and its future is kept.
    if (pager()) reload = pager()->onRefresh();
    // Replaces the station screen with an empty box before any reply arrives.
    tester.pumpView(scoped(SizedBox{}));
    // Two seconds pass the one-second delay, so the reply lands after the screen is gone.
    tester.pump(2s);
    settle();
    // The late reply never reaches the player: the queue stays empty after a load, or stays at the
    // handed-over 1,2 after a reload, with nothing thrown or left uncaught.
    EXPECT_EQ(services->audio->currentQueueSignature(), c.handedOver ? "1,2" : "") << c.name;
    EXPECT_EQ(tester.takeException(), nullptr) << c.name;
    EXPECT_TRUE(uncaught.empty()) << c.name;
  }
}

}  // namespace
}  // namespace quibs
