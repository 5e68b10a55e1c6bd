// toolkit::View and toolkit::ViewRef: immutable descriptions of a piece of
// the interface.
//
// A view is a plain struct that derives from one of five kind tags and is
// built with designated initialisers; a ViewRef holds any of them:
//
//   struct Greeting : StatelessView {
//     std::string name;
//     Key key;
//     ViewRef build(BuildContext& context) const;
//   };
//   ViewRef v = Padding{.padding = EdgeInsets::all(8), .child = Greeting{.name = "Ada"}};
//
// The kinds and what the struct must provide (docs/toolkit.md has more):
//   StatelessView   ViewRef build(BuildContext&) const
//   StatefulView    std::shared_ptr<ViewStateBase> createState() const
//   InheritedView   ViewRef child; bool updateShouldNotify(const T& old) const
//   ParentDataView  ViewRef child; void applyParentData(RenderBox& child) const
//   RenderView      std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const
//                   (include toolkit/core/render_view.h),
//                   optionally void updateRenderBox(BuildContext&, RenderX&) const
//                   (RenderX: the box type it creates; checked in debug builds)
//                   and a `ViewRef child` or `std::vector<ViewRef> children`
// Any view may have a `Key key` member. A toolkit-internal view may instead
// provide `std::unique_ptr<Node> createNode() const` (CustomNodeView).
//
// Views are never changed after they are made; a rebuild makes new ones.
// Reusing the same ViewRef (a constant subtree) skips rebuilding it.
#pragma once

#include <concepts>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "toolkit/core/key.h"

namespace toolkit {

class BuildContext;
class Node;
class RenderBox;
class ViewRef;
class ViewStateBase;

// Kind tags. A view struct derives from exactly one.
struct StatelessView {};
struct StatefulView {};
struct InheritedView {};
struct ParentDataView {};
struct RenderView {};
struct CustomNodeView {};

// A view struct: derives from one of the kind tags.
template <class T>
concept ViewStruct = std::is_base_of_v<StatelessView, std::remove_cvref_t<T>> ||
    std::is_base_of_v<StatefulView, std::remove_cvref_t<T>> ||
    std::is_base_of_v<InheritedView, std::remove_cvref_t<T>> ||
    std::is_base_of_v<ParentDataView, std::remove_cvref_t<T>> ||
    std::is_base_of_v<RenderView, std::remove_cvref_t<T>> || std::is_base_of_v<CustomNodeView, std::remove_cvref_t<T>>;

// The type-erased view a node holds.
class View {
 public:
  virtual ~View() = default;

  virtual const Key& key() const = 0;
  // The view struct's type: two views of one type and key match.
  virtual std::type_index type() const = 0;
  // The view struct itself.
  virtual const void* value() const = 0;
  [[nodiscard]] virtual std::unique_ptr<Node> createNode() const = 0;

  // The struct when it is a T, else null.
  template <class T>
  const T* as() const {
    return type() == typeid(T) ? static_cast<const T*>(value()) : nullptr;
  }
};

// Holds a view (shared, immutable). Converts implicitly from any view struct;
// may be null (no view), which lists of children leave out.
class ViewRef {
 public:
  ViewRef() = default;
  ViewRef(std::nullptr_t) {}  // NOLINT
  template <ViewStruct T>
  ViewRef(T&& view);  // NOLINT: implicit by design, see the file comment
  explicit ViewRef(std::shared_ptr<const View> view) : view_(std::move(view)) {}

  const View* get() const { return view_.get(); }
  const View& operator*() const { return *view_; }
  const View* operator->() const { return view_.get(); }
  explicit operator bool() const { return view_ != nullptr; }

  // Identity: the same description object.
  friend bool operator==(const ViewRef& a, const ViewRef& b) { return a.view_ == b.view_; }

 private:
  std::shared_ptr<const View> view_;
};

// --- the kind interfaces nodes talk to --------------------------------------

class StatelessViewBase : public View {
 public:
  virtual ViewRef build(BuildContext& context) const = 0;
  [[nodiscard]] std::unique_ptr<Node> createNode() const override;
};

class StatefulViewBase : public View {
 public:
  [[nodiscard]] virtual std::shared_ptr<ViewStateBase> createState() const = 0;
  [[nodiscard]] std::unique_ptr<Node> createNode() const override;
};

class InheritedViewBase : public View {
 public:
  virtual const ViewRef& child() const = 0;
  // `old` has the same type as this view.
  virtual bool updateShouldNotify(const View& old) const = 0;
  [[nodiscard]] std::unique_ptr<Node> createNode() const override;
};

class ParentDataViewBase : public View {
 public:
  virtual const ViewRef& child() const = 0;
  // Writes this view's settings into the parent data of `child`, the render
  // box below it.
  virtual void applyParentData(RenderBox& child) const = 0;
  [[nodiscard]] std::unique_ptr<Node> createNode() const override;
};

class RenderViewBase : public View {
 public:
  [[nodiscard]] virtual std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const = 0;
  virtual void updateRenderBox(BuildContext& context, RenderBox& box) const = 0;
  // At most one of these is non-null: a single child or a list.
  virtual const ViewRef* child() const { return nullptr; }
  virtual const std::vector<ViewRef>* children() const { return nullptr; }
  [[nodiscard]] std::unique_ptr<Node> createNode() const override;
};

namespace detail {

const Key& noKey();

template <class T, class Base>
class ViewHolder : public Base {
 public:
  explicit ViewHolder(T value) : value_(std::move(value)) {}
  const Key& key() const override {
    if constexpr (requires(const T& v) {
                    { v.key } -> std::convertible_to<const Key&>;
                  }) {
      return value_.key;
    } else {
      return noKey();
    }
  }
  std::type_index type() const override { return typeid(T); }
  const void* value() const override { return &value_; }
  const T& get() const { return value_; }

 protected:
  T value_;
};

template <class T>
class StatelessViewOf final : public ViewHolder<T, StatelessViewBase> {
  static_assert(
      requires(const T& v, BuildContext& c) {
        { v.build(c) } -> std::convertible_to<ViewRef>;
      },
      "a StatelessView needs `ViewRef build(BuildContext&) const`");

 public:
  using ViewHolder<T, StatelessViewBase>::ViewHolder;
  ViewRef build(BuildContext& context) const override { return this->value_.build(context); }
};

template <class T>
class StatefulViewOf final : public ViewHolder<T, StatefulViewBase> {
  static_assert(
      requires(const T& v) {
        { v.createState() } -> std::convertible_to<std::shared_ptr<ViewStateBase>>;
      },
      "a StatefulView needs `std::shared_ptr<ViewStateBase> createState() const`");

 public:
  using ViewHolder<T, StatefulViewBase>::ViewHolder;
  std::shared_ptr<ViewStateBase> createState() const override { return this->value_.createState(); }
};

template <class T>
class InheritedViewOf final : public ViewHolder<T, InheritedViewBase> {
  static_assert(
      requires(const T& v) {
        { v.child } -> std::convertible_to<const ViewRef&>;
        { v.updateShouldNotify(v) } -> std::convertible_to<bool>;
      },
      "an InheritedView needs `ViewRef child` and `bool updateShouldNotify(const T& old) const`");

 public:
  using ViewHolder<T, InheritedViewBase>::ViewHolder;
  const ViewRef& child() const override { return this->value_.child; }
  bool updateShouldNotify(const View& old) const override {
    return this->value_.updateShouldNotify(*static_cast<const T*>(old.value()));
  }
};

template <class T>
class ParentDataViewOf final : public ViewHolder<T, ParentDataViewBase> {
  static_assert(
      requires(const T& v, RenderBox& box) {
        { v.child } -> std::convertible_to<const ViewRef&>;
        v.applyParentData(box);
      },
      "a ParentDataView needs `ViewRef child` and `void applyParentData(RenderBox&) const`");

 public:
  using ViewHolder<T, ParentDataViewBase>::ViewHolder;
  const ViewRef& child() const override { return this->value_.child; }
  void applyParentData(RenderBox& box) const override { this->value_.applyParentData(box); }
};

// Defined in toolkit/core/render_view.h, which every render view's header
// includes (it needs the full RenderBox).
template <class T>
class RenderViewOf;

template <class T>
class CustomNodeViewOf final : public ViewHolder<T, View> {
 public:
  using ViewHolder<T, View>::ViewHolder;
  std::unique_ptr<Node> createNode() const override { return this->value_.createNode(); }
};

template <class T>
using ViewOf = std::conditional_t<
    std::is_base_of_v<StatelessView, T>, StatelessViewOf<T>,
    std::conditional_t<
        std::is_base_of_v<StatefulView, T>, StatefulViewOf<T>,
        std::conditional_t<std::is_base_of_v<InheritedView, T>, InheritedViewOf<T>,
                           std::conditional_t<std::is_base_of_v<ParentDataView, T>, ParentDataViewOf<T>,
                                              std::conditional_t<std::is_base_of_v<RenderView, T>, RenderViewOf<T>,
                                                                 CustomNodeViewOf<T>>>>>>;

}  // namespace detail

// Never hides ViewRef's copy and move: a ViewStruct is no ViewRef (the
// check below cannot read the constraint).
template <ViewStruct T>
ViewRef::ViewRef(T&& view)  // NOLINT(bugprone-forwarding-reference-overload)
    : view_(std::make_shared<const detail::ViewOf<std::remove_cvref_t<T>>>(std::forward<T>(view))) {}

// The struct behind `view` (which must hold a T).
template <class T>
const T& viewAs(const View& view) {
  return *static_cast<const T*>(view.value());
}

}  // namespace toolkit
