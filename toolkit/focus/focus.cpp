/*
 * Focus and FocusScope views tie a focus node, either given by the view or owned by the state,
 * into the focus tree. The state attaches the node under the one published by the nearest
 * FocusMarker above it, or under the root scope, and publishes its own node to descendants through
 * a new FocusMarker. Attachment is redone when dependencies change and when an update swaps the
 * node. Focus changes reach onFocusChange, and autofocus is requested at most once, after a frame.
 */
#include "toolkit/focus/focus.h"

#include "toolkit/core/frame_scheduler.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus_manager.h"

namespace toolkit {

namespace {

// Tells the views below which focus node is theirs to attach under.
struct FocusMarker : InheritedView {
  FocusNode* node = nullptr;
  ViewRef child;
  Key key;
  // Dependents are notified only when the published node changes, not when the child changes.
  bool updateShouldNotify(const FocusMarker& old) const { return node != old.node; }
};

FocusNode& parentNodeOf(BuildContext& context) {
  const FocusMarker* marker = context.dependOn<FocusMarker>();
  return marker && marker->node ? *marker->node : FocusManager::instance().rootScope();
}

// The life of a node in the tree, shared by Focus and FocusScope. V has the
// common fields; `given` is the node the view brings, if any.
template <class V, class N>
class FocusStateBase : public ViewState<V> {
 protected:
  virtual N* given() const = 0;
  // A node given by the view wins over the owned one.
  N& node() const { return given() ? *given() : *own_; }

  void initState() override {
    if (!given()) own_ = std::make_unique<N>();
    listen();
  }
  void didChangeDependencies() override { attach(); }
  void didUpdateView(const V& old) override {
    (void)old;
    // A view that stops giving a node falls back to an owned node, created here if initState did
    // not create one.
    if (!given() && !own_) own_ = std::make_unique<N>();
    // Only a change of node object redoes listening and attachment. The new node's current focus
    // is recorded first, so the swap itself reports no change.
    if (&node() != attached_) {
      detachAttached();
      unlisten();
      listen();
      attach();
    }
    configure();
  }
  void dispose() override {
    detachAttached();
    unlisten();
    own_.reset();
  }
  ViewRef build(BuildContext&) override {
    configure();
    return FocusMarker{.node = &node(), .child = this->view().child};
  }
  virtual void configure() {
    // A null handler is copied only onto an owned node, so a given node keeps a handler set
    // elsewhere unless the view supplies one.
    if (this->view().onKeyEvent || own_) node().onKeyEvent = this->view().onKeyEvent;
  }

 private:
  void attach() {
    N& n = node();
    n.attach(parentNodeOf(this->context()), this->context());
    attached_ = &n;
    if (this->view().autofocus && !autofocusAsked_) {
      autofocusAsked_ = true;
      // The callback holds a weak reference, so a state that is freed or unmounted before the
      // frame is skipped, and so is a scope that already has an attached focused child.
      std::weak_ptr<ViewStateBase> weak = this->weak_from_this();
      FrameScheduler::instance().addPostFrameCallback([weak](engine::TimePoint) {
        auto self = std::static_pointer_cast<FocusStateBase>(weak.lock());
        if (!self || !self->mounted()) return;
        FocusScopeNode* scope = self->node().enclosingScope();
        const bool taken = scope && scope->focusedChild() && scope->focusedChild()->isAttached();
        if (!taken) self->node().requestFocus();
      });
    }
  }
  void listen() {
    nodeAlive_ = node().aliveToken();
    hadFocus_ = node().hasFocus();
    listener_ = node().addListener([this] {
      const bool now = node().hasFocus();
      if (now == hadFocus_) return;
      hadFocus_ = now;
      if (this->view().onFocusChange) this->view().onFocusChange(now);
    });
  }
  void unlisten() { listener_.reset(); }
  void detachAttached() {
    // A given node that has already been destroyed is not detached.
    if (attached_ && !nodeAlive_.expired()) attached_->detach();
    attached_ = nullptr;
  }

  std::unique_ptr<N> own_;
  N* attached_ = nullptr;
  engine::ListenerHandle listener_;
  bool hadFocus_ = false;
  bool autofocusAsked_ = false;
  std::weak_ptr<void> nodeAlive_;
};

class FocusState final : public FocusStateBase<Focus, FocusNode> {
 protected:
  FocusNode* given() const override { return view().focusNode; }
  void configure() override {
    FocusStateBase::configure();
    // Fields the view leaves unset keep the node's current setting.
    if (view().canRequestFocus) node().setCanRequestFocus(*view().canRequestFocus);
    if (view().skipTraversal) node().setSkipTraversal(*view().skipTraversal);
    if (view().traversalGroup) node().setTraversalGroup(*view().traversalGroup);
    if (view().descendantsAreFocusable) node().setDescendantsAreFocusable(*view().descendantsAreFocusable);
  }
};

class FocusScopeState final : public FocusStateBase<FocusScope, FocusScopeNode> {
 protected:
  FocusScopeNode* given() const override { return view().node; }
};

}  // namespace

std::shared_ptr<ViewStateBase> Focus::createState() const { return std::make_shared<FocusState>(); }

ViewRef FocusTraversalGroup::build(BuildContext&) const {
  return Focus{.canRequestFocus = false, .skipTraversal = true, .traversalGroup = true, .child = child};
}

std::shared_ptr<ViewStateBase> FocusScope::createState() const { return std::make_shared<FocusScopeState>(); }

FocusNode* Focus::maybeOf(BuildContext& context) {
  const FocusMarker* marker = context.find<FocusMarker>();
  return marker ? marker->node : nullptr;
}

FocusScopeNode& FocusScope::of(BuildContext& context) {
  FocusNode* node = Focus::maybeOf(context);
  // Walks up from the nearest focus node to the first scope. For example, a Focus inside a
  // FocusScope yields that scope's node.
  for (; node; node = node->parent()) {
    if (node->isScope()) return static_cast<FocusScopeNode&>(*node);
  }
  return FocusManager::instance().rootScope();
}

}  // namespace toolkit
