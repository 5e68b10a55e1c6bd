// Lazy lists and grids: what is built, scrolling by wheel, drag and fling,
// the controller, revealing an item, keyed reorders and shrink-wrapping.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/future_builder.h"
#include "toolkit/focus/focus.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/custom_scroll_view.h"
#include "toolkit/scroll/grid_view.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/scroll/notification_listener.h"
#include "toolkit/scroll/scroll_notification.h"
#include "toolkit/scroll/scrollable.h"
#include "toolkit/scroll/single_child_scroll_view.h"
#include "toolkit/scroll/sliver_collapsing_header.h"
#include "toolkit/scroll/sliver_to_box_adapter.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/media_query.h"

namespace toolkit {
namespace {

using std::chrono::milliseconds;

// A row 50 high showing its index.
ViewRef row(int i) { return SizedBox{.height = 50, .child = Text{.text = "row " + std::to_string(i)}, .key = Key(i)}; }

std::set<int> builtRows(ViewTester& tester) {
  std::set<int> rows;
  for (Node* node : tester.findAll(find::byType<SizedBox>())) {
    const Key& key = node->view()->key();
    if (key.isNull()) continue;
    rows.insert(std::stoi(key.describe()));
  }
  return rows;
}

std::set<int> range(int first, int last) {
  std::set<int> out;
  for (int i = first; i <= last; ++i) out.insert(i);
  return out;
}

class ListViewTest : public ::testing::Test {
 protected:
  // A 10,000-row list in an 800 × 600 window, nothing built beyond the view.
  void showLongList(double cacheExtent = 0) {
    tester.pumpView(ListView{.controller = &scroll,
                             .cacheExtent = cacheExtent,
                             .itemBuilder = [this](BuildContext&, int i) -> ViewRef {
                               ++builds;
                               return row(i);
                             },
                             .itemCount = 10000});
  }
  // Presses Tab (with `modifiers`) once for each of `nodes`: each takes the
  // focus in turn, and the list is then at the offset `offsets` gives for it.
  void expectTabScrollsTo(const std::vector<FocusNode*>& nodes, const std::vector<double>& offsets, int modifiers = 0) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      tester.sendKey(Keys::tab, modifiers);
      tester.pump();
      ASSERT_TRUE(nodes[i]->hasPrimaryFocus()) << i;
      EXPECT_DOUBLE_EQ(scroll.offset(), offsets[i]) << i;
    }
  }
  // A 100 × 200 page: a header pinned over the content (folding from 100
  // to 50, `header` its one control) above `rows`.
  void pumpBelowAPinnedHeader(FocusNode& header, const std::vector<ViewRef>& rows) {
    tester.pumpView(Align{
        .alignment = Alignment::topLeft(),
        .child = SizedBox{
            .width = 100,
            .height = 200,
            .child = CustomScrollView{
                .controller = &scroll,
                .slivers = {SliverCollapsingHeader{.minExtent = 50,
                                                   .maxExtent = 100,
                                                   .builder = [&header](BuildContext&, double) -> ViewRef {
                                                     return Align{.alignment = Alignment::topLeft(),
                                                                  .child = Padding{
                                                                      .padding = EdgeInsets::all(8),
                                                                      .child = Focus{.focusNode = &header,
                                                                                     .child = SizedBox{.width = 20,
                                                                                                       .height = 20}}}};
                                                   }},
                            SliverToBoxAdapter{.child = Column{.children = rows}}}}}});
  }
  static std::vector<FocusNode*> nodesOf(const std::vector<std::unique_ptr<FocusNode>>& owned) {
    std::vector<FocusNode*> nodes;
    for (const auto& node : owned) nodes.push_back(node.get());
    return nodes;
  }
  ViewTester tester;
  ScrollController scroll;
  int builds = 0;
};

TEST_F(ListViewTest, TenThousandRowsBuildOnlyTheVisibleOnes) {
  showLongList();
  EXPECT_EQ(builtRows(tester), range(0, 11));
  EXPECT_EQ(builds, 12);
  EXPECT_DOUBLE_EQ(scroll.position().maxScrollExtent(), 10000 * 50 - 600);

  tester.scrollAt({400, 300}, {0, 1000});  // a wheel turn of 1000 px
  tester.pump();
  EXPECT_DOUBLE_EQ(scroll.offset(), 1000);
  EXPECT_EQ(builtRows(tester), range(20, 31));
  EXPECT_EQ(tester.rectOf(find::byKey(Key(20))).top, 0);

  scroll.jumpTo(scroll.position().maxScrollExtent());
  tester.pump();
  EXPECT_EQ(builtRows(tester), range(9988, 9999));
  EXPECT_EQ(tester.rectOf(find::byKey(Key(9999))).bottom, 600);
  // Rows scrolled past were dropped on the way: never more than a view's worth alive.
  EXPECT_LE(tester.count(find::byType<Text>()), 13u);
}

TEST_F(ListViewTest, RowsOfDifferentLengthsLineUpAgainAfterALongJump) {
  auto height = [](int i) { return 30.0 + (i % 5) * 10; };  // 30…70, 50 on average
  tester.pumpView(ListView{.controller = &scroll,
                           .cacheExtent = 0,
                           .itemBuilder = [&](BuildContext&, int i) -> ViewRef {
                             ++builds;
                             return SizedBox{.height = height(i), .key = Key(i)};
                           },
                           .itemCount = 10000});
  scroll.jumpTo(200000);
  tester.pump();
  EXPECT_LT(builds, 100);  // landed by estimate, not by building the rows between
  // Wheel back up a few screens: the rows stay contiguous.
  for (int i = 0; i < 5; ++i) {
    tester.scrollAt({400, 300}, {0, -500});
    tester.pump();
  }
  const std::set<int> shown = builtRows(tester);
  for (int i : shown) {
    if (!shown.count(i + 1)) continue;
    EXPECT_DOUBLE_EQ(tester.rectOf(find::byKey(Key(i))).bottom, tester.rectOf(find::byKey(Key(i + 1))).top);
  }
  scroll.jumpTo(0);
  tester.pump();
  EXPECT_EQ(tester.rectOf(find::byKey(Key(0))).top, 0);
  EXPECT_EQ(tester.rectOf(find::byKey(Key(1))).top, 30);
  EXPECT_DOUBLE_EQ(scroll.offset(), 0);
}

TEST_F(ListViewTest, TheCacheAreaBuildsAFewRowsAroundTheView) {
  showLongList(/*cacheExtent=*/100);
  EXPECT_EQ(builtRows(tester), range(0, 13));  // 600 visible + 100 below
  scroll.jumpTo(1000);
  tester.pump();
  EXPECT_EQ(builtRows(tester), range(18, 33));  // 100 above, 100 below
}

TEST_F(ListViewTest, DragMovesTheContentWithThePointer) {
  showLongList();
  tester.dragFrom({400, 500}, {0, -300});
  tester.pump();
  EXPECT_DOUBLE_EQ(scroll.offset(), 300);
  tester.dragFrom({400, 100}, {0, 500});  // past the start: clamped
  tester.pump();
  EXPECT_DOUBLE_EQ(scroll.offset(), 0);
  tester.dragFrom({400, 500}, {0, -300}, PointerDeviceKind::mouse);  // a mouse has its wheel
  EXPECT_DOUBLE_EQ(scroll.offset(), 0);
}

TEST_F(ListViewTest, FlingGlidesOnAndReportsTheScroll) {
  std::vector<std::string> seen;
  double lastPixels = 0;
  tester.pumpView(NotificationListener<ScrollNotification>{
      .onNotification =
          [&](const ScrollNotification& n) {
            if (dynamic_cast<const ScrollStartNotification*>(&n)) {
              seen.push_back(static_cast<const ScrollStartNotification&>(n).dragDetails ? "start(drag)" : "start");
            } else if (dynamic_cast<const ScrollEndNotification*>(&n)) {
              seen.push_back("end");
            }
            lastPixels = n.metrics.pixels;
            return false;
          },
      .child = ListView{.controller = &scroll,
                        .itemBuilder = [](BuildContext&, int i) -> ViewRef { return row(i); },
                        .itemCount = 10000}});
  tester.flingFrom({400, 500}, {0, -200}, 2000);
  const double released = scroll.offset();
  EXPECT_NEAR(released, 200, 1);
  tester.pumpAndSettle(milliseconds(16));
  EXPECT_GT(scroll.offset(), released + 500);  // glided on
  EXPECT_EQ(seen, (std::vector<std::string>{"start(drag)", "end"}));
  EXPECT_DOUBLE_EQ(lastPixels, scroll.offset());
}

TEST_F(ListViewTest, ControllerJumpsAnimatesAndNotifies) {
  showLongList();
  int heard = 0;
  auto listener = scroll.addListener([&] { ++heard; });
  scroll.jumpTo(250);
  EXPECT_EQ(heard, 1);
  TickerFuture run = scroll.animateTo(1250, milliseconds(200), Curves::linear);
  tester.pump();
  tester.pump(milliseconds(100));
  EXPECT_NEAR(scroll.offset(), 750, 1e-6);
  tester.pumpAndSettle();
  EXPECT_DOUBLE_EQ(scroll.offset(), 1250);
  EXPECT_TRUE(run.isCompleted());
  EXPECT_FALSE(run.wasStopped());
  scroll.jumpTo(-50);  // clamped
  EXPECT_DOUBLE_EQ(scroll.offset(), 0);
  listener.reset();
}

TEST_F(ListViewTest, OffsetToRevealCentresAnItemAndKnowsWhenItIsNotBuilt) {
  showLongList();
  auto reveal = [&](int i) { return Scrollable::offsetToReveal(tester.findOne(find::byKey(Key(i))), 0.5); };
  const auto atCentre = reveal(5);
  ASSERT_TRUE(atCentre);
  EXPECT_DOUBLE_EQ(atCentre->first, 5 * 50 - (600 - 50) / 2.0);
  EXPECT_FALSE(tester.exists(find::byKey(Key(40))));  // not built: nothing to reveal
  (void)Scrollable::ensureVisible(tester.findOne(find::byKey(Key(11))), {.alignment = 1});
  tester.pump();
  EXPECT_DOUBLE_EQ(scroll.offset(), 0);  // already at the end of the view
  (void)Scrollable::ensureVisible(tester.findOne(find::byKey(Key(11))), {.alignment = 0});
  tester.pump();
  EXPECT_DOUBLE_EQ(scroll.offset(), 550);
}

// Tab through a row of chips wider than its scroll view: each chip it
// reaches is scrolled into view by as little as shows it whole with its
// ring, forwards and backwards.
TEST_F(ListViewTest, TabScrollsTheChipItFocusesIntoView) {
  std::vector<std::unique_ptr<FocusNode>> chips;
  for (int i = 0; i < 6; ++i) chips.push_back(std::make_unique<FocusNode>());
  tester.pumpView(Align{.alignment = Alignment::topLeft(),
                        .child = SizedBox{.width = 120,
                                          .height = 50,
                                          .child = ListView{.axis = Axis::horizontal,
                                                            .controller = &scroll,
                                                            .itemBuilder = [&](BuildContext&, int i) -> ViewRef {
                                                              return Focus{.focusNode = chips[std::size_t(i)].get(),
                                                                           .child = SizedBox{.width = 50}};
                                                            },
                                                            .itemCount = 6}}});
  // The chip's end, and the 4 px of its focus ring, at the view's end (the
  // last as far as the list goes).
  expectTabScrollsTo(nodesOf(chips), {0, 0, 34, 84, 134, 180});
  tester.sendKey(Keys::tab, Modifiers::shift);  // the fifth shows whole already
  tester.pump();
  EXPECT_DOUBLE_EQ(scroll.offset(), 180);
  tester.sendKey(Keys::tab, Modifiers::shift);  // the fourth: its ring's start at the view's start
  tester.pump();
  EXPECT_DOUBLE_EQ(scroll.offset(), 146);
  chips.clear();  // the tester's views let go of the nodes first
}

// The same in a scroll view of several slivers: an item of a later sliver is
// found where that sliver lies, below the ones before it.
TEST_F(ListViewTest, TabScrollsAnItemOfALaterSliverIntoView) {
  std::vector<std::unique_ptr<FocusNode>> items;
  std::vector<ViewRef> rows;
  for (int i = 0; i < 6; ++i) {
    items.push_back(std::make_unique<FocusNode>());
    rows.push_back(Focus{.focusNode = items.back().get(), .child = SizedBox{.width = 100, .height = 50}});
  }
  tester.pumpView(Align{.alignment = Alignment::topLeft(),
                        .child = SizedBox{.width = 100,
                                          .height = 200,
                                          .child = CustomScrollView{
                                              .controller = &scroll,
                                              .slivers = {SliverToBoxAdapter{.child = SizedBox{.height = 150}},
                                                          SliverToBoxAdapter{.child = Column{.children = rows}}}}}});
  // Each item's end, and its ring's 4 px, at the view's end (the last as far
  // as the content goes).
  expectTabScrollsTo(nodesOf(items), {4, 54, 104, 154, 204, 250});
  rows.clear();
  items.clear();
}

// Under a header pinned over the content (folding from 100 to 50): Tab goes
// down the items and round to the header, not to an item scrolled under it;
// Shift+Tab goes back up, each item brought out from under the header with
// its ring's room.
TEST_F(ListViewTest, TabRevealsItemsBelowAPinnedHeader) {
  FocusNode header;
  std::vector<std::unique_ptr<FocusNode>> items;
  std::vector<ViewRef> rows = {SizedBox{.height = 10}};
  for (int i = 0; i < 6; ++i) {
    items.push_back(std::make_unique<FocusNode>());
    rows.push_back(Focus{.focusNode = items.back().get(), .child = SizedBox{.width = 100, .height = 50}});
  }
  pumpBelowAPinnedHeader(header, rows);
  std::vector<FocusNode*> down = {&header};
  for (const auto& item : items) down.push_back(item.get());
  // Down: each item's end and its ring's 4 px at the view's end, as far as
  // the content goes; round to the header, which stays where it is.
  down.push_back(&header);
  expectTabScrollsTo(down, {0, 0, 14, 64, 114, 164, 210, 210});
  // Up: the items that went under the header come out below it (50 px), with
  // the ring's 4 px above them; the first is then as far down as the header's
  // own folding lets it be.
  std::vector<FocusNode*> up(down.rbegin() + 1, down.rend());
  expectTabScrollsTo(up, {210, 210, 206, 156, 106, 56, 56}, Modifiers::shift);
  rows.clear();
  items.clear();
}

// A short control beside a tall one below a pinned header, Tab coming
// round from the list's end: bringing the short one out below the header
// leaves the tall one's top under it, and Tab still goes on to the tall one
// (it reads on the line it shows on) and then down the items; Shift+Tab
// goes back the same way.
TEST_F(ListViewTest, TabKeepsALineThatAPinnedHeaderHalfCovers) {
  FocusNode header;
  FocusNode low;
  FocusNode tall;
  std::vector<std::unique_ptr<FocusNode>> items;
  std::vector<ViewRef> rows = {
      SizedBox{.height = 10},
      Row{.crossAxisAlignment = CrossAxisAlignment::center,
          .children = {Focus{.focusNode = &low, .child = SizedBox{.width = 40, .height = 30}},
                       Focus{.focusNode = &tall, .child = SizedBox{.width = 40, .height = 60}}}}};
  for (int i = 0; i < 6; ++i) {
    items.push_back(std::make_unique<FocusNode>());
    rows.push_back(Focus{.focusNode = items.back().get(), .child = SizedBox{.width = 100, .height = 50}});
  }
  pumpBelowAPinnedHeader(header, rows);
  std::vector<FocusNode*> order = {&header, &low, &tall};
  for (const auto& item : items) order.push_back(item.get());
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < order.size(); ++i) {
      tester.sendKey(Keys::tab);
      tester.pump();
      ASSERT_TRUE(order[i]->hasPrimaryFocus()) << "round " << round << ", stop " << i;
    }
  }
  for (std::size_t i = order.size() - 1; i-- > 0;) {
    tester.sendKey(Keys::tab, Modifiers::shift);
    tester.pump();
    ASSERT_TRUE(order[i]->hasPrimaryFocus()) << "back, stop " << i;
  }
  rows.clear();
  items.clear();
}

// A page's list under a bar laid over the window's bottom (60 of the 600,
// MediaQuery's padding): Tab goes down the list, each item brought out with
// its ring's 4 px above the bar, before the bar's two buttons, then round to
// the first; Shift+Tab goes back from the bar to the last item. An item goes
// no further than the list does.
struct BarCase {
  double listPadding;
  std::vector<double> downTheList;
};

class ListUnderABarTest : public ListViewTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ListUnderABarTest, TabGoesDownTheListAboveTheBarBeforeTheBar) {
  std::vector<std::unique_ptr<FocusNode>> items;
  std::vector<ViewRef> rows;
  for (int i = 0; i < 14; ++i) {
    items.push_back(std::make_unique<FocusNode>());
    rows.push_back(Focus{.focusNode = items.back().get(), .child = SizedBox{.height = 50}});
  }
  FocusNode first;
  FocusNode second;
  std::vector<ViewRef> buttons;
  for (FocusNode* button : {&first, &second}) {
    buttons.push_back(Focus{.focusNode = button, .child = SizedBox{.width = 40, .height = 40}});
  }
  tester.pumpView(MediaQuery{
      .data = MediaQueryData{.size = {800, 600}, .padding = EdgeInsets{.bottom = 60}},
      .child = Stack{
          .fit = StackFit::expand,
          .children = {
              ListView{
                  .controller = &scroll, .padding = EdgeInsets{.bottom = GetParam().listPadding}, .children = rows},
              Positioned{.left = 0,
                         .right = 0,
                         .bottom = 0,
                         .child = SizedBox{.height = 60,
                                           .child = Center{.child = Row{.mainAxisSize = MainAxisSize::min,
                                                                        .children = buttons}}}}}}});
  std::vector<FocusNode*> down = nodesOf(items);
  down.insert(down.end(), {&first, &second, items.front().get()});
  std::vector<double> offsets = GetParam().downTheList;
  const double last = offsets.back();
  offsets.insert(offsets.end(), {last, last, 0});  // the bar leaves the list where it is
  expectTabScrollsTo(down, offsets);
  expectTabScrollsTo({&second, &first, items.back().get()}, {0, 0, last}, Modifiers::shift);
  rows.clear();
  items.clear();
}

INSTANTIATE_TEST_SUITE_P(Paddings, ListUnderABarTest,
                         ::testing::Values(
                             // Padded for the bar and 16 more: the ends at the bar's top less the
                             // ring (536).
                             BarCase{76, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14, 64, 114, 164}},
                             // Not padded: the last as far as the list goes (100).
                             BarCase{0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14, 64, 100, 100}}));

// A row that counts its own builds in its state.
struct Counted : StatefulView {
  std::string label;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};
class CountedState : public ViewState<Counted> {
 public:
  int created = ++instances;
  static inline int instances = 0;
  ViewRef build(BuildContext&) override { return SizedBox{.height = 50, .child = Text{.text = view().label}}; }
};
std::shared_ptr<ViewStateBase> Counted::createState() const { return std::make_shared<CountedState>(); }

TEST_F(ListViewTest, KeyedItemsMoveWithTheirStateWhenTheOrderChanges) {
  auto list = [](std::vector<std::string> order) {
    return ListView{.itemBuilder = [order](BuildContext&, int i) -> ViewRef {
                      return Counted{.label = order[std::size_t(i)], .key = order[std::size_t(i)]};
                    },
                    .itemCount = int(order.size())};
  };
  tester.pumpView(list({"a", "b", "c"}));
  const int a = tester.stateOf<CountedState>(find::byKey(Key("a"))).created;
  const int c = tester.stateOf<CountedState>(find::byKey(Key("c"))).created;
  tester.pumpView(list({"c", "a", "b"}));
  EXPECT_EQ(tester.stateOf<CountedState>(find::byKey(Key("a"))).created, a);
  EXPECT_EQ(tester.stateOf<CountedState>(find::byKey(Key("c"))).created, c);
  EXPECT_EQ(tester.rectOf(find::text("c")).top, 0);
  EXPECT_EQ(tester.rectOf(find::text("a")).top, 50);
  tester.pumpView(list({"c", "b"}));  // "a" leaves
  EXPECT_FALSE(tester.exists(find::text("a")));
  EXPECT_EQ(tester.rectOf(find::text("b")).top, 50);
}

TEST_F(ListViewTest, AGrowingAndShrinkingListFollowsItsCount) {
  auto show = [&](int count) {
    tester.pumpView(ListView{.controller = &scroll,
                             .itemBuilder = [](BuildContext&, int i) -> ViewRef { return row(i); },
                             .itemCount = count});
  };
  show(0);
  EXPECT_TRUE(builtRows(tester).empty());
  EXPECT_DOUBLE_EQ(scroll.position().maxScrollExtent(), 0);
  show(5);
  EXPECT_EQ(builtRows(tester), range(0, 4));
  show(30);  // more came in: the list reaches further
  scroll.jumpTo(scroll.position().maxScrollExtent());
  tester.pump();
  EXPECT_EQ(tester.rectOf(find::byKey(Key(29))).bottom, 600);
  show(3);  // fewer than the offset allows: back to the start
  EXPECT_EQ(builtRows(tester), range(0, 2));
  EXPECT_DOUBLE_EQ(scroll.offset(), 0);
}

// An item that is empty (no height) until its load arrives, above others
// whose loads finish first: its answer must still show.
TEST_F(ListViewTest, AnEmptyItemThatGrowsLaterShowsItsContent) {
  engine::Completer<std::string> first;
  engine::Completer<std::string> second;
  auto loaded = [](engine::Future<std::string> future) {
    return FutureBuilder<std::string>{
        .future = std::move(future),
        .builder = [](BuildContext&, const AsyncSnapshot<std::string>& snapshot) -> ViewRef {
          if (!snapshot.hasData()) return SizedBox{};
          return SizedBox{.height = 50, .child = Text{.text = *snapshot.data}};
        }};
  };
  tester.pumpView(ListView{.children = {loaded(first.future()), loaded(second.future())}});
  second.complete("second");
  tester.pump();
  first.complete("first");
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("second")));
  EXPECT_TRUE(tester.exists(find::text("first")));
}

TEST_F(ListViewTest, ShrinkWrappedListIsAsLongAsItsItems) {
  tester.pumpView(Column{
      .children = {ListView{.sizing = ViewportSizing::shrinkWrap, .children = {row(0), row(1), row(2)}, .key = "list"},
                   SizedBox{.height = 10, .key = "below"}}});
  EXPECT_EQ(tester.sizeOf(find::byKey(Key("list"))).height, 150);
  EXPECT_EQ(tester.rectOf(find::byKey(Key("below"))).top, 150);
}

TEST_F(ListViewTest, GridBuildsRowsOfTilesLazily) {
  tester.pumpView(GridView{.controller = &scroll,
                           .gridDelegate = {.crossAxisCount = 4, .mainAxisSpacing = 10, .mainAxisExtent = 90},
                           .cacheExtent = 0,
                           .itemBuilder = [](BuildContext&, int i) -> ViewRef { return SizedBox{.key = Key(i)}; },
                           .itemCount = 1000});
  EXPECT_EQ(builtRows(tester), range(0, 23));  // 6 rows of 100 fill 600
  EXPECT_EQ(tester.rectOf(find::byKey(Key(5))), Rect::fromLTWH(200, 100, 200, 90));
  scroll.jumpTo(1000);
  tester.pump();
  EXPECT_EQ(builtRows(tester), range(40, 63));
  EXPECT_DOUBLE_EQ(scroll.position().maxScrollExtent(), 250 * 100 - 10 - 600);
}

TEST_F(ListViewTest, WheelGoesToTheInnermostScrollViewThatCanMove) {
  ScrollController outer;
  ScrollController inner;
  ScrollController sideways;
  tester.pumpView(ListView{
      .controller = &outer,
      .children = {SizedBox{.height = 200,
                            .child = ListView{.controller = &inner,
                                              .itemBuilder = [](BuildContext&, int i) -> ViewRef { return row(i); },
                                              .itemCount = 6}},  // 300 long: 100 to scroll
                   SizedBox{.height = 100,
                            .child = ListView{.axis = Axis::horizontal,
                                              .controller = &sideways,
                                              .itemBuilder = [](BuildContext&, int) -> ViewRef {
                                                return SizedBox{.width = 300};
                                              },
                                              .itemCount = 10}},
                   SizedBox{.height = 2000}}});
  tester.scrollAt({400, 100}, {0, 60});
  EXPECT_DOUBLE_EQ(inner.offset(), 60);
  EXPECT_DOUBLE_EQ(outer.offset(), 0);
  tester.pump();
  tester.scrollAt({400, 100}, {0, 60});  // inner clamps at 100
  EXPECT_DOUBLE_EQ(inner.offset(), 100);
  tester.pump();
  tester.scrollAt({400, 100}, {0, 60});  // inner at its end: the outer list takes it
  EXPECT_DOUBLE_EQ(inner.offset(), 100);
  EXPECT_DOUBLE_EQ(outer.offset(), 60);
  tester.pump();
  tester.scrollAt({400, 200}, {0, 40});  // over the sideways row: it cannot move down
  EXPECT_DOUBLE_EQ(sideways.offset(), 0);
  EXPECT_DOUBLE_EQ(outer.offset(), 100);
  tester.pump();
  tester.scrollAt({400, 150}, {120, 0});  // sideways wheel over the row
  EXPECT_DOUBLE_EQ(sideways.offset(), 120);
}

// Given this reading direction, strip setting and device, a wheel turn
// down over a sideways strip inside a vertical list moves these.
struct StripWheelCase {
  const char* name;
  TextDirection direction;
  MouseWheel wheel;
  PointerDeviceKind device;
  double stripMoves;  // how far the strip's offset goes
  double outerMoves;  // how far the list around it goes
};

class StripWheelTest : public ListViewTest, public ::testing::WithParamInterface<StripWheelCase> {};

TEST_P(StripWheelTest, AnUpDownTurnMovesAStripThatAsksForIt) {
  const StripWheelCase& c = GetParam();
  ScrollController outer;
  ScrollController strip;
  tester.pumpView(Directionality{
      .textDirection = c.direction,
      .child = ListView{.controller = &outer,
                        .children = {SizedBox{.height = 100,
                                              .child = ListView{.axis = Axis::horizontal,
                                                                .controller = &strip,
                                                                .physics = {.mouseWheel = c.wheel},
                                                                .itemBuilder = [](BuildContext&, int) -> ViewRef {
                                                                  return SizedBox{.width = 100};
                                                                },
                                                                .itemCount = 10}},  // 1000 long: 200 to scroll
                                     SizedBox{.height = 2000}}}});
  engine::PointerEvent turn;
  turn.phase = PointerPhase::scroll;
  turn.kind = c.device;
  turn.position = {400, 50};
  turn.scrollDelta = {0, 150};
  tester.sendPointer(turn);
  EXPECT_DOUBLE_EQ(strip.offset(), c.stripMoves);
  EXPECT_DOUBLE_EQ(outer.offset(), c.outerMoves);
  if (c.stripMoves == 0) return;
  tester.pump();
  tester.sendPointer(turn);  // the strip stops at its end; the list takes the rest of the turns
  EXPECT_DOUBLE_EQ(strip.offset(), 200);
  EXPECT_DOUBLE_EQ(outer.offset(), 0);
  tester.pump();
  tester.sendPointer(turn);
  EXPECT_DOUBLE_EQ(outer.offset(), 150);
  tester.pump();
  turn.scrollDelta = {0, -150};  // up comes back along the strip once the list is back at its top
  tester.sendPointer(turn);
  tester.pump();
  tester.sendPointer(turn);
  EXPECT_DOUBLE_EQ(outer.offset(), 0);
  EXPECT_DOUBLE_EQ(strip.offset(), 50);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StripWheelTest,
    ::testing::Values(
        StripWheelCase{"ltr_strip_asks", TextDirection::ltr, MouseWheel::upDownToo, PointerDeviceKind::mouse, 150, 0},
        StripWheelCase{"rtl_strip_asks", TextDirection::rtl, MouseWheel::upDownToo, PointerDeviceKind::mouse, 150, 0},
        StripWheelCase{"default_strip", TextDirection::ltr, MouseWheel::sideways, PointerDeviceKind::mouse, 0, 150},
        StripWheelCase{"touchpad", TextDirection::ltr, MouseWheel::upDownToo, PointerDeviceKind::trackpad, 0, 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListViewTest, NotificationsBubbleWithTheirDepth) {
  std::vector<std::pair<int, Axis>> updates;
  ScrollController inner;
  tester.pumpView(NotificationListener<ScrollUpdateNotification>{
      .onNotification =
          [&](const ScrollUpdateNotification& n) {
            updates.emplace_back(n.depth, n.metrics.axis);
            return false;
          },
      .child = ListView{.children = {SizedBox{.height = 100,
                                              .child = ListView{.axis = Axis::horizontal,
                                                                .controller = &inner,
                                                                .children = {SizedBox{.width = 2000}}}},
                                     SizedBox{.height = 2000}}}});
  inner.jumpTo(10);
  tester.scrollAt({400, 300}, {0, 10});
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0], std::make_pair(1, Axis::horizontal));
  EXPECT_EQ(updates[1], std::make_pair(0, Axis::vertical));
}

TEST_F(ListViewTest, AlwaysScrollableShortListReportsThePullPastItsStart) {
  double overscroll = 0;
  tester.pumpView(NotificationListener<OverscrollNotification>{
      .onNotification =
          [&](const OverscrollNotification& n) {
            if (n.dragDetails) overscroll += n.overscroll;
            return false;
          },
      .child = SingleChildScrollView{.physics = ScrollPhysics::alwaysScrollable(), .child = row(0)}});
  tester.dragFrom({400, 20}, {0, 120});
  EXPECT_DOUBLE_EQ(overscroll, -120);

  // Without "always" a short view cannot be dragged at all.
  overscroll = 0;
  tester.pumpView(
      NotificationListener<OverscrollNotification>{.onNotification =
                                                       [&](const OverscrollNotification& n) {
                                                         overscroll += n.overscroll;
                                                         return false;
                                                       },
                                                   .child = SingleChildScrollView{.child = row(0), .key = "plain"}});
  tester.dragFrom({400, 20}, {0, 120});
  EXPECT_DOUBLE_EQ(overscroll, 0);
}

TEST_F(ListViewTest, HorizontalRowKeepsItsOffsetAcrossRebuilds) {
  auto strip = [this](int n) {
    return SizedBox{
        .height = 50,
        .child = ListView{.axis = Axis::horizontal,
                          .controller = &scroll,
                          .itemBuilder = [](BuildContext&, int) -> ViewRef { return SizedBox{.width = 100}; },
                          .itemCount = n}};
  };
  tester.pumpView(strip(20));
  scroll.jumpTo(300);
  tester.pump();
  tester.pumpView(strip(25));
  EXPECT_DOUBLE_EQ(scroll.offset(), 300);
  tester.pumpView(strip(9));  // shorter than the offset allows: clamped
  EXPECT_DOUBLE_EQ(scroll.offset(), 100);
}

}  // namespace
}  // namespace toolkit
