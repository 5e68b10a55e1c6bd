// toolkit::ParentDataNode: the node of a ParentDataView; writes its settings
// into the parent data of the render box below it.
#pragma once

#include "toolkit/core/proxy_node.h"

namespace toolkit {

class ParentDataNode final : public ProxyNode {
 public:
  // Applies this view's parent data to `box` (a render box just inserted
  // below it).
  void applyTo(RenderBox& box) const;

 protected:
  const ViewRef& childView() const override;
  void updated(const ViewRef& old) override;
};

}  // namespace toolkit
