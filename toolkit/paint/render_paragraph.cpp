#include "toolkit/paint/render_paragraph.h"

#include <algorithm>
#include <cmath>

#include "engine/text/paragraph_builder.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

RenderParagraph::RenderParagraph(TextSpan text, ParagraphSettings settings)
    : text_(std::move(text)), settings_(settings) {}

RenderParagraph::~RenderParagraph() = default;

void RenderParagraph::setText(TextSpan text) {
  if (text_ == text) return;
  text_ = std::move(text);
  paragraph_.reset();
  markNeedsLayout();
}

void RenderParagraph::setSettings(const ParagraphSettings& settings) {
  if (settings_ == settings) return;
  settings_ = settings;
  paragraph_.reset();
  markNeedsLayout();
}

bool RenderParagraph::didExceedMaxLines() const { return paragraph_ && paragraph_->didExceedMaxLines(); }

void RenderParagraph::ensureParagraph() {
  if (paragraph_) return;
  engine::ParagraphStyle style;
  style.textAlign = settings_.textAlign;
  style.textDirection = settings_.textDirection;
  style.maxLines = settings_.maxLines;
  style.overflow = settings_.overflow;
  // The root span's style: an empty text is one line of its own style
  // high, not of the engine's default font.
  style.defaultStyle = TextStyle{}.merge(text_.style).resolve(settings_.textScale);
  engine::ParagraphBuilder builder(style);
  text_.build(builder, TextStyle{}, settings_.textScale);
  paragraph_ = builder.build();
}

double RenderParagraph::trailingSlack() const {
  double slack = 0;
  for (const auto& span : paragraph_->spans()) slack = std::max(slack, span.style.letterSpacing);
  return slack;
}

void RenderParagraph::performLayout() {
  ensureParagraph();
  const BoxConstraints& c = constraints();
  const bool wraps = settings_.softWrap || settings_.overflow == TextOverflow::ellipsis;
  const double layoutWidth = wraps ? c.maxWidth : kInfinity;
  paragraph_->layout(layoutWidth);
  // As wide as the text needs: lay out again at that width so that centred
  // or right-aligned lines sit inside the box. The measured width leaves out
  // the letter spacing after the last character, which line breaking counts:
  // allow for it, or the last word would wrap.
  const double width = c.constrainWidth(std::ceil(std::min(paragraph_->maxIntrinsicWidth(), layoutWidth)));
  if (width != layoutWidth) paragraph_->layout(std::min(layoutWidth, width + trailingSlack()));
  const Size wanted{width, std::ceil(paragraph_->height())};
  setSize(c.constrain(wanted));
  overflowsBox_ = wanted.height > size().height || paragraph_->longestLine() > size().width;
}

void RenderParagraph::paint(PaintingContext& context, Offset offset) {
  if (!paragraph_) return;
  engine::Canvas& canvas = context.canvas();
  if (!overflowsBox_) {
    canvas.drawParagraph(paragraph_, offset);
    return;
  }
  canvas.save();
  canvas.clipRect(Rect::fromOffsetSize(offset, size()));
  canvas.drawParagraph(paragraph_, offset);
  canvas.restore();
}

}  // namespace toolkit
