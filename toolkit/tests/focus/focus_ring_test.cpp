// The shared focus ring reads on any fill in both looks: for each look, on
// the page and on ink, and for each kind of control (text buttons with no
// fill, an ink fill and a quiet fill, a row with its ring inside, a glass
// round button, a glass switch), the control reached by Tab shows one ring
// whose ink and halo both show across every side.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/controls/text_button.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_round_button.h"
#include "toolkit/glass/glass_switch.h"
#include "toolkit/layout/align.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/focus_ring_probe.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/theme/theme.h"

namespace toolkit {
namespace {

enum class Fill { none, ink, quiet };

ViewRef textButton(Fill fill, const ColorScheme& scheme, bool inside = false) {
  std::optional<Color> background;
  std::optional<Color> foreground;
  if (fill == Fill::ink) {
    background = scheme.onSurface;
    foreground = scheme.surface;
  }
  if (fill == Fill::quiet) background = Color::lerp(scheme.surface, scheme.onSurface, 0.5);
  return TextButton{.onPressed = [] {},
                    .foregroundColor = foreground,
                    .backgroundColor = background,
                    .focusRingInside = inside,
                    .child = Text{.text = "Selected"}};
}

struct RingCase {
  std::string name;
  ViewRef (*control)(const ColorScheme&);
};

const std::vector<RingCase>& ringCases() {
  static const std::vector<RingCase> cases{
      {"text button", [](const ColorScheme& s) { return textButton(Fill::none, s); }},
      {"ink-filled button", [](const ColorScheme& s) { return textButton(Fill::ink, s); }},
      {"quiet-filled button", [](const ColorScheme& s) { return textButton(Fill::quiet, s); }},
      {"ink-filled row, ring inside", [](const ColorScheme& s) { return textButton(Fill::ink, s, true); }},
      {"glass round button",
       [](const ColorScheme&) -> ViewRef { return GlassRoundButton{.onTap = [] {}, .diameter = 48}; }},
      {"glass switch, on",
       [](const ColorScheme&) -> ViewRef { return GlassSwitch{.value = true, .onChanged = [](bool) {}}; }},
  };
  return cases;
}

TEST(FocusRingTest, ReadsOnAnyFillInBothLooks) {
  for (const Brightness look : {Brightness::light, Brightness::dark}) {
    const ThemeData theme = ThemeData::fallback(look);
    const ColorScheme& scheme = theme.colorScheme;
    // On the page, and on the ring's own ink (where only the halo sets it
    // apart).
    for (const Color backdrop : {scheme.surface, scheme.onSurface}) {
      for (const RingCase& c : ringCases()) {
        SCOPED_TRACE(std::string(look == Brightness::light ? "light, " : "dark, ") +
                     (backdrop == scheme.surface ? "on the page, " : "on ink, ") + c.name);
        ViewTester tester;
        tester.pumpView(
            Theme{.data = theme, .child = ColoredBox{.color = backdrop, .child = Align{.child = c.control(scheme)}}});
        tester.sendKey(Keys::tab);
        tester.pumpAndSettle();
        const std::vector<ShownFocusRing> rings = focusRingsShown(tester);
        ASSERT_EQ(rings.size(), 1u);
        EXPECT_EQ(rings[0].colors, focusRingColors(scheme));
        EXPECT_EQ(focusRingProblem(tester, rings[0]), "");
      }
    }
  }
}

// A control that holds another (a bar that is a button, with buttons in
// it): the ring, and the focused state, go to the inner one while it has
// the focus, and come back with the focus.
TEST(FocusRingTest, OneRingWhileTheFocusIsInsideAnotherControl) {
  ViewTester tester;
  tester.platform().setSemanticsEnabled(true);
  tester.pumpView(Align{.child = TextButton{.onPressed = [] {},
                                            .child = TextButton{.onPressed = [] {}, .child = Text{.text = "Inner"}},
                                            .key = Key("outer")}});
  const auto ringAround = [&] {
    const std::vector<ShownFocusRing> rings = focusRingsShown(tester);
    if (rings.size() != 1) return std::string("rings: ") + std::to_string(rings.size());
    return std::string(rings[0].control == tester.rectOf(find::byKey(Key("outer"))) ? "outer" : "inner");
  };
  const auto focusedNodes = [&] {
    std::size_t count = 0;
    const engine::SemanticsTree& tree = tester.platform().semanticsTree();
    std::vector<std::int32_t> stack{engine::kSemanticsRootId};
    while (!stack.empty()) {
      const engine::SemanticsNode* node = tree.find(stack.back());
      stack.pop_back();
      if (!node) continue;
      if (node->states & engine::kSemanticsFocused) ++count;
      stack.insert(stack.end(), node->children.begin(), node->children.end());
    }
    return count;
  };
  for (const char* expected : {"outer", "inner", "outer"}) {
    tester.sendKey(Keys::tab);
    tester.pumpAndSettle();
    EXPECT_EQ(ringAround(), expected);
    EXPECT_EQ(focusedNodes(), 1u) << expected;
  }
}

}  // namespace
}  // namespace toolkit
