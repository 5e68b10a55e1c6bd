// toolkit::RenderEditable: the text of a field with its selection, caret and
// composing underline, as one paragraph.
//
// A single-line field (maxLines 1) keeps its text on one line and scrolls
// it sideways to keep the caret in view; a multi-line one wraps, is between
// minLines and maxLines lines high (no maximum: as high as its text), and
// scrolls its lines to keep the caret in view. Without the focus (no
// selection shown) a field shows the start of its text instead, wherever
// its caret was left: a column of fields reads from the first word. It is
// as wide as it is allowed to be. Points and caret rectangles are in box
// coordinates.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/text/paragraph.h"
#include "toolkit/layout/render_box.h"
#include "toolkit/text_input/text_editing_value.h"

namespace toolkit {

struct EditableLook {
  engine::TextStyle style;
  engine::TextAlign textAlign = engine::TextAlign::start;
  engine::TextDirection textDirection = engine::TextDirection::ltr;
  bool directionFromContent = false;
  // 1: one line; none: no limit.
  std::optional<std::size_t> maxLines = 1;
  std::size_t minLines = 1;
  Color caretColor{0xFF000000};
  Color selectionColor{0x663390FF};
  // The field's text laid out in this look.
  engine::ParagraphStyle paragraphStyle() const;
  friend bool operator==(const EditableLook&, const EditableLook&) = default;
};

inline constexpr double kCaretWidth = 2;

class RenderEditable final : public RenderBox {
 public:
  explicit RenderEditable(EditableLook look) : look_(std::move(look)) {}
  ~RenderEditable() override;

  void setLook(const EditableLook& look);
  void setValue(const TextEditingValue& value);
  // The caret shows (the field has the focus and the blink is on).
  void setShowCaret(bool show);
  // The selection shows (the field has the focus); also whether the text
  // follows the caret or shows its start.
  void setShowSelection(bool show);

  // --- after layout --------------------------------------------------------
  const engine::Paragraph& paragraph() const { return *paragraph_; }
  // The text offset nearest to `point`.
  std::size_t offsetAt(Offset point) const;
  // The caret's rectangle for `offset`.
  Rect caretRect(std::size_t offset) const;
  double lineHeight() const { return lineHeight_; }
  bool isMultiline() const { return look_.maxLines != std::size_t(1); }

  // RenderBox:
  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderEditable"; }

 protected:
  void performLayout() override;
  bool hitTestSelf(Offset) override { return true; }

 private:
  void ensureParagraph();
  // Scrolls the text so that the caret shows (the start of the text
  // without the focus).
  void revealCaret();

  EditableLook look_;
  TextEditingValue value_;
  bool showCaret_ = false;
  bool showSelection_ = false;
  std::shared_ptr<engine::Paragraph> paragraph_;
  double lineHeight_ = 0;
  // How far the text is scrolled inside the box.
  Offset scroll_;
  Size content_;
};

}  // namespace toolkit
