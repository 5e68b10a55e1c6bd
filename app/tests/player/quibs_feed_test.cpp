#include "player/quibs_feed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/image.h"
#include "engine/value/readers.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "now_playing_fixture.h"
#include "services/settings/app_config.h"
#include "support/fake_images.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/focus/keys.h"
#include "toolkit/input/pointer_event.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/page_route.h"
#include "toolkit/navigation/route_config.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::ProcessingState;
using engine::Value;

class QuibsFeedTest : public testing::NowPlayingTest {
 protected:
  QuibsFeedTest() { transport->answer("Quibs/Played", testing::FakeReply{200, R"({"success":true})"}); }

  // The pager over `records` filling the window; the player starts after
  // the first frame.
  void showFeed(std::vector<Value> records, QuibsFeed feed = {}) {
    feed.quibs = std::make_shared<const std::vector<Value>>(std::move(records));
    feed.player = &player();
    if (!feed.onQuibChanged)
      feed.onQuibChanged = [this](const Value& quib, int position) {
        announced.push_back({engine::textOf(quib["id"]), position});
        announcedAt = loop.now();
      };
    show(feed);
    settle();
  }
  void settle() {
    tester.pump();
    loop.runUntilIdle();
    tester.pumpAndSettle();
    loop.runUntilIdle();
    tester.pump();
  }
  // The page of quib `id` fills the window.
  bool shows(int id) const {
    const auto pages = tester.findAll(find::byKey(QuibsFeed::pageKey(std::to_string(id))));
    return !pages.empty() && std::abs(tester.rectOf(find::byKey(QuibsFeed::pageKey(std::to_string(id)))).top) < 0.5;
  }
  std::optional<int> currentIndex() { return player().currentIndex(); }
  Offset middle() const { return {215, 450}; }
  // A swipe up: the next page.
  void turnPage() {
    tester.flingFrom(middle(), {0, -300}, 1500);
    settle();
  }
  // A quib with this "file_url" (none: without one).
  static Value unplayable(int id, std::optional<std::string> file) {
    auto record = Value::map({{"id", id}, {"title", "Quib " + std::to_string(id)}});
    if (file) record.set("file_url", *file);
    return record;
  }

  // Time passes until `after` has gone by since the last announcement.
  void pumpUntilAfterAnnouncement(engine::Duration after) {
    const auto due = announcedAt + after;
    if (loop.now() < due) tester.pump(std::chrono::duration_cast<engine::Duration>(due - loop.now()));
    loop.runUntilIdle();
  }

  std::vector<std::pair<std::string, int>> announced;
  engine::TimePoint announcedAt;
};

// Given the host's first index, the pager starts at the clamped playable
// quib and loads the player there.
struct StartCase {
  const char* name;
  int initialIndex;
  int shownId;
  int playerIndex;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class QuibsFeedStartTest : public QuibsFeedTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(QuibsFeedStartTest, StartsOnTheClampedPlayableQuib) {
  // Quibs 2 (no file), 4 (an empty file) and 6 (no address) get no page;
  // the rest play.
  showFeed({quib(1), unplayable(2, std::nullopt), quib(3), unplayable(4, ""), quib(5),
            unplayable(6, "https://cdn.test/%zz.m4a")},
           {.initialIndex = GetParam().initialIndex});
  EXPECT_TRUE(shows(GetParam().shownId));
  EXPECT_FALSE(tester.exists(find::byKey(QuibsFeed::pageKey("2"))));
  EXPECT_EQ(services->audio->currentQueueSignature(), "1,3,5");
  EXPECT_EQ(services->audio->queueSignature, "1,3,5");
  EXPECT_EQ(currentIndex(), GetParam().playerIndex);
  EXPECT_TRUE(player().playing());
  ASSERT_FALSE(announced.empty());
  EXPECT_EQ(announced.back(), std::make_pair(std::to_string(GetParam().shownId), GetParam().playerIndex));
}

INSTANTIATE_TEST_SUITE_P(Indexes, QuibsFeedStartTest,
                         ::testing::Values(StartCase{"first", 0, 1, 0}, StartCase{"second_playable", 1, 3, 1},
                                           StartCase{"negative", -4, 1, 0}, StartCase{"past_the_end", 9, 5, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuibsFeedTest, AListWithoutPlayableQuibsHasNoPagesAndEmptiesThePlayer) {
  play(quibs(2));
  showFeed({unplayable(1, ""), unplayable(2, std::nullopt)});
  EXPECT_FALSE(tester.exists(find::byKey(QuibsFeed::pageKey("1"))));
  EXPECT_TRUE(player().sequence()->empty());
  EXPECT_FALSE(player().playing());
  EXPECT_EQ(services->audio->queueSignature, "");
  EXPECT_TRUE(services->audio->nowPlaying().value()->empty());
}

TEST_F(QuibsFeedTest, TheSameListOnAnIdlePlayerIsLoadedAgainAtThePageShown) {
  play(quibs(3));
  auto stopped = player().stop();
  loop.runUntilIdle();
  ASSERT_EQ(player().processingState(), ProcessingState::idle);
  const auto generation = services->audio->generation;
  showFeed(quibs(3), {.initialIndex = 2});
  EXPECT_EQ(services->audio->generation, generation + 1);
  EXPECT_TRUE(shows(3));
  EXPECT_EQ(currentIndex(), 2);
  EXPECT_TRUE(player().playing());
}

TEST_F(QuibsFeedTest, ThePagesFollowTheShuffleOrderAndKeepTheQuibInView) {
  showFeed(quibs(5), {.initialIndex = 1});
  ASSERT_TRUE(shows(2));
  auto shuffled = player().shuffle();
  auto on = player().setShuffleModeEnabled(true);
  settle();
  const std::vector<int> order = player().shuffleIndices();
  ASSERT_EQ(order.size(), 5u);
  // Still on quib 2, now at its place in the shuffled order.
  EXPECT_TRUE(shows(2));
  const int page = static_cast<int>(std::find(order.begin(), order.end(), 1) - order.begin());
  // The next page is the next quib of the shuffled order.
  if (page + 1 < 5) {
    turnPage();
    EXPECT_TRUE(shows(order[static_cast<std::size_t>(page) + 1] + 1));
  }
  auto off = player().setShuffleModeEnabled(false);
  settle();
  const int shownId = order[static_cast<std::size_t>(std::min(page + 1, 4))] + 1;
  EXPECT_TRUE(shows(shownId)) << "the quib on screen stays when the order goes back";
  // Back in list order: the next page is the next id (unless at the end).
  if (shownId < 5) {
    turnPage();
    EXPECT_TRUE(shows(shownId + 1));
  }
}

TEST_F(QuibsFeedTest, TurningNearTheEndLoadsMoreOnceAndAppendsOnlyFreshPlayableQuibs) {
  int asked = 0;
  std::optional<engine::Completer<std::vector<Value>>> pending;
  showFeed(quibs(4), {.onLoadMore = [&] {
             ++asked;
             pending.emplace();
             return pending->future();
           }});
  // Page 1 is one of the last three of four.
  turnPage();
  EXPECT_EQ(asked, 1);
  turnPage();
  EXPECT_EQ(asked, 1) << "no second request while one runs";
  pending->complete({quib(3), quib(5), unplayable(6, ""), quib(7), quib(5)});
  settle();
  EXPECT_EQ(services->audio->currentQueueSignature(), "1,2,3,4,5,7");
  EXPECT_EQ(services->audio->queueSignature, "1,2,3,4,5,7");
  EXPECT_EQ(services->audio->nowPlaying().value()->size(), 6u);
  EXPECT_TRUE(shows(3));
  turnPage();
  turnPage();
  EXPECT_TRUE(shows(5));
  EXPECT_EQ(currentIndex(), 4);
  EXPECT_EQ(asked, 2) << "page 4 of six asks again";
}

TEST_F(QuibsFeedTest, WithShuffleOnTheAppendedQuibsKeepThePagesInThePlayersOrder) {
  std::optional<engine::Completer<std::vector<Value>>> pending;
  showFeed(quibs(8), {.onLoadMore = [&] {
             pending.emplace();
             return pending->future();
           }});
  auto shuffled = player().shuffle();
  auto on = player().setShuffleModeEnabled(true);
  settle();
  for (int turn = 0; turn < 5; ++turn) turnPage();  // page 5 of 8 asks for more
  ASSERT_TRUE(pending);
  pending->complete({quib(9), quib(10)});
  settle();
  const std::vector<int> order = player().shuffleIndices();
  ASSERT_EQ(order.size(), 10u);
  ASSERT_TRUE(shows(order[5] + 1));
  // Back to the first page and on to the last, each page is the next of
  // the player's order.
  for (int page = 4; page >= 0; --page) {
    tester.flingFrom(middle(), {0, 300}, 1500);
    settle();
    EXPECT_TRUE(shows(order[static_cast<std::size_t>(page)] + 1)) << "page " << page;
  }
  for (int page = 1; page < 10; ++page) {
    turnPage();
    EXPECT_TRUE(shows(order[static_cast<std::size_t>(page)] + 1)) << "page " << page;
  }
}

TEST_F(QuibsFeedTest, MoreQuibsForAListThePlayerNoLongerPlaysOnlyAddPages) {
  std::optional<engine::Completer<std::vector<Value>>> pending;
  showFeed(quibs(3), {.onLoadMore = [&] {
             pending.emplace();
             return pending->future();
           }});
  turnPage();
  ASSERT_TRUE(pending);
  // Another list is started elsewhere meanwhile.
  play({quib(11), quib(12)});
  pending->complete({quib(4)});
  settle();
  EXPECT_EQ(services->audio->currentQueueSignature(), "11,12");
  EXPECT_TRUE(tester.exists(find::byKey(QuibsFeed::pageKey("2"))));
  turnPage();
  turnPage();
  EXPECT_TRUE(shows(4));
  EXPECT_EQ(services->audio->currentQueueSignature(), "11,12");
}

TEST_F(QuibsFeedTest, AQuibIsReportedAsPlayedOnceAfterFiveSecondsOfPlaying) {
  showFeed(quibs(3));
  pumpUntilAfterAnnouncement(4900ms);
  EXPECT_EQ(transport->countSentTo("Quibs/Played"), 0u);
  pumpUntilAfterAnnouncement(5001ms);
  ASSERT_EQ(transport->countSentTo("Quibs/Played"), 1u);
  EXPECT_NE(transport->sent().back().body.find("quib_id"), std::string::npos);
  EXPECT_NE(transport->sent().back().body.find('1'), std::string::npos);

  // Turning on and back: quib 1 is not reported again in this run.
  turnPage();
  tester.flingFrom(middle(), {0, 300}, 1500);
  settle();
  ASSERT_TRUE(shows(1));
  tester.pump(6s);
  loop.runUntilIdle();
  EXPECT_EQ(transport->countSentTo("Quibs/Played"), 1u);
}

TEST_F(QuibsFeedTest, APausedPlayerIsCheckedAgainAndATurnCancelsTheCheck) {
  services->playback->autoplay.set(false);
  showFeed(quibs(3));
  ASSERT_FALSE(player().playing());
  pumpUntilAfterAnnouncement(5100ms);
  EXPECT_EQ(transport->countSentTo("Quibs/Played"), 0u);
  // Played now: the next check, 5 s after the last, reports it.
  auto playing = player().play();
  loop.runUntilIdle();
  pumpUntilAfterAnnouncement(9900ms);
  EXPECT_EQ(transport->countSentTo("Quibs/Played"), 0u);
  pumpUntilAfterAnnouncement(10100ms);
  EXPECT_EQ(transport->countSentTo("Quibs/Played"), 1u);

  // Quib 2 becomes current; a turn before its 5 s cancels its check.
  turnPage();
  tester.pump(3s);
  turnPage();
  tester.pump(3s);
  loop.runUntilIdle();
  EXPECT_EQ(transport->countSentTo("Quibs/Played"), 1u) << "quib 2 was current for 3 s only";
}

TEST_F(QuibsFeedTest, DoesNotFollowThePlayerDuringADragAndCatchesUpAfter) {
  showFeed(quibs(3));
  ASSERT_TRUE(shows(1));
  auto gesture = tester.startGesture(middle());
  gesture.moveBy({0, -20});
  gesture.moveBy({0, -20});
  tester.pump();
  backend->sendEnded();
  loop.runUntilIdle();
  tester.pump(400ms);
  EXPECT_EQ(currentIndex(), 1);
  EXPECT_FALSE(shows(2)) << "no turn under the user's finger";
  gesture.up();
  settle();
  EXPECT_TRUE(shows(2));
}

TEST_F(QuibsFeedTest, ThePageKeysStillTurnWhileAControlOfThePageHasTheFocus) {
  showFeed(quibs(3));
  EXPECT_TRUE(tester.sendKey(Keys::tab));
  settle();
  ASSERT_NE(FocusManager::instance().primaryFocus(), nullptr);
  EXPECT_TRUE(tester.sendKey(Keys::pageDown));
  settle();
  EXPECT_TRUE(shows(2));
  EXPECT_EQ(currentIndex(), 1);
}

TEST_F(QuibsFeedTest, TheArrowAndPageKeysAndAMouseDragTurnThePages) {
  showFeed(quibs(4));
  const std::vector<std::pair<std::uint32_t, int>> steps = {
      {Keys::arrowDown, 2}, {Keys::pageDown, 3}, {Keys::arrowUp, 2}, {Keys::pageUp, 1}, {Keys::arrowUp, 1}};
  for (const auto& [key, shown] : steps) {
    EXPECT_TRUE(tester.sendKey(key));
    settle();
    EXPECT_TRUE(shows(shown)) << "after key " << key;
    EXPECT_EQ(currentIndex(), shown - 1);
  }
  EXPECT_FALSE(tester.sendKey(Keys::arrowDown, Modifiers::control)) << "a shortcut passes on";
  tester.dragFrom({215, 850}, {0, -700}, PointerDeviceKind::mouse);
  settle();
  EXPECT_TRUE(shows(2));
  EXPECT_EQ(currentIndex(), 1);

  // In the wide layout the player page has the focus: its keys stay its
  // own, the others reach the pager.
  tester.setWindowSize(testing::kWideWindow);
  settle();
  EXPECT_TRUE(tester.sendKey(Keys::pageDown));
  settle();
  EXPECT_TRUE(shows(3));
  EXPECT_TRUE(player().playing());
  EXPECT_TRUE(tester.sendKey(Keys::space));
  loop.runUntilIdle();
  EXPECT_FALSE(player().playing());
}

// Pages are built only as they come into view, yet the page sliding in
// shows its backdrop and cover from its first frame, not the bare page
// colour: the pictures of the pages beside the one shown load ahead.
TEST_F(QuibsFeedTest, APageSlidingInShowsItsPicturesNotThePageColour) {
  struct Case {
    const char* name;
    Size window;
    Brightness brightness;
    int initialIndex;
    std::uint32_t key;
    // The list: quibs first + 1 to first + 3, the middle one with a cover
    // (a list of its own, so that the player does not carry one over).
    int first;
  };
  const Case cases[] = {
      {"compact, light, to the next page", {430, 900}, Brightness::light, 0, Keys::pageDown, 0},
      {"wide, dark, to the page before", testing::kWideWindow, Brightness::dark, 2, Keys::pageUp, 10},
  };
  const std::string cover = services->config->apiBaseUrl() + "covers/middle.png";
  constexpr Color kRed{0xFFE53935};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeImages pictures(tester);
    pictures.serve(cover, testing::FakeImages::png(kRed));
    brightness = c.brightness;
    tester.setWindowSize(c.window);
    show(SizedBox{});
    const int middle = c.first + 2;
    showFeed({quib(c.first + 1), quib(middle, QuibFields{.title = "Middle", .artwork = "covers/middle.png"}),
              quib(c.first + 3)},
             {.initialIndex = c.initialIndex});
    ASSERT_TRUE(tester.runUntil([&] { return pictures.idle(); }));
    const Finder page = find::byKey(QuibsFeed::pageKey(std::to_string(middle)));
    EXPECT_FALSE(tester.exists(page)) << "built only once it comes into view";
    EXPECT_GE(pictures.fetches(cover), 1) << "its cover loaded ahead";

    ASSERT_TRUE(tester.sendKey(c.key));
    tester.pump();
    tester.pump(120ms);
    const Rect shown = tester.rectOf(page);
    const Rect window = Rect::fromOffsetSize({}, c.window);
    ASSERT_TRUE(shown.top > 0 || shown.bottom < c.window.height) << "caught mid-slide";
    const Rect visible{0, std::max(shown.top, 0.0), c.window.width, std::min(shown.bottom, window.bottom)};
    ASSERT_FALSE(visible.isEmpty());
    EXPECT_TRUE(tester.exists(find::byKey(probeKey("player.background.picture")).within(page)));

    const engine::Image frame = tester.captureImage();
    const double scale = frame.width() / c.window.width;
    const auto at = [&](double x, double y) { return frame.pixelAt(int(x * scale), int(y * scale)); };
    const Color pageColour = (c.brightness == Brightness::dark ? darkTheme() : lightTheme()).colorScheme.primary;
    // The backdrop down the page's edge, beside the card.
    for (double y = visible.top + 1; y < visible.bottom - 1; y += 8) {
      ASSERT_NE(at(2, y), pageColour) << "the page colour at y " << y;
    }
    // The cover in the card's visible part.
    const Rect card = tester.rectOf(find::byKey(probeKey("player.cover.picture")).within(page));
    const Offset inCard{card.center().x, (std::max(card.top, visible.top) + std::min(card.bottom, visible.bottom)) / 2};
    ASSERT_TRUE(visible.contains(inCard));
    EXPECT_EQ(at(inCard.x, inCard.y), kRed);
    tester.pumpAndSettle();
  }
}

TEST_F(QuibsFeedTest, BackOnTopAfterAnotherListPlayedThePagesListPlaysAgain) {
  const std::vector<Value> list = quibs(3);
  openPath({GoRoute{.path = "/feed",
                    .builder = [this, &list](BuildContext&, const RouterState&) -> ViewRef {
                      return QuibsFeed{.quibs = std::make_shared<const std::vector<Value>>(list),
                                       .player = &services->audio->player()};
                    }}},
           "/feed");
  settle();
  turnPage();
  ASSERT_TRUE(shows(2));
  NavigatorState& navigator = *rootNavigatorKey().currentState();

  // A page above plays a list of its own, then goes.
  auto above = navigator.push(PageRoute::make([](BuildContext&) -> ViewRef { return Text{.text = "Tag page"}; }));
  settle();
  play({quib(11), quib(12)});
  navigator.pop();
  settle();
  EXPECT_EQ(services->audio->currentQueueSignature(), "1,2,3");
  EXPECT_EQ(currentIndex(), 1) << "from the page shown";
  EXPECT_TRUE(player().playing());
  EXPECT_TRUE(shows(2));
  EXPECT_TRUE(tester.sendKey(Keys::arrowDown)) << "the keys are back too";
  settle();
  EXPECT_EQ(currentIndex(), 2);

  // A page above that leaves the list playing changes nothing.
  const auto generation = services->audio->generation;
  auto next = navigator.push(PageRoute::make([](BuildContext&) -> ViewRef { return Text{.text = "Profile"}; }));
  settle();
  navigator.pop();
  settle();
  EXPECT_EQ(services->audio->generation, generation);
  EXPECT_EQ(currentIndex(), 2);
}

// Given a press moving this far on this page, the pager refreshes or not.
struct PullCase {
  const char* name;
  Offset movement;
  bool onSecondPage;
  bool refreshes;
};

void PrintTo(const PullCase& c, std::ostream* out) { *out << c.name; }

class QuibsFeedPullTest : public QuibsFeedTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(QuibsFeedPullTest, APressDownOnTheFirstPageRefreshes) {
  int refreshed = 0;
  showFeed(quibs(3), {.onRefresh = [&] {
             ++refreshed;
             return engine::readyFuture();
           }});
  if (GetParam().onSecondPage) turnPage();
  const Offset start = middle() - Offset{0, 200};
  auto gesture = tester.startGesture(start);
  // In small steps, as a hand moves.
  for (int step = 1; step <= 4; ++step) gesture.moveTo(start + GetParam().movement * (step / 4.0));
  // Moving further in the same press starts no second refresh.
  if (GetParam().refreshes) gesture.moveBy({0, 40});
  // The spinner comes down before the refresh runs.
  for (int frame = 0; frame < 4; ++frame) tester.pump(100ms);
  loop.runUntilIdle();
  EXPECT_EQ(refreshed, GetParam().refreshes ? 1 : 0);
  // (Released, the page view's own pull may refresh too: that is not the
  // press's doing.)
  gesture.cancel();
  settle();
}

INSTANTIATE_TEST_SUITE_P(Presses, QuibsFeedPullTest,
                         ::testing::Values(PullCase{"down_120_sideways_60", {60, 120}, false, true},
                                           PullCase{"down_119", {0, 119}, false, false},
                                           PullCase{"down_120_sideways_61", {-61, 120}, false, false},
                                           PullCase{"second_page", {0, 150}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuibsFeedTest, APagerThatWentLeavesNothingListeningOnThePlayerOrTheSettings) {
  showFeed(quibs(2));
  auto settings = services->playback;
  ASSERT_TRUE(settings->speed.hasListeners());
  tester.pumpView(SizedBox{});
  loop.runUntilIdle();
  EXPECT_FALSE(settings->speed.hasListeners());
  settings->speed.set(1.5);
  loop.runUntilIdle();
  EXPECT_EQ(player().speed(), 1.0);
  // The player moving on reaches no pager.
  backend->sendEnded();
  loop.runUntilIdle();
  tester.pump();
  EXPECT_TRUE(uncaught.empty());
}

}  // namespace
}  // namespace quibs
