// toolkit::ComponentNode: a node whose one child comes from build()
// (stateless and stateful views). A build that throws is reported to the
// event loop and shows an ErrorView in place of the child.
#pragma once

#include <memory>

#include "toolkit/core/node.h"

namespace toolkit {

class ComponentNode : public Node {
 public:
  void mount(Node* parent, Slot slot) override;
  void updateSlot(Slot slot) override;
  void visitChildren(const std::function<void(Node&)>& visitor) const override;
  Node* child() const { return child_.get(); }

 protected:
  // Runs once mounted, before the first build (a state starts here).
  virtual void willBuildFirst() {}
  virtual ViewRef build() = 0;
  void performRebuild() override;

 private:
  std::unique_ptr<Node> child_;
};

}  // namespace toolkit
