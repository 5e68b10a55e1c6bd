/*
 * Turns a RichText view's fields into ParagraphSettings and uses them to create or update a
 * RenderParagraph. Creating and updating go through the same settings call, so both paths agree.
 */
#include "toolkit/paint/rich_text.h"

#include "toolkit/layout/directionality.h"

namespace toolkit {

// With no text direction of its own, the direction comes from the nearest Directionality of the
// context.
ParagraphSettings RichText::settings(BuildContext& context) const {
  return ParagraphSettings{.textAlign = textAlign,
                           .textDirection = textDirection ? *textDirection : Directionality::of(context),
                           .directionFromContent = directionFromContent,
                           .softWrap = softWrap,
                           .overflow = overflow,
                           .maxLines = maxLines,
                           .textScale = textScaleFactor};
}

std::unique_ptr<RenderBox> RichText::createRenderBox(BuildContext& context) const {
  return std::make_unique<RenderParagraph>(text, settings(context));
}

// Text and settings are passed on each update, so the box gets fresh values after every rebuild.
void RichText::updateRenderBox(BuildContext& context, RenderParagraph& box) const {
  box.setText(text);
  box.setSettings(settings(context));
}

}  // namespace toolkit
