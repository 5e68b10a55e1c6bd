#include "toolkit/paint/render_paragraph.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/text/paragraph_builder.h"
#include "toolkit/paint/content_direction.h"
#include "toolkit/paint/painting_context.h"
#include "toolkit/semantics/semantics_configuration.h"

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

std::size_t RenderParagraph::lineCount() const { return paragraph_ ? paragraph_->lineCount() : 0; }

const engine::Paragraph& RenderParagraph::paragraph() const {
  if (lineShift_ != 0 || (paragraph_->isLaidOut() && paragraph_->width() != boxWidth_)) {
    paragraph_->layout(boxWidth_);
    lineShift_ = 0;
  }
  return *paragraph_;
}

void RenderParagraph::ensureParagraph() {
  if (paragraph_) return;
  engine::ParagraphStyle style;
  style.textAlign = settings_.textAlign;
  style.textDirection = settings_.textDirection;
  style.directionFromContent = settings_.directionFromContent;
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

std::optional<double> RenderParagraph::alignmentShift(double from, double to) const {
  // The side lines are aligned to, as the engine lays them out: with
  // direction from content, that of the lines' own direction.
  engine::TextDirection direction = settings_.textDirection;
  if (settings_.directionFromContent && settings_.textAlign != TextAlign::center) {
    const std::vector<engine::LineMetrics> lines = paragraph_->lineMetrics();
    if (lines.empty()) return 0.0;
    direction = lines.front().direction;
    for (const engine::LineMetrics& line : lines) {
      if (line.direction != direction) return std::nullopt;
    }
  }
  const bool rtl = direction == engine::TextDirection::rtl;
  double share = 0;
  switch (settings_.textAlign) {
    case TextAlign::left:
      share = 0;
      break;
    case TextAlign::right:
      share = 1;
      break;
    case TextAlign::center:
      share = 0.5;
      break;
    case TextAlign::justify:
    case TextAlign::start:
      share = rtl ? 1 : 0;
      break;
    case TextAlign::end:
      share = rtl ? 0 : 1;
      break;
  }
  if (share == 0) return 0.0;
  // Unbounded, lines are aligned within the widest one.
  const double alignedIn = std::isfinite(from) ? from : paragraph_->longestLine();
  return share * (to - alignedIn);
}

void RenderParagraph::performLayout() {
  ensureParagraph();
  const BoxConstraints& c = constraints();
  const bool wraps = settings_.softWrap || settings_.overflow == TextOverflow::ellipsis;
  const double layoutWidth = wraps ? c.maxWidth : kInfinity;
  paragraph_->layout(layoutWidth);  // nothing to do when already at this width
  // As wide as the text needs. The measured width leaves out the letter
  // spacing after the last character, which line breaking counts: the
  // lines' width allows for it, or the last word would wrap.
  const double width = c.constrainWidth(std::ceil(paragraph_->maxIntrinsicWidthWithin(layoutWidth)));
  boxWidth_ = width == layoutWidth ? layoutWidth : std::min(layoutWidth, width + trailingSlack());
  // Narrower than offered, the text fits: its lines are the same at the
  // box's width, only aligned within less (laid out again at the box's
  // width when they align to different sides).
  const std::optional<double> shift = boxWidth_ == layoutWidth ? 0.0 : alignmentShift(layoutWidth, boxWidth_);
  lineShift_ = shift.value_or(0);
  if (!shift) paragraph_->layout(boxWidth_);
  const Size wanted{width, std::ceil(paragraph_->height())};
  setSize(c.constrain(wanted));
  overflowsBox_ = wanted.height > size().height || paragraph_->longestLine() > size().width;
}

void RenderParagraph::paint(PaintingContext& context, Offset offset) {
  if (!paragraph_) return;
  engine::Canvas& canvas = context.canvas();
  const Offset at = offset + Offset{lineShift_, 0};
  if (!overflowsBox_) {
    canvas.drawParagraph(paragraph_, at);
    return;
  }
  canvas.save();
  canvas.clipRect(Rect::fromOffsetSize(offset, size()));
  canvas.drawParagraph(paragraph_, at);
  canvas.restore();
}

void RenderParagraph::describeSemantics(SemanticsConfiguration& config) const {
  config.text = text_.toPlainText();
  config.textDirection = settings_.directionFromContent
                             ? contentDirection(config.text).value_or(settings_.textDirection)
                             : settings_.textDirection;
}

}  // namespace toolkit
