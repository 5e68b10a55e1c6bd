#include "player/now_playing_sheet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "kit/probe_key.h"
#include "now_playing_fixture.h"
#include "player/quibs_feed.h"
#include "support/tab_walk.h"
#include "toolkit/controls/tooltip.h"
#include "toolkit/focus/keys.h"
#include "toolkit/navigation/bottom_sheet_route.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/semantics_probe.h"
#include "toolkit/theme/media_query.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::ProcessingState;
using engine::Value;

class NowPlayingSheetTest : public testing::NowPlayingTest {
 protected:
  bool sheetShown() const { return tester.exists(find::byKey(probeKey("now_playing.sheet"))); }
  bool pageShown(int id) const {
    const auto pages = tester.findAll(find::byKey(QuibsFeed::pageKey(std::to_string(id))));
    if (pages.empty()) return false;
    // Built pages around the one in view may exist; the shown one is on screen.
    const Rect sheet = tester.rectOf(find::byKey(probeKey("now_playing.sheet")));
    const Rect page = tester.rectOf(find::byKey(QuibsFeed::pageKey(std::to_string(id))));
    return page.top >= sheet.top - 0.5 && page.top < sheet.top + 1;
  }
  // Opens the sheet as the mini player does.
  void openSheet() {
    tester.tap(find::byKey(probeKey("mini_player.title")));
    settle();
  }
  void settle() {
    tester.pump();
    loop.runUntilIdle();
    tester.pumpAndSettle();
    loop.runUntilIdle();
    tester.pump();
  }
  std::optional<int> currentIndex() { return player().currentIndex(); }
  // A swipe up on the pager: the next page.
  void turnPage() {
    const Rect sheet = tester.rectOf(find::byKey(probeKey("now_playing.sheet")));
    tester.flingFrom({sheet.center().x + 100, sheet.center().y + 100}, {0, -300}, 1500);
    settle();
  }
};

TEST_F(NowPlayingSheetTest, AnEmptyListGoesToTheFeedAndOpensNothing) {
  auto router = openPage();
  auto& page = tester.findOne(find::text("Page"));
  auto shown = showNowPlayingSheet(page);
  EXPECT_TRUE(shown.isCompleted());
  settle();
  EXPECT_EQ(router->location().path, "/feed");
  EXPECT_FALSE(sheetShown());
}

TEST_F(NowPlayingSheetTest, OpensAtThePlayersItemWithoutReloading) {
  play(quibs(4), 2);
  openPage();
  const auto opened = backend->opened().size();
  const auto generation = services->audio->generation;
  const auto list = services->audio->nowPlaying().value();
  openSheet();
  ASSERT_TRUE(sheetShown());
  EXPECT_TRUE(pageShown(3));
  EXPECT_EQ(backend->opened().size(), opened);
  EXPECT_EQ(services->audio->generation, generation);
  EXPECT_TRUE(player().playing());
  EXPECT_EQ(currentIndex(), 2);
  // It publishes the list it took over (the same records).
  EXPECT_NE(services->audio->nowPlaying().value(), list);
  EXPECT_EQ(*services->audio->nowPlaying().value(), *list);
}

// Given this window, the sheet is 0.94 of its height, across its width,
// above the mini player's page.
struct SizeCase {
  const char* name;
  Size window;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class NowPlayingSheetSizeTest : public NowPlayingSheetTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(NowPlayingSheetSizeTest, TakesMostOfTheWindow) {
  tester.setWindowSize(GetParam().window);
  play(quibs(2));
  openPage();
  openSheet();
  const Rect sheet = tester.rectOf(find::byKey(probeKey("now_playing.sheet")));
  EXPECT_DOUBLE_EQ(sheet.height(), 0.94 * GetParam().window.height);
  EXPECT_DOUBLE_EQ(sheet.width(), GetParam().window.width);
  EXPECT_DOUBLE_EQ(sheet.bottom, GetParam().window.height);
}

// The close button lies over the pages' top corner: the page starts below
// it, so the card never lies under the button.
TEST_P(NowPlayingSheetSizeTest, TheCardKeepsClearOfTheCloseButton) {
  tester.setWindowSize(GetParam().window);
  play(quibs(2));
  openPage();
  openSheet();
  tester.pump(std::chrono::seconds(1));
  const Rect close = tester.rectOf(find::byKey(probeKey("now_playing.close")));
  const Rect card = tester.rectOf(find::byKey(probeKey("player.card")).within(find::byKey(QuibsFeed::pageKey("1"))));
  EXPECT_GE(card.top, close.bottom);
}

INSTANTIATE_TEST_SUITE_P(Windows, NowPlayingSheetSizeTest,
                         ::testing::Values(SizeCase{"compact", testing::kCompactWindow},
                                           SizeCase{"wide", testing::kWideWindow}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NowPlayingSheetTest, TheCloseButtonClosesItAndShowsTheToolkitsTooltip) {
  play(quibs(2));
  openPage();
  auto& page = tester.findOne(find::text("Page"));
  auto closed = showNowPlayingSheet(page);
  settle();
  ASSERT_TRUE(sheetShown());
  EXPECT_FALSE(closed.isCompleted());
  EXPECT_EQ(tester.viewOf<Tooltip>(find::byType<Tooltip>().within(find::byKey(probeKey("now_playing.close")))).message,
            "Close");
  // Top left, 4 in.
  const Rect sheet = tester.rectOf(find::byKey(probeKey("now_playing.sheet")));
  const Rect close = tester.rectOf(find::byKey(probeKey("now_playing.close")));
  EXPECT_DOUBLE_EQ(close.left, sheet.left + 4);
  EXPECT_DOUBLE_EQ(close.top, sheet.top + 4);

  tester.tap(find::byKey(probeKey("now_playing.close")));
  settle();
  EXPECT_FALSE(sheetShown());
  EXPECT_TRUE(closed.isCompleted());
  // Closing leaves the player as it was.
  EXPECT_TRUE(player().playing());
}

TEST_F(NowPlayingSheetTest, TheCloseButtonStaysTopLeftInRightToLeftText) {
  language = "ar";
  play(quibs(2));
  openPage();
  openSheet();
  const Rect sheet = tester.rectOf(find::byKey(probeKey("now_playing.sheet")));
  const Rect close = tester.rectOf(find::byKey(probeKey("now_playing.close")));
  EXPECT_DOUBLE_EQ(close.left, sheet.left + 4);
  EXPECT_EQ(tester.viewOf<Tooltip>(find::byType<Tooltip>().within(find::byKey(probeKey("now_playing.close")))).message,
            "إغلاق");
}

// A page opened from the sheet (the author's profile, a tag's feed) would
// open beneath it: the sheet closes and the page shows.
TEST_F(NowPlayingSheetTest, AnAuthorsProfileOpensOnceTheSheetHasClosed) {
  play(quibs(2));
  auto router = openPage();
  openSheet();
  ASSERT_TRUE(sheetShown());
  tester.tap(find::text("Author 1").within(find::byKey(probeKey("now_playing.sheet"))));
  settle();
  EXPECT_FALSE(sheetShown());
  EXPECT_EQ(router->location().path, "/user1");
  EXPECT_TRUE(player().playing()) << "the player plays on";
}

TEST_F(NowPlayingSheetTest, EscapeClosesIt) {
  play(quibs(2));
  openPage();
  openSheet();
  ASSERT_TRUE(sheetShown());
  tester.sendKey(Keys::escape);
  settle();
  EXPECT_FALSE(sheetShown());
}

TEST_F(NowPlayingSheetTest, ClosesItselfWhenTheListEmpties) {
  play(quibs(2));
  openPage();
  auto& page = tester.findOne(find::text("Page"));
  auto closed = showNowPlayingSheet(page);
  settle();
  ASSERT_TRUE(sheetShown());
  auto cleared = services->audio->clear();
  settle();
  EXPECT_FALSE(sheetShown());
  EXPECT_TRUE(closed.isCompleted());
  EXPECT_EQ(player().processingState(), ProcessingState::idle);
  EXPECT_TRUE(uncaught.empty());
}

TEST_F(NowPlayingSheetTest, ClosesItselfFromUnderAnotherSheet) {
  play(quibs(2));
  openPage();
  auto& page = tester.findOne(find::text("Page"));
  auto closed = showNowPlayingSheet(page);
  settle();
  // A sheet of a page opens over it (comments, say).
  auto& sheet = tester.findOne(find::byKey(probeKey("now_playing.sheet")));
  auto over = showModalBottomSheet(sheet, [](BuildContext&) -> ViewRef { return Text{.text = "Over it"}; },
                                   {.navigator = NavigatorScope::root});
  settle();
  auto cleared = services->audio->clear();
  settle();
  EXPECT_FALSE(sheetShown());
  EXPECT_TRUE(closed.isCompleted());
  EXPECT_TRUE(tester.exists(find::text("Over it")));
  EXPECT_FALSE(over.isCompleted());
}

TEST_F(NowPlayingSheetTest, ANewListMakesAFreshPagerAtThePlayersItem) {
  play(quibs(3));
  openPage();
  openSheet();
  ASSERT_TRUE(pageShown(1));
  // Another list is started elsewhere (a thumbnail), from its third quib.
  play({quib(11), quib(12), quib(13)}, 2);
  settle();
  EXPECT_TRUE(pageShown(13));
  EXPECT_FALSE(tester.exists(find::byKey(QuibsFeed::pageKey("1"))));
  EXPECT_EQ(currentIndex(), 2);
}

TEST_F(NowPlayingSheetTest, AnIndexPastTheListStartsAtTheLastQuib) {
  // The player holds a longer list than the one the app published last.
  play(quibs(5), 4);
  services->audio->publishQueue({quib(1), quib(2)});
  openPage();
  openSheet();
  EXPECT_TRUE(pageShown(2));
  // The player did not play that list: the pager loads it, at that quib.
  EXPECT_EQ(services->audio->currentQueueSignature(), "1,2");
  EXPECT_EQ(currentIndex(), 1);
  EXPECT_EQ(services->audio->queueSignature, "1,2");
}

TEST_F(NowPlayingSheetTest, APlayerBorrowedMeanwhileGetsTheListBack) {
  play(quibs(3), 1);
  // A screen loaded its own preview; the app's list is still the old one.
  auto preview =
      player().setSource({.uri = "file:///tmp/take.m4a", .tag = engine::MediaItem{.id = "p", .title = "Take"}});
  loop.runUntilIdle();
  openPage();
  const auto generation = services->audio->generation;
  openSheet();
  EXPECT_EQ(services->audio->generation, generation + 1);
  EXPECT_EQ(services->audio->currentQueueSignature(), "1,2,3");
  // The player's index (0, the preview) is where the sheet starts.
  EXPECT_TRUE(pageShown(1));
  EXPECT_EQ(currentIndex(), 0);
  // Autoplay is on.
  EXPECT_TRUE(player().playing());
}

// Given the autoplay setting, turning to a page plays that quib or only
// goes there.
class NowPlayingSheetTurnTest : public NowPlayingSheetTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NowPlayingSheetTurnTest, TurningToAPageGoesToItsQuib) {
  const bool autoplay = GetParam();
  services->playback->autoplay.set(autoplay);
  play(quibs(3), 0, /*playing=*/false);
  openPage();
  openSheet();
  ASSERT_TRUE(pageShown(1));
  turnPage();
  EXPECT_TRUE(pageShown(2));
  EXPECT_EQ(currentIndex(), 1);
  EXPECT_EQ(player().playing(), autoplay);
}

INSTANTIATE_TEST_SUITE_P(Autoplay, NowPlayingSheetTurnTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "on" : "off"; });

// Given the speed setting, the pager follows the player's own moves
// animated or at once.
struct FollowCase {
  const char* name;
  double speed;
  bool animated;
};

void PrintTo(const FollowCase& c, std::ostream* out) { *out << c.name; }

class NowPlayingSheetFollowTest : public NowPlayingSheetTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(NowPlayingSheetFollowTest, FollowsThePlayer) {
  services->playback->speed.set(GetParam().speed);
  play(quibs(3));
  openPage();
  openSheet();
  ASSERT_TRUE(pageShown(1));
  // The item ends: the player opens the next one by itself.
  backend->sendEnded();
  loop.runUntilIdle();
  tester.pump();
  tester.pump(100ms);
  EXPECT_EQ(pageShown(2), !GetParam().animated) << "100 ms into the turn";
  tester.pump(250ms);
  EXPECT_TRUE(pageShown(2));
  // Pressed next elsewhere: the pager follows again.
  auto next = player().seekToNext();
  settle();
  EXPECT_TRUE(pageShown(3));
  EXPECT_EQ(currentIndex(), 2);
}

INSTANTIATE_TEST_SUITE_P(Speeds, NowPlayingSheetFollowTest,
                         ::testing::Values(FollowCase{"normal", 1.0, true}, FollowCase{"slow", 0.5, true},
                                           FollowCase{"fast", 1.25, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NowPlayingSheetTest, TheGrabStripDragsTheSheetNotThePages) {
  play(quibs(3));
  openPage();
  openSheet();
  const Rect strip = tester.rectOf(find::byKey(probeKey("now_playing.grab_strip")));
  EXPECT_DOUBLE_EQ(strip.height(), 32);
  // Up on the strip: no page turns.
  tester.flingFrom(strip.center(), {0, -300}, 1500);
  settle();
  EXPECT_TRUE(pageShown(1));
  EXPECT_EQ(currentIndex(), 0);
  // Down on the strip: the sheet goes.
  tester.flingFrom(strip.center(), {0, 400}, 1500);
  settle();
  EXPECT_FALSE(sheetShown());
}

TEST_F(NowPlayingSheetTest, TheSpeedSettingReachesThePlayerWhileShown) {
  play(quibs(2));
  openPage();
  openSheet();
  services->playback->speed.set(1.5);
  loop.runUntilIdle();
  EXPECT_EQ(player().speed(), 1.5);
  EXPECT_EQ(backend->speed(), 1.5);
}

// The pages lie from the sheet's top, their top inset the close button's
// band (not the window's inset, which the sheet already keeps clear of).
TEST_F(NowPlayingSheetTest, ThePagesStartBelowTheSheetsTopNotTheWindowsInset) {
  tester.setPadding(EdgeInsets{.top = 40});
  play(quibs(2));
  openPage();
  openSheet();
  Node& page = tester.findOne(find::byKey(QuibsFeed::pageKey("1")));
  EXPECT_EQ(MediaQuery::paddingOf(page).top, 4 + 40);
  const Rect sheet = tester.rectOf(find::byKey(probeKey("now_playing.sheet")));
  EXPECT_DOUBLE_EQ(tester.rectOf(find::byKey(QuibsFeed::pageKey("1"))).top, sheet.top);
}

// To assistive technology the player page is a modal dialog over the page
// it came from (which is not read), closed by its button named by the
// toolkit's localized close tooltip, or by dismissing the dialog; its seek
// bar is a slider read in the interface's language.
class NowPlayingSheetSemanticsTest : public NowPlayingSheetTest,
                                     public ::testing::WithParamInterface<std::pair<std::string, std::string>> {
 protected:
  // The sheet open in the language of the case, read; the close button's
  // name.
  std::string openRead() {
    language = GetParam().first;
    tester.platform().setSemanticsEnabled(true);
    // With a description and tags, below the controls.
    std::vector<engine::Value> records = quibs(2);
    records[0].set("description", "A walk in the rain");
    records[0].set("tags", engine::Value::list({engine::Value::map({{"id", "5"}, {"title", "Rain"}}),
                                                engine::Value::map({{"id", "6"}, {"title", "Wind"}})}));
    play(std::move(records));
    openPage();
    openSheet();
    return GetParam().second;
  }
};

TEST_P(NowPlayingSheetSemanticsTest, ADialogWithItsNamedCloseButtonAndSlider) {
  const std::string close = openRead();
  const engine::SemanticsTree& tree = tester.platform().semanticsTree();
  ASSERT_EQ(tree.root()->children.size(), 1u) << semantics::dump(tree);
  const engine::SemanticsNode& dialog = *tree.find(tree.root()->children[0]);
  EXPECT_EQ(dialog.role, SemanticsRole::dialog) << semantics::dump(tree);
  EXPECT_NE(dialog.states & engine::kSemanticsModal, 0u);
  EXPECT_TRUE(semantics::findAll(tree, SemanticsRole::staticText, "Page").empty()) << "the page under it is hidden";
  const engine::SemanticsNode& button = semantics::only(tree, SemanticsRole::button, close);
  EXPECT_EQ(button.direction, language == "ar" ? engine::SemanticsTextDirection::rightToLeft
                                               : engine::SemanticsTextDirection::leftToRight);
  EXPECT_NE(semantics::dump(tree).find("slider value=\"0:"), std::string::npos) << semantics::dump(tree);

  tester.platform().sendSemanticsAction(button.id, engine::kSemanticsPress);
  settle();
  EXPECT_FALSE(sheetShown());
}

// Tab goes through the open player page's controls (the seek bar among
// them), the tags below the controls too, each once with its ring drawn whole in the window, and
// never the page under it (its previous and next buttons have no name
// yet).
TEST_P(NowPlayingSheetSemanticsTest, TabReachesEachControlOfThePlayerPageOnce) {
  const std::string close = openRead();
  const std::vector<std::string> reached = testing::expectTabReachesEveryControlOnce(tester, testing::Unnamed::allowed);
  EXPECT_NE(std::find(reached.begin(), reached.end(), "button " + close), reached.end())
      << ::testing::PrintToString(reached);
  EXPECT_NE(std::find(reached.begin(), reached.end(), "button Wind"), reached.end())
      << ::testing::PrintToString(reached);
  EXPECT_EQ(std::count_if(reached.begin(), reached.end(), [](const std::string& n) { return n.starts_with("slider"); }),
            1)
      << "the seek bar: " << ::testing::PrintToString(reached);
}

INSTANTIATE_TEST_SUITE_P(Languages, NowPlayingSheetSemanticsTest,
                         ::testing::Values(std::pair<std::string, std::string>{"en", "Close"},
                                           std::pair<std::string, std::string>{"ar", "إغلاق"}),
                         [](const auto& info) { return info.param.first; });

}  // namespace
}  // namespace quibs
