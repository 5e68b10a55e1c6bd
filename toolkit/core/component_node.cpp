/*
 * A node with one child produced by its own build(). Mounting builds at once, and each
 * performRebuild passes the new view to updateChild. A throwing build is reported to the event
 * loop, or printed when there is none, and an ErrorView with the message takes the child's place
 * so the tree still has a child.
 */
#include "toolkit/core/component_node.h"

#include <cassert>
#include <exception>

#include "engine/async/event_loop.h"
#include "engine/debug.h"
#include "engine/error.h"
#include "toolkit/core/error_view.h"

namespace toolkit {

namespace {

ViewRef reportBuildFailure(std::exception_ptr error) {
  const std::string message = engine::describeException(error);
  if (auto* loop = engine::EventLoop::currentOrNull()) {
    loop->reportUncaught(error);
  } else {
    engine::debugPrint("build failed: " + message);
  }
  return ErrorView{.message = message};
}

}  // namespace

void ComponentNode::mount(Node* parent, Slot slot) {
  Node::mount(parent, slot);
  willBuildFirst();
  rebuild();
}

void ComponentNode::updateSlot(Slot slot) {
  Node::updateSlot(slot);
  // The child fills the same slot as this node, so a slot change is passed straight down.
  if (child_) child_->updateSlot(slot);
}

void ComponentNode::visitChildren(const std::function<void(Node&)>& visitor) const {
  if (child_) visitor(*child_);
}

void ComponentNode::performRebuild() {
  ViewRef built;
  try {
    built = build();
    assert(built && "build() returned no view");
  } catch (...) {
    built = reportBuildFailure(std::current_exception());
  }
  clearDirty();
  child_ = updateChild(std::move(child_), built, slot());
}

}  // namespace toolkit
