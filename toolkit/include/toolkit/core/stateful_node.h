// toolkit::StatefulNode: the node of a StatefulView; owns the state and runs
// its life: initState, didChangeDependencies, build, didUpdateView, dispose.
#pragma once

#include <memory>

#include "toolkit/core/component_node.h"

namespace toolkit {

class StatefulNode final : public ComponentNode {
 public:
  explicit StatefulNode(std::shared_ptr<ViewStateBase> state);
  ~StatefulNode() override;

  void update(const ViewRef& view) override;
  void unmount() override;
  void didChangeDependencies() override;
  ViewStateBase* stateOrNull() const override { return state_.get(); }
  ViewStateBase& state() const { return *state_; }

 protected:
  void willBuildFirst() override;
  ViewRef build() override;
  void performRebuild() override;

 private:
  std::shared_ptr<ViewStateBase> state_;
  bool dependenciesChanged_ = false;
};

}  // namespace toolkit
