// PageView and PageController: the initial page, the fractional page, jumps
// and animated turns, the page-changed callback, swipes that settle on a
// page, swiping turned off, wheel turns, and a page order that changes
// while shown.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "toolkit/animation/curves.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/page_view.h"
#include "toolkit/scroll/scrollable.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using std::chrono::milliseconds;

// A page that remembers when its state was made.
struct Page : StatefulView {
  std::string label;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};
class PageState : public ViewState<Page> {
 public:
  static inline int made = 0;
  int serial = ++made;
  ViewRef build(BuildContext&) override { return Text{.text = view().label}; }
};
std::shared_ptr<ViewStateBase> Page::createState() const { return std::make_shared<PageState>(); }

class PageViewTest : public ::testing::Test {
 protected:
  void show(std::vector<std::string> order, ScrollPhysics physics = {}) {
    tester.pumpView(pageView(std::move(order), physics));
  }
  ViewRef pageView(std::vector<std::string> order, ScrollPhysics physics = {}) {
    return PageView{.axis = Axis::vertical,
                    .controller = &pages,
                    .physics = physics,
                    .onPageChanged = [this](int p) { changes.push_back(p); },
                    .itemBuilder = [order](BuildContext&, int i) -> ViewRef {
                      const std::string& id = order[std::size_t(i)];
                      return Page{.label = id, .key = id};
                    },
                    .itemCount = int(order.size()),
                    .findChildIndex = [order](const Key& key) -> std::optional<int> {
                      for (std::size_t i = 0; i < order.size(); ++i) {
                        if (Key(order[i]) == key) return int(i);
                      }
                      return std::nullopt;
                    }};
  }
  double page() const { return pages.page().value_or(-1); }

  PageController pages{{.initialPage = 2}};
  ViewTester tester;  // 800 × 600
  std::vector<int> changes;
};

TEST_F(PageViewTest, StartsOnTheInitialPageAndBuildsOnlyIt) {
  EXPECT_FALSE(pages.hasClients());
  EXPECT_FALSE(pages.page());
  show({"a", "b", "c", "d", "e"});
  EXPECT_TRUE(pages.hasClients());
  EXPECT_DOUBLE_EQ(page(), 2);
  EXPECT_TRUE(tester.exists(find::text("c")));
  EXPECT_EQ(tester.count(find::byType<Page>()), 1u);
  EXPECT_EQ(tester.rectOf(find::byKey(Key("c"))), Rect::fromLTWH(0, 0, 800, 600));
  EXPECT_TRUE(changes.empty());
}

TEST_F(PageViewTest, JumpAndAnimateTurnPagesAndReportThem) {
  show({"a", "b", "c", "d", "e"});
  pages.jumpToPage(4);
  EXPECT_DOUBLE_EQ(page(), 4);
  EXPECT_EQ(changes, (std::vector<int>{4}));
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("e")));

  TickerFuture turn = pages.animateToPage(1);  // 300 ms, ease-in-out
  tester.pump();
  tester.pump(milliseconds(150));
  EXPECT_NEAR(page(), 4 - 3 * Curves::easeInOut.transform(0.5), 1e-6);
  EXPECT_EQ(changes, (std::vector<int>{4, 3}));       // the nearest page, past half-way
  EXPECT_EQ(tester.count(find::byType<Page>()), 2u);  // two pages in view meanwhile
  tester.pumpAndSettle(milliseconds(16));
  EXPECT_DOUBLE_EQ(page(), 1);
  EXPECT_TRUE(turn.isCompleted());
  EXPECT_EQ(changes, (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(tester.count(find::byType<Page>()), 1u);
}

TEST_F(PageViewTest, ASwipeSettlesOnTheNextPage) {
  show({"a", "b", "c", "d", "e"});
  tester.dragFrom({400, 400}, {0, -200});  // a third of a page, slowly
  tester.pumpAndSettle(milliseconds(16));
  EXPECT_DOUBLE_EQ(page(), 2);                    // not far enough: back
  tester.flingFrom({400, 400}, {0, -100}, 1000);  // short but quick
  tester.pumpAndSettle(milliseconds(16));
  EXPECT_DOUBLE_EQ(page(), 3);
  EXPECT_EQ(changes, (std::vector<int>{3}));
  tester.dragFrom({400, 500}, {0, -400});  // more than half a page
  tester.pumpAndSettle(milliseconds(16));
  EXPECT_DOUBLE_EQ(page(), 4);
}

TEST_F(PageViewTest, AMouseDragTurnsOnlyWhereThePhysicsSaySo) {
  show({"a", "b", "c", "d", "e"});
  tester.dragFrom({400, 500}, {0, -400}, PointerDeviceKind::mouse);
  tester.pumpAndSettle(milliseconds(16));
  EXPECT_DOUBLE_EQ(page(), 2) << "a mouse has its wheel";
  show({"a", "b", "c", "d", "e"}, ScrollPhysics{.mouseDrag = MouseDrag::scrolls});
  tester.dragFrom({400, 500}, {0, -400}, PointerDeviceKind::mouse);
  tester.pumpAndSettle(milliseconds(16));
  EXPECT_DOUBLE_EQ(page(), 3);
  EXPECT_EQ(changes, (std::vector<int>{3}));
}

TEST_F(PageViewTest, SwipingCanBeTurnedOffWhileTheControllerStillTurns) {
  show({"a", "b", "c"}, ScrollPhysics::neverScrollable());
  tester.flingFrom({400, 400}, {0, -300}, 2000);
  tester.pumpAndSettle(milliseconds(16));
  EXPECT_DOUBLE_EQ(page(), 2);
  pages.jumpToPage(0);
  EXPECT_DOUBLE_EQ(page(), 0);
}

TEST_F(PageViewTest, TheWheelTurnsOnePagePerTurn) {
  show({"a", "b", "c", "d", "e"});
  tester.scrollAt({400, 300}, {0, 120});
  tester.scrollAt({400, 300}, {0, 120});  // while turning: the same turn
  tester.pumpAndSettle(milliseconds(16));
  EXPECT_DOUBLE_EQ(page(), 3);
  tester.scrollAt({400, 300}, {0, -40});
  tester.pumpAndSettle(milliseconds(16));
  EXPECT_DOUBLE_EQ(page(), 2);
}

TEST_F(PageViewTest, AChangedPageOrderMovesThePagesWithTheirState) {
  show({"a", "b", "c", "d", "e"});
  tester.pumpView(SizedBox{});  // start afresh below
  PageState::made = 0;
  changes.clear();
  show({"a", "b", "c", "d", "e"});
  const int cSerial = tester.stateOf<PageState>(find::byKey(Key("c"))).serial;
  // "c" moves to the front; the host jumps to keep it in view before the
  // frame that shows the new order.
  tester.binding().runApp(pageView({"c", "a", "b", "d", "e"}));
  pages.jumpToPage(0);
  tester.pump();
  EXPECT_EQ(tester.stateOf<PageState>(find::byKey(Key("c"))).serial, cSerial);
  EXPECT_EQ(tester.rectOf(find::byKey(Key("c"))).top, 0);
  // The pages around it are the new neighbours.
  pages.jumpToPage(1);
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("a")));
  EXPECT_FALSE(tester.exists(find::text("c")));
}

// While a page turns, the pages move by whole device pixels from frame to
// frame (the rasterizer then moves the last frame's pixels); at rest they
// stand exactly on their place, whole device pixel or not.
TEST(PageViewPixelsTest, ATurningPageStandsOnWholeDevicePixelsAndRestsOnItsPlace) {
  ViewTester tester({.windowSize = {400, 301}, .pixelRatio = 1.5});
  PageController pages;
  tester.pumpView(PageView{.axis = Axis::vertical,
                           .controller = &pages,
                           .children = {Text{.text = "a"}, Text{.text = "b"}, Text{.text = "c"}}});
  (void)pages.animateToPage(1);
  tester.pump();
  double last = tester.rectOf(find::text("a")).top * 1.5;
  for (int frame = 0; frame < 15; ++frame) {
    tester.pump(milliseconds(16));
    const double top = tester.rectOf(find::text("a")).top * 1.5;
    EXPECT_NE(top, last) << "frame " << frame;
    EXPECT_NEAR(top - last, std::round(top - last), 1e-9) << "frame " << frame;
    last = top;
  }
  tester.pumpAndSettle(milliseconds(16));
  EXPECT_EQ(pages.offset(), 301);
  EXPECT_EQ(tester.rectOf(find::text("b")).top, 0);
  (void)pages.animateToPage(2);
  tester.pumpAndSettle(milliseconds(16));
  EXPECT_EQ(pages.offset(), 602);
}

TEST_F(PageViewTest, AResizeKeepsThePage) {
  show({"a", "b", "c", "d", "e"});
  tester.setWindowSize({800, 900});
  tester.pump();
  EXPECT_DOUBLE_EQ(page(), 2);
  EXPECT_DOUBLE_EQ(pages.offset(), 1800);
}

// Bringing a view into sight (the keyboard's focus moving to it) turns a
// pager to the whole page that holds it: a pager left part of the way is
// set on that page, and a view its page lets spill past the page's end
// (clipped there) leaves the pager where it is rather than showing a strip
// of the next page.
TEST_F(PageViewTest, BringingAViewIntoSightTurnsOnlyToItsWholePage) {
  tester.pumpView(PageView{
      .axis = Axis::vertical,
      .controller = &pages,
      .itemBuilder = [](BuildContext&, int i) -> ViewRef {
        return Stack{
            .fit = StackFit::expand,
            .children = {Text{.text = "page " + std::to_string(i), .key = Key(i)},
                         Positioned{.left = 0, .top = 650, .child = Text{.text = "spilt", .key = Key(100 + i)}}}};
      },
      .itemCount = 5});
  Scrollable::bringIntoView(tester.findOne(find::byKey(Key(102))));
  tester.pump();
  EXPECT_DOUBLE_EQ(pages.offset(), 1200);

  pages.jumpToPage(2.4);
  tester.pump();
  Scrollable::bringIntoView(tester.findOne(find::byKey(Key(2))));
  tester.pump();
  EXPECT_DOUBLE_EQ(pages.offset(), 1200);
}

}  // namespace
}  // namespace toolkit
