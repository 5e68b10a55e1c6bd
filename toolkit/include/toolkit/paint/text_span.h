// toolkit::TextSpan: a tree of styled text; each span's style is merged
// over its parent's.
//
//   TextSpan{.style = base, .children = {
//       TextSpan{.text = "12", .style = {.fontWeight = FontWeight::w700}},
//       TextSpan{.text = " followers"}}}
#pragma once

#include <string>
#include <vector>

#include "toolkit/theme/text_style.h"

namespace engine {
class ParagraphBuilder;
}

namespace toolkit {

struct TextSpan {
  std::string text;
  TextStyle style;
  std::vector<TextSpan> children;

  // The text of this span and its children, in order.
  std::string toPlainText() const;
  // Adds this span to `builder` with its style merged over `parent`.
  void build(engine::ParagraphBuilder& builder, const TextStyle& parent, double textScale) const;

  friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

}  // namespace toolkit
