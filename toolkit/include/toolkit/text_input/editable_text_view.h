// toolkit::EditableTextView: the render view of a field's text (see
// RenderEditable); TextField builds one and drives it.
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/text_input/render_editable.h"

namespace toolkit {

struct EditableTextView : RenderView {
  TextEditingValue value;
  EditableLook look;
  bool showCaret = false;
  bool showSelection = false;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    auto box = std::make_unique<RenderEditable>(look);
    box->setValue(value);
    box->setShowCaret(showCaret);
    box->setShowSelection(showSelection);
    return box;
  }
  void updateRenderBox(BuildContext&, RenderEditable& box) const {
    box.setLook(look);
    box.setValue(value);
    box.setShowCaret(showCaret);
    box.setShowSelection(showSelection);
  }
};

}  // namespace toolkit
