// toolkit::StreamBuilder<T>: builds from the latest event of a stream:
// waiting, active with the last value (or error), done once it closes. A new
// stream (not the same one, see Stream::sameAs) is listened to instead,
// keeping the last value; the subscription ends with the view.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/async/stream.h"
#include "toolkit/core/async_snapshot.h"
#include "toolkit/core/view_state.h"

namespace toolkit {

template <class T>
class StreamBuilderState;

template <class T>
struct StreamBuilder : StatefulView {
  engine::Stream<T> stream;
  std::optional<T> initialData;
  std::function<ViewRef(BuildContext&, const AsyncSnapshot<T>&)> builder;
  Key key;

  std::shared_ptr<ViewStateBase> createState() const { return std::make_shared<StreamBuilderState<T>>(); }
};

template <class T>
class StreamBuilderState final : public ViewState<StreamBuilder<T>> {
 public:
  void initState() override {
    snapshot_.data = this->view().initialData;
    listen();
  }
  void didUpdateView(const StreamBuilder<T>& old) override {
    if (old.stream.sameAs(this->view().stream)) return;
    listen();
  }
  ViewRef build(BuildContext& context) override { return this->view().builder(context, snapshot_); }
  void dispose() override { subscription_.cancel(); }

 private:
  void listen() {
    subscription_.cancel();
    const engine::Stream<T>& stream = this->view().stream;
    if (!stream.valid()) {
      snapshot_.connectionState = ConnectionState::none;
      return;
    }
    snapshot_.connectionState = ConnectionState::waiting;
    // The subscription is cancelled with the state, so `this` is alive in
    // every callback.
    subscription_ = stream.listen(
        [this](const T& value) {
          this->setState([&] {
            snapshot_.connectionState = ConnectionState::active;
            snapshot_.data = value;
            snapshot_.error = nullptr;
          });
        },
        [this](std::exception_ptr error) {
          this->setState([&] {
            snapshot_.connectionState = ConnectionState::active;
            snapshot_.error = error;
          });
        },
        [this] { this->setState([&] { snapshot_.connectionState = ConnectionState::done; }); });
  }

  AsyncSnapshot<T> snapshot_;
  engine::StreamSubscription subscription_;
};

}  // namespace toolkit
