// The keys that go back: which presses count, and that a focused view, a
// sheet over the page and an earlier holder come first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/core/builder.h"
#include "toolkit/focus/focus.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/back_keys.h"
#include "toolkit/navigation/bottom_sheet_route.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

// Sends a key down and up, then settles. It returns whether the down event was used, which is true
// when a back holder or a focused view took the press.
bool press(ViewTester& tester, std::uint32_t key, int modifiers = Modifiers::none) {
  const bool used = tester.sendKeyDown(key, modifiers);
  tester.sendKeyUp(key, modifiers);
  tester.pumpAndSettle();
  return used;
}

TEST(BackKeysTest, EscapeAltLeftAndTheBackKeyGoBackOtherPressesDoNot) {
  struct Case {
    std::uint32_t key;
    int modifiers;
    bool goesBack;
  };
  // Only plain Escape, Alt with Left and the back key count. Adding Control to Escape, adding
  // Shift to Alt+Left, or pressing Alt with Right leaves the press unused.
  const Case cases[] = {
      {Keys::escape, Modifiers::none, true},     {Keys::arrowLeft, Modifiers::alt, true},
      {Keys::back, Modifiers::none, true},       {Keys::arrowLeft, Modifiers::none, false},
      {Keys::escape, Modifiers::control, false}, {Keys::arrowLeft, Modifiers::alt | Modifiers::shift, false},
      {Keys::arrowRight, Modifiers::alt, false},
  };
  ViewTester tester;
  int backs = 0;
  // onBack returns true, so each press that counts is reported as used.
  tester.pumpView(BackKeys{.onBack =
                               [&] {
                                 ++backs;
                                 return true;
                               },
                           .child = SizedBox{}});
  for (const Case& c : cases) {
    const int before = backs;
    // The key is printed in hex with its modifiers so that a failure names its case.
    EXPECT_EQ(press(tester, c.key, c.modifiers), c.goesBack) << std::hex << c.key << " " << c.modifiers;
    EXPECT_EQ(backs - before, c.goesBack ? 1 : 0) << std::hex << c.key << " " << c.modifiers;
  }
  // Held down: one step back, not one per repeat.
  tester.sendKeyDown(Keys::escape);
  // Repeats of a held Escape are ignored, so only the down press counts: three counting cases plus
  // this one give four.
  tester.sendKeyRepeat(Keys::escape);
  tester.sendKeyRepeat(Keys::escape);
  tester.sendKeyUp(Keys::escape);
  EXPECT_EQ(backs, 4);
}

TEST(BackKeysTest, AFocusedViewASheetAndAnEarlierHolderComeFirst) {
  ViewTester tester;
  std::vector<std::string> backs;
  bool outerGoesBack = false;
  bool fieldTakesEscape = true;
  BuildContext* page = nullptr;
  // Wraps a child in BackKeys whose handler records its name, then returns *goesBack, or true when
  // goesBack is null. Returning false passes the press on to the next holder. name is copied into
  // the lambda; backs is captured by reference.
  auto holder = [&](std::string name, bool* goesBack, ViewRef child) {
    return BackKeys{.onBack =
                        [&backs, name, goesBack] {
                          backs.push_back(name);
                          return goesBack ? *goesBack : true;
                        },
                    .child = std::move(child)};
  };
  // outer holds inner, which holds an autofocused Focus. The Builder below both holders stores the
  // context that is later used to show the sheet over the page.
  tester.pumpView(Navigator{
      .home = holder("outer", &outerGoesBack,
                     holder("inner", nullptr,
                            Focus{.autofocus = true,
                                  .onKeyEvent =
                                      [&](FocusNode&, const KeyEvent& event) {
                                        // While fieldTakesEscape is set, the focused view handles
                                        // Escape itself, so Escape never reaches the holders; any
                                        // other key is ignored and goes on to them.
                                        return fieldTakesEscape && event.key == Keys::escape ? KeyEventResult::handled
                                                                                             : KeyEventResult::ignored;
                                      },
                                  .child = Builder{.builder = [&page](BuildContext& context) -> ViewRef {
                                    page = &context;
                                    return SizedBox{};
                                  }}}))});
  ASSERT_NE(page, nullptr);

  // press returns true here because the focused view handled the key.
  EXPECT_TRUE(press(tester, Keys::escape));
  EXPECT_TRUE(backs.empty()) << "the focused view used Escape";

  // The outer holder, shown first, is asked first; it passes, the inner goes.
  EXPECT_TRUE(press(tester, Keys::arrowLeft, Modifiers::alt));
  // outer answered false, so the press went on to inner, which returns true.
  EXPECT_EQ(backs, (std::vector<std::string>{"outer", "inner"}));
  backs.clear();
  // Now outer returns true, so the back key stops at outer and inner is not asked.
  outerGoesBack = true;
  EXPECT_TRUE(press(tester, Keys::back));
  EXPECT_EQ(backs, std::vector<std::string>{"outer"});
  backs.clear();

  // A sheet over the page: Escape closes it, Alt+Left stays with it.
  fieldTakesEscape = false;
  // Shown from the page's context, the sheet is a route above the page, and both holders are under
  // it.
  auto sheet = showModalBottomSheet<int>(*page, [](BuildContext&) -> ViewRef { return SizedBox{.height = 200}; });
  tester.pumpAndSettle();
  // Alt+Left is not used while the sheet is on top: holders on the covered page are not asked, and
  // the sheet itself does not take that key.
  EXPECT_FALSE(press(tester, Keys::arrowLeft, Modifiers::alt));
  // Escape pops the sheet instead and completes its future, still without asking the holders.
  EXPECT_TRUE(press(tester, Keys::escape));
  EXPECT_TRUE(sheet.isCompleted());
  EXPECT_TRUE(backs.empty());
  // With the sheet gone and the field no longer taking Escape, Escape reaches the holders again,
  // and outer, now set to go back, stops it there.
  EXPECT_TRUE(press(tester, Keys::escape));
  EXPECT_EQ(backs, std::vector<std::string>{"outer"}) << "the page is on top again";
}

}  // namespace
}  // namespace toolkit
