// toolkit::InheritedNode: the node of an InheritedView. Descendants find it
// by type; those that depend on it are rebuilt when an update says so.
#pragma once

#include <unordered_set>

#include "toolkit/core/proxy_node.h"

namespace toolkit {

class InheritedNode final : public ProxyNode {
 public:
  void addDependent(Node& node) { dependents_.insert(&node); }
  void removeDependent(Node& node) { dependents_.erase(&node); }
  std::size_t dependentCount() const { return dependents_.size(); }

 protected:
  const ViewRef& childView() const override;
  void updated(const ViewRef& old) override;
  void updateInheritance() override;

 private:
  std::unordered_set<Node*> dependents_;
};

}  // namespace toolkit
