// RenderEditable: which part of a text longer than its field shows, with
// and without the focus.
#include "toolkit/text_input/render_editable.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/focus/focus_node.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/text_input/editable_text_view.h"
#include "toolkit/text_input/text_field.h"

namespace toolkit {
namespace {

// Much wider than the 120-wide field on one line, so the field has to scroll to show any part past
// the start.
const std::string kLong = "The tide is coming in over the old stones of the harbour wall";

// Two text fields in a column: the first is under test and the second only takes the focus away
// from it.
class RenderEditableScrollTest : public ::testing::Test {
 protected:
  // Each call pumps the same controller and focus nodes, so text and focus carry over between
  // calls.
  void show(std::optional<std::size_t> maxLines, TextDirection direction = TextDirection::ltr,
            bool directionFromContent = false) {
    tester.pumpView(Directionality{
        .textDirection = direction,
        .child = Column{.children = {SizedBox{.width = 120,
                                              .child = TextField{.controller = &text,
                                                                 .focusNode = &focus,
                                                                 .directionFromContent = directionFromContent,
                                                                 .maxLines = maxLines}},
                                     // Somewhere else to take the focus to.
                                     SizedBox{.width = 120, .child = TextField{.focusNode = &other}}}}});
  }
  // Casts the first field's render box unchecked, relying on an EditableTextView's render box
  // being a RenderEditable.
  RenderEditable& editable() const {
    // The first of the two fields.
    return static_cast<RenderEditable&>(*tester.findAll(find::byType<EditableTextView>()).front()->renderBox());
  }
  // Two frames are pumped so the focus change has reached the field's scroll before the caller
  // reads caret rects.
  void focusOn(FocusNode& node) {
    node.requestFocus();
    tester.pump();
    tester.pump();
  }

  // The controller puts the caret at the end of its text.
  TextEditingController text{kLong};
  FocusNode focus;
  FocusNode other;
  // Declared last, so it is destroyed first, tearing down the views that point at text, focus and
  // other while those still exist.
  ViewTester tester;
};

// A caret rect at 0 near x = 0 means the field is not scrolled; left of -100 means it has scrolled
// right to show the end.
TEST_F(RenderEditableScrollTest, AFieldWithoutTheFocusShowsTheStartOfItsText) {
  show(1);
  EXPECT_NEAR(editable().caretRect(0).left, 0, 0.5) << "the first word shows, though the caret is at the end";

  focusOn(focus);
  const RenderEditable& focused = editable();
  EXPECT_LT(focused.caretRect(0).left, -100) << "focused, it scrolls to the caret";
  // Focused, the caret after the last character must lie inside the field's width.
  EXPECT_LE(focused.caretRect(kLong.size()).right, focused.size().width + 0.5);

  focusOn(other);
  EXPECT_NEAR(editable().caretRect(0).left, 0, 0.5) << "back to the start when the focus goes";
}

// With two lines the first line's top sits at 0 until focused; then it moves above the field to
// show the caret's line.
TEST_F(RenderEditableScrollTest, AMultiLineFieldWithoutTheFocusShowsItsFirstLine) {
  show(2);
  EXPECT_NEAR(editable().caretRect(0).top, 0, 0.5);
  focusOn(focus);
  EXPECT_LT(editable().caretRect(0).top, -1) << "focused, the last line with the caret shows";
}

// In a right-to-left field the first character's caret is expected within 3 of the right edge.
TEST_F(RenderEditableScrollTest, RightToLeftTextStartsAtTheRight) {
  text.setText("المد يرتفع فوق الحجارة القديمة عند سور الميناء كل صباح");
  show(1, TextDirection::rtl);
  const RenderEditable& shown = editable();
  EXPECT_NEAR(shown.caretRect(0).right, shown.size().width, 3) << "the first word, at the right edge";
}

// Each case sets text and ambient direction; directionFromContent should place Latin text at the
// left and Arabic, or an empty field in a right-to-left context, at the right.
TEST_F(RenderEditableScrollTest, WithDirectionFromContentTheTextStartsOnItsOwnSide) {
  struct Case {
    const char* name;
    std::string text;
    TextDirection ambient;
    std::optional<std::size_t> maxLines;
    bool startsAtTheLeft;
  };
  for (const Case& c : {Case{"latin, one line", "My song.", TextDirection::rtl, 1, true},
                        Case{"latin, lines", "My song.", TextDirection::rtl, std::nullopt, true},
                        Case{"arabic, one line", "أغنيتي.", TextDirection::ltr, 1, false},
                        Case{"nothing typed", "", TextDirection::rtl, 1, false}}) {
    SCOPED_TRACE(c.name);
    text.setText(c.text);
    show(c.maxLines, c.ambient, true);
    const RenderEditable& shown = editable();
    if (c.startsAtTheLeft) {
      // Latin text starts at the left edge even though the ambient direction is right-to-left.
      EXPECT_NEAR(shown.caretRect(0).left, 0, 0.5);
      // The full stop ends the sentence at the right.
      EXPECT_GT(shown.caretRect(c.text.size()).left, shown.caretRect(c.text.size() - 1).left);
    } else {
      // The text starts at the right edge, within 3, as in the right-to-left test.
      EXPECT_NEAR(shown.caretRect(0).right, shown.size().width, 3);
    }
  }
}

}  // namespace
}  // namespace toolkit
