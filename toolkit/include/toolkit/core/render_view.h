// The RenderView kind's glue: include this in the header of every render
// view (it brings the full RenderBox, which the glue needs).
//
// A render view's updateRenderBox names the box type it creates; the glue
// hands it the node's box cast to that type (checked in debug builds):
//
//   struct Opacity : RenderView {
//     double opacity = 1;
//     ViewRef child;
//     std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
//       return std::make_unique<RenderOpacity>(opacity);
//     }
//     void updateRenderBox(BuildContext&, RenderOpacity& box) const { box.setOpacity(opacity); }
//   };
//
// updateRenderBox must be one const, non-template member function taking
// (BuildContext&, B&) with B a RenderBox or a class derived from it.
#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/debug.h"
#include "toolkit/core/node.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/render_box.h"

namespace toolkit::detail {

// The box type B of `void (V::*)(BuildContext&, B&) const`.
template <class F>
struct UpdatedBoxOf {
  static_assert(sizeof(F) == 0,
                "updateRenderBox must be `void updateRenderBox(BuildContext&, RenderSomething&) const`");
};
template <class V, class B>
struct UpdatedBoxOf<void (V::*)(BuildContext&, B&) const> {
  static_assert(std::is_base_of_v<RenderBox, B>, "updateRenderBox's box parameter must be a RenderBox");
  using type = B;
};

// `box` as the type the view's updateRenderBox takes. A box of another type
// means createRenderBox made something the update does not expect.
template <class B>
B& boxAs(RenderBox& box) {
  if constexpr (std::is_same_v<B, RenderBox>) {
    return box;
  } else {
#ifndef NDEBUG
    if (dynamic_cast<B*>(&box) == nullptr) {
      engine::debugPrint(std::string("updateRenderBox() was handed a ") + box.debugName() +
                         ", not the box type its parameter names");
    }
#endif
    assert(dynamic_cast<B*>(&box) != nullptr &&
           "updateRenderBox(): the box is not of the type its parameter names (see createRenderBox)");
    return static_cast<B&>(box);
  }
}

template <class T>
class RenderViewOf final : public ViewHolder<T, RenderViewBase> {
  static_assert(
      requires(const T& v, BuildContext& c) { v.createRenderBox(c); },
      "a RenderView needs `std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const`");

 public:
  using ViewHolder<T, RenderViewBase>::ViewHolder;
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override {
    return this->value_.createRenderBox(context);
  }
  void updateRenderBox(BuildContext& context, RenderBox& box) const override {
    if constexpr (requires { &T::updateRenderBox; }) {
      using Box = typename UpdatedBoxOf<decltype(&T::updateRenderBox)>::type;
      using Made = decltype(std::declval<const T&>().createRenderBox(std::declval<BuildContext&>()));
      using Created = typename Made::element_type;
      static_assert(std::is_same_v<Created, RenderBox> || std::is_base_of_v<Box, Created>,
                    "updateRenderBox takes a box type that createRenderBox does not make");
      this->value_.updateRenderBox(context, boxAs<Box>(box));
    }
  }
  // A render view may bring its own node (LayoutBuilder does).
  std::unique_ptr<Node> createNode() const override {
    if constexpr (requires(const T& v) {
                    { v.createNode() } -> std::convertible_to<std::unique_ptr<Node>>;
                  }) {
      return this->value_.createNode();
    } else {
      return RenderViewBase::createNode();
    }
  }
  const ViewRef* child() const override {
    if constexpr (requires(const T& v) {
                    { v.child } -> std::convertible_to<const ViewRef&>;
                  }) {
      return &this->value_.child;
    } else {
      return nullptr;
    }
  }
  const std::vector<ViewRef>* children() const override {
    if constexpr (requires(const T& v) {
                    { v.children } -> std::convertible_to<const std::vector<ViewRef>&>;
                  }) {
      return &this->value_.children;
    } else {
      return nullptr;
    }
  }
};

}  // namespace toolkit::detail
