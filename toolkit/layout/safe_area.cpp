/*
 * Pads its child by the system insets of the enabled sides, but at least by minimum, and removes
 * the used insets from the MediaQuery given to the child so nested views don't pad for them again.
 */
#include "toolkit/layout/safe_area.h"

#include "toolkit/layout/padding.h"
#include "toolkit/theme/media_query.h"

namespace toolkit {

ViewRef SafeArea::build(BuildContext& context) const {
  MediaQueryData data = MediaQuery::of(context);
  const EdgeInsets& insets = data.padding;
  const EdgeInsets used{left ? insets.left : 0, top ? insets.top : 0, right ? insets.right : 0,
                        bottom ? insets.bottom : 0};
  data.padding = (insets - used).clampedToPositive();
  return Padding{.padding = used.max(minimum), .child = MediaQuery{.data = data, .child = child}};
}

}  // namespace toolkit
