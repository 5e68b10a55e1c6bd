// A bottom sheet holding a list: the list scrolls with vertical drags, and
// once it is at its top a drag down pulls the sheet down with it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "toolkit/core/builder.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/bottom_sheet_route.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

struct SheetWithList {
  ViewTester tester;
  BuildContext* home = nullptr;
  engine::Future<std::optional<int>> result;

  SheetWithList() {
    tester.pumpView(Navigator{.home = Builder{.builder = [this](BuildContext& context) -> ViewRef {
                                home = &context;
                                return ColoredBox{.color = Color(0xFFFFFFFF)};
                              }}});
    // 800 × 600 window: the sheet takes 300, the list inside it scrolls.
    result = showModalBottomSheet<int>(
        *home,
        [](BuildContext&) -> ViewRef {
          return ListView{.itemBuilder = [](BuildContext&, int i) -> ViewRef {
                            return SizedBox{.height = 50, .child = Text{.text = "item " + std::to_string(i)}};
                          },
                          .itemCount = 40};
        },
        {.scrollControl = ScrollControl::yes, .maxHeightFactor = 0.5});
    tester.pumpAndSettle();
  }

  double sheetTop() const { return tester.rectOf(find::byType<BottomSheet>()).top; }
  double itemTop(int i) const { return tester.rectOf(find::text("item " + std::to_string(i))).top; }
};

TEST(SheetOverListTest, TheListScrollsAndPullsTheSheetFromItsTop) {
  SheetWithList s;
  ASSERT_EQ(s.sheetTop(), 300);

  s.tester.dragFrom({400, 500}, {0, -100});
  s.tester.pumpAndSettle();
  EXPECT_EQ(s.sheetTop(), 300) << "a drag up scrolls the list, not the sheet";
  EXPECT_NEAR(s.itemTop(2), 300, 1);

  // Down by less than the list has scrolled: only the list moves.
  s.tester.dragFrom({400, 400}, {0, 60});
  s.tester.pumpAndSettle();
  EXPECT_EQ(s.sheetTop(), 300);

  // Back to the list's top and 60 further: the sheet follows, then settles back.
  auto gesture = s.tester.startGesture({400, 400});
  for (int i = 0; i < 10; ++i) gesture.moveBy({0, 10});
  s.tester.pump();
  EXPECT_NEAR(s.sheetTop(), 360, 1) << "pulled down by what the list could not take";
  EXPECT_NEAR(s.itemTop(0), 360, 1) << "the list stays at its top";
  gesture.up();
  s.tester.pumpAndSettle();
  EXPECT_EQ(s.sheetTop(), 300);
  EXPECT_FALSE(s.result.isCompleted());

  // Pulled past half the sheet: it closes without a value.
  s.tester.dragFrom({400, 400}, {0, 200}, PointerDeviceKind::touch, 10);
  s.tester.pumpAndSettle();
  ASSERT_TRUE(s.result.isCompleted());
  EXPECT_EQ(s.result.value(), std::nullopt);
  EXPECT_FALSE(s.tester.exists(find::byType<BottomSheet>()));
}

TEST(SheetOverListTest, AFastPullAtTheListsTopClosesTheSheet) {
  SheetWithList s;
  s.tester.flingFrom({400, 400}, {0, 80}, 1500);
  s.tester.pumpAndSettle();
  ASSERT_TRUE(s.result.isCompleted());
  EXPECT_EQ(s.result.value(), std::nullopt);
}

}  // namespace
}  // namespace toolkit
