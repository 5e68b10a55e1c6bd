// toolkit::Directionality: the text direction of a subtree (left to right
// unless a Directionality says otherwise). Rows, wraps, text, start/end
// insets and alignments, directional positions in a stack and mirrored
// icons follow it. Localizations sets it from the locale.
#pragma once

#include "engine/text/paragraph_style.h"
#include "toolkit/core/build_context.h"
#include "toolkit/layout/alignment.h"
#include "toolkit/layout/edge_insets.h"

namespace toolkit {

using engine::TextDirection;

struct Directionality : InheritedView {
  TextDirection textDirection = TextDirection::ltr;
  ViewRef child;
  Key key;

  bool updateShouldNotify(const Directionality& old) const { return textDirection != old.textDirection; }

  // The direction above `context` (a dependency); ltr when none is set.
  static TextDirection of(BuildContext& context) {
    const Directionality* d = context.dependOn<Directionality>();
    return d ? d->textDirection : TextDirection::ltr;
  }

  // `insets` / `alignment` for the direction above `context`; only
  // directional ones depend on it.
  static EdgeInsets resolve(BuildContext& context, const EdgeInsetsGeometry& insets) {
    return insets.resolve(insets.isDirectional() ? of(context) : TextDirection::ltr);
  }
  static Alignment resolve(BuildContext& context, const AlignmentGeometry& alignment) {
    return alignment.resolve(alignment.isDirectional() ? of(context) : TextDirection::ltr);
  }
};

}  // namespace toolkit
