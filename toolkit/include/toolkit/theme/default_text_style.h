// toolkit::DefaultTextStyle: the text style (and paragraph settings) that
// Text views below use where they set nothing themselves.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/text/paragraph_style.h"
#include "toolkit/core/build_context.h"
#include "toolkit/theme/text_style.h"

namespace toolkit {

struct DefaultTextStyle : InheritedView {
  TextStyle style;
  std::optional<engine::TextAlign> textAlign;
  bool softWrap = true;
  engine::TextOverflow overflow = engine::TextOverflow::clip;
  std::size_t maxLines = 0;
  ViewRef child;
  Key key;

  bool updateShouldNotify(const DefaultTextStyle& old) const;

  // The nearest one above `context` (a dependency); an empty one when none.
  static const DefaultTextStyle& of(BuildContext& context);
  // A DefaultTextStyle whose style is the one above merged with `style`.
  static ViewRef merge(BuildContext& context, const TextStyle& style, ViewRef child);
};

}  // namespace toolkit
