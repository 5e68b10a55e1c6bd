// toolkit::FutureBuilder<T>: builds from the latest state of a future:
// waiting, then done with a value or an error. A new future (not the same
// one, see Future::sameAs) starts waiting again, keeping the last value; a
// late result of a replaced future is ignored. An already completed future
// shows its result in the very first build.
//
//   FutureBuilder<Profile>{.future = profileFuture,
//       .builder = [](BuildContext&, const AsyncSnapshot<Profile>& s) -> ViewRef { ... }}
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/async/future.h"
#include "toolkit/core/async_snapshot.h"
#include "toolkit/core/view_state.h"

namespace toolkit {

template <class T>
class FutureBuilderState;

template <class T>
struct FutureBuilder : StatefulView {
  engine::Future<T> future;
  std::optional<T> initialData;
  std::function<ViewRef(BuildContext&, const AsyncSnapshot<T>&)> builder;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const { return std::make_shared<FutureBuilderState<T>>(); }
};

template <class T>
class FutureBuilderState final : public ViewState<FutureBuilder<T>> {
 public:
  void initState() override {
    snapshot_.data = this->view().initialData;
    follow();
  }
  void didUpdateView(const FutureBuilder<T>& old) override {
    if (old.future.sameAs(this->view().future)) return;
    follow();
  }
  ViewRef build(BuildContext& context) override { return this->view().builder(context, snapshot_); }
  void dispose() override { ++generation_; }

 private:
  void follow() {
    const engine::Future<T>& future = this->view().future;
    const auto generation = ++generation_;
    snapshot_.error = nullptr;
    if (!future.valid()) {
      snapshot_.connectionState = ConnectionState::none;
      return;
    }
    if (future.isCompleted()) {
      take(future);
      return;
    }
    snapshot_.connectionState = ConnectionState::waiting;
    std::weak_ptr<ViewStateBase> weak = this->shared_from_this();
    future.onComplete([this, weak, generation](const engine::Future<T>& done) {
      auto keep = weak.lock();
      if (!keep || !this->mounted() || generation != generation_) return;
      this->setState([&] { take(done); });
    });
  }
  void take(const engine::Future<T>& done) {
    snapshot_.connectionState = ConnectionState::done;
    if (auto error = done.error()) {
      snapshot_.error = error;
      return;
    }
    if constexpr (!std::is_void_v<T>) snapshot_.data = done.value();
  }

  AsyncSnapshot<T> snapshot_;
  std::uint64_t generation_ = 0;
};

}  // namespace toolkit
