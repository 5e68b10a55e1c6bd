/*
 * Lays out the look's text as a one-line paragraph and, when it is wider than the box, scrolls it
 * sideways by drawing two copies one text width plus the gap apart. setLook keeps the cached
 * paragraph unless text, style or direction change, and performLayout rebuilds it when it is
 * missing, sizes the box and decides whether the text scrolls. syncTicker runs the ticker only
 * while the text scrolls, the box is attached and the velocity is positive. Each tick turns the
 * elapsed time into shift_, which paint reads.
 */
#include "toolkit/animation/render_marquee.h"

#include <chrono>
#include <cmath>

#include "engine/text/paragraph_builder.h"
#include "toolkit/paint/painting_context.h"

namespace toolkit {

// The ticker's callback captures this, which is why the destructor stops the ticker.
RenderMarquee::RenderMarquee(MarqueeLook look)
    : look_(std::move(look)), ticker_([this](engine::Duration elapsed) { tick(elapsed); }) {}

RenderMarquee::~RenderMarquee() { ticker_.stop(); }

void RenderMarquee::setLook(const MarqueeLook& look) {
  if (look_ == look) return;
  const bool sameText =
      look_.text == look.text && look_.style == look.style && look_.textDirection == look.textDirection;
  look_ = look;
  // Velocity, gap or pause alone change nothing the paragraph holds, so it is kept for them.
  if (!sameText) paragraph_.reset();
  markNeedsLayout();
}

void RenderMarquee::attach(PipelineOwner& owner) {
  RenderBox::attach(owner);
  // Attaching can be the one condition that was missing for scrolling, so the ticker state is
  // checked again here.
  syncTicker();
}

void RenderMarquee::detach() {
  ticker_.stop();
  RenderBox::detach();
}

void RenderMarquee::performLayout() {
  if (!paragraph_) {
    engine::ParagraphStyle style;
    style.defaultStyle = look_.style;
    style.maxLines = 1;
    style.textDirection = look_.textDirection;
    engine::ParagraphBuilder builder(style);
    builder.addText(look_.text);
    paragraph_ = builder.build();
    paragraph_->layout(kInfinity);
    // As wide as the text, so that it is drawn from its own left edge in
    // either direction.
    paragraph_->layout(std::ceil(paragraph_->maxIntrinsicWidth()));
  }
  const BoxConstraints& c = constraints();
  // Example: with a max width of 200 and text 320.4 wide, textWidth is 321 and the text scrolls.
  // With unbounded width the box takes the text's width, so it scrolls only if constraining cuts
  // that width down.
  const double textWidth = std::ceil(paragraph_->maxIntrinsicWidth());
  setSize(c.constrain({c.hasBoundedWidth() ? c.maxWidth : textWidth, std::ceil(paragraph_->height())}));
  scrolls_ = textWidth > size().width;
  if (!scrolls_) shift_ = 0;
  syncTicker();
}

void RenderMarquee::syncTicker() {
  const bool wanted = scrolls_ && attached() && look_.velocity > 0;
  if (wanted && !ticker_.isActive()) ticker_.start();
  if (!wanted && ticker_.isActive()) ticker_.stop();
}

void RenderMarquee::tick(engine::Duration elapsed) {
  if (!paragraph_) return;
  // Example: text 300 wide, gap 50, velocity 100 per second, pause 2 s: round 350 and travel 3.5
  // s, so one cycle lasts 5.5 s. At 7 s elapsed, t is 1.5 and the text still rests; at 9 s, t is
  // 3.5 and shift_ is 150.
  const double round = paragraph_->maxIntrinsicWidth() + look_.gap;
  const double pause = std::chrono::duration<double>(look_.pause).count();
  const double travel = round / look_.velocity;
  const double t = std::fmod(std::chrono::duration<double>(elapsed).count(), pause + travel);
  // At the end of travel shift_ equals round, which puts the second copy where the first began, so
  // the jump back to 0 cannot be seen.
  shift_ = t < pause ? 0 : (t - pause) * look_.velocity;
  markNeedsPaint();
}

void RenderMarquee::paint(PaintingContext& context, Offset offset) {
  if (!paragraph_) return;
  engine::Canvas& canvas = context.canvas();
  const bool rtl = look_.textDirection == engine::TextDirection::rtl;
  // Where the text's start sits: the box's left edge, or its right one.
  const double start = rtl ? size().width - std::ceil(paragraph_->maxIntrinsicWidth()) : 0;
  if (!scrolls_) {
    canvas.drawParagraph(paragraph_, offset + Offset{start, 0});
    return;
  }
  canvas.save();
  canvas.clipRect(Rect::fromOffsetSize(offset, size()));
  const double round = paragraph_->maxIntrinsicWidth() + look_.gap;
  const double moved = rtl ? shift_ : -shift_;
  // The second copy trails by one round in the direction the text moves: to the right for
  // left-to-right text, to the left for right-to-left.
  const double next = rtl ? -round : round;
  canvas.drawParagraph(paragraph_, offset + Offset{start + moved, 0});
  canvas.drawParagraph(paragraph_, offset + Offset{start + moved + next, 0});
  canvas.restore();
}

}  // namespace toolkit
