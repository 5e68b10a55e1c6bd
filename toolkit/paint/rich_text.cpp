#include "toolkit/paint/rich_text.h"

#include "toolkit/layout/directionality.h"

namespace toolkit {

ParagraphSettings RichText::settings(BuildContext& context) const {
  return ParagraphSettings{textAlign,  textDirection ? *textDirection : Directionality::of(context),
                           softWrap,   overflow,
                           maxLines,   textScaleFactor};
}

std::unique_ptr<RenderBox> RichText::createRenderBox(BuildContext& context) const {
  return std::make_unique<RenderParagraph>(text, settings(context));
}

void RichText::updateRenderBox(BuildContext& context, RenderParagraph& box) const {
  box.setText(text);
  box.setSettings(settings(context));
}

}  // namespace toolkit
