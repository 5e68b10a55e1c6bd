// toolkit::SliverChildDelegate: where a lazy sliver's children come from:
// a builder called with an index as each child comes into view, and the
// number of children (none: the first index the builder gives null for
// ends the list).
//
//   SliverChildDelegate{.builder = [&](BuildContext&, int i) -> ViewRef { return Row(i); },
//                       .itemCount = 10000}
//   SliverChildDelegate::list({a, b, c})
//
// Children with keys keep their state when the list is rebuilt in another
// order: among the children alive, by key; a child whose key moved to an
// index that is not alive is found through `findChildIndex` (when given),
// so it stays alive at its new index.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "toolkit/core/view.h"

namespace toolkit {

struct SliverChildDelegate {
  std::function<ViewRef(BuildContext&, int index)> builder;
  std::optional<int> itemCount;
  // The index of the child with `key` now, if any.
  std::function<std::optional<int>(const Key& key)> findChildIndex;

  // A fixed list of children.
  static SliverChildDelegate list(std::vector<ViewRef> children);
  // The builder's items with `separator(index)` between each two.
  static SliverChildDelegate separated(std::function<ViewRef(BuildContext&, int)> builder,
                                       std::function<ViewRef(BuildContext&, int)> separator, int itemCount);
};

}  // namespace toolkit
