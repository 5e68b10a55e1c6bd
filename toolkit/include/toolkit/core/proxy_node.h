// toolkit::ProxyNode: a node whose child is given by its view (inherited and
// parent-data views).
#pragma once

#include <memory>

#include "toolkit/core/node.h"

namespace toolkit {

class ProxyNode : public Node {
 public:
  void mount(Node* parent, Slot slot) override;
  void update(const ViewRef& view) override;
  void updateSlot(Slot slot) override;
  void visitChildren(const std::function<void(Node&)>& visitor) const override;

 protected:
  virtual const ViewRef& childView() const = 0;
  // Called by update() before the child is updated.
  virtual void updated(const ViewRef& old) = 0;
  void performRebuild() override;

 private:
  std::unique_ptr<Node> child_;
};

}  // namespace toolkit
