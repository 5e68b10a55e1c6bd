// toolkit::RenderLayoutBuilder: a proxy box that, when it is laid out with
// new constraints (or was told to rebuild), first calls back to build its
// child for those constraints.
#pragma once

#include <functional>
#include <optional>

#include "toolkit/layout/single_child_render_box.h"

namespace toolkit {

class RenderLayoutBuilder final : public SingleChildRenderBox {
 public:
  using Callback = std::function<void(const BoxConstraints&)>;

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // The builder or what it reads changed: build again at the next layout.
  void markNeedsBuild();

  const char* debugName() const override { return "RenderLayoutBuilder"; }

 protected:
  void performLayout() override;

 private:
  Callback callback_;
  std::optional<BoxConstraints> builtFor_;
  bool needsBuild_ = true;
};

}  // namespace toolkit
