/*
 * A view state gets its node and phase from its StatefulNode. While it is mounted, it reaches its
 * context and current view through that node, and it holds listener handles and stream
 * subscriptions until the node releases them at unmount.
 */
#include "toolkit/core/view_state.h"

#include "toolkit/core/stateful_node.h"

namespace toolkit {

ViewStateBase::~ViewStateBase() = default;

bool ViewStateBase::mounted() const { return node_ != nullptr && phase_ == Phase::active; }

BuildContext& ViewStateBase::context() const {
  assert(node_ && "context() of a state that is not mounted");
  return *node_;
}

const View& ViewStateBase::currentView() const {
  assert(node_ && "view() of a state that is not mounted");
  return *node_->view();
}

// The two asserts give separate messages, one for a disposed state and one for a state that is not
// yet active.
void ViewStateBase::checkCanSetState() const {
  assert(phase_ != Phase::disposed && "setState() called after dispose()");
  assert(phase_ == Phase::active && "setState() called before the state was mounted");
}

void ViewStateBase::markNeedsBuild() { node_->markNeedsBuild(); }

void ViewStateBase::own(engine::ListenerHandle listener) {
  // Registrations that arrive after disposal are not kept.
  if (phase_ == Phase::disposed) return;  // `listener` goes with this call
  owned_.emplace_back(std::move(listener));
}

void ViewStateBase::own(engine::StreamSubscription subscription) {
  if (phase_ == Phase::disposed) return;
  owned_.emplace_back(std::move(subscription));
}

void ViewStateBase::releaseOwned() {
  // Newest first, as locals leave a scope: a later registration may lean on
  // an earlier one.
  while (!owned_.empty()) owned_.pop_back();
}

}  // namespace toolkit
