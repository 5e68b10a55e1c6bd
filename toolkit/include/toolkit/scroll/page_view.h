// toolkit::PageView: pages that each fill the viewport, turned by swiping
// (settling on a whole page), by the wheel (one page per turn) or through a
// PageController. Pages are built lazily as they come into view; give them
// keys, and a changed page order moves the existing pages (with their
// state) instead of building them again.
//
//   PageView{.axis = Axis::vertical, .controller = &pages_,
//            .onPageChanged = [this](int page) { ... },
//            .itemBuilder = [&](BuildContext&, int i) -> ViewRef { return Page{.key = ids[order[i]]}; },
//            .itemCount = int(order.size())}
//
// onPageChanged reports the page nearest to the view whenever that changes
// (half-way through a turn, and on jumps). ScrollPhysics::neverScrollable()
// turns swiping off; the controller still turns pages.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/core/view.h"
#include "toolkit/scroll/page_controller.h"
#include "toolkit/scroll/scroll_physics.h"

namespace toolkit {

struct PageView : StatefulView {
  Axis axis = Axis::horizontal;
  // Not owned; a controller of its own when null.
  PageController* controller = nullptr;
  ScrollPhysics physics;
  std::function<void(int page)> onPageChanged;
  std::vector<ViewRef> children;
  std::function<ViewRef(BuildContext&, int index)> itemBuilder;
  std::optional<int> itemCount;
  // Where the page with `key` is now (see SliverChildDelegate); lets the
  // page in view keep its state when the order around it changes.
  std::function<std::optional<int>(const Key& key)> findChildIndex;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

}  // namespace toolkit
