// toolkit::RichText: a paragraph of styled spans, as given (no inherited
// default style: Text adds that).
#pragma once

#include <cstddef>
#include <optional>

#include "toolkit/core/render_view.h"
#include "toolkit/paint/render_paragraph.h"

namespace toolkit {

struct RichText : RenderView {
  TextSpan text;
  TextAlign textAlign = TextAlign::start;
  // Default: the Directionality above.
  std::optional<engine::TextDirection> textDirection;
  // Each paragraph in the direction of its first strong letter; one with
  // none in `textDirection`.
  bool directionFromContent = false;
  bool softWrap = true;
  TextOverflow overflow = TextOverflow::clip;
  std::size_t maxLines = 0;
  double textScaleFactor = 1;
  Key key;

  ParagraphSettings settings(BuildContext& context) const;
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const;
  void updateRenderBox(BuildContext& context, RenderParagraph& box) const;
};

}  // namespace toolkit
