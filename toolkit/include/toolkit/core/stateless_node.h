// toolkit::StatelessNode: the node of a StatelessView; rebuilds whenever its
// view is replaced or a dependency changes.
#pragma once

#include "toolkit/core/component_node.h"

namespace toolkit {

class StatelessNode final : public ComponentNode {
 public:
  void update(const ViewRef& view) override;

 protected:
  ViewRef build() override;
};

}  // namespace toolkit
