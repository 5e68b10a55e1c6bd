/*
 * Holds a field's current editing value and notifies listeners on each real change. Every setter
 * funnels through setValue, which clamps the offsets and drops updates equal to the current value.
 */
#include "toolkit/text_input/text_editing_controller.h"

namespace toolkit {

TextEditingController::TextEditingController(std::string text) {
  value_.text = sanitizeUtf8(text);
  // A new text puts a collapsed caret at its end.
  value_.selection = TextSelection::collapsed(value_.text.size());
}

void TextEditingController::setValue(TextEditingValue value) {
  value = value.clamped();
  if (value == value_) return;
  value_ = std::move(value);
  notifyListeners();
}

void TextEditingController::setText(std::string text) {
  TextEditingValue next;
  next.text = sanitizeUtf8(text);
  next.selection = TextSelection::collapsed(next.text.size());
  setValue(std::move(next));
}

void TextEditingController::setSelection(TextSelection selection) {
  TextEditingValue next = value_;
  next.selection = selection;
  setValue(std::move(next));
}

}  // namespace toolkit
