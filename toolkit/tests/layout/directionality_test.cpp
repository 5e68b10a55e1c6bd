// Start and end follow the Directionality: directional insets (Padding,
// Container), directional alignments (Align, Stack's default), start/end
// positions in a Stack, a Wrap's runs, and a horizontal list's items, in
// left-to-right and right-to-left text alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/paint/container.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scrollable.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

constexpr double kWidth = 300;

ViewRef box(const char* key, double width = 30, double height = 10) {
  return SizedBox{.width = width, .height = height, .key = key};
}

// `child` at the top left in a 300 × 200 area with the given direction.
ViewRef area(TextDirection direction, ViewRef child) {
  return Directionality{.textDirection = direction,
                        .child = Align{.alignment = Alignment::topLeft(),
                                       .child = SizedBox{.width = kWidth, .height = 200, .child = std::move(child)}}};
}

struct Case {
  const char* name;
  ViewRef view;
  // The left edge of "a" in ltr and in rtl.
  double ltrLeft;
  double rtlLeft;
};

TEST(Directionality, StartAndEndMirrorInRtl) {
  const std::vector<Case> cases = {
      {"a row of a start/end padded box",
       Row{.children = {Padding{.padding = EdgeInsetsDirectional{.start = 20, .end = 5}, .child = box("a")}}}, 20,
       kWidth - 20 - 30},
      {"left/right insets stay put",
       Row{.children = {Padding{.padding = EdgeInsets{.left = 20, .right = 5}, .child = box("a")}}}, 20,
       kWidth - 5 - 30},
      {"mixed: left and start add up",
       Align{.alignment = Alignment::topLeft(),
             .child = Padding{.padding = EdgeInsetsGeometry{.left = 10, .start = 20}, .child = box("a")}},
       30, 10},
      {"container padding",
       Container{.alignment = AlignmentDirectional::topStart(),
                 .padding = EdgeInsetsDirectional{.start = 12},
                 .child = box("a")},
       12, kWidth - 12 - 30},
      {"container margin",
       Align{.alignment = Alignment::topLeft(),
             .child = Container{.margin = EdgeInsetsDirectional{.start = 8}, .child = box("a")}},
       8, 0},
      {"align centerEnd", Align{.alignment = AlignmentDirectional::centerEnd(), .child = box("a")}, kWidth - 30, 0},
      {"align topStart", Align{.alignment = AlignmentDirectional::topStart(), .child = box("a")}, 0, kWidth - 30},
      {"a plain alignment stays put", Align{.alignment = Alignment::topRight(), .child = box("a")}, kWidth - 30,
       kWidth - 30},
      {"stack: the default alignment is top-start",
       Stack{.children = {SizedBox{.width = kWidth, .height = 50}, box("a")}}, 0, kWidth - 30},
      {"stack: a start position", Stack{.children = {Positioned{.top = 0, .start = 16, .child = box("a")}}}, 16,
       kWidth - 16 - 30},
      {"stack: an end position", Stack{.children = {Positioned{.top = 0, .end = 16, .child = box("a")}}},
       kWidth - 16 - 30, 16},
      {"stack: start and end stretch",
       Stack{.children = {Positioned{.top = 0, .start = 10, .end = 40, .child = SizedBox{.height = 10, .key = "a"}}}},
       10, 40},
      {"stack: left stays left", Stack{.children = {Positioned{.left = 16, .top = 0, .child = box("a")}}}, 16, 16},
      {"wrap: the first child at the start", Wrap{.spacing = 10, .children = {box("a"), box("b")}}, 0, kWidth - 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewTester tester;
    tester.pumpView(area(TextDirection::ltr, c.view));
    EXPECT_DOUBLE_EQ(tester.rectOf(find::byKey(Key("a"))).left, c.ltrLeft);
    tester.pumpView(area(TextDirection::rtl, c.view));
    EXPECT_DOUBLE_EQ(tester.rectOf(find::byKey(Key("a"))).left, c.rtlLeft);
  }
}

TEST(Directionality, AWrapFillsItsRunsFromTheRightInRtl) {
  ViewTester tester;
  std::vector<ViewRef> chips;
  const std::vector<std::string> keys = {"a", "b", "c", "d"};
  for (const std::string& k : keys) chips.push_back(SizedBox{.width = 120, .height = 20, .key = Key(k)});
  tester.pumpView(area(TextDirection::rtl, Wrap{.spacing = 10, .runSpacing = 5, .children = chips}));
  // Two per run: 300 - 120 = 180, 180 - 10 - 120 = 50.
  EXPECT_EQ(tester.rectOf(find::byKey(Key("a"))), Rect::fromLTWH(180, 0, 120, 20));
  EXPECT_EQ(tester.rectOf(find::byKey(Key("b"))), Rect::fromLTWH(50, 0, 120, 20));
  EXPECT_EQ(tester.rectOf(find::byKey(Key("c"))), Rect::fromLTWH(180, 25, 120, 20));
}

TEST(Directionality, AHorizontalListRunsInReadingOrder) {
  ViewTester tester;
  ScrollController scroll;
  auto list = [&] {
    return ListView{
        .axis = Axis::horizontal,
        .controller = &scroll,
        .padding = EdgeInsets{.left = 4, .right = 8},
        .itemBuilder = [](BuildContext&, int i) -> ViewRef { return SizedBox{.width = 100, .key = Key(i)}; },
        .itemCount = 20};
  };
  tester.pumpView(area(TextDirection::rtl, list()));
  // The first item at the right, after the right inset; the next to its left.
  EXPECT_EQ(tester.rectOf(find::byKey(Key(0))), Rect::fromLTWH(kWidth - 8 - 100, 0, 100, 200));
  EXPECT_EQ(tester.rectOf(find::byKey(Key(1))), Rect::fromLTWH(kWidth - 8 - 200, 0, 100, 200));
  // Dragging to the right brings the later items in, as the content follows
  // the finger.
  tester.dragFrom({100, 100}, {150, 0});
  tester.pumpAndSettle();
  EXPECT_GT(scroll.offset(), 100);
  const double offset = scroll.offset();
  EXPECT_NEAR(tester.rectOf(find::byKey(Key(0))).left, kWidth - 8 - 100 + offset, 0.5);
  // A wheel turned right moves towards the start (the right).
  tester.scrollAt({150, 100}, {40, 0});
  tester.pump();
  EXPECT_NEAR(scroll.offset(), offset - 40, 0.5);
  // Revealing an item scrolls to it from the right.
  scroll.jumpTo(0);
  tester.pump();
  const auto reveal = Scrollable::offsetToReveal(tester.findOne(find::byKey(Key(1))), 0);
  ASSERT_TRUE(reveal);
  EXPECT_NEAR(reveal->first, 8 + 100, 0.5);
  // In ltr the list is as before.
  scroll.jumpTo(0);
  tester.pumpView(area(TextDirection::ltr, list()));
  EXPECT_EQ(tester.rectOf(find::byKey(Key(0))), Rect::fromLTWH(4, 0, 100, 200));
}

}  // namespace
}  // namespace toolkit
