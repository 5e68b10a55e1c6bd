// toolkit::Text: a run of text in the DefaultTextStyle above, with `style`
// merged over it, scaled by the media query's text scale.
//
//   Text{.text = "Hello", .style = {.fontSize = 16, .fontWeight = FontWeight::w600},
//        .maxLines = 1, .overflow = TextOverflow::ellipsis}
//   Text{.span = TextSpan{...}}   (rich text; `text` is ignored)
//   Text{.text = comment, .directionFromContent = true}
//
// Text of the user's own (a comment, a title, a name, a tag) is shown with
// directionFromContent: each of its paragraphs reads in the direction of
// its first strong letter, whatever the language around ("This is my
// song." keeps its full stop at its end in Arabic, and starts at the left),
// as the Unicode bidirectional rules P2 and P3 have it; a text without a
// letter reads in `textDirection` (default: the Directionality above).
// Texts of the interface keep the interface's direction.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/text/paragraph_style.h"
#include "toolkit/core/view.h"
#include "toolkit/paint/text_span.h"

namespace toolkit {

struct RichText;
using engine::TextAlign;
using engine::TextOverflow;

struct Text : StatelessView {
  std::string text;
  TextStyle style;
  std::optional<engine::TextAlign> textAlign;
  std::optional<std::size_t> maxLines;
  std::optional<engine::TextOverflow> overflow;
  std::optional<bool> softWrap;
  std::optional<engine::TextDirection> textDirection;
  bool directionFromContent = false;
  // Default: the media query's.
  std::optional<double> textScaleFactor;
  std::optional<TextSpan> span;
  Key key;

  ViewRef build(BuildContext& context) const;
  // The paragraph it shows in `context`: the default text style merged
  // and the text scale applied (what build() returns; measureText lays it
  // out the same way).
  RichText richText(BuildContext& context) const;
  // What it shows, for finders and diagnostics.
  std::string plainText() const { return span ? span->toPlainText() : text; }
};

}  // namespace toolkit
