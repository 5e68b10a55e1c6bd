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
// programmer error (asserts).
//
// What a state listens to, it owns: listenTo(notifier, callback), or
// own(handle) for a ListenerHandle or StreamSubscription made elsewhere.
// Owned registrations are released right after dispose() returns (the state
// is no longer mounted by then), so dispose() only undoes what it made:
//
//   ScrollController scroll_;
//   void initState() override { listenTo(scroll_, [this] { setState(); }); }
//
// A listener that follows the view (a new notifier in didUpdateView) is a
// ListenerHandle member instead, reset in dispose().
//
// An async member awaits through whileMounted(): the state stays alive
// while the coroutine waits, and the coroutine goes on only if the state is
// still mounted when the result arrives (otherwise its frame is dropped;
// see engine::Future::resumeIf):
//
//   engine::Future<void> load() {
//     const Reply reply = co_await whileMounted(api().load(view().id));
//     setState([&] { reply_ = reply; });
//   }
//
// Await every future of such a coroutine that way (a plain co_await does not
// keep the state alive), and do not use it for a coroutine whose own future
// others wait on to complete: after an unmount it never completes. A future
// the state produces itself (its own controller's) must be completed or
// dropped in dispose(), or the wait keeps the state alive.
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "engine/async/change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/stream.h"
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

  // Keeps a registration until this state is disposed: released right
  // after dispose() returns, the newest first. Given after dispose(), it is
  // released at once.
  void own(engine::ListenerHandle listener);
  void own(engine::StreamSubscription subscription);
  // Calls `listener` whenever `notifier` notifies, until this state is
  // disposed (or the notifier dies).
  void listenTo(engine::ChangeNotifier& notifier, std::function<void()> listener) {
    own(notifier.addListener(std::move(listener)));
  }

  // `co_await whileMounted(future)`: holds this state while waiting and
  // resumes only while it is mounted (see the file comment). The value or
  // error comes as from a plain co_await.
  template <class T>
  [[nodiscard]] auto whileMounted(engine::Future<T> future) {
    return future.resumeIf([self = shared_from_this()] { return self->mounted(); });
  }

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
  void releaseOwned();

  StatefulNode* node_ = nullptr;
  Phase phase_ = Phase::created;
  std::vector<std::variant<engine::ListenerHandle, engine::StreamSubscription>> owned_;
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
