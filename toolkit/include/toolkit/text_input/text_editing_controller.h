// toolkit::TextEditingController: the text and selection of a text field,
// readable and settable from code; it notifies its listeners on every
// change (typing, the caret moving, code setting it).
//
//   TextEditingController name_{"Morning mix"};
//   TextField{.controller = &name_, ...}
//   name_.text();  name_.setText("");
//
// A listener may change the value again (to rewrite what was typed); the
// field shows the last value. Setting an equal value notifies no one.
#pragma once

#include <string>

#include "engine/async/change_notifier.h"
#include "toolkit/text_input/text_editing_value.h"

namespace toolkit {

class TextEditingController : public engine::ChangeNotifier {
 public:
  explicit TextEditingController(std::string text = {});

  const TextEditingValue& value() const { return value_; }
  // Clamped to the text and to character boundaries.
  void setValue(TextEditingValue value);
  const std::string& text() const { return value_.text; }
  // Replaces the text; the caret goes to its end, composing stops.
  void setText(std::string text);
  const TextSelection& selection() const { return value_.selection; }
  void setSelection(TextSelection selection);
  void clear() { setText({}); }

 private:
  TextEditingValue value_;
};

}  // namespace toolkit
