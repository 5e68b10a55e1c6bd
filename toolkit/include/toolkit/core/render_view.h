// The RenderView kind's glue: include this in the header of every render
// view (it brings the full RenderBox, which the glue needs).
#pragma once

#include <memory>
#include <vector>

#include "toolkit/core/node.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/render_box.h"

namespace toolkit::detail {

template <class T>
class RenderViewOf final : public ViewHolder<T, RenderViewBase> {
  static_assert(requires(const T& v, BuildContext& c) { v.createRenderBox(c); },
                "a RenderView needs `std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const`");

 public:
  using ViewHolder<T, RenderViewBase>::ViewHolder;
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override {
    return this->value_.createRenderBox(context);
  }
  void updateRenderBox(BuildContext& context, RenderBox& box) const override {
    if constexpr (requires(const T& v, BuildContext& c, RenderBox& b) { v.updateRenderBox(c, b); }) {
      this->value_.updateRenderBox(context, box);
    }
  }
  // A render view may bring its own node (LayoutBuilder does).
  std::unique_ptr<Node> createNode() const override {
    if constexpr (requires(const T& v) { { v.createNode() } -> std::convertible_to<std::unique_ptr<Node>>; }) {
      return this->value_.createNode();
    } else {
      return RenderViewBase::createNode();
    }
  }
  const ViewRef* child() const override {
    if constexpr (requires(const T& v) { { v.child } -> std::convertible_to<const ViewRef&>; }) {
      return &this->value_.child;
    } else {
      return nullptr;
    }
  }
  const std::vector<ViewRef>* children() const override {
    if constexpr (requires(const T& v) { { v.children } -> std::convertible_to<const std::vector<ViewRef>&>; }) {
      return &this->value_.children;
    } else {
      return nullptr;
    }
  }
};

}  // namespace toolkit::detail
