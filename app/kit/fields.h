// AppField: the app's text field: a form field on regular glass.
//
//   AppField{.controller = &title_, .hint = s.title_hint(), .maxLength = 80}
//   AppField{.controller = &code_, .keyboardType = KeyboardType::number,
//            .textAlign = TextAlign::center, .fontSize = 24, .fontWeight = FontWeight::w600}
//
// A LiquidGlass with corners AppStyle::borderM (12), regular, not opaque
// (so a flat surface-coloured box at alpha 0.55 in the lite look), holding
// the toolkit's TextField with no fill and no outline in any state; the
// hint in the theme's hint style (muted), the prefix icon at the start when
// given, 8 before the text. The text is fontSize / fontWeight in the theme's text colour;
// alignment, keyboard kind, action key, line count, focus node, length
// limit and change callback go to the field as they are. A field of several lines
// shows all of them while empty, unless minLines says fewer: then it grows
// with the text up to maxLines and scrolls beyond. With maxLength the field
// accepts no more characters and shows the counter ("n/max") below the
// text unless `counter` hides it. Without a keyboard kind: multi-line input
// when maxLines is not 1, plain text otherwise. Not enabled, the field
// takes no focus and no input (a form being sent). Enter in a one-line
// field calls onSubmitted with the text (a form sent from the keyboard).
// Keeps no state: the text lives in `controller`.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/text/paragraph_style.h"
#include "toolkit/core/view.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/paint/icon.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/text_input/text_field.h"
#include "toolkit/theme/text_style.h"

namespace quibs {

struct AppField : toolkit::StatelessView {
  // Required; not owned, must outlive the view.
  toolkit::TextEditingController* controller = nullptr;
  std::optional<std::string> hint;
  // Visible lines.
  int maxLines = 1;
  // Lines shown however short the text; none: maxLines.
  std::optional<int> minLines;
  std::optional<toolkit::KeyboardType> keyboardType;
  // The input method's action key; none: the field's default.
  std::optional<toolkit::TextInputAction> textInputAction;
  // Not owned; lets the screen move the focus.
  toolkit::FocusNode* focusNode = nullptr;
  // Takes the focus when it first shows.
  bool autofocus = false;
  // Most characters (grapheme clusters) accepted.
  std::optional<int> maxLength;
  // The counter under a field with maxLength.
  toolkit::CounterVisibility counter = toolkit::CounterVisibility::shown;
  engine::TextAlign textAlign = engine::TextAlign::start;
  // The user's own words (a report, a comment): each paragraph runs in the
  // direction of its first letter; the hint in the interface's.
  bool directionFromContent = false;
  double fontSize = 16;
  toolkit::FontWeight fontWeight = toolkit::FontWeight::w400;
  std::function<void(const std::string&)> onChanged;
  std::optional<toolkit::IconData> prefixIcon;
  bool enabled = true;
  std::function<void(const std::string&)> onSubmitted;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
