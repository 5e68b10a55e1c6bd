// toolkit::RenderParagraph: lays out and paints a TextSpan as one paragraph.
//
// It is as wide as its longest line needs (within the constraints) and as
// tall as its lines; text wraps at the maximum width unless softWrap is off.
// With an ellipsis, a cut last line ends in "…". Text that does not fit
// vertically is clipped to the box.
//
// One layout a label: the text is laid out at the width offered (again only
// when that width changes). When the box is narrower (the text fits), the
// lines are the ones it would have at the box's width; centred or
// right-aligned lines are painted moved by the difference instead of being
// laid out again. paragraph() gives the paragraph laid out at the box's
// width (laying it out then if it was not).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/text/paragraph.h"
#include "toolkit/layout/render_box.h"
#include "toolkit/paint/text_span.h"

namespace toolkit {

using engine::TextAlign;
using engine::TextOverflow;

struct ParagraphSettings {
  TextAlign textAlign = TextAlign::start;
  engine::TextDirection textDirection = engine::TextDirection::ltr;
  // Each paragraph of the text in the direction of its first strong letter
  // (engine::ParagraphStyle::directionFromContent).
  bool directionFromContent = false;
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
  // After layout: laid out at the box's width, as painted.
  const engine::Paragraph& paragraph() const;
  bool didExceedMaxLines() const;
  // After layout: the lines shown (without laying out at the box's width).
  std::size_t lineCount() const;

  // RenderBox:
  void paint(PaintingContext& context, Offset offset) override;
  // Its text, read in its direction (the content's, when it follows it).
  void describeSemantics(SemanticsConfiguration& config) const override;
  const char* debugName() const override { return "RenderParagraph"; }

 protected:
  void performLayout() override;
  bool hitTestSelf(Offset) override { return true; }

 private:
  void ensureParagraph();
  double trailingSlack() const;
  // How far lines laid out at `from` sit from where they would at `to`
  // (the alignment's share of the difference); none when lines of both
  // directions (direction from content) align to different sides.
  std::optional<double> alignmentShift(double from, double to) const;

  TextSpan text_;
  ParagraphSettings settings_;
  // Laid out at the width offered; `boxWidth_` is the width its lines
  // would be aligned in at the box's size, `lineShift_` how far they are
  // painted moved to get there (0 once laid out at that width).
  mutable std::shared_ptr<engine::Paragraph> paragraph_;
  double boxWidth_ = 0;
  mutable double lineShift_ = 0;
  bool overflowsBox_ = false;
};

}  // namespace toolkit
