// toolkit::RenderParagraph: lays out and paints a TextSpan as one paragraph.
//
// It is as wide as its longest line needs (within the constraints) and as
// tall as its lines; text wraps at the maximum width unless softWrap is off.
// With an ellipsis, a cut last line ends in "…". Text that does not fit
// vertically is clipped to the box.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/text/paragraph.h"
#include "toolkit/layout/render_box.h"
#include "toolkit/paint/text_span.h"

namespace toolkit {

using engine::TextAlign;
using engine::TextOverflow;

struct ParagraphSettings {
  TextAlign textAlign = TextAlign::start;
  engine::TextDirection textDirection = engine::TextDirection::ltr;
  bool softWrap = true;
  TextOverflow overflow = TextOverflow::clip;
  // 0 = no limit.
  std::size_t maxLines = 0;
  double textScale = 1;
  friend bool operator==(const ParagraphSettings&, const ParagraphSettings&) = default;
};

class RenderParagraph final : public RenderBox {
 public:
  RenderParagraph(TextSpan text, ParagraphSettings settings);
  ~RenderParagraph() override;

  const TextSpan& text() const { return text_; }
  void setText(TextSpan text);
  void setSettings(const ParagraphSettings& settings);
  // After layout.
  const engine::Paragraph& paragraph() const { return *paragraph_; }
  bool didExceedMaxLines() const;

  // RenderBox:
  void paint(PaintingContext& context, Offset offset) override;
  const char* debugName() const override { return "RenderParagraph"; }

 protected:
  void performLayout() override;
  bool hitTestSelf(Offset) override { return true; }

 private:
  void ensureParagraph();
  double trailingSlack() const;

  TextSpan text_;
  ParagraphSettings settings_;
  std::shared_ptr<engine::Paragraph> paragraph_;
  bool overflowsBox_ = false;
};

}  // namespace toolkit
