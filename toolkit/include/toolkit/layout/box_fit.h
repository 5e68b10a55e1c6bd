// toolkit::BoxFit: how content of one size is fitted into a box of another
// (images, FittedBox).
#pragma once

#include "toolkit/layout/alignment.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

enum class BoxFit {
  fill,       // stretched to the box, proportions lost
  contain,    // as large as possible, all of it inside
  cover,      // as small as possible, covering the box (cropped)
  fitWidth,   // the width matches
  fitHeight,  // the height matches
  none,       // natural size, centred (cropped)
  scaleDown,  // contain, but never larger than natural
};

struct FittedSizes {
  Size source;       // the part of the content that is shown (content units)
  Size destination;  // where it is shown (box units)
};

// Which part of `content` shows, at what size, in a box of `box`.
FittedSizes applyBoxFit(BoxFit fit, Size content, Size box);

// The rectangles for drawing `content` (of that size) into `box` with `fit`
// and `alignment`: the source part of the content and the destination.
struct FitRects {
  Rect source;
  Rect destination;
};
FitRects fitRects(BoxFit fit, Alignment alignment, Size content, const Rect& box);

}  // namespace toolkit
