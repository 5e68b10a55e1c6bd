// toolkit::TextField: a field the user types into.
//
//   TextField{.controller = &title_, .decoration = {.hint = "Line text"},
//             .maxLength = 50, .onSubmitted = [this](const std::string& t) { add(t); }}
//
// - Text and selection live in the controller (its own when none is given);
//   the focus in the focus node (likewise). A tap or click places the caret
//   and takes the focus; a press anywhere else takes it away.
// - Keys (down and repeat): characters; Backspace/Delete (with Ctrl: a
//   word); arrows (Shift extends the selection, Ctrl goes by word);
//   Home/End; Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V through the clipboard. Enter
//   submits a single-line field (onSubmitted, then the input action) and
//   starts a new line in a multi-line one, where Ctrl+Enter submits.
//   Mouse: drag selects,
//   double-click selects a word, Shift+click extends.
// - The input method (IME) composes at the caret: its preedit shows
//   underlined until it commits.
// - maxLines 1 (default) keeps one line (line breaks typed or pasted are
//   dropped); maxLines none grows with the text; minLines sets the least
//   height. maxLength caps the number of characters (grapheme clusters):
//   what would pass it is not inserted; the counter "n/max" shows below
//   unless hidden.
// - onChanged hears each change the user makes (not changes from code) and
//   may set the controller's text in turn.
// - The text runs in the ambient Directionality (start alignment is the
//   right edge in a right-to-left locale); with directionFromContent each
//   of its paragraphs runs in the direction of its first strong letter (an
//   English text typed in an Arabic screen runs left to right), the hint in
//   the ambient one.
// - keyboardType, textCapitalization and textInputAction are hints for
//   the platform's input (typed text is never changed by them);
//   the action also says what Enter does after onSubmitted (done, go,
//   search, send: the field gives up the focus; next: the focus moves on).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/text/paragraph_style.h"
#include "toolkit/core/view.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/paint/border_radius.h"
#include "toolkit/paint/box_decoration.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/theme/text_style.h"

namespace toolkit {

enum class KeyboardType { text, multiline, number, phone, email, url, datetime };
// Which letters an on-screen keyboard offers in capitals.
enum class TextCapitalization { none, words, sentences, characters };
enum class TextInputAction { none, done, go, search, send, next, newline };
enum class CounterVisibility { shown, hidden };

// What is drawn around and behind the text. Unset looks come from the
// theme's inputDecoration (and textSelection for the caret and selection).
struct InputDecoration {
  // Names the field: sits where the text goes while the field is empty and
  // not focused, and floats above the text (smaller) once it has the focus
  // or text. The field keeps the room for the floating label either way.
  std::string label;
  // Shows while the field is empty (and its label, if any, has floated).
  std::string hint;
  std::optional<TextStyle> hintStyle;
  // Views before and after the text (icons, buttons); their icons take the
  // theme's inputDecoration.iconColor.
  ViewRef prefix;
  ViewRef suffix;
  std::optional<EdgeInsets> contentPadding;
  // A fill behind the field (transparent: none, whatever the theme says).
  std::optional<Color> fillColor;
  std::optional<BorderRadius> borderRadius;
  // Outlines (a width of 0: none, whatever the theme says). Focused: this
  // focusedBorder, else this enabledBorder when set, else the theme's
  // focusedBorder, else its enabledBorder.
  std::optional<BorderSide> enabledBorder;
  std::optional<BorderSide> focusedBorder;
  CounterVisibility counter = CounterVisibility::shown;
};

struct TextField : StatefulView {
  // Not owned; the field's own when null.
  TextEditingController* controller = nullptr;
  FocusNode* focusNode = nullptr;
  InputDecoration decoration;
  TextStyle style;
  engine::TextAlign textAlign = engine::TextAlign::start;
  bool directionFromContent = false;
  // 1: one line; none: as many as the text needs.
  std::optional<std::size_t> maxLines = 1;
  std::size_t minLines = 1;
  std::optional<std::size_t> maxLength;
  KeyboardType keyboardType = KeyboardType::text;
  TextCapitalization textCapitalization = TextCapitalization::none;
  TextInputAction textInputAction = TextInputAction::done;
  bool enabled = true;
  bool autofocus = false;
  std::function<void(const std::string&)> onChanged;
  std::function<void(const std::string&)> onSubmitted;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
