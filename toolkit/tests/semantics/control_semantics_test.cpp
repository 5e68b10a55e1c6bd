// What each stock control tells assistive technology (role, name, value,
// states, actions) and that an action the platform sends reaches the
// control; the tab bar, menus and dialogs as trees.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/controls/check_row.h"
#include "toolkit/controls/linear_progress_indicator.h"
#include "toolkit/controls/seek_bar.h"
#include "toolkit/controls/switch_row.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/controls/toggle_switch.h"
#include "toolkit/controls/tooltip.h"
#include "toolkit/core/builder.h"
#include "toolkit/glass/glass_button.h"
#include "toolkit/glass/glass_round_button.h"
#include "toolkit/glass/glass_switch.h"
#include "toolkit/glass/glass_tab_bar.h"
#include "toolkit/input/ink_well.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/navigation/dialog_route.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/popup_menu.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/semantics_probe.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/text_input/text_field.h"

namespace toolkit {
namespace {

using engine::SemanticsNode;
using namespace std::chrono_literals;

// An enabled button's expected states are only the focusable bit; the glass switch and the enabled
// text field use it too, while the ink well row expects no state bits at all.
constexpr std::uint32_t kEnabledButton = engine::kSemanticsFocusable;

// What the controls under test heard.
struct Heard {
  // Kept in the order the callbacks ran; the test compares the whole vector with at most one
  // expected entry, so a control that reports twice fails.
  std::vector<std::string> calls;
  // The callback captures this and a copy of what, so the Heard must outlive the view; in the test
  // it is a local that lives through the action and pumpAndSettle.
  std::function<void()> say(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

// One row of the parameterized table: a builder for the control, the single semantics node it is
// expected to produce, and one action to send to that node.
struct ControlCase {
  std::string what;
  // The builder gets the Heard and a controller that the test has already set to "Ada", which is
  // why both text field cases expect the value "Ada".
  std::function<ViewRef(Heard&, TextEditingController&)> view;
  SemanticsRole role;
  std::string name;
  std::string value;
  // States and actions are bit masks compared for equality, not as subsets, so an extra bit fails
  // a case as surely as a missing one.
  std::uint32_t states;
  std::uint32_t actions;
  // Sent to the node; `heard` is what the control then heard.
  engine::SemanticsAction action;
  std::string argument;
  // Empty means the control must hear nothing after the action; otherwise exactly one call
  // carrying this string.
  std::string heard;
  // Defaults to empty; only the switch row sets it, to its subtitle.
  std::string description = {};
};

// The one icon shared by every case that needs one; the expectations check labels, never the
// glyph.
const IconData kIcon{0xe88a};

// Builds a fresh table on each call; it is called once, when the suite is instantiated.
std::vector<ControlCase> controlCases() {
  using engine::kSemanticsCheckable;
  using engine::kSemanticsChecked;
  using engine::kSemanticsDecrease;
  using engine::kSemanticsDisabled;
  using engine::kSemanticsFocus;
  using engine::kSemanticsIncrease;
  using engine::kSemanticsPress;
  // Fields are positional: what, view, role, name, value, states, actions, action sent, its
  // argument, what is heard, then an optional description. The disabled text button has no
  // onPressed, so it expects the disabled state, no actions, and a press that reaches nobody.
  return {
      {"text button",
       [](Heard& h, auto&) { return TextButton{.onPressed = h.say("retry"), .child = Text{.text = "Retry"}}; },
       SemanticsRole::button, "Retry", "", kEnabledButton, kSemanticsPress | kSemanticsFocus, kSemanticsPress, "",
       "retry"},
      {"disabled text button", [](Heard&, auto&) { return TextButton{.child = Text{.text = "Off"}}; },
       SemanticsRole::button, "Off", "", kSemanticsDisabled, 0, kSemanticsPress, "", ""},
      {"ink well row",
       [](Heard& h, auto&) {
         // The row merges into one button named by its text alone, because the icon has no
         // semantic label; unlike TextButton it expects no focusable state.
         return InkWell{.onTap = h.say("open"), .child = Row{.children = {Icon{.icon = kIcon}, Text{.text = "Jazz"}}}};
       },
       SemanticsRole::button, "Jazz", "", 0, kSemanticsPress, kSemanticsPress, "", "open"},
      {"switch",
       [](Heard& h, auto&) {
         // The switch starts on, so it expects the checked state, and a press should report the
         // new value false as "off".
         return Switch{.value = true, .onChanged = [&h](bool on) { h.calls.push_back(on ? "on" : "off"); }};
       },
       SemanticsRole::switchControl, "", "", engine::kSemanticsFocusable | kSemanticsCheckable | kSemanticsChecked,
       kSemanticsPress | kSemanticsFocus, kSemanticsPress, "", "off"},
      {"switch row",
       [](Heard& h, auto&) {
         // No value is given and the expected states lack checked, so a press reports "on"; the
         // subtitle is expected as the node's description, not part of its name.
         return SwitchRow{.title = "Autoplay", .subtitle = "Plays the next one", .onChanged = [&h](bool on) {
                            h.calls.push_back(on ? "on" : "off");
                          }};
       },
       SemanticsRole::switchControl, "Autoplay", "", engine::kSemanticsFocusable | kSemanticsCheckable,
       kSemanticsPress | kSemanticsFocus, kSemanticsPress, "", "on", "Plays the next one"},
      {"check row",
       [](Heard& h, auto&) {
         // Starts checked, so a press is expected to report "off".
         return CheckRow{
             .title = "Jazz", .value = true, .onChanged = [&h](bool on) { h.calls.push_back(on ? "on" : "off"); }};
       },
       SemanticsRole::checkBox, "Jazz", "", engine::kSemanticsFocusable | kSemanticsCheckable | kSemanticsChecked,
       kSemanticsPress | kSemanticsFocus, kSemanticsPress, "", "off"},
      {"seek bar",
       [](Heard& h, auto&) {
         // 65 s of 200 s reads "1:05 of 3:20". An increase is expected to end at 70, one step of 5
         // s, the same step the Arabic test finds in the node's range.
         return SeekBar{
             .position = 65s,
             .duration = 200s,
             .onChangeEnd =
                 [&h](engine::Duration to) {
                   // The cast to whole seconds drops any fraction, so the heard string is an
                   // integer such as "70".
                   h.calls.push_back(std::to_string(std::chrono::duration_cast<std::chrono::seconds>(to).count()));
                 },
             .labels = SeekLabels::shown};
       },
       SemanticsRole::slider, "", "1:05 of 3:20", engine::kSemanticsFocusable,
       kSemanticsIncrease | kSemanticsDecrease | engine::kSemanticsSetValue | kSemanticsFocus, kSemanticsIncrease, "",
       "70"},
      {"seek bar set past its end",
       [](Heard& h, auto&) {
         // Without shown labels the value string is still expected. Setting "900", past the 200 s
         // duration, is expected to end the seek at "200".
         return SeekBar{
             .position = 65s, .duration = 200s, .onChangeEnd = [&h](engine::Duration to) {
               h.calls.push_back(std::to_string(std::chrono::duration_cast<std::chrono::seconds>(to).count()));
             }};
       },
       SemanticsRole::slider, "", "1:05 of 3:20", engine::kSemanticsFocusable,
       kSemanticsIncrease | kSemanticsDecrease | engine::kSemanticsSetValue | kSemanticsFocus,
       engine::kSemanticsSetValue, "900", "200"},
      {"seek bar with nothing to seek", [](Heard&, auto&) { return SeekBar{}; }, SemanticsRole::slider, "",
       "0:00 of 0:00", kSemanticsDisabled, 0, kSemanticsIncrease, "", ""},
      {"glass button",
       [](Heard& h, auto&) { return GlassButton{.onTap = h.say("save"), .child = Text{.text = "Save"}}; },
       SemanticsRole::button, "Save", "", kEnabledButton, kSemanticsPress | kSemanticsFocus, kSemanticsPress, "",
       "save"},
      {"glass icon button with a tooltip",
       [](Heard& h, auto&) {
         // The round button shows only an icon, so the tooltip message is expected to become the
         // button's name.
         return Tooltip{.message = "Report", .child = GlassRoundButton{.icon = kIcon, .onTap = h.say("report")}};
       },
       SemanticsRole::button, "Report", "", kEnabledButton, kSemanticsPress | kSemanticsFocus, kSemanticsPress, "",
       "report"},
      {"glass switch",
       [](Heard& h, auto&) {
         // No value is given, so the switch is expected unchecked and a press should report "on".
         return GlassSwitch{.onChanged = [&h](bool on) { h.calls.push_back(on ? "on" : "off"); }};
       },
       SemanticsRole::switchControl, "", "", kEnabledButton | kSemanticsCheckable, kSemanticsPress | kSemanticsFocus,
       kSemanticsPress, "", "on"},
      {"text field",
       [](Heard& h, TextEditingController& text) {
         // The set-text argument holds more than maxLength 5 characters and a line break; the
         // field is expected to report only "Grace". The node's value is read before the action,
         // so it is still "Ada".
         return TextField{.controller = &text,
                          .decoration = {.label = "Name"},
                          .maxLength = 5,
                          .onChanged = [&h](const std::string& t) { h.calls.push_back(t); }};
       },
       SemanticsRole::textField, "Name", "Ada", kEnabledButton, engine::kSemanticsFocus | engine::kSemanticsSetText,
       engine::kSemanticsSetText, "Grace\nHopper", "Grace"},
      {"disabled text field",
       [](Heard&, TextEditingController& text) {
         // With no label the hint becomes the name; disabled, the field offers no actions and a
         // set-text must not change anything that reports back.
         return TextField{.controller = &text, .decoration = {.hint = "Search"}, .enabled = false};
       },
       SemanticsRole::textField, "Search", "Ada", kSemanticsDisabled, 0, engine::kSemanticsSetText, "x", ""},
      {"progress", [](Heard&, auto&) { return LinearProgressIndicator{.value = 0.4}; }, SemanticsRole::progressBar, "",
       "40 %", 0, 0, kSemanticsPress, "", ""},
      {"labelled icon", [](Heard&, auto&) { return Icon{.icon = kIcon, .semanticLabel = "Verified"}; },
       SemanticsRole::image, "Verified", "", 0, 0, kSemanticsPress, "", ""},
  };
}

// Each parameter gets its own fixture and so a fresh ViewTester and platform.
class ControlSemanticsTest : public ::testing::TestWithParam<ControlCase> {
 protected:
  // Returns a reference into the platform, so it shows every later update without being fetched
  // again.
  const engine::SemanticsTree& tree() const { return tester.platform().semanticsTree(); }

  ViewTester tester;
};

// Builds the control, checks its node field by field, then sends the case's action and checks what
// the control heard.
TEST_P(ControlSemanticsTest, DescribesItselfAndActsWhenAsked) {
  const ControlCase& c = GetParam();
  Heard heard;
  TextEditingController text;
  // Set before the first build so the text field cases start with "Ada" in the tree.
  text.setText("Ada");
  // Turned on before the first pump; with semantics off the binding builds no tree and sends no
  // update.
  tester.platform().setSemanticsEnabled(true);
  // The top-left Align and the 300-wide box give every control the same room to lay out in.
  tester.pumpView(
      Align{.alignment = Alignment::topLeft(), .child = SizedBox{.width = 300, .child = c.view(heard, text)}});
  const SemanticsNode* root = tree().root();
  ASSERT_TRUE(root);
  // The control must collapse into one node under the root; on failure the dump shows what was
  // built instead.
  ASSERT_EQ(root->children.size(), 1u) << semantics::dump(tree());
  // Dereferenced unchecked, because the child id was just read from the same tree.
  const SemanticsNode& node = *tree().find(root->children[0]);
  // Role names are compared instead of enum values so that a mismatch prints readable text.
  EXPECT_EQ(semantics::roleName(node.role), semantics::roleName(c.role));
  EXPECT_EQ(node.name, c.name);
  EXPECT_EQ(node.value, c.value);
  EXPECT_EQ(node.description, c.description);
  EXPECT_EQ(node.states, c.states);
  EXPECT_EQ(node.actions, c.actions);
  // Children would mean the control failed to merge its parts into its own node.
  EXPECT_TRUE(node.children.empty()) << semantics::dump(tree());

  // The settle lets any animation the action starts finish and the resulting frames run before the
  // calls are read.
  tester.platform().sendSemanticsAction(node.id, c.action, c.argument);
  tester.pumpAndSettle();
  // An empty expectation becomes an empty vector, not a vector holding one empty string.
  EXPECT_EQ(heard.calls, c.heard.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.heard});
}

// Each case is named after its what field.
INSTANTIATE_TEST_SUITE_P(Controls, ControlSemanticsTest, ::testing::ValuesIn(controlCases()), [](const auto& info) {
  std::string name = info.param.what;
  // gtest test names allow only letters, digits and underscores, so "text button" becomes
  // "text_button"; the cast keeps isalnum away from negative char values.
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

// One list node holding one tab per label; the selected index marks its tab as selected.
TEST(ControlSemanticsTrees, TheTabBarIsATabListOfNamedTabsWithTheSelectedOne) {
  ViewTester tester;
  std::vector<int> asked;
  tester.platform().setSemanticsEnabled(true);
  tester.pumpView(Align{.alignment = Alignment::topLeft(),
                        .child = SizedBox{.width = 400,
                                          .child = GlassTabBar{.icons = {kIcon, kIcon, kIcon},
                                                               .labels = {"Feed", "Search", "Stations"},
                                                               .selectedIndex = 1,
                                                               .onTap = [&](int i) { asked.push_back(i); }}}});
  const auto& tree = tester.platform().semanticsTree();
  // Dump format: two spaces of indent per level, the role, the quoted name, [states] and
  // {actions}. Index 1, "Search", is the selected tab, and only the list is focusable.
  EXPECT_EQ(semantics::dump(tree),
            "group\n"
            "  tabList [focusable] {focus}\n"
            "    tab \"Feed\" {press}\n"
            "    tab \"Search\" [selected] {press}\n"
            "    tab \"Stations\" {press}\n");
  // only returns the single node with that role and name.
  tester.platform().sendSemanticsAction(semantics::only(tree, SemanticsRole::tab, "Stations").id,
                                        engine::kSemanticsPress);
  // Checked before any pump: the press reaches onTap synchronously, with index 2 for "Stations".
  EXPECT_EQ(asked, std::vector<int>{2});
  // Runs the frames the tap schedules so the test ends settled.
  tester.pumpAndSettle();
}

// Focus actions move the focus from one button to the other rather than adding to it.
TEST(ControlSemanticsTrees, AFocusActionMovesTheFocusAndTheTreeShowsWhereItIs) {
  ViewTester tester;
  tester.platform().setSemanticsEnabled(true);
  tester.pumpView(Align{.alignment = Alignment::topLeft(),
                        .child = Row{.children = {TextButton{.onPressed = [] {}, .child = Text{.text = "Retry"}},
                                                  GlassButton{.onTap = [] {}, .child = Text{.text = "Save"}}}}});
  const auto& tree = tester.platform().semanticsTree();
  // Save is focused first and Retry last, so the final dump expects Retry focused and Save back to
  // merely focusable.
  for (const std::string name : {"Save", "Retry"}) {
    SCOPED_TRACE(name);
    tester.platform().sendSemanticsAction(semantics::only(tree, SemanticsRole::button, name).id,
                                          engine::kSemanticsFocus);
    tester.pumpAndSettle();
    // Looked up again after the frame so the check reads the updated node.
    const SemanticsNode& node = semantics::only(tree, SemanticsRole::button, name);
    EXPECT_TRUE(node.states & engine::kSemanticsFocused);
    // The tree also reports the focused node by id.
    EXPECT_EQ(tree.focused(), node.id);
  }
  EXPECT_EQ(semantics::dump(tree),
            "group\n"
            "  button \"Retry\" [focusable focused] {press focus}\n"
            "  button \"Save\" [focusable] {press focus}\n");
}

// While the menu is open it alone is in the tree; choosing an item runs its callback, closes the
// menu and brings the page back.
TEST(ControlSemanticsTrees, AnOpenMenuHidesThePageAndItsItemsAct) {
  ViewTester tester;
  std::vector<std::string> chosen;
  tester.platform().setSemanticsEnabled(true);
  tester.pumpView(Navigator{
      .home = Align{
          .alignment = Alignment::topLeft(),
          .child =
              Row{.children = {
                      Text{.text = "page"},
                      PopupMenuAnchor{.items = {{.label = "Copy link", .onSelected = [&] { chosen.push_back("copy"); }},
                                                PopupMenuItem::divider(),
                                                {.label = "Report", .onSelected = [&] { chosen.push_back("report"); }}},
                                      .trigger = Icon{.icon = kIcon, .semanticLabel = "More"}}}}}});
  const auto& tree = tester.platform().semanticsTree();
  // Before opening, the trigger is a button named by the icon's semantic label, and its state
  // shows that it can expand.
  EXPECT_EQ(semantics::dump(tree), "group\n  text \"page\"\n  button \"More\" [expandable] {press}\n");
  tester.platform().sendSemanticsAction(semantics::only(tree, SemanticsRole::button, "More").id,
                                        engine::kSemanticsPress);
  tester.pumpAndSettle();
  // The page's nodes are gone while the menu is open, and the divider adds no node: only two menu
  // items.
  EXPECT_EQ(semantics::dump(tree),
            "group\n"
            "  menu {dismiss}\n"
            "    menuItem \"Copy link\" {press}\n"
            "    menuItem \"Report\" {press}\n");
  tester.platform().sendSemanticsAction(semantics::only(tree, SemanticsRole::menuItem, "Report").id,
                                        engine::kSemanticsPress);
  tester.pumpAndSettle();
  // Only the chosen item's callback ran, once.
  EXPECT_EQ(chosen, std::vector<std::string>{"report"});
  // After the menu closes, the tree matches the one before it opened.
  EXPECT_EQ(semantics::dump(tree), "group\n  text \"page\"\n  button \"More\" [expandable] {press}\n");
}

// A shown dialog replaces the home page in the tree and closes on a dismiss action, completing its
// result.
TEST(ControlSemanticsTrees, ADialogIsModalOverAHiddenPageAndDismissible) {
  ViewTester tester;
  // The Builder hands out a context beneath the Navigator, which showDialog needs; it is set
  // during the first pump.
  BuildContext* home = nullptr;
  tester.platform().setSemanticsEnabled(true);
  tester.pumpView(Navigator{.home = Builder{.builder = [&](BuildContext& context) {
                              home = &context;
                              return ViewRef(Text{.text = "home"});
                            }}});
  // The returned value completes when the dialog's route is popped.
  auto closed = showDialog<bool>(
      *home, [](BuildContext&) -> ViewRef { return Dialog{.child = Text{.text = "Delete this quib?"}}; });
  tester.pumpAndSettle();
  const auto& tree = tester.platform().semanticsTree();
  // The dialog has no name and offers dismiss; the home text is hidden while it is open.
  EXPECT_EQ(semantics::dump(tree), "group\n  dialog [modal] {dismiss}\n    text \"Delete this quib?\"\n");
  // The empty name matches the nameless dialog node.
  tester.platform().sendSemanticsAction(semantics::only(tree, SemanticsRole::dialog, "").id, engine::kSemanticsDismiss);
  tester.pumpAndSettle();
  EXPECT_TRUE(closed.isCompleted());
  // Once the dialog is gone, the home page's text is back in the tree.
  EXPECT_EQ(semantics::dump(tree), "group\n  text \"home\"\n");
}

// The seek bar's spoken value, text direction and numeric range follow the Arabic locale.
TEST(ControlSemanticsTrees, TheSeekBarReadsItsValueInTheInterfaceLanguage) {
  ViewTester tester;
  tester.platform().setSemanticsEnabled(true);
  tester.pumpView(Localizations{.locale = Locale{"ar"},
                                .child = SeekBar{.position = 65s, .duration = 200s, .onChangeEnd = [](auto) {}}});
  const auto& tree = tester.platform().semanticsTree();
  const SemanticsNode& slider = *tree.find(tree.root()->children.at(0));
  // The times keep the same digits; only the word between them comes from the Arabic localisation.
  EXPECT_EQ(slider.value, "1:05 من 3:20");
  // The node's direction follows the locale, not the digits it contains.
  EXPECT_EQ(slider.direction, engine::SemanticsTextDirection::rightToLeft);
  // The range is in seconds: 0 to 200 (3:20), at 65, with the 5 s step seen as 65 to 70 in the
  // increase case.
  EXPECT_EQ(slider.range, (engine::SemanticsRange{.min = 0, .max = 200, .current = 65, .step = 5}));
}

}  // namespace
}  // namespace toolkit
