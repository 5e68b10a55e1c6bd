// TextField: typing, editing keys with their repeats, selection by keys and
// mouse, the clipboard, the input method's preedit, max length, submit,
// focus (taken by a tap, lost by a press elsewhere), listeners that rewrite
// the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/clipboard.h"
#include "toolkit/focus/focus_manager.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/text_input/editable_text_view.h"
#include "toolkit/text_input/render_editable.h"
#include "toolkit/text_input/text_field.h"

namespace toolkit {
namespace {

using engine::TextInputEvent;
using engine::TextInputKind;

// Fixture for the TextField tests. Each test builds its field through show, which wires it to the
// controller, focus node and change log held here, so the assertions read text, selection and
// focus straight from these members.
class TextFieldTest : public ::testing::Test {
 protected:
  // Before each test a MemoryClipboard is installed, so copy, cut and paste in these tests read
  // and write it; TearDown sets the clipboard back to null.
  void SetUp() override { engine::setClipboard(std::make_shared<engine::MemoryClipboard>()); }
  void TearDown() override { engine::setClipboard(nullptr); }

  // Whatever controller, focus node, onChanged or key the test's field carries is overwritten
  // here, including an onChanged of nullptr. The field is 400 wide, and a 100-high box keyed
  // "below" follows it in the column.
  void show(TextField field) {
    field.controller = &text;
    field.focusNode = &focus;
    field.onChanged = [this](const std::string& t) { changes.push_back(t); };
    field.key = "field";
    tester.pumpView(
        Column{.children = {SizedBox{.width = 400, .child = field}, SizedBox{.height = 100, .key = "below"}}});
  }
  // Focus is given the way a user gives it, by a tap on the keyed field, and one more frame is
  // pumped before keys are sent.
  void focusField() {
    tester.tap(find::byKey(Key("field")));
    tester.pump();
  }
  // Each byte goes out as its own key event, with the byte as key code and a one-byte string. Only
  // ASCII forms whole characters this way, which is why non-ASCII input in these tests goes
  // through sendTextInput instead.
  void type(const std::string& chars) {
    for (char c : chars) tester.sendKey(std::uint32_t(static_cast<unsigned char>(c)), 0, std::string(1, c));
  }
  // The extent is the moving end of the selection, so after a shift-extended selection this
  // reports the end that moved, not the anchor.
  std::size_t caret() const { return text.selection().extent; }

  TextEditingController text;
  FocusNode focus;
  ViewTester tester;
  // Every string onChanged reports, in order; tests check both its size and its contents.
  std::vector<std::string> changes;
};

// The unfocused "ab" reaches neither the text nor changes. "hi there" is 8 characters, so the
// caret ends at 8 and onChanged fires once per key, 8 times.
TEST_F(TextFieldTest, ATapFocusesAndKeysType) {
  show({});
  EXPECT_FALSE(focus.hasFocus());
  type("ab");
  EXPECT_EQ(text.text(), "");  // not focused: keys go elsewhere
  focusField();
  EXPECT_TRUE(focus.hasFocus());
  type("hi there");
  EXPECT_EQ(text.text(), "hi there");
  EXPECT_EQ(caret(), 8u);
  EXPECT_EQ(changes.back(), "hi there");
  EXPECT_EQ(changes.size(), 8u);
}

// Each step starts from the state the previous one left, so the order of steps matters. From
// "hello world" (11): backspace gives 10; two repeats give "hello wo" (8), and the key-up removes
// nothing; left gives 7; ctrl+left goes to the word start at 6; shift+end selects {6, 8}, that is
// "wo"; typing X replaces it, giving "hello X" with the caret at 7.
TEST_F(TextFieldTest, EditingKeysActOnDownAndOnRepeat) {
  show({});
  focusField();
  type("hello world");
  struct Step {
    const char* name;
    std::function<void()> press;
    const char* text;
    TextSelection selection;
  };
  const Step steps[] = {
      {"backspace", [&] { tester.sendKeyDown(Keys::backspace); }, "hello worl", {10, 10}},
      {"held backspace repeats",
       [&] {
         tester.sendKeyRepeat(Keys::backspace);
         tester.sendKeyRepeat(Keys::backspace);
         tester.sendKeyUp(Keys::backspace);
       },
       "hello wo",
       {8, 8}},
      {"left", [&] { tester.sendKey(Keys::arrowLeft); }, "hello wo", {7, 7}},
      {"ctrl+left: a word", [&] { tester.sendKey(Keys::arrowLeft, Modifiers::control); }, "hello wo", {6, 6}},
      {"shift+end extends", [&] { tester.sendKey(Keys::end, Modifiers::shift); }, "hello wo", {6, 8}},
      {"typing replaces the selection", [&] { type("X"); }, "hello X", {7, 7}},
      {"home", [&] { tester.sendKey(Keys::home); }, "hello X", {0, 0}},
      {"delete", [&] { tester.sendKey(Keys::deleteKey); }, "ello X", {0, 0}},
      {"ctrl+delete: a word", [&] { tester.sendKey(Keys::deleteKey, Modifiers::control); }, " X", {0, 0}},
      {"ctrl+a selects all", [&] { tester.sendKey(Keys::letter('a'), Modifiers::control); }, " X", {0, 2}},
  };
  // Streaming the step's name into each expectation tells which step failed.
  for (const Step& step : steps) {
    step.press();
    EXPECT_EQ(text.text(), step.text) << step.name;
    EXPECT_EQ(text.selection(), step.selection) << step.name;
  }
}

// Two left presses step first over "b" and then over the emoji with its skin tone as one unit,
// leaving the caret at 1, just after "a". Delete then removes the whole cluster at once.
TEST_F(TextFieldTest, CaretStepsOverWholeCharacters) {
  show({});
  focusField();
  tester.sendTextInput({.kind = TextInputKind::commit,
                        .text = "a\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
                                "b"});  // a👍🏽b
  tester.pump();
  tester.sendKey(Keys::arrowLeft);
  tester.sendKey(Keys::arrowLeft);  // over the emoji with its skin tone, in one step
  EXPECT_EQ(caret(), 1u);
  tester.sendKey(Keys::deleteKey);
  EXPECT_EQ(text.text(), "ab");
}

// From the end of "one two", ctrl+shift+left selects "two", and ctrl+x leaves "one ". Home and
// then paste inserts at 0. Unlike cut, a paste is only checked after runUntilIdle, so the pasted
// text may arrive after the key.
TEST_F(TextFieldTest, CopyCutAndPasteGoThroughTheClipboard) {
  show({});
  focusField();
  type("one two");
  tester.sendKey(Keys::arrowLeft, Modifiers::control | Modifiers::shift);  // select "two"
  tester.sendKey(Keys::letter('x'), Modifiers::control);
  EXPECT_EQ(text.text(), "one ");
  tester.sendKey(Keys::home);
  tester.sendKey(Keys::letter('v'), Modifiers::control);
  tester.runUntilIdle();
  EXPECT_EQ(text.text(), "twoone ");
  (void)engine::clipboard()->setText("line\nbreak\xFF");  // a line break and a bad byte
  tester.sendKey(Keys::letter('v'), Modifiers::control);
  tester.runUntilIdle();
  EXPECT_EQ(text.text(), "twolinebreak\xEF\xBF\xBDone ");
}

TEST_F(TextFieldTest, PreeditShowsUnderlinedUntilCommitted) {
  show({});
  focusField();
  type("a");
  tester.sendTextInput({.kind = TextInputKind::preeditStart});
  tester.sendTextInput({.kind = TextInputKind::preeditUpdate, .text = "n", .cursor = 1});
  tester.sendTextInput({.kind = TextInputKind::preeditUpdate, .text = "ni", .cursor = 2});
  // The preedit is shown inside the text while it is being composed. Its composing range {1, 3}
  // covers "ni" after the "a".
  EXPECT_EQ(text.text(), "ani");
  ASSERT_TRUE(text.value().composing);
  EXPECT_EQ(*text.value().composing, (engine::TextRange{1, 3}));
  tester.sendTextInput({.kind = TextInputKind::preeditUpdate, .text = "\xE4\xBD\xA0", .cursor = 3});  // 你
  tester.pump();
  tester.sendTextInput({.kind = TextInputKind::commit, .text = "\xE4\xBD\xA0"});
  tester.sendTextInput({.kind = TextInputKind::preeditEnd});
  EXPECT_EQ(text.text(), "a\xE4\xBD\xA0");
  EXPECT_FALSE(text.value().composing);
  // Offsets count bytes: the committed character is 3 bytes long and follows "a", so the caret is
  // at 1 + 3 = 4.
  EXPECT_EQ(caret(), 4u);

  // A preedit the input method drops leaves nothing behind.
  tester.sendTextInput({.kind = TextInputKind::preeditStart});
  tester.sendTextInput({.kind = TextInputKind::preeditUpdate, .text = "x", .cursor = 1});
  tester.sendTextInput({.kind = TextInputKind::preeditEnd});
  EXPECT_EQ(text.text(), "a\xE4\xBD\xA0");
}

// The counter "0/5" shows before any focus. "abcdefg" stops at "abcde"; two backspaces leave
// "abc", and of a pasted "xyz" only "xy" fits.
TEST_F(TextFieldTest, MaxLengthStopsTypingAndPastingAndShowsTheCounter) {
  show({.maxLength = 5});
  EXPECT_TRUE(tester.exists(find::text("0/5")));
  focusField();
  type("abcdefg");
  EXPECT_EQ(text.text(), "abcde");
  tester.pump();
  EXPECT_TRUE(tester.exists(find::text("5/5")));
  tester.sendKey(Keys::backspace);
  tester.sendKey(Keys::backspace);
  (void)engine::clipboard()->setText("xyz");
  tester.sendKey(Keys::letter('v'), Modifiers::control);
  tester.runUntilIdle();
  EXPECT_EQ(text.text(), "abcxy");  // cut to what fits
  // The counter can be hidden; the limit stays.
  show({.decoration = {.counter = CounterVisibility::hidden}, .maxLength = 5});
  EXPECT_FALSE(tester.exists(find::textContaining("/5")));
}

// In the default single-line field, enter calls onSubmitted, keeps the text and drops the focus.
TEST_F(TextFieldTest, EnterSubmitsASingleLineAndBreaksAMultiLine) {
  std::vector<std::string> submitted;
  show({.onSubmitted = [&](const std::string& t) { submitted.push_back(t); }});
  focusField();
  type("tag");
  tester.sendKey(Keys::enter);
  EXPECT_EQ(submitted, (std::vector<std::string>{"tag"}));
  EXPECT_EQ(text.text(), "tag");
  EXPECT_FALSE(focus.hasFocus());  // "done" gives up the focus

  // Unbounded lines with the newline action turn enter into a line break. The field must then grow
  // past one and a half times the height it had while empty, measured before any typing.
  text.clear();
  show({.maxLines = std::nullopt, .textInputAction = TextInputAction::newline});
  focusField();
  const double oneLine = tester.sizeOf(find::byType<EditableTextView>()).height;
  type("a");
  tester.sendKey(Keys::enter);
  type("b");
  tester.pump();
  EXPECT_EQ(text.text(), "a\nb");
  EXPECT_GT(tester.sizeOf(find::byType<EditableTextView>()).height, oneLine * 1.5);
}

// Ctrl with either enter key submits without inserting anything and keeps the focus. Plain enter
// still inserts "\n" and does not submit, so submitted stays at 2.
TEST_F(TextFieldTest, CtrlEnterSubmitsAMultiLineFieldWithoutBreakingTheLine) {
  std::vector<std::string> submitted;
  show({.maxLines = 4, .textInputAction = TextInputAction::newline, .onSubmitted = [&](const std::string& t) {
          submitted.push_back(t);
        }});
  focusField();
  type("a");
  tester.sendKey(Keys::enter, Modifiers::control);
  tester.sendKey(Keys::numpadEnter, Modifiers::control);
  EXPECT_EQ(submitted, (std::vector<std::string>{"a", "a"}));
  EXPECT_EQ(text.text(), "a");
  EXPECT_TRUE(focus.hasFocus()) << "a newline action keeps the focus";
  tester.sendKey(Keys::enter);
  EXPECT_EQ(text.text(), "a\n");
  EXPECT_EQ(submitted.size(), 2u);
}

TEST_F(TextFieldTest, APressElsewhereTakesTheFocusAway) {
  show({});
  focusField();
  EXPECT_TRUE(focus.hasFocus());
  tester.tapAt(tester.rectOf(find::byKey(Key("field"))).topLeft() + Offset{5, 5});  // on the field again: stays
  EXPECT_TRUE(focus.hasFocus());
  tester.tapAt({20, 300});  // on nothing at all
  EXPECT_FALSE(focus.hasFocus());
}

// at(offset) maps a text offset to a window point 1 px right of that caret's left edge, halfway
// down it, so a press lands on the character at that offset. A mouse drag from 0 to 5 selects
// "alpha" and also gives the field focus.
TEST_F(TextFieldTest, MouseDragSelectsAndDoubleClickSelectsAWord) {
  text.setText("alpha beta gamma");
  show({});
  RenderBox& box = tester.renderBoxOf(find::byType<EditableTextView>());
  auto& editable = static_cast<RenderEditable&>(box);
  auto at = [&](std::size_t offset) {
    const Rect caret = editable.caretRect(offset);
    return editable.localToGlobal({caret.left + 1, caret.top + caret.height() / 2});
  };
  auto drag = tester.startGesture(at(0), PointerDeviceKind::mouse);
  drag.moveTo(at(5));
  drag.up();
  EXPECT_TRUE(focus.hasFocus());
  EXPECT_EQ(text.selection(), (TextSelection{0, 5}));

  tester.pump(std::chrono::seconds(1));
  // Offset 8 lies inside "beta" (6–10), so the two mouse taps there select that word.
  tester.tapAt(at(8), PointerDeviceKind::mouse);
  tester.tapAt(at(8), PointerDeviceKind::mouse);
  EXPECT_EQ(text.value().selectedText(), "beta");
}

TEST_F(TextFieldTest, AChangeListenerMayRewriteTheText) {
  show({.onChanged = nullptr});
  // Because show replaces onChanged, the rewrite here works as a plain controller listener. It
  // calls setText only when the lowercase form differs, so when its own rewrite notifies it again
  // it finds the text already lowercase and stops. The caret stays at the end, 3.
  auto listener = text.addListener([this] {
    std::string t = text.text();
    for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (t != text.text()) text.setText(t);
  });
  focusField();
  type("AbC");
  tester.pump();
  EXPECT_EQ(text.text(), "abc");
  EXPECT_EQ(caret(), 3u);
  listener.reset();
}

// Only user edits reach onChanged; setText calls are never recorded. A typed "x" counts again
// after the code emptied the field, and after the code set "x", typing "y" reports "xy". A caret
// move reports nothing.
TEST_F(TextFieldTest, TypingAfterTheCodeClearedTheFieldIsAChangeAgain) {
  show({});
  focusField();
  type("x");
  text.setText("");  // sent: the screen empties the field
  type("x");
  text.setText("x");  // code puts in what the user is about to type
  type("y");
  EXPECT_EQ(changes, (std::vector<std::string>{"x", "x", "xy"}));
  text.setText("xy");
  tester.sendKeyDown(Keys::arrowLeft);  // a caret move changes no text
  EXPECT_EQ(changes.size(), 3u);
}

// A disabled field ignores the tap, so the keys that follow change nothing.
TEST_F(TextFieldTest, ADisabledFieldTakesNoFocus) {
  show({.enabled = false});
  focusField();
  EXPECT_FALSE(focus.hasFocus());
  type("x");
  EXPECT_EQ(text.text(), "");
}

// enterText replaces the existing "old", focuses the field and reports the new text through
// onChanged.
TEST_F(TextFieldTest, EnterTextReplacesWhatIsThere) {
  text.setText("old");
  show({});
  tester.enterText(find::byKey(Key("field")), "new text");
  EXPECT_EQ(text.text(), "new text");
  EXPECT_TRUE(focus.hasFocus());
  EXPECT_EQ(changes.back(), "new text");
}

// The hint shows while the field is empty, even unfocused, and is gone after one typed character.
TEST_F(TextFieldTest, HintShowsWhileEmpty) {
  show({.decoration = {.hint = "Search"}});
  EXPECT_TRUE(tester.exists(find::text("Search")));
  focusField();
  type("q");
  tester.pump();
  EXPECT_FALSE(tester.exists(find::text("Search")));
}

}  // namespace
}  // namespace toolkit
