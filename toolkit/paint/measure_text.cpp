/*
 * Measures text off-screen: a Text is turned into the same RichText a shown Text builds, then a
 * detached RenderParagraph lays it out. The size, line count and max-lines overflow are read back.
 */
#include "toolkit/paint/measure_text.h"

#include "toolkit/layout/box_constraints.h"
#include "toolkit/paint/render_paragraph.h"
#include "toolkit/paint/rich_text.h"
#include "toolkit/paint/text.h"

namespace toolkit {

TextMeasurement measureText(BuildContext& context, const std::string& text, const TextStyle& style, double maxWidth,
                            std::optional<std::size_t> maxLines) {
  return measureText(context, Text{.text = text, .style = style, .maxLines = maxLines}, maxWidth);
}

TextMeasurement measureText(BuildContext& context, const Text& text, double maxWidth) {
  const RichText rich = text.richText(context);
  // A box of its own, never attached: the same layout a shown Text gets.
  RenderParagraph box(rich.text, rich.settings(context));
  // Width may be anything up to `maxWidth` and height is unbounded, so every line that maxLines
  // allows counts. ParentUsesSize::yes because the size is read right after.
  box.layout(BoxConstraints{0, maxWidth, 0, kInfinity}, ParentUsesSize::yes);
  return {.size = box.size(), .lineCount = box.lineCount(), .didExceedMaxLines = box.didExceedMaxLines()};
}

}  // namespace toolkit
