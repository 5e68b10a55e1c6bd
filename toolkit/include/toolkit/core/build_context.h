// toolkit::BuildContext: a view's place in the tree, as build() sees it.
//
// Through it a view finds inherited data above it (dependOn registers the
// caller to be rebuilt when that data changes; find does not), the state of
// an ancestor, and, after layout, its render box.
#pragma once

#include <functional>
#include <typeindex>

#include "toolkit/core/view.h"

namespace toolkit {

class RenderBox;
class ViewStateBase;

class BuildContext {
 public:
  // The nearest inherited view of type T above this context, or null. The
  // caller is rebuilt whenever that view changes (updateShouldNotify).
  template <class T>
  const T* dependOn() {
    const View* view = dependOnInheritedView(typeid(T));
    return view ? &viewAs<T>(*view) : nullptr;
  }
  // The same without registering a dependency (event handlers, initState).
  template <class T>
  const T* find() const {
    const View* view = findInheritedView(typeid(T));
    return view ? &viewAs<T>(*view) : nullptr;
  }
  // The state of the nearest ancestor whose state is an S, or null.
  template <class S>
  S* findAncestorState() const {
    ViewStateBase* found = findAncestorStateWhere([](ViewStateBase& s) { return dynamic_cast<S*>(&s) != nullptr; });
    return dynamic_cast<S*>(found);
  }

  // False once the node is removed from the tree.
  virtual bool mounted() const = 0;
  // The view this context was built for.
  virtual const ViewRef& view() const = 0;
  // This view's render box, or the first one below it; null before it is
  // mounted. Its size and position are valid only after layout.
  virtual RenderBox* findRenderBox() const = 0;

 protected:
  ~BuildContext() = default;
  virtual const View* dependOnInheritedView(std::type_index type) = 0;
  virtual const View* findInheritedView(std::type_index type) const = 0;
  virtual ViewStateBase* findAncestorStateWhere(const std::function<bool(ViewStateBase&)>& test) const = 0;
};

}  // namespace toolkit
