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

void RichText::updateRenderBox(BuildContext& context, RenderBox& box) const {
  auto& paragraph = static_cast<RenderParagraph&>(box);
  paragraph.setText(text);
  paragraph.setSettings(settings(context));
}

}  // namespace toolkit
