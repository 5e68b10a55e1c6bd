/*
 * Drives TagsRow through a test screen and checks its chips, spacing and selection, and what
 * happens when a chip is tapped. The feed kind starts with an all chip and reports taps through
 * onSelected. The quib kind has no all chip and navigates through openTagFeed, which the tests
 * watch on a small router. Tests also cover layout in a column and right to left, keyboard focus,
 * and how a tapped chip animates toward the row's start. They also check that the scroll offset
 * survives a rebuild. The fixture records every onSelected call in order, so tests can assert both
 * how many calls there were and what each one carried.
 */
#include "player/tags_row.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/value/json.h"
#include "kit/chips.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "support/screen_test.h"
#include "toolkit/core/listenable_builder.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// The tags of a Tags/Feed reply fixture.
std::vector<Value> tagsFrom(const std::string& fixture) {
  // Parses the fixture reply's body as JSON and returns the items of its "data" list, so the
  // fixture must hold such a list.
  return engine::parseJson(testing::replyFixture(fixture).body)["data"].asList()->items();
}

// One recorded onSelected call: the id is empty for the all chip, and the title is passed through
// as the row gave it.
struct Selection {
  std::optional<std::string> id;
  std::string title;
};

class TagsRowTest : public testing::ScreenTest {
 protected:
  // The row across the top of a routed page, as the home feed and the
  // player page place it; other pages record where openTagFeed went.
  void showRow(TagsRow row) {
    // The key lets a test find the row itself, for example to get a context under the router for
    // openTagFeed.
    row.key = "row";
    ViewRef shown = row;
    // The tag route only shows placeholder text, so router->location() is how a test learns where
    // a tap went.
    router = openPath(
        {GoRoute{.path = "/feed",
                 .builder = [shown](BuildContext&, const RouterState&) -> ViewRef {
                   return Align{.alignment = Alignment::topCenter(), .child = shown};
                 }},
         GoRoute{.path = "/tag/:id",
                 .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "tag page"}; }}},
        "/feed");
  }
  // Gives the row 16 px side insets. Without withCallback, onSelected stays unset, which lets a
  // test check scrolling with no callback.
  TagsRow feedRow(std::vector<Value> tags, std::optional<std::string> selectedId, bool withCallback = true) {
    TagsRow row{.tags = std::move(tags),
                .kind = TagsRowCase::feed,
                .selectedId = std::move(selectedId),
                .insets = EdgeInsets::symmetric(16, 0)};
    if (withCallback) {
      row.onSelected = [this](std::optional<std::string> id, std::string title) {
        selections.push_back({std::move(id), std::move(title)});
      };
    }
    return row;
  }
  Finder chip(const std::string& id) const { return find::byKey(probeKey("tags.chip", id)); }
  const AppChip& chipView(const std::string& id) const { return tester.viewOf<AppChip>(chip(id)); }
  // One pump after the tap lets its effects show before the next assertion.
  void tapChip(const Finder& finder) {
    tester.tap(finder);
    tester.pump();
  }

  std::shared_ptr<Router> router;
  std::vector<Selection> selections;
};

TEST_F(TagsRowTest, TheFeedRowStartsWithTheAllChipAndLabelsEachTag) {
  showRow(feedRow(tagsFrom("tags/odd"), std::nullopt));
  EXPECT_TRUE(tester.viewOf<AppChip>(find::byKey(probeKey("tags.all"))).selected);
  EXPECT_EQ(tester.viewOf<AppChip>(find::byKey(probeKey("tags.all"))).label, "all");
  EXPECT_EQ(chipView("0").label, "zero");
  EXPECT_EQ(chipView("t2").label, "Tag") << "no title: the fixed text";
  EXPECT_EQ(chipView("").label, "no id");
  EXPECT_EQ(chipView("42").label, "numeric id");
  // In reading order, the all chip, 8 px, then the chips 8 px apart.
  const Rect all = tester.rectOf(find::byKey(probeKey("tags.all")));
  const Rect zero = tester.rectOf(chip("0"));
  const Rect untitled = tester.rectOf(chip("t2"));
  EXPECT_DOUBLE_EQ(all.left, 16) << "the insets";
  EXPECT_DOUBLE_EQ(zero.left - all.right, 8);
  EXPECT_DOUBLE_EQ(untitled.left - zero.right, 8);
}

// Given this text scale and these insets, the row is as tall as its chips
// and the insets, so it can stand in a column.
struct HeightCase {
  const char* name;
  double textScale;
  EdgeInsets insets;
};

void PrintTo(const HeightCase& c, std::ostream* out) { *out << c.name; }

class TagsRowHeightTest : public TagsRowTest, public ::testing::WithParamInterface<HeightCase> {};

// The row sits in a Column, so its height must come from its content: the chip, at least 32 tall,
// plus the top and bottom insets. The text below must start exactly at the row's bottom.
TEST_P(TagsRowHeightTest, TheRowIsAsTallAsItsChips) {
  tester.setTextScale(GetParam().textScale);
  TagsRow row = feedRow(tagsFrom("tags/feed"), "t2");
  row.insets = GetParam().insets;
  show(Column{.children = {row, Text{.text = "below"}}});
  const Rect rowRect = tester.rectOf(find::byType<TagsRow>());
  const Rect chipRect = tester.rectOf(chip("t1"));
  EXPECT_GE(chipRect.height(), 32);
  EXPECT_DOUBLE_EQ(rowRect.height(), chipRect.height() + GetParam().insets.top + GetParam().insets.bottom);
  EXPECT_DOUBLE_EQ(chipRect.top - rowRect.top, GetParam().insets.top);
  EXPECT_DOUBLE_EQ(tester.rectOf(find::text("below")).top, rowRect.bottom);
}

INSTANTIATE_TEST_SUITE_P(Cases, TagsRowHeightTest,
                         ::testing::Values(HeightCase{"plain", 1, EdgeInsets::symmetric(16, 0)},
                                           HeightCase{"insets_above_and_below", 1, EdgeInsets::symmetric(16, 10)},
                                           HeightCase{"large_text", 2, EdgeInsets{}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Right to left, the all chip's right edge sits 16 px in from the window, and the zero chip lies 8
// px to its left.
TEST_F(TagsRowTest, RightToLeftTheRowRunsFromTheRight) {
  language = "ar";
  showRow(feedRow(tagsFrom("tags/odd"), std::nullopt));
  const Rect all = tester.rectOf(find::byKey(probeKey("tags.all")));
  const Rect zero = tester.rectOf(chip("0"));
  EXPECT_DOUBLE_EQ(all.right, testing::kCompactWindow.width - 16);
  EXPECT_DOUBLE_EQ(all.left - zero.right, 8);
}

// Given this selected id, these chips are shown selected.
struct SelectedCase {
  const char* name;
  TagsRowCase kind;
  std::optional<std::string> selectedId;
  std::vector<std::string> selected;  // "all" for the all chip
};

void PrintTo(const SelectedCase& c, std::ostream* out) { *out << c.name; }

class TagsRowSelectedTest : public TagsRowTest, public ::testing::WithParamInterface<SelectedCase> {};

// The all chip is checked only if it exists, because the quib kind has none. Ids are then gathered
// in a fixed order, so the list can be compared with the expected one.
TEST_P(TagsRowSelectedTest, ShowsTheSelectedChips) {
  TagsRow row = feedRow(tagsFrom("tags/odd"), GetParam().selectedId);
  row.kind = GetParam().kind;
  showRow(row);
  std::vector<std::string> selected;
  if (tester.exists(find::byKey(probeKey("tags.all"))) &&
      tester.viewOf<AppChip>(find::byKey(probeKey("tags.all"))).selected) {
    selected.push_back("all");
  }
  for (const char* id : {"0", "t2", "", "42"}) {
    if (chipView(id).selected) selected.push_back(id);
  }
  EXPECT_EQ(selected, GetParam().selected);
}

// An id of "0" selects both the all chip and the tag zero. A quib row selects nothing, even when
// the id matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagsRowSelectedTest,
    ::testing::Values(SelectedCase{"none", TagsRowCase::feed, std::nullopt, {"all"}},
                      SelectedCase{"zero_selects_all_and_the_tag_zero", TagsRowCase::feed, "0", {"all", "0"}},
                      SelectedCase{"a_tag", TagsRowCase::feed, "t2", {"t2"}},
                      SelectedCase{"a_numeric_id_as_text", TagsRowCase::feed, "42", {"42"}},
                      SelectedCase{"empty_id_matches_a_tag_without_one", TagsRowCase::feed, "", {""}},
                      SelectedCase{"quib_kind_never_selects", TagsRowCase::quib, "t2", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no insets passed, the first chip still starts 8 px in, which is the gap that the all chip
// would otherwise follow.
TEST_F(TagsRowTest, TheQuibRowHasNoAllChipAndStartsWithTheGap) {
  showRow(TagsRow{.tags = tagsFrom("tags/odd"), .kind = TagsRowCase::quib});
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("tags.all"))));
  EXPECT_DOUBLE_EQ(tester.rectOf(chip("0")).left, 8);
}

// The selected id "0" leaves the all chip selected too, so the four calls are t2, 42 and the all
// chip twice.
TEST_F(TagsRowTest, TapsOnTheFeedRowCallBackWithIdAndTitle) {
  showRow(feedRow(tagsFrom("tags/odd"), "0"));
  tapChip(chip("t2"));
  tapChip(chip("42"));
  tapChip(chip("0"));                          // selected: nothing
  tapChip(find::byKey(probeKey("tags.all")));  // selected too, yet it calls again
  tapChip(find::byKey(probeKey("tags.all")));
  ASSERT_EQ(selections.size(), 4u);
  EXPECT_EQ(selections[0].id, "t2");
  EXPECT_EQ(selections[0].title, "") << "the title as given: none";
  EXPECT_EQ(selections[1].id, "42");
  EXPECT_EQ(selections[1].title, "numeric id");
  for (std::size_t i : {2u, 3u}) {
    EXPECT_EQ(selections[i].id, std::nullopt);
    EXPECT_EQ(selections[i].title, "all");
  }
}

// The first tab focuses the all chip and the second the zero chip, so enter presses the zero chip.
TEST_F(TagsRowTest, TheKeyboardReachesAndPressesTheChips) {
  showRow(feedRow(tagsFrom("tags/odd"), std::nullopt));
  tester.sendKey(Keys::tab);  // the all chip
  tester.sendKey(Keys::tab);  // "zero"
  tester.sendKey(Keys::enter);
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(selections[0].id, "0");
}

// Given this tag tapped on the quib kind, openTagFeed goes here.
struct OpenCase {
  const char* name;
  std::vector<Value> tags;
  std::string tapped;
  std::optional<std::string> location;  // none: stays on /feed
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class TagsRowOpenTest : public TagsRowTest, public ::testing::WithParamInterface<OpenCase> {};

// Tapping a quib chip runs openTagFeed. A case with no location expects the router to stay on
// /feed, and a navigation must push so that canPop is true.
TEST_P(TagsRowOpenTest, AQuibRowOpensTheTagFeed) {
  showRow(TagsRow{.tags = GetParam().tags, .kind = TagsRowCase::quib});
  tapChip(chip(GetParam().tapped));
  tester.pumpAndSettle();
  EXPECT_EQ(router->location().toString(), GetParam().location.value_or("/feed"));
  if (GetParam().location) {
    EXPECT_TRUE(router->canPop()) << "pushed, so the way back is there";
  }
}

// Builds a tag record and leaves out any field given as null, so the no-title and no-id cases can
// be made.
Value tag(const char* id, const char* title) {
  Value record = Value::map();
  if (id) record.set("id", id);
  if (title) record.set("title", title);
  return record;
}

// The title goes into a query parameter percent-encoded, a blank as %20 and the ampersand as %26.
// A tag with no title gets no query, and a tag with no id does not navigate.
INSTANTIATE_TEST_SUITE_P(
    Tags, TagsRowOpenTest,
    ::testing::Values(OpenCase{"one_word", {tag("t1", "jazz")}, "t1", "/tag/t1?title=jazz"},
                      OpenCase{
                          "blank_and_ampersand", {tag("t5", "rock & roll")}, "t5", "/tag/t5?title=rock%20%26%20roll"},
                      OpenCase{"no_title", {tag("t2", nullptr)}, "t2", "/tag/t2"},
                      OpenCase{"no_id", {tag(nullptr, "orphan")}, "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty id makes openTagFeed do nothing even with a title, while an empty title still opens the
// tag page, just without a query.
TEST_F(TagsRowTest, OpenTagFeedWithAnEmptyIdDoesNothing) {
  showRow(TagsRow{.tags = {}, .kind = TagsRowCase::quib});
  openTagFeed(tester.findOne(find::byKey("row")), "", "jazz");
  tester.pumpAndSettle();
  EXPECT_EQ(router->location().toString(), "/feed");
  openTagFeed(tester.findOne(find::byKey("row")), "t9", "");
  tester.pumpAndSettle();
  EXPECT_EQ(router->location().toString(), "/tag/t9");
}

// Given this chip tapped, it comes to rest 16 from the row's start, or the
// row stops at its end.
struct ScrollCase {
  const char* name;
  bool withCallback;
  const char* tapped;
  bool lastChip;
};

void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

class TagsRowScrollTest : public TagsRowTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(TagsRowScrollTest, ATappedChipScrollsToRest16FromTheStart) {
  showRow(feedRow(tagsFrom("tags/feed"), std::nullopt, GetParam().withCallback));
  const Finder tapped = chip(GetParam().tapped);
  // A large wheel turn scrolls the row to its end, then 40 px back, so the last chip is in view
  // but the row can still move forward.
  if (GetParam().lastChip) {
    // Near the row's end, with the last chip in view.
    tester.scrollAt(tester.centerOf(chip("t1")), {0, 5000});
    tester.pump();
    tester.scrollAt(tester.centerOf(chip("t12")), {0, -40});
    tester.pump();
  }
  const double before = tester.rectOf(tapped).left;
  tapChip(tapped);
  // After 150 ms the chip must already be moving toward the start, and at 310 ms it is at rest.
  tester.pump(std::chrono::milliseconds(150));
  const double midway = tester.rectOf(tapped).left;
  EXPECT_LT(midway, before) << "moving";
  tester.pump(std::chrono::milliseconds(160));
  const Rect rest = tester.rectOf(tapped);
  if (GetParam().lastChip) {
    // The chip, its gap and the inset end the row at the window's edge.
    EXPECT_DOUBLE_EQ(rest.right + 8 + 16, testing::kCompactWindow.width);
    // The row stops at its end, so the last chip cannot reach 16 px from the start.
    EXPECT_GT(rest.left, 16);
  } else {
    EXPECT_DOUBLE_EQ(rest.left, 16);
    // Ease-out: more than half the way in the first half of the time.
    EXPECT_LT(midway - rest.left, (before - rest.left) / 2);
  }
  tester.pumpAndSettle();
  EXPECT_DOUBLE_EQ(tester.rectOf(tapped).left, rest.left) << "300 ms, then still";
  // Scrolling does not depend on the callback; the call is counted only when one is set.
  EXPECT_EQ(selections.size(), GetParam().withCallback ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Chips, TagsRowScrollTest,
                         ::testing::Values(ScrollCase{"a_middle_chip", true, "t4", false},
                                           ScrollCase{"the_last_chip_only_as_far_as_the_end", true, "t12", true},
                                           ScrollCase{"the_feed_row_without_a_callback_only_scrolls", false, "t4",
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A vertical wheel delta of 20 moves the row 20 px sideways. The all chip calls back but does not
// scroll, and tapping the already selected t3 neither scrolls nor calls.
TEST_F(TagsRowTest, TheAllChipAndASelectedChipDoNotScroll) {
  showRow(feedRow(tagsFrom("tags/feed"), "t3"));
  const double start = tester.rectOf(chip("t3")).left;
  tester.scrollAt(tester.centerOf(chip("t1")), {0, 20});  // an up/down wheel turn moves the row
  tester.pump();
  const double scrolled = tester.rectOf(chip("t3")).left;
  ASSERT_DOUBLE_EQ(scrolled, start - 20);
  // The within() restricts the finder to the keyed row.
  tapChip(find::byKey(probeKey("tags.all")).within(find::byKey("row")));
  tester.pumpAndSettle();
  EXPECT_DOUBLE_EQ(tester.rectOf(chip("t3")).left, scrolled);
  tapChip(chip("t3"));
  tester.pumpAndSettle();
  EXPECT_DOUBLE_EQ(tester.rectOf(chip("t3")).left, scrolled);
  EXPECT_EQ(selections.size(), 1u) << "only the all chip called";
}

// An ObservableBuilder rebuilds the row whenever the selected id changes, which tests whether the
// scroll offset is kept across that rebuild.
TEST_F(TagsRowTest, AWheelTurnMovesTheRowAndTheOffsetSurvivesARebuild) {
  engine::Observable<std::string> selected{"0"};
  const std::vector<Value> tags = tagsFrom("tags/feed");
  show(Align{
      .alignment = Alignment::topCenter(),
      .child = ObservableBuilder<std::string>{
          .observable = &selected, .builder = [tags](BuildContext&, const std::string& id, const ViewRef&) -> ViewRef {
            return TagsRow{.tags = tags, .selectedId = id};
          }}});
  const double start = tester.rectOf(chip("t1")).left;
  tester.scrollAt(tester.centerOf(chip("t1")), {0, 120});
  tester.pump();
  EXPECT_DOUBLE_EQ(tester.rectOf(chip("t1")).left, start - 120);
  // The caller rebuilds the row with a new selection: it stays where it was.
  selected.set("t2");
  tester.pump();
  EXPECT_TRUE(chipView("t2").selected);
  EXPECT_DOUBLE_EQ(tester.rectOf(chip("t1")).left, start - 120);
}

}  // namespace
}  // namespace quibs
