// toolkit::ViewState<V>: the state of a StatefulView V, which lives as long
// as its node, across rebuilds.
//
//   struct Counter : StatefulView {
//     int start = 0;
//     std::shared_ptr<ViewStateBase> createState() const;  // make_shared<CounterState>()
//   };
//   class CounterState : public ViewState<Counter> {
//     int count_ = 0;
//     void initState() override { count_ = view().start; }
//     ViewRef build(BuildContext&) override { ... setState([&] { ++count_; }) ... }
//   };
//
// Life, in order: initState (mounted, once); didChangeDependencies (after
// initState, and before the next build whenever an inherited view it
// depends on changed); build (as often as needed); didUpdateView(old)
// (the parent rebuilt with a new view of the same type and key; a build
// follows); dispose (removed for good). setState() after dispose() is a
// programmer error (asserts). An async member function takes
// `auto self = shared_from_this();` and checks mounted() after each await.
#pragma once

#include <cassert>
#include <memory>
#include <utility>

#include "toolkit/core/build_context.h"
#include "toolkit/core/view.h"

namespace toolkit {

class StatefulNode;

class ViewStateBase : public std::enable_shared_from_this<ViewStateBase> {
 public:
  ViewStateBase() = default;
  virtual ~ViewStateBase();
  ViewStateBase(const ViewStateBase&) = delete;
  ViewStateBase& operator=(const ViewStateBase&) = delete;

  // True between initState and dispose.
  bool mounted() const;
  // The state's place in the tree; only while mounted.
  BuildContext& context() const;

  // Runs `change` and schedules a rebuild.
  template <class F>
  void setState(F&& change) {
    checkCanSetState();
    std::forward<F>(change)();
    markNeedsBuild();
  }
  void setState() {
    checkCanSetState();
    markNeedsBuild();
  }

  virtual ViewRef build(BuildContext& context) = 0;

 protected:
  virtual void initState() {}
  virtual void didChangeDependencies() {}
  virtual void dispose() {}
  // ViewState<V> narrows this to didUpdateView(const V&).
  virtual void didUpdateViewBase(const View& old) = 0;
  const View& currentView() const;

 private:
  friend class StatefulNode;
  enum class Phase { created, active, disposed };
  void checkCanSetState() const;
  void markNeedsBuild();

  StatefulNode* node_ = nullptr;
  Phase phase_ = Phase::created;
};

template <class V>
class ViewState : public ViewStateBase {
 public:
  // The current view: the latest one the parent built.
  const V& view() const { return viewAs<V>(currentView()); }

 protected:
  virtual void didUpdateView(const V& old) { (void)old; }

 private:
  void didUpdateViewBase(const View& old) final { didUpdateView(viewAs<V>(old)); }
};

}  // namespace toolkit
