/*
 * A stateful node drives the state its view creates. Before the first build the state learns its
 * node, becomes active and runs initState then didChangeDependencies. Updates pass the old view to
 * didUpdateViewBase before rebuilding, and unmount disposes the state and releases what it owns.
 */
#include "toolkit/core/stateful_node.h"

#include <cassert>

#include "toolkit/core/view_state.h"

namespace toolkit {

std::unique_ptr<Node> StatefulViewBase::createNode() const { return std::make_unique<StatefulNode>(createState()); }

StatefulNode::StatefulNode(std::shared_ptr<ViewStateBase> state) : state_(std::move(state)) {
  assert(state_ && "createState() returned no state");
}

StatefulNode::~StatefulNode() = default;

void StatefulNode::willBuildFirst() {
  state_->node_ = this;
  state_->phase_ = ViewStateBase::Phase::active;
  state_->initState();
  state_->didChangeDependencies();
}

void StatefulNode::update(const ViewRef& view) {
  ViewRef old = this->view();
  ComponentNode::update(view);
  state_->didUpdateViewBase(*old);
  performRebuild();
}

void StatefulNode::didChangeDependencies() {
  // The flag defers the state's callback to the next rebuild, so several changes before it lead to
  // one call.
  dependenciesChanged_ = true;
  Node::didChangeDependencies();
}

void StatefulNode::performRebuild() {
  if (dependenciesChanged_) {
    dependenciesChanged_ = false;
    state_->didChangeDependencies();
  }
  ComponentNode::performRebuild();
}

ViewRef StatefulNode::build() { return state_->build(*this); }

void StatefulNode::unmount() {
  ComponentNode::unmount();
  state_->dispose();
  state_->phase_ = ViewStateBase::Phase::disposed;
  state_->node_ = nullptr;
  state_->releaseOwned();
}

}  // namespace toolkit
