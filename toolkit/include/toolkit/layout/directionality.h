// toolkit::Directionality: the text direction of a subtree (left to right
// unless a Directionality says otherwise). Rows, text and start/end
// alignments follow it. Localizations sets it from the locale.
#pragma once

#include "engine/text/paragraph_style.h"
#include "toolkit/core/build_context.h"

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
};

}  // namespace toolkit
