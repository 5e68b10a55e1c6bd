/*
 * Tests the MiniPlayer now-playing bar against the NowPlayingTest fixture's player, audio backend,
 * event loop and image server. A test loads a queue with play or setSource, opens the page, and
 * then drives the bar by taps, keys, gestures or backend events. It then checks both what the bar
 * shows and what the player did. The cases cover when the bar appears, title and artist fallbacks,
 * the transport buttons and the previous rule, progress, swipes, opening the sheet, focus order,
 * layout in both reading directions, and artwork. The helpers find pieces by probe key.
 */
#include "player/mini_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/shuffle_order.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "now_playing_fixture.h"
#include "support/tab_walk.h"
#include "toolkit/controls/linear_progress_indicator.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/focus/keys.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/render_paragraph.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::ProcessingState;
using engine::Value;

// Views that show `glyph`.
Finder findGlyph(const IconData& glyph) {
  // The glyph is captured by value, so the predicate stays valid after the call returns. Nodes
  // that have no view, or whose view is not an Icon, never match.
  return find::byPredicate("glyph", [glyph](const Node& node) {
    const auto* icon = node.view() ? node.view()->as<Icon>() : nullptr;
    return icon && icon->icon == glyph;
  });
}

class MiniPlayerTest : public testing::NowPlayingTest {
 protected:
  bool barShown() const { return tester.exists(find::byKey(probeKey("mini_player.bar"))); }
  void press(const char* element) {
    tester.tap(find::byKey(probeKey(element)));
    // The first pump delivers the tap. runUntilIdle lets the player's queued work, such as a seek
    // or a play, finish. The second pump rebuilds the bar from the new player state.
    tester.pump();
    loop.runUntilIdle();
    tester.pump();
  }
  std::string shownText(const char* element) const { return tester.viewOf<Text>(find::byKey(probeKey(element))).text; }
  bool enabled(const char* element) const {
    return tester.viewOf<TextButton>(find::byKey(probeKey(element))).enabled();
  }
  bool showsGlyph(const char* element, const IconData& glyph) const {
    const auto icons = tester.findAll(find::byType<Icon>().within(find::byKey(probeKey(element))));
    // Requires exactly one icon inside the button, so a button drawing both glyphs at once fails
    // the check.
    return icons.size() == 1 && icons.front()->view()->as<Icon>()->icon == glyph;
  }
  double progress() const {
    // An indicator without a value reads as -1, which no test expects, so an indeterminate line
    // fails every progress check.
    return tester.viewOf<LinearProgressIndicator>(find::byKey(probeKey("mini_player.progress"))).value.value_or(-1);
  }
  std::optional<int> currentIndex() { return player().currentIndex(); }
  // Swipes on the title (outside the buttons).
  Offset onBar() const { return tester.centerOf(find::byKey(probeKey("mini_player.title"))); }
};

// --- when it shows ---------------------------------------------------------------

// Given the player so, the bar is not there and takes no room.
enum class Hidden { nothingLoaded, cleared, stoppedByABorrowingScreen, itemWithoutAMediaTag };

class MiniPlayerHiddenTest : public MiniPlayerTest, public ::testing::WithParamInterface<Hidden> {};

TEST_P(MiniPlayerHiddenTest, ShowsNothing) {
  switch (GetParam()) {
    case Hidden::nothingLoaded:
      break;
    case Hidden::cleared: {
      play(quibs(2));
      auto cleared = services->audio->clear();
      break;
    }
    case Hidden::stoppedByABorrowingScreen: {
      play(quibs(2));
      auto stopped = player().stop();
      break;
    }
    case Hidden::itemWithoutAMediaTag: {
      // A source with no media tag gives the bar nothing to show, although the player has
      // something loaded.
      auto loaded = player().setSource({.uri = "file:///tmp/recording.m4a"});
      break;
    }
  }
  loop.runUntilIdle();
  openPage();
  EXPECT_FALSE(barShown());
  // A zero size proves that the hidden bar leaves no gap in the page.
  EXPECT_EQ(tester.sizeOf(find::byType<MiniPlayer>()), (Size{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(States, MiniPlayerHiddenTest,
                         ::testing::Values(Hidden::nothingLoaded, Hidden::cleared, Hidden::stoppedByABorrowingScreen,
                                           Hidden::itemWithoutAMediaTag));

TEST_F(MiniPlayerTest, AppearsAndGoesWithThePlayer) {
  openPage();
  EXPECT_FALSE(barShown());
  play(quibs(2));
  EXPECT_TRUE(barShown());
  EXPECT_EQ(shownText("mini_player.title"), "Quib 1");
  auto stopped = player().stop();
  loop.runUntilIdle();
  tester.pump();
  EXPECT_FALSE(barShown());
}

TEST_F(MiniPlayerTest, ShowsAPreviewAnotherScreenLoaded) {
  // The empty artist string leads to no artist line at all, not an empty one.
  auto loaded = player().setSource(
      {.uri = "file:///tmp/take.m4a", .tag = engine::MediaItem{.id = "preview", .title = "My take", .artist = ""}});
  loop.runUntilIdle();
  openPage();
  EXPECT_TRUE(barShown());
  EXPECT_EQ(shownText("mini_player.title"), "My take");
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("mini_player.artist"))));
}

// Given this record, the bar shows this title and artist line.
struct TextsCase {
  const char* name;
  std::optional<std::string> title;
  std::optional<std::string> author;
  std::string shownTitle;
  std::optional<std::string> shownArtist;  // none: no artist line
};

void PrintTo(const TextsCase& c, std::ostream* out) { *out << c.name; }

class MiniPlayerTextsTest : public MiniPlayerTest, public ::testing::WithParamInterface<TextsCase> {};

TEST_P(MiniPlayerTextsTest, ShowsTheItemsTitleAndArtist) {
  const TextsCase& c = GetParam();
  play({quib(7, QuibFields{.title = c.title, .author = c.author})});
  openPage();
  EXPECT_EQ(shownText("mini_player.title"), c.shownTitle);
  if (c.shownArtist) {
    EXPECT_EQ(shownText("mini_player.artist"), *c.shownArtist);
  } else {
    EXPECT_FALSE(tester.exists(find::byKey(probeKey("mini_player.artist"))));
  }
}

// A missing title or author gets a fixed fallback text. An empty title is shown as it is. An empty
// author removes the artist line.
INSTANTIATE_TEST_SUITE_P(
    Records, MiniPlayerTextsTest,
    ::testing::Values(TextsCase{"both", "Morning walk", "Ann Lee", "Morning walk", "Ann Lee"},
                      // The fixed fallbacks of a queue item.
                      TextsCase{"no_title", std::nullopt, "Ann Lee", "Без названия", "Ann Lee"},
                      TextsCase{"no_user", "Morning walk", std::nullopt, "Morning walk", "Неизвестный исполнитель"},
                      // Empty texts stay empty; an empty artist gets no line.
                      TextsCase{"empty_title", "", "Ann Lee", "", "Ann Lee"},
                      TextsCase{"empty_display_name", "Morning walk", "", "Morning walk", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniPlayerTest, FollowsTheCurrentItem) {
  play(quibs(3));
  openPage();
  EXPECT_EQ(shownText("mini_player.title"), "Quib 1");
  // Skipped elsewhere (the player page, the sheet).
  auto skipped = player().seekToNext();
  loop.runUntilIdle();
  tester.pump();
  EXPECT_EQ(shownText("mini_player.title"), "Quib 2");
  EXPECT_EQ(shownText("mini_player.artist"), "Author 2");
  // The item played to its end: the next one opens.
  backend->sendEnded();
  loop.runUntilIdle();
  tester.pump();
  EXPECT_EQ(shownText("mini_player.title"), "Quib 3");
}

// --- buttons -----------------------------------------------------------------------

TEST_F(MiniPlayerTest, PlayPauseShowsAndSteersThePlayingFlag) {
  play(quibs(2));
  openPage();
  // play starts playback, so the button first offers pause.
  EXPECT_TRUE(showsGlyph("mini_player.play", AppIcons::pause));
  press("mini_player.play");
  EXPECT_FALSE(player().playing());
  EXPECT_TRUE(showsGlyph("mini_player.play", AppIcons::play_arrow));
  press("mini_player.play");
  EXPECT_TRUE(player().playing());
  EXPECT_TRUE(showsGlyph("mini_player.play", AppIcons::pause));
  // Play and pause act on the same item.
  EXPECT_EQ(currentIndex(), 0);
}

TEST_F(MiniPlayerTest, NextIsDisabledOnTheLastItemPreviousNever) {
  play(quibs(2));
  openPage();
  EXPECT_TRUE(enabled("mini_player.next"));
  EXPECT_TRUE(enabled("mini_player.previous"));
  press("mini_player.next");
  EXPECT_EQ(currentIndex(), 1);
  EXPECT_EQ(shownText("mini_player.title"), "Quib 2");

  // On the last item next is disabled and previous stays enabled. A second press on next leaves
  // the index at 1.
  EXPECT_FALSE(enabled("mini_player.next"));
  EXPECT_TRUE(enabled("mini_player.previous"));
  // Drawn at 0.3 of the ink.
  const Color ink = Theme::of(tester.findOne(find::byKey(probeKey("mini_player.next")))).colorScheme.secondary;
  EXPECT_EQ(tester.viewOf<TextButton>(find::byKey(probeKey("mini_player.next"))).disabledForegroundColor,
            ink.withOpacity(ink.opacity() * 0.3));
  press("mini_player.next");
  EXPECT_EQ(currentIndex(), 1);
}

// A play order fixed by the test: the last item of the queue first.
class LastFirstOrder final : public engine::ShuffleOrder {
 public:
  const std::vector<int>& indices() const override { return indices_; }
  void shuffle(std::optional<int>) override {}
  void insert(int, int count) override {
    indices_.clear();
    // (i + count − 1) % count puts the last index first. For a count of 3 the order is 2, 0, 1.
    for (int i = 0; i < count; ++i) indices_.push_back((i + count - 1) % count);
  }
  void clear() override { indices_.clear(); }

 private:
  std::vector<int> indices_;
};

TEST_F(MiniPlayerTest, NextFollowsThePlayOrderAsShuffleModeChanges) {
  std::vector<engine::AudioSource> sources;
  for (int i = 0; i < 3; ++i) {
    sources.push_back({.uri = "https://cdn.test/" + std::to_string(i) + ".m4a",
                       .tag = engine::MediaItem{.id = std::to_string(i), .title = "Item " + std::to_string(i)}});
  }
  // Index 2 is last in queue order but first in the shuffle order. This lets one setup show next
  // both disabled and enabled.
  auto loaded =
      player().load(std::move(sources), {.initialIndex = 2, .shuffleOrder = std::make_shared<LastFirstOrder>()});
  loop.runUntilIdle();
  openPage();
  // Last in the queue: nothing follows.
  EXPECT_FALSE(enabled("mini_player.next"));
  // First in the shuffle order (2, 0, 1): item 0 follows.
  auto on = player().setShuffleModeEnabled(true);
  loop.runUntilIdle();
  tester.pump();
  EXPECT_TRUE(enabled("mini_player.next"));
  press("mini_player.next");
  EXPECT_EQ(currentIndex(), 0);
  EXPECT_EQ(shownText("mini_player.title"), "Item 0");
}

// Given the position and the queue, previous goes back an item or restarts
// this one.
struct PreviousCase {
  const char* name;
  int start;
  engine::Duration position;
  int indexAfter;
  bool restarted;  // a seek to 0 in the same item
};

void PrintTo(const PreviousCase& c, std::ostream* out) { *out << c.name; }

class MiniPlayerPreviousTest : public MiniPlayerTest, public ::testing::WithParamInterface<PreviousCase> {};

TEST_P(MiniPlayerPreviousTest, PreviousRule) {
  const PreviousCase& c = GetParam();
  // Starts at c.start, and the reported position then decides the rule. Up to 3 s in, previous
  // goes back an item. Past 3 s, previous seeks to 0 in the same item. On the first item it always
  // restarts.
  play(quibs(3), c.start);
  openPage();
  reportPosition(c.position);
  // Takes a snapshot of earlier seeks, such as those from loading, so only the seek caused by the
  // press is counted.
  const auto seeksBefore = backend->seeks().size();
  press("mini_player.previous");
  EXPECT_EQ(currentIndex(), c.indexAfter);
  if (c.restarted) {
    ASSERT_EQ(backend->seeks().size(), seeksBefore + 1);
    EXPECT_EQ(backend->seeks().back(), engine::Duration::zero());
  }
}

// The boundary is inclusive: exactly 3 s still goes back, and 3.001 s already restarts.
INSTANTIATE_TEST_SUITE_P(Positions, MiniPlayerPreviousTest,
                         ::testing::Values(PreviousCase{"at_start", 1, 0s, 0, false},
                                           PreviousCase{"exactly_3_s", 1, 3s, 0, false},
                                           PreviousCase{"3_001_s", 1, 3001ms, 1, true},
                                           PreviousCase{"late_in_the_item", 1, 20s, 1, true},
                                           PreviousCase{"first_item_early", 0, 1s, 0, true},
                                           PreviousCase{"first_item_late", 0, 10s, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniPlayerTest, CloseClearsTheQueueAndTheBarGoes) {
  play(quibs(2));
  openPage();
  ASSERT_FALSE(services->audio->nowPlaying().value()->empty());
  press("mini_player.close");
  EXPECT_TRUE(services->audio->nowPlaying().value()->empty());
  // Close both empties the app's now-playing list and leaves the player idle, so nothing keeps the
  // bar alive.
  EXPECT_EQ(player().processingState(), ProcessingState::idle);
  EXPECT_FALSE(barShown());
}

// --- progress ----------------------------------------------------------------------

TEST_F(MiniPlayerTest, ProgressIsPositionOverDurationClamped) {
  play(quibs(2));
  openPage();
  EXPECT_EQ(progress(), 0);
  reportPosition(7500ms);
  // 7.5 s giving 0.25 implies a 30 s item. The next report at 30 s gives exactly 1.
  EXPECT_DOUBLE_EQ(progress(), 0.25);
  reportPosition(30s);
  EXPECT_DOUBLE_EQ(progress(), 1);
  // A report past the reported length does not overfill the line.
  backend->sendDuration(20s);
  // With a 20 s duration, 25 s would be 1.25, and it is clamped to 1.
  reportPosition(25s);
  EXPECT_DOUBLE_EQ(progress(), 1);
}

TEST_F(MiniPlayerTest, ProgressStaysEmptyWhileTheDurationIsUnknown) {
  play(quibs(2));
  // No known duration leaves the line at 0 whatever the position is.
  backend->sendDuration(std::nullopt);
  openPage();
  reportPosition(12s);
  EXPECT_EQ(progress(), 0);
  // Under a millisecond counts as unknown.
  backend->sendDuration(std::chrono::microseconds(900));
  reportPosition(12s + 1ms);
  EXPECT_EQ(progress(), 0);
}

TEST_F(MiniPlayerTest, ProgressStartsFromWhereAPausedItemStands) {
  play(quibs(2), 0, /*playing=*/false);
  // The position is reported before the page exists. The bar must start from it: 15 s of 30 s is
  // 0.5.
  reportPosition(15s);
  openPage();
  EXPECT_DOUBLE_EQ(progress(), 0.5);
}

// --- swipes ------------------------------------------------------------------------

// Given a sideways gesture on the bar, the player goes to this item.
struct Move {
  double dx;
  // Pumping `after` before each move sets the speed the recognizer sees. For example, 20 px after
  // 200 ms is 100 px/s.
  engine::Duration after;  // the time since the last event
};

struct SwipeCase {
  const char* name;
  int start;
  // The release follows the last move at once.
  std::vector<Move> moves;
  PointerDeviceKind kind;
  int indexAfter;
};

void PrintTo(const SwipeCase& c, std::ostream* out) { *out << c.name; }

class MiniPlayerSwipeTest : public MiniPlayerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(MiniPlayerSwipeTest, SwipesSteer) {
  const SwipeCase& c = GetParam();
  play(quibs(3), c.start);
  openPage();
  // Each move waits its delay and then shifts only sideways. The release comes at once, so the
  // speed of the last moves counts.
  auto gesture = tester.startGesture(onBar(), c.kind);
  for (const Move& move : c.moves) {
    tester.pump(move.after);
    gesture.moveBy({move.dx, 0});
  }
  gesture.up();
  tester.pump();
  loop.runUntilIdle();
  tester.pump();
  EXPECT_EQ(currentIndex(), c.indexAfter);
  // The gesture must not also be taken as a tap that opens the sheet.
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("now_playing.sheet")))) << "a swipe is no tap";
}

// Distance decides somewhere above 47 px and at most 60 px. Speed decides from 200 px/s. Left goes
// to the next item and right to the previous one.
constexpr engine::Duration kSlow = 200ms;  // 10 px per 200 ms: 50 px/s
constexpr engine::Duration kFast = 10ms;   // 5 px per 10 ms: 500 px/s

INSTANTIATE_TEST_SUITE_P(
    Gestures, MiniPlayerSwipeTest,
    ::testing::Values(
        // Slow and short: nothing.
        SwipeCase{"slow_30_px_left", 1, {{-10, kSlow}, {-10, kSlow}, {-10, kSlow}}, PointerDeviceKind::touch, 1},
        SwipeCase{"slow_47_px_right", 1, {{20, kSlow}, {20, kSlow}, {7, kSlow}}, PointerDeviceKind::touch, 1},
        // Far enough, however slow.
        SwipeCase{"slow_60_px_left", 1, {{-20, kSlow}, {-20, kSlow}, {-20, kSlow}}, PointerDeviceKind::touch, 2},
        SwipeCase{"slow_60_px_right", 1, {{20, kSlow}, {20, kSlow}, {20, kSlow}}, PointerDeviceKind::touch, 0},
        // Fast enough, however short (a mouse moves past its slop at once).
        SwipeCase{"fling_10_px_left", 1, {{-5, kFast}, {-5, kFast}}, PointerDeviceKind::mouse, 2},
        // The velocity decides once it reaches 200 px/s: 40 px away to the
        // left, then flicked back 15 px to the right.
        SwipeCase{"fling_right_after_moving_left",
                  1,
                  {{-20, kSlow}, {-20, kSlow}, {5, kFast}, {5, kFast}, {5, kFast}},
                  PointerDeviceKind::touch,
                  0},
        // Nothing comes after the last item.
        SwipeCase{"left_on_the_last_item", 2, {{-30, kFast}, {-30, kFast}}, PointerDeviceKind::touch, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the sheet -----------------------------------------------------------------------

TEST_F(MiniPlayerTest, ATapOnTheBarOpensTheSheetButtonsDoNot) {
  play(quibs(3));
  openPage();
  // The button press is handled by the button alone, so no sheet opens.
  press("mini_player.play");
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("now_playing.sheet"))));
  tester.tap(find::byKey(probeKey("mini_player.title")));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("now_playing.sheet"))));
}

TEST_F(MiniPlayerTest, EnterOnTheFocusedBarOpensTheSheet) {
  play(quibs(3));
  openPage();
  // The bar is the first stop of the page.
  tester.sendKey(Keys::tab);
  tester.pump();
  tester.sendKey(Keys::enter);
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("now_playing.sheet"))));
}

// Tab reaches the bar (the sheet's button) and each of its buttons once,
// each with its ring whole inside the glass that clips them.
TEST_F(MiniPlayerTest, TabReachesTheBarAndEachButtonWithItsRing) {
  tester.platform().setSemanticsEnabled(true);
  play(quibs(3));
  openPage();
  // Previous and next have no name yet.
  const std::vector<std::string> reached = testing::expectTabReachesEveryControlOnce(tester, testing::Unnamed::allowed);
  EXPECT_EQ(reached.size(), 5u) << ::testing::PrintToString(reached);
}

TEST_F(MiniPlayerTest, ATapWithoutANowPlayingListGoesToTheFeed) {
  // A preview: the player plays, the app's list is empty.
  auto loaded =
      player().setSource({.uri = "file:///tmp/take.m4a", .tag = engine::MediaItem{.id = "p", .title = "Take"}});
  loop.runUntilIdle();
  auto router = openPage();
  tester.tap(find::byKey(probeKey("mini_player.title")));
  tester.pumpAndSettle();
  EXPECT_EQ(router->location().path, "/feed");
  EXPECT_TRUE(tester.exists(find::text("Feed page")));
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("now_playing.sheet"))));
}

// --- look ----------------------------------------------------------------------------

TEST_F(MiniPlayerTest, ALongTitleEndsInAnEllipsisAndLeavesTheButtons) {
  // Long enough in both lines to overflow at any bar width. The bar must stay within 430 − 24 =
  // 406 px.
  const std::string title(300, 'w');
  play({quib(1, QuibFields{.title = title, .author = std::string(200, 'a')})});
  openPage();
  const Rect bar = tester.rectOf(find::byKey(probeKey("mini_player.bar")));
  EXPECT_LE(bar.width(), 430 - 24);
  const auto& paragraph =
      dynamic_cast<RenderParagraph&>(tester.renderBoxOf(find::byKey(probeKey("mini_player.title"))));
  EXPECT_TRUE(paragraph.didExceedMaxLines());
  const Rect titleBox = tester.rectOf(find::byKey(probeKey("mini_player.title")));
  const Rect previous = tester.rectOf(find::byKey(probeKey("mini_player.previous")));
  // The title is cut with an ellipsis before the previous button, and every button keeps its 40 px
  // height inside the bar.
  EXPECT_LE(titleBox.right, previous.left);
  for (const char* element : {"mini_player.previous", "mini_player.play", "mini_player.next", "mini_player.close"}) {
    const Rect button = tester.rectOf(find::byKey(probeKey(element)));
    EXPECT_GE(button.left, bar.left) << element;
    EXPECT_LE(button.right, bar.right) << element;
    EXPECT_EQ(button.height(), 40) << element;
  }
}

// In either reading direction: the artwork at the start edge, then the
// titles, the transport (previous, play, next, always left to right), and
// close at the end edge.
class MiniPlayerDirectionTest : public MiniPlayerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MiniPlayerDirectionTest, TheBarFollowsTheReadingDirectionTheTransportDoesNot) {
  language = GetParam();
  // In right-to-left order the expected left-to-right run is close, the transport in its usual
  // order, then the title and the artwork. Only the transport is not mirrored.
  const bool rtl = language == "ar";
  play(quibs(3), 1);
  openPage();
  const auto left = [this](const char* element) { return tester.rectOf(find::byKey(probeKey(element))).left; };
  const std::vector<const char*> ltr = {"mini_player.artwork", "mini_player.title", "mini_player.previous",
                                        "mini_player.play",    "mini_player.next",  "mini_player.close"};
  const std::vector<const char*> rtlOrder = {"mini_player.close", "mini_player.previous", "mini_player.play",
                                             "mini_player.next",  "mini_player.title",    "mini_player.artwork"};
  // The pieces from the left edge to the right one.
  std::vector<double> lefts;
  for (const char* element : rtl ? rtlOrder : ltr) lefts.push_back(left(element));
  EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end())) << language;
  // The line fills from the left in both.
  reportPosition(15s);
  // 15 s of a 30 s item.
  EXPECT_DOUBLE_EQ(progress(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Languages, MiniPlayerDirectionTest, ::testing::Values("en", "ar"));

TEST_F(MiniPlayerTest, ArtworkFromItsAddressElseTheFallback) {
  // Only the first cover is served. The relative artwork path is fetched under the test API host,
  // exactly once per item.
  images.serve("https://api.test/covers/1.png", testing::FakeImages::png(Color(0xFFE53935)));
  play({quib(1, QuibFields{.title = "Cover", .author = "Ann", .artwork = "covers/1.png"}),
        quib(2, QuibFields{.title = "Missing", .author = "Bob", .artwork = "covers/missing.png"})});
  openPage();
  tester.runUntil([&] { return images.idle(); });
  tester.pump();
  EXPECT_EQ(images.fetches("https://api.test/covers/1.png"), 1);
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("mini_player.artwork_fallback"))));

  press("mini_player.next");
  tester.runUntil([&] { return images.idle(); });
  tester.pump();
  EXPECT_EQ(images.fetches("https://api.test/covers/missing.png"), 1);
  // The missing cover is fetched once and then falls back to the graphic_eq glyph in its own
  // fallback view.
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("mini_player.artwork_fallback"))));
  EXPECT_TRUE(tester.exists(findGlyph(AppIcons::graphic_eq)));
}

TEST_F(MiniPlayerTest, TheLiteLookKeepsTheBar) {
  play(quibs(2));
  openPage();
  // Switching the glass look to lite must keep both the bar and its working buttons.
  services->glass->lite.set(true);
  tester.pump();
  EXPECT_TRUE(barShown());
  press("mini_player.play");
  EXPECT_FALSE(player().playing());
}

}  // namespace
}  // namespace quibs
