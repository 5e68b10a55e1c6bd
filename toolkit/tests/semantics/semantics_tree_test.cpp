// The semantics tree built from the view tree: nodes and merging, the
// annotation a node takes from above, blocking, window rects and text
// direction; what an update carries (nothing when nothing changed, the one
// node that did); actions reaching their callbacks; nothing built while
// semantics are off.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/render_root.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/semantics/semantics.h"
#include "toolkit/testing/semantics_probe.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

using engine::SemanticsNode;

// show turns semantics on before the first pump, so the first frame sends the whole tree.
class SemanticsTreeTest : public ::testing::Test {
 protected:
  const engine::SemanticsTree& tree() const { return tester.platform().semanticsTree(); }
  std::string dump() const { return semantics::dump(tree()); }
  void show(ViewRef view) {
    tester.platform().setSemanticsEnabled(true);
    tester.pumpView(std::move(view));
  }

  ViewTester tester;
};

// A button node that merges its descendants: with an empty label its name is built from the texts
// below it; onPress is its press action.
ViewRef button(std::string label, std::function<void()> onPress, ViewRef child) {
  return Semantics{.properties = {.role = SemanticsRole::button,
                                  .label = std::move(label),
                                  .actions = {.onPress = std::move(onPress)}},
                   .mergeDescendants = true,
                   .child = std::move(child)};
}

TEST_F(SemanticsTreeTest, TextsBecomeNodesAndMergeIntoTheirButton) {
  int presses = 0;
  show(Column{.children = {
                  Text{.text = "Title"},
                  button(
                      "", [&] { ++presses; }, Row{.children = {Text{.text = "Play"}, Text{.text = "all"}}}),
                  // A decoration without text adds nothing.
                  SizedBox{.width = 10, .height = 10},
                  Semantics{.properties = {.tooltip = "Share"},
                            .child = button(
                                "", [] {}, SizedBox{.width = 20, .height = 20})},
                  Semantics{.properties = {.tooltip = "Open the list"},
                            .child = button(
                                "", [] {}, Text{.text = "Queue"})},
                  ExcludeSemantics{.child = Text{.text = "hidden"}},
              }});
  // Merged texts join with a space ("Play all"); an empty box adds nothing; a tooltip names a
  // button that has no text ("Share") but becomes the description of one that has ("Queue");
  // ExcludeSemantics drops "hidden".
  EXPECT_EQ(dump(),
            "group\n"
            "  text \"Title\"\n"
            "  button \"Play all\" {press}\n"
            "  button \"Share\" {press}\n"
            "  button \"Queue\" desc=\"Open the list\" {press}\n");
  // The press reaches the callback synchronously; no pump is needed before counting.
  tester.platform().sendSemanticsAction(semantics::only(tree(), SemanticsRole::button, "Play all").id,
                                        engine::kSemanticsPress);
  EXPECT_EQ(presses, 1);
}

// A control inside a merged card keeps what is said of it: the tooltip
// around a card's report button names the button, not the card; an
// annotation around plain content still fills the card.
TEST_F(SemanticsTreeTest, AnAnnotationOfAControlInsideACardIsTheControls) {
  // The outer button merges the card, yet the inner button stays its own child node. The "Report"
  // tooltip and focused flag land on the inner button, while the "Cover" tooltip around plain text
  // becomes the card's description.
  show(button(
      "", [] {},
      Column{.children = {Text{.text = "Walk"},
                          Semantics{.properties = {.tooltip = "Report", .focused = true},
                                    .child = Padding{.padding = EdgeInsets::all(2),
                                                     .child = button(
                                                         "", [] {}, SizedBox{.width = 20, .height = 20})}},
                          Semantics{.properties = {.tooltip = "Cover"}, .child = Text{.text = "Art"}}}}));
  // The card's name joins only its own texts, "Walk" and "Art"; the inner button adds nothing to
  // it.
  EXPECT_EQ(dump(),
            "group\n"
            "  button \"Walk Art\" desc=\"Cover\" {press}\n"
            "    button \"Report\" [focusable focused] {press}\n");
}

// Padding of 30 left and 40 top places the 50 by 20 button at 30 to 80 across and 40 to 60 down;
// the root spans the 800-wide window.
TEST_F(SemanticsTreeTest, RectsAreInWindowCoordinates) {
  show(Padding{.padding = EdgeInsets{.left = 30, .top = 40},
               .child = Align{.alignment = Alignment::topLeft(),
                              .child = button(
                                  "Go", [] {}, SizedBox{.width = 50, .height = 20})}});
  const SemanticsNode& go = semantics::only(tree(), SemanticsRole::button, "Go");
  EXPECT_EQ(go.rect.left, 30);
  EXPECT_EQ(go.rect.top, 40);
  EXPECT_EQ(go.rect.right, 80);
  EXPECT_EQ(go.rect.bottom, 60);
  EXPECT_EQ(tree().root()->rect.right, 800);
}

// A name follows the ambient right-to-left direction, while a text with directionFromContent takes
// left-to-right from its Latin letters.
TEST_F(SemanticsTreeTest, NamesReadInTheAmbientDirectionAndTextsInTheirOwn) {
  show(Directionality{.textDirection = TextDirection::rtl,
                      .child = Column{.children = {button(
                                                       "تشغيل", [] {}, SizedBox{.width = 5, .height = 5}),
                                                   Text{.text = "hello", .directionFromContent = true}}}});
  EXPECT_EQ(semantics::only(tree(), SemanticsRole::button, "تشغيل").direction,
            engine::SemanticsTextDirection::rightToLeft);
  EXPECT_EQ(semantics::only(tree(), SemanticsRole::staticText, "hello").direction,
            engine::SemanticsTextDirection::leftToRight);
}

// blockEarlier removes the sibling painted before it ("page") from the tree, leaving the modal
// dialog with its text.
TEST_F(SemanticsTreeTest, ABlockHidesWhatWasPaintedBeforeIt) {
  show(Column{.children = {Text{.text = "page"}, Semantics{.properties = {.role = SemanticsRole::dialog, .modal = true},
                                                           .blockEarlier = true,
                                                           .child = Text{.text = "sheet"}}}});
  EXPECT_EQ(dump(), "group\n  dialog [modal]\n    text \"sheet\"\n");
}

// A stateful view whose button label can be changed with setState, to check which nodes a later
// update carries.
struct Labelled : StatefulView {
  std::shared_ptr<ViewStateBase> createState() const;
};

class LabelledState : public ViewState<Labelled> {
 public:
  std::string label = "one";
  ViewRef build(BuildContext&) override {
    // Three nodes in all: the root group, the button and the text.
    return Column{.children = {button(
                                   label, [] {}, SizedBox{.width = 5, .height = 5}),
                               Text{.text = "still"}}};
  }
};

std::shared_ptr<ViewStateBase> Labelled::createState() const { return std::make_shared<LabelledState>(); }

TEST_F(SemanticsTreeTest, AnUpdateCarriesOnlyWhatChanged) {
  show(Labelled{});
  auto& platform = tester.platform();
  ASSERT_EQ(platform.semanticsUpdates(), 1u);
  // The first update after enabling carries every node: group, button and text.
  EXPECT_EQ(platform.lastSemanticsUpdate().nodes.size(), 3u) << "the first update holds every node";
  const std::int32_t buttonId = semantics::only(tree(), SemanticsRole::button, "one").id;

  // A frame with nothing dirty, then one that only repaints; neither changes semantics, so the
  // update count must stay at 1.
  tester.pump();
  tester.binding().renderRoot()->markNeedsPaint();
  tester.pump();
  EXPECT_EQ(platform.semanticsUpdates(), 1u) << "a frame that changed nothing sends nothing";

  auto& state = tester.stateOf<LabelledState>(find::byType<Labelled>());
  // Only the label changes, so only the button's node should differ.
  state.setState([&] { state.label = "two"; });
  tester.pump();
  ASSERT_EQ(platform.semanticsUpdates(), 2u);
  const engine::SemanticsUpdate& update = platform.lastSemanticsUpdate();
  // The group and the text are left out because they did not change, and the button keeps the id
  // it had.
  ASSERT_EQ(update.nodes.size(), 1u);
  EXPECT_EQ(update.nodes[0].id, buttonId) << "the node keeps its id";
  EXPECT_EQ(update.nodes[0].name, "two");
  EXPECT_TRUE(update.removed.empty());
}

// Removing a node lists its id in the update, and a node created later gets an id greater than the
// removed one's.
TEST_F(SemanticsTreeTest, RemovedNodesAreListedAndTheirIdsNotReused) {
  show(Column{.children = {Text{.text = "a"}, Text{.text = "b"}}});
  const std::int32_t b = semantics::only(tree(), SemanticsRole::staticText, "b").id;
  // Dropping "b" is expected to list exactly its id as removed.
  tester.pumpView(Column{.children = {Text{.text = "a"}}});
  EXPECT_EQ(tester.platform().lastSemanticsUpdate().removed, std::vector<std::int32_t>{b});
  tester.pumpView(Column{.children = {Text{.text = "a"}, Row{.children = {Text{.text = "c"}}}}});
  // "c" is new, inside a new Row, and its id must be above b's.
  EXPECT_GT(semantics::only(tree(), SemanticsRole::staticText, "c").id, b);
}

// Turning semantics off drops the owner and stops updates; turning it back on sends the whole
// current tree in one update.
TEST_F(SemanticsTreeTest, OffBuildsAndSendsNothingAndOnAgainSendsTheWholeTree) {
  tester.pumpView(Column{.children = {Text{.text = "a"}}});
  EXPECT_EQ(tester.binding().semanticsOwner(), nullptr);
  EXPECT_EQ(tester.platform().semanticsUpdates(), 0u);
  tester.platform().setSemanticsEnabled(true);
  tester.pump();
  // Two nodes: the root group and the text.
  EXPECT_EQ(tree().size(), 2u);
  tester.platform().setSemanticsEnabled(false);
  EXPECT_EQ(tester.binding().semanticsOwner(), nullptr);
  tester.pumpView(Column{.children = {Text{.text = "b"}}});
  // The frame built while off sends nothing, so the count stays at the one update from before.
  EXPECT_EQ(tester.platform().semanticsUpdates(), 1u);
  tester.platform().setSemanticsEnabled(true);
  tester.pump();
  // The tree built after re-enabling carries both nodes again, now with "b".
  EXPECT_EQ(tester.platform().lastSemanticsUpdate().nodes.size(), 2u);
  EXPECT_EQ(dump(), "group\n  text \"b\"\n");
}

// Set-text and set-value actions reach their callbacks with the argument, a bad number is refused,
// and an unoffered action or an unknown id runs nothing.
TEST_F(SemanticsTreeTest, ActionsReachTheirCallbacksWithTheirArguments) {
  std::string text;
  double value = -1;
  int dismissed = 0;
  show(Column{.children = {
                  Semantics{.properties = {.role = SemanticsRole::textField,
                                           .label = "Name",
                                           .actions = {.onSetText = [&](std::string_view t) { text = t; }}},
                            .child = SizedBox{.width = 5, .height = 5}},
                  Semantics{.properties = {.role = SemanticsRole::slider,
                                           .label = "Seek",
                                           .actions = {.onDismiss = [&] { ++dismissed; },
                                                       .onSetValue = [&](double v) { value = v; }}},
                            .child = SizedBox{.width = 5, .height = 5}},
              }});
  auto& platform = tester.platform();
  const std::int32_t field = semantics::only(tree(), SemanticsRole::textField, "Name").id;
  const std::int32_t slider = semantics::only(tree(), SemanticsRole::slider, "Seek").id;
  platform.sendSemanticsAction(field, engine::kSemanticsSetText, "Ada");
  EXPECT_EQ(text, "Ada");
  // None of these parses to a finite number, so onSetValue must not run and value stays at -1.
  for (std::string_view refused : {"", "12x", "nan", "inf"}) {
    platform.sendSemanticsAction(slider, engine::kSemanticsSetValue, refused);
    EXPECT_EQ(value, -1) << refused;
  }
  // A decimal string is parsed to the double 65.5.
  platform.sendSemanticsAction(slider, engine::kSemanticsSetValue, "65.5");
  EXPECT_EQ(value, 65.5);
  // An action the node does not offer, and a node that does not exist.
  platform.sendSemanticsAction(field, engine::kSemanticsDismiss);
  platform.sendSemanticsAction(9999, engine::kSemanticsDismiss);
  EXPECT_EQ(dismissed, 0);
}

// The button is replaced and rebuilt without a frame, so the platform's tree still holds its node;
// a press on it must not reach the old callback.
TEST_F(SemanticsTreeTest, AnActionOfAViewGoneBeforeTheNextFrameDoesNothing) {
  int presses = 0;
  show(button(
      "Go", [&] { ++presses; }, SizedBox{.width = 5, .height = 5}));
  const std::int32_t go = semantics::only(tree(), SemanticsRole::button, "Go").id;
  tester.binding().runApp(Text{.text = "other"});
  tester.binding().buildOwner().buildScope();
  tester.platform().sendSemanticsAction(go, engine::kSemanticsPress);
  EXPECT_EQ(presses, 0);
}

// An announcement made while semantics are off is dropped; one made while on goes out with the
// next update, even one that carries no nodes.
TEST_F(SemanticsTreeTest, AnnouncementsGoOutWithTheNextUpdateOnlyWhileOn) {
  tester.pumpView(Text{.text = "a"});
  tester.binding().announce("ignored", TextDirection::ltr);
  tester.platform().setSemanticsEnabled(true);
  tester.pump();
  // The "ignored" announcement from before enabling does not turn up in the first update.
  EXPECT_TRUE(tester.platform().lastSemanticsUpdate().announcements.empty());
  tester.binding().announce("Saved", TextDirection::rtl, engine::AnnouncementPriority::assertive);
  tester.pump();
  const auto& said = tester.platform().lastSemanticsUpdate().announcements;
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].text, "Saved");
  EXPECT_EQ(said[0].direction, engine::SemanticsTextDirection::rightToLeft);
  EXPECT_EQ(said[0].priority, engine::AnnouncementPriority::assertive);
  // Nothing in the tree changed, so the update carries only the announcement.
  EXPECT_TRUE(tester.platform().lastSemanticsUpdate().nodes.empty());
}

}  // namespace
}  // namespace toolkit
