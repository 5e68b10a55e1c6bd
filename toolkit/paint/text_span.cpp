/*
 * Flattens a span tree to plain text, or feeds it to a paragraph builder with styles merged down
 * the tree.
 */
#include "toolkit/paint/text_span.h"

#include "engine/text/paragraph_builder.h"

namespace toolkit {

std::string TextSpan::toPlainText() const {
  std::string out = text;
  // Children follow the parent's own text, in pre-order.
  for (const TextSpan& child : children) out += child.toPlainText();
  return out;
}

void TextSpan::build(engine::ParagraphBuilder& builder, const TextStyle& parent, double textScale) const {
  const TextStyle merged = parent.merge(style);
  // Each push is matched by the pop below, so a child's style ends with that child.
  builder.pushStyle(merged.resolve(textScale));
  if (!text.empty()) builder.addText(text);
  for (const TextSpan& child : children) child.build(builder, merged, textScale);
  builder.pop();
}

}  // namespace toolkit
