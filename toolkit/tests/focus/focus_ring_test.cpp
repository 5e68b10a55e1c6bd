// The shared focus ring reads on any fill in both looks: for each look, on
// the page and on ink, and for each kind of control (text buttons with no
// fill, an ink fill and a quiet fill, a row with its ring inside, a glass
// round button, a glass switch), the control reached by Tab shows one ring
// whose ink and halo both show across every side. A click takes the focus,
// and the ring shows only while a key moved the focus last.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/controls/text_button.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_round_button.h"
#include "toolkit/glass/glass_switch.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/focus_ring_probe.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/text_input/text_field.h"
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

// After each sequence of Tabs and clicks: which control has the focus,
// which one the ring is drawn round (none after a click), and which node
// assistive technology reads as focused (the focused one, ring or not). A
// click gives the focus to the deepest control under it (a button inside a
// button), a click on nothing leaves it where it was, and the next Tab
// goes on from there with the ring.
TEST(FocusRingTest, AClickTakesTheFocusAndTheRingShowsOnlyForTheKeyboard) {
  enum class Step { tab, backTab, clickA, clickB, clickField, clickInner, clickNothing };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string focused;
    std::string ring;
  };
  const std::vector<Case> cases{
      {"Tab", {Step::tab}, "A", "A"},
      {"Tab, Tab", {Step::tab, Step::tab}, "B", "B"},
      {"click", {Step::clickB}, "B", ""},
      {"Tab, click another", {Step::tab, Step::clickB}, "B", ""},
      {"click, Tab", {Step::clickA, Step::tab}, "B", "B"},
      {"click, Shift+Tab", {Step::clickB, Step::backTab}, "A", "A"},
      {"click a field: its caret, no ring", {Step::clickField}, "Field", ""},
      {"click a field, Tab", {Step::clickField, Step::tab}, "outer", "outer"},
      {"click a button inside a button", {Step::clickInner}, "Inner", ""},
      {"click inside, Shift+Tab", {Step::clickInner, Step::backTab}, "outer", "outer"},
      {"Tab, click nothing", {Step::tab, Step::clickNothing}, "A", ""},
      {"Tab, click nothing, Tab", {Step::tab, Step::clickNothing, Step::tab}, "B", "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FocusNode a{"A"}, b{"B"}, field{"Field"}, outer{"outer"}, inner{"Inner"};
    TextEditingController text;
    ViewTester tester;
    tester.platform().setSemanticsEnabled(true);
    const auto button = [](const char* label, FocusNode& node) -> ViewRef {
      return TextButton{.onPressed = [] {}, .focusNode = &node, .child = Text{.text = label}, .key = Key(label)};
    };
    tester.pumpView(Padding{
        .padding = EdgeInsets::all(20),
        .child =
            Column{.crossAxisAlignment = CrossAxisAlignment::start,
                   .children = {Row{.children = {button("A", a), SizedBox{.width = 20}, button("B", b)}},
                                SizedBox{.height = 20},
                                SizedBox{.width = 200,
                                         .child = FocusWithinRing{.child = TextField{.controller = &text,
                                                                                     .focusNode = &field,
                                                                                     .decoration = {.hint = "Field"}},
                                                                  .key = Key("Field")}},
                                SizedBox{.height = 20},
                                TextButton{.onPressed = [] {},
                                           .padding = EdgeInsets::all(24),
                                           .focusNode = &outer,
                                           .child = button("Inner", inner),
                                           .key = Key("outer")}}}});
    auto click = [&](const char* key) { tester.tap(find::byKey(Key(key)), PointerDeviceKind::mouse); };
    for (const Step step : c.steps) {
      switch (step) {
        case Step::tab:
          tester.sendKey(Keys::tab);
          break;
        case Step::backTab:
          tester.sendKey(Keys::leftTab);
          break;
        case Step::clickA:
          click("A");
          break;
        case Step::clickB:
          click("B");
          break;
        case Step::clickField:
          click("Field");
          break;
        case Step::clickInner:
          click("Inner");
          break;
        case Step::clickNothing:
          tester.tapAt({700, 500}, PointerDeviceKind::mouse);
          break;
      }
      tester.pumpAndSettle();
    }
    const FocusNode* primary = FocusManager::instance().primaryFocus();
    EXPECT_EQ(primary ? primary->debugLabel() : "", c.focused);
    const std::vector<ShownFocusRing> rings = focusRingsShown(tester);
    std::string ring = rings.empty() ? "" : "elsewhere";
    for (const char* key : {"A", "B", "Field", "outer", "Inner"}) {
      if (!rings.empty() && rings[0].control == tester.rectOf(find::byKey(Key(key)))) ring = key;
    }
    EXPECT_LE(rings.size(), 1u);
    EXPECT_EQ(ring, c.ring);
    // Read as focused whether the ring shows or not.
    const engine::SemanticsTree& tree = tester.platform().semanticsTree();
    const engine::SemanticsNode* focused = tree.find(tree.focused());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->rect, tester.rectOf(find::byKey(Key(c.focused))));
  }
}

}  // namespace
}  // namespace toolkit
