// toolkit::ListenableBuilder and toolkit::ObservableBuilder: rebuild a part
// of the tree whenever a ChangeNotifier notifies / an Observable changes,
// without rebuilding the view that made them.
//
//   ObservableBuilder<bool>{.observable = &GlassPerf::lite,
//       .builder = [](BuildContext&, const bool& lite, const ViewRef&) -> ViewRef { ... }}
//
// The notifier is not owned; it must outlive the view. `child` is passed
// through to the builder unchanged (a subtree that does not depend on the
// value is built once).
#pragma once

#include <functional>
#include <memory>

#include "engine/async/change_notifier.h"
#include "engine/async/observable.h"
#include "toolkit/core/view_state.h"

namespace toolkit {

struct ListenableBuilder : StatefulView {
  engine::ChangeNotifier* listenable = nullptr;
  std::function<ViewRef(BuildContext&, const ViewRef& child)> builder;
  ViewRef child;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const;
};

template <class T>
struct ObservableBuilder : StatelessView {
  engine::Observable<T>* observable = nullptr;
  std::function<ViewRef(BuildContext&, const T&, const ViewRef& child)> builder;
  ViewRef child;
  Key key;

  ViewRef build(BuildContext&) const {
    engine::Observable<T>* source = observable;
    auto build = builder;
    return ListenableBuilder{
        .listenable = source,
        .builder = [source, build](BuildContext& context,
                                   const ViewRef& child) { return build(context, source->value(), child); },
        .child = child};
  }
};

}  // namespace toolkit
