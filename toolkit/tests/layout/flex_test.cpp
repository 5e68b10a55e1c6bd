// Rows and columns: shares of the free space, alignment, overflow, min size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/render_flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

// Every box is 10 high, so a 50-high row leaves room to check cross-axis placement.
ViewRef box(const char* key, double width) { return SizedBox{.width = width, .height = 10, .key = key}; }

// Both helpers read the keyed child's layout from the last pumped frame.
double leftOf(ViewTester& t, const char* key) { return t.rectOf(find::byKey(Key(key))).left; }
double widthOf(ViewTester& t, const char* key) { return t.sizeOf(find::byKey(Key(key))).width; }

TEST(Flex, PlacesChildren) {
  struct Case {
    const char* name;
    ViewRef row;
    std::vector<std::pair<const char*, double>> lefts;
    std::vector<std::pair<const char*, double>> widths;
  };
  // end: 300 - 70 = 230. center: (300 - 70) / 2 = 115. spaceBetween: 200 free in two gaps of 100,
  // so b is at 30 + 100 and c at 130 + 40 + 100 = 270. Expanded splits the 280 free 1:2 into 93.33
  // and 186.67. A Flexible with a 150 share stays at its 50, and b still gets only its own 150.
  // Two 500-wide Flexibles are capped at 150 each.
  const Case cases[] = {
      {"start", Row{.children = {box("a", 30), box("b", 40)}}, {{"a", 0}, {"b", 30}}, {}},
      {"end",
       Row{.mainAxisAlignment = MainAxisAlignment::end, .children = {box("a", 30), box("b", 40)}},
       {{"a", 230}, {"b", 260}},
       {}},
      {"center",
       Row{.mainAxisAlignment = MainAxisAlignment::center, .children = {box("a", 30), box("b", 40)}},
       {{"a", 115}, {"b", 145}},
       {}},
      {"spaceBetween",
       Row{.mainAxisAlignment = MainAxisAlignment::spaceBetween,
           .children = {box("a", 30), box("b", 40), box("c", 30)}},
       {{"a", 0}, {"b", 130}, {"c", 270}},
       {}},
      {"spacing", Row{.spacing = 8, .children = {box("a", 30), box("b", 40)}}, {{"a", 0}, {"b", 38}}, {}},
      {"expanded shares",
       Row{.children = {box("a", 20), Expanded{.child = box("b", 0)}, Expanded{.flex = 2, .child = box("c", 0)}}},
       {{"a", 0}, {"b", 20}, {"c", 113.33333333333333}},
       {{"b", 93.333333333333329}, {"c", 186.66666666666666}}},
      {"flexible stays small, the others keep their share",
       Row{.children = {Flexible{.child = box("a", 50)}, Expanded{.child = box("b", 0)}}},
       {{"a", 0}, {"b", 50}},
       {{"a", 50}, {"b", 150}}},
      {"flexible capped at its share",
       Row{.children = {Flexible{.child = box("a", 500)}, Flexible{.child = box("b", 500)}}},
       {{"a", 0}, {"b", 150}},
       {{"a", 150}, {"b", 150}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewTester tester;
    // The tight 300 × 50 box gives the row its full width, so the free space is 300 minus the
    // children's widths.
    tester.pumpView(
        Align{.alignment = Alignment::topLeft(), .child = SizedBox{.width = 300, .height = 50, .child = c.row}});
    for (const auto& [key, left] : c.lefts) EXPECT_NEAR(leftOf(tester, key), left, 1e-6) << key;
    for (const auto& [key, width] : c.widths) EXPECT_NEAR(widthOf(tester, key), width, 1e-6) << key;
  }
}

TEST(Flex, OverflowKeepsChildSizesAndReportsIt) {
  ViewTester tester;
  tester.pumpView(
      Align{.alignment = Alignment::topLeft(),
            .child = SizedBox{.width = 100, .child = Row{.children = {box("a", 60), box("b", 70)}, .key = "row"}}});
  // The children keep their 60 and 70 and the row stays 100 wide; the extra 30 is reported, not
  // squeezed out of them.
  EXPECT_DOUBLE_EQ(widthOf(tester, "b"), 70);
  EXPECT_DOUBLE_EQ(leftOf(tester, "b"), 60);
  EXPECT_DOUBLE_EQ(tester.sizeOf(find::byKey(Key("row"))).width, 100);
  auto& flex = static_cast<RenderFlex&>(tester.renderBoxOf(find::byKey(Key("row"))));
  EXPECT_DOUBLE_EQ(flex.overflow(), 30);
  EXPECT_EQ(tester.layoutOverflows(),
            std::vector<std::string>{"a flex overflowed by 30.0 at (0.0, 0.0), 100.0 x 10.0"});

  // Half a pixel is rounding, as for the debug line.
  tester.pumpView(Align{.alignment = Alignment::topLeft(),
                        .child = SizedBox{.width = 129.6, .child = Row{.children = {box("a", 60), box("b", 70)}}}});
  // At 129.6 the overflow is 0.4, under half a pixel, so nothing is reported.
  EXPECT_EQ(tester.layoutOverflows(), std::vector<std::string>{});
}

TEST(Flex, MinMainAxisSizeShrinkWraps) {
  ViewTester tester;
  tester.pumpView(
      Center{.child = Row{.mainAxisSize = MainAxisSize::min, .children = {box("a", 30), box("b", 40)}, .key = "row"}});
  // MainAxisSize::min makes the row as wide as its children, 30 + 40 = 70, and Center then puts it
  // at (800 - 70) / 2 = 365.
  EXPECT_DOUBLE_EQ(tester.sizeOf(find::byKey(Key("row"))).width, 70);
  // Centred in the 800-wide window.
  EXPECT_DOUBLE_EQ(leftOf(tester, "a"), 365);

  // With max, the column fills the 600 of window height even with one 10-high child.
  tester.pumpView(Center{.child = Column{.mainAxisSize = MainAxisSize::max, .children = {box("a", 30)}, .key = "row"}});
  EXPECT_DOUBLE_EQ(tester.sizeOf(find::byKey(Key("row"))).height, 600);
}

TEST(Flex, CrossAxisAlignment) {
  struct Case {
    CrossAxisAlignment alignment;
    double top;
    double height;
  };
  // A 10-high child in 50: center puts it at (50 - 10) / 2 = 20 and end at 40. stretch forces the
  // outer SizedBox, which sets no height, to 50.
  const Case cases[] = {{CrossAxisAlignment::start, 0, 10},
                        {CrossAxisAlignment::center, 20, 10},
                        {CrossAxisAlignment::end, 40, 10},
                        {CrossAxisAlignment::stretch, 0, 50}};
  for (const Case& c : cases) {
    ViewTester tester;
    tester.pumpView(Align{
        .alignment = Alignment::topLeft(),
        .child =
            SizedBox{.width = 300,
                     .height = 50,
                     .child = Row{.crossAxisAlignment = c.alignment,
                                  .children = {SizedBox{.width = 10, .child = SizedBox{.height = 10}, .key = "a"}}}}});
    EXPECT_DOUBLE_EQ(tester.rectOf(find::byKey(Key("a"))).top, c.top);
    EXPECT_DOUBLE_EQ(tester.sizeOf(find::byKey(Key("a"))).height, c.height);
  }
}

TEST(Flex, RowRunsRightToLeftInRtl) {
  ViewTester tester;
  tester.pumpView(Directionality{
      .textDirection = TextDirection::rtl,
      .child = Align{.alignment = Alignment::topLeft(),
                     .child = SizedBox{.width = 300, .child = Row{.children = {box("a", 30), box("b", 40)}}}}});
  // In rtl the row starts at the right: a at 300 - 30 = 270, and b at 270 - 40 = 230.
  EXPECT_DOUBLE_EQ(leftOf(tester, "a"), 270);
  EXPECT_DOUBLE_EQ(leftOf(tester, "b"), 230);
}

}  // namespace
}  // namespace toolkit
