// toolkit::GlobalKey<S>: a key unique in the whole tree that reaches its
// view's node from anywhere: the context, the state (when it is an S) and
// the render box. Copies share the identity; give it to one view at a time.
//
//   GlobalKey<> card;                     // in the state that builds it
//   RepaintBoundary{.child = ..., .key = card}
//   auto* box = card.currentRenderBox();  // after a frame
#pragma once

#include <memory>

#include "toolkit/core/key.h"
#include "toolkit/core/node.h"

namespace toolkit {

template <class S = ViewStateBase>
class GlobalKey {
 public:
  GlobalKey() : core_(std::make_shared<GlobalKeyCore>()) {}

  operator Key() const { return Key(core_); }  // NOLINT: used where a Key goes
  Key key() const { return Key(core_); }

  // Null while no view with this key is mounted.
  BuildContext* currentContext() const { return core_->node; }
  S* currentState() const { return core_->node ? dynamic_cast<S*>(core_->node->stateOrNull()) : nullptr; }
  RenderBox* currentRenderBox() const { return core_->node ? core_->node->renderBox() : nullptr; }

  friend bool operator==(const GlobalKey& a, const GlobalKey& b) { return a.core_ == b.core_; }

 private:
  std::shared_ptr<GlobalKeyCore> core_;
};

}  // namespace toolkit
