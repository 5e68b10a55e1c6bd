/*
 * Lays out and paints the text of an editable field. Its text is built into an engine paragraph,
 * sized to the box's constraints, scrolled so the caret stays in view, and drawn with selection
 * highlights and a caret. The setters compare against the current value and invalidate only on a
 * real change. A change of look or text drops the cached paragraph, and ensureParagraph rebuilds
 * it at the next layout. performLayout sets the size and the content extent, then revealCaret
 * updates the scroll offset. offsetAt, caretRect and paint all subtract that offset, so hit points
 * and drawn positions agree.
 */
#include "toolkit/text_input/render_editable.h"

#include <algorithm>
#include <cmath>

#include "engine/text/paragraph_builder.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

// The same style serves both the one-line height probe and the real text, so the two always share
// a font and size.
engine::ParagraphStyle EditableLook::paragraphStyle() const {
  engine::ParagraphStyle paragraph;
  paragraph.textAlign = textAlign;
  paragraph.textDirection = textDirection;
  paragraph.directionFromContent = directionFromContent;
  paragraph.defaultStyle = style;
  return paragraph;
}

RenderEditable::~RenderEditable() = default;

void RenderEditable::setLook(const EditableLook& look) {
  // Alignment, direction and text style are fixed into the built paragraph, so any change of look
  // needs a new one.
  if (look_ == look) return;
  look_ = look;
  paragraph_.reset();
  markNeedsLayout();
}

void RenderEditable::setValue(const TextEditingValue& value) {
  if (value_ == value) return;
  // The composing range counts as text here because it decides which span is underlined in the
  // built paragraph.
  const bool sameText = value_.text == value.text && value_.composing == value.composing;
  value_ = value;
  if (!sameText) {
    paragraph_.reset();
    markNeedsLayout();
    return;
  }
  // Only the selection moved: the text may need to scroll to the caret.
  markNeedsLayout();
}

void RenderEditable::setShowCaret(bool show) {
  if (showCaret_ == show) return;
  showCaret_ = show;
  markNeedsPaint();
}

void RenderEditable::setShowSelection(bool show) {
  if (showSelection_ == show) return;
  showSelection_ = show;
  // The scroll follows the caret only with the focus.
  markNeedsLayout();
}

void RenderEditable::ensureParagraph() {
  if (paragraph_) return;
  const engine::ParagraphStyle style = look_.paragraphStyle();
  {
    // The height of one line, also for an empty field.
    engine::ParagraphBuilder probe(style);
    probe.addText(" ");
    auto line = probe.build();
    // A very wide layout keeps the single space on one line, so the measured height is exactly one
    // line.
    line->layout(1e9);
    lineHeight_ = line->height();
  }
  engine::ParagraphBuilder builder(style);
  const std::string& text = value_.text;
  // A composing range that ends past the text is ignored, and the text is added plain instead of
  // being sliced out of range.
  if (value_.composing && value_.composing->end <= text.size()) {
    // What the input method is composing is underlined.
    engine::TextStyle underlined = look_.style;
    underlined.decoration = engine::TextDecoration::underline;
    // Three runs are added: the part before, the underlined composing part, and the part after.
    // For example, text "abcdef" composing 2..4 gives "ab", then underlined "cd", then "ef".
    builder.addText(std::string_view(text).substr(0, value_.composing->start));
    builder.pushStyle(underlined);
    builder.addText(
        std::string_view(text).substr(value_.composing->start, value_.composing->end - value_.composing->start));
    builder.pop();
    builder.addText(std::string_view(text).substr(value_.composing->end));
  } else {
    builder.addText(text);
  }
  paragraph_ = builder.build();
}

void RenderEditable::performLayout() {
  ensureParagraph();
  const BoxConstraints& c = constraints();
  // Unbounded width becomes infinity. The single-line branch then sizes to its content, and the
  // multiline branch replaces it with 300.
  const double available = c.hasBoundedWidth() ? c.maxWidth : kInfinity;
  if (!isMultiline()) {
    // Laying out at infinite width first measures the full width of the single line.
    paragraph_->layout(kInfinity);
    const double longest = paragraph_->maxIntrinsicWidth();
    // Text that fits is laid out at the box's width, so that alignment
    // places it; longer text stays on one line and scrolls.
    if (std::isfinite(available) && longest + kCaretWidth <= available) paragraph_->layout(available - kCaretWidth);
    // For example, with 200 available, a text 150 wide fits when 150 + kCaretWidth <= 200 and
    // fills the 200. Without a bound, the box is ceil(150 + kCaretWidth) wide.
    const double width = std::isfinite(available) ? available : std::ceil(longest + kCaretWidth);
    setSize(c.constrain({width, std::ceil(lineHeight_)}));
  } else {
    const double width = std::isfinite(available) ? available : 300;
    // The wrap width leaves room for a caret at the end of a line and never drops below 1.
    paragraph_->layout(std::max(1.0, width - kCaretWidth));
    const double textHeight = std::max(paragraph_->height(), lineHeight_);
    // For example, with a line height of 20, minLines 3 and maxLines 5, one line of text gives
    // max(20, 60) = 60. Eight wrapped lines (160) are capped at 100, and the rest scrolls.
    double height = std::max(textHeight, look_.minLines * lineHeight_);
    if (look_.maxLines) height = std::min(height, double(*look_.maxLines) * lineHeight_);
    setSize(c.constrain({width, std::ceil(height)}));
  }
  // content_ is the scrollable extent: the wider of the longest line and the layout width, plus
  // room for the caret. Where that width is infinite, as with an overlong single line, the next
  // line falls back to the longest line.
  content_ = {std::max(paragraph_->longestLine(), paragraph_->width()) + kCaretWidth,
              std::max(paragraph_->height(), lineHeight_)};
  if (!std::isfinite(content_.width)) content_.width = paragraph_->longestLine() + kCaretWidth;
  revealCaret();
}

void RenderEditable::revealCaret() {
  // Without focus the caret position used is 0, so the scroll is pulled back toward the start of
  // the text.
  const std::size_t shown = showSelection_ ? value_.selection.extent : 0;
  const Rect caret = paragraph_->caretRect({shown});
  const Size box = size();
  Offset s = scroll_;
  // Each axis moves the scroll only as far as needed to bring the caret into the box. The left and
  // top checks run last, so the caret's start wins when the caret cannot fit.
  if (caret.right + kCaretWidth - s.x > box.width) s.x = caret.right + kCaretWidth - box.width;
  if (caret.left - s.x < 0) s.x = caret.left;
  if (caret.bottom - s.y > box.height) s.y = caret.bottom - box.height;
  if (caret.top - s.y < 0) s.y = caret.top;
  // The scroll is clamped to the content extent, so short text never scrolls and the view never
  // passes the end of the content.
  s.x = std::clamp(s.x, 0.0, std::max(0.0, content_.width - box.width));
  s.y = std::clamp(s.y, 0.0, std::max(0.0, content_.height - box.height));
  scroll_ = s;
}

std::size_t RenderEditable::offsetAt(Offset point) const {
  if (!paragraph_) return 0;
  // The point is local to the box. Adding the scroll maps it into paragraph coordinates, and the
  // result is capped at the text's byte length.
  return std::min(paragraph_->positionForOffset(point + scroll_).offset, value_.text.size());
}

Rect RenderEditable::caretRect(std::size_t offset) const {
  if (!paragraph_) return {};
  Rect r = paragraph_->caretRect({std::min(offset, value_.text.size())});
  // A caret with no height is given one line's height so that it still shows.
  if (r.height() <= 0) r.bottom = r.top + lineHeight_;
  // The rect is returned in box coordinates with the scroll removed, and is always kCaretWidth
  // wide.
  return Rect::fromLTWH(r.left - scroll_.x, r.top - scroll_.y, kCaretWidth, r.height());
}

void RenderEditable::paint(PaintingContext& context, Offset offset) {
  if (!paragraph_) return;
  engine::Canvas& canvas = context.canvas();
  canvas.save();
  // The clip keeps scrolled-out text from being drawn outside the box.
  canvas.clipRect(Rect::fromOffsetSize(offset, size()));
  const Offset origin = offset - scroll_;
  // Highlights are drawn before the paragraph, so the glyphs sit on top of the selection color.
  if (showSelection_ && !value_.selection.isCollapsed()) {
    for (const engine::TextBox& box : paragraph_->boxesForRange(value_.selection.range())) {
      canvas.drawRect(
          Rect::fromLTWH(box.rect.left + origin.x, box.rect.top + origin.y, box.rect.width(), box.rect.height()),
          engine::Paint::fill(look_.selectionColor));
    }
  }
  canvas.drawParagraph(paragraph_, origin);
  // The caret is drawn only for a collapsed selection. caretRect already subtracts the scroll, so
  // only the paint offset is added here.
  if (showCaret_ && value_.selection.isCollapsed()) {
    const Rect caret = caretRect(value_.selection.extent);
    canvas.drawRect(Rect::fromLTWH(caret.left + offset.x, caret.top + offset.y, caret.width(), caret.height()),
                    engine::Paint::fill(look_.caretColor));
  }
  canvas.restore();
}

}  // namespace toolkit
