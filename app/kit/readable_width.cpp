#include "kit/readable_width.h"

#include "toolkit/layout/layout_builder.h"
#include "toolkit/scroll/list_view.h"

namespace quibs {

using namespace toolkit;

ViewRef ReadableList::build(BuildContext&) const {
  return LayoutBuilder{.builder = [view = *this](BuildContext&, const BoxConstraints& constraints) -> ViewRef {
    const double side = readableInset(constraints.maxWidth, view.minSideInset);
    // The key stays on this view: handed on too, one probe would find two.
    return ListView{.padding = EdgeInsets{.left = side, .top = view.top, .right = side, .bottom = view.bottom},
                    .children = view.children};
  }};
}

}  // namespace quibs
