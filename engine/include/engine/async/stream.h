// engine::Stream<T> and engine::StreamController<T>: broadcast event streams.
//
// Every listener gets every event added after it started listening, in
// order. Delivery is asynchronous by default: add() queues one microtask per
// event for the listeners present at that moment (a listener cancelled before
// delivery gets nothing). A synchronous controller calls listeners inside
// add(). Subscriptions cancel themselves when destroyed, so a member
// subscription ends with its owner.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/async/future.h"
#include "engine/error.h"

namespace engine {

enum class StreamDelivery { async, sync };

class [[nodiscard]] StreamSubscription {
 public:
  StreamSubscription() = default;
  explicit StreamSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  StreamSubscription(StreamSubscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
  StreamSubscription& operator=(StreamSubscription&& other) noexcept {
    if (this != &other) {
      cancel();
      cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
  }
  StreamSubscription(const StreamSubscription&) = delete;
  StreamSubscription& operator=(const StreamSubscription&) = delete;
  ~StreamSubscription() { cancel(); }

  void cancel() {
    if (auto c = std::exchange(cancel_, {})) c();
  }
  bool isActive() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

namespace detail {

template <class T>
struct StreamCore {
  struct Listener {
    std::function<void(const T&)> onData;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onDone;
  };
  StreamDelivery delivery = StreamDelivery::async;
  std::map<std::uint64_t, std::shared_ptr<Listener>> listeners;
  std::uint64_t nextId = 1;
  bool closed = false;

  // Calls `deliver(listener)` for each current listener, now or as one
  // microtask, skipping listeners cancelled in between.
  template <class F>
  void dispatch(F deliver) {
    std::vector<std::weak_ptr<Listener>> targets;
    targets.reserve(listeners.size());
    for (auto& [id, l] : listeners) targets.push_back(l);
    auto run = [targets = std::move(targets), deliver = std::move(deliver)]() {
      for (auto& weak : targets) {
        if (auto l = weak.lock()) deliver(*l);
      }
    };
    schedule(std::move(run));
  }

  // Ends every listener with onDone; they are dropped at once, so the
  // delivery holds them itself.
  void finish() {
    std::vector<std::shared_ptr<Listener>> targets;
    for (auto& [id, l] : listeners) targets.push_back(l);
    listeners.clear();
    schedule([targets = std::move(targets)]() {
      for (auto& l : targets) {
        if (l->onDone) l->onDone();
      }
    });
  }

  template <class F>
  void schedule(F run) {
    if (delivery == StreamDelivery::sync) {
      run();
    } else {
      EventLoop::current().scheduleMicrotask(std::move(run));
    }
  }
};

}  // namespace detail

template <class T>
class Stream {
 public:
  Stream() = default;

  // Starts listening. onError and onDone may be empty.
  StreamSubscription listen(std::function<void(const T&)> onData, std::function<void(std::exception_ptr)> onError = {},
                            std::function<void()> onDone = {}) const {
    assert(core_ && "listen() on an empty stream");
    auto listener = std::make_shared<typename detail::StreamCore<T>::Listener>();
    listener->onData = std::move(onData);
    listener->onError = std::move(onError);
    listener->onDone = std::move(onDone);
    if (core_->closed) {
      if (listener->onDone) EventLoop::current().scheduleMicrotask([listener] { listener->onDone(); });
      return StreamSubscription();
    }
    const auto id = core_->nextId++;
    core_->listeners.emplace(id, listener);
    std::weak_ptr<detail::StreamCore<T>> weak = core_;
    return StreamSubscription([weak, id] {
      if (auto core = weak.lock()) core->listeners.erase(id);
    });
  }

  // The next event, or its error; fails when the stream closes first.
  Future<T> first() const;

  bool valid() const { return core_ != nullptr; }
  // Whether both handles refer to the same stream.
  bool sameAs(const Stream& other) const { return core_ == other.core_; }

 private:
  template <class>
  friend class StreamController;
  explicit Stream(std::shared_ptr<detail::StreamCore<T>> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::StreamCore<T>> core_;
};

template <class T>
class StreamController {
 public:
  explicit StreamController(StreamDelivery delivery = StreamDelivery::async)
      : core_(std::make_shared<detail::StreamCore<T>>()) {
    core_->delivery = delivery;
  }

  Stream<T> stream() const { return Stream<T>(core_); }
  bool hasListener() const { return !core_->listeners.empty(); }
  bool isClosed() const { return core_->closed; }

  void add(T event) {
    assert(!core_->closed && "add() after close()");
    core_->dispatch([event = std::move(event)](auto& l) {
      if (l.onData) l.onData(event);
    });
  }
  void addError(std::exception_ptr error) {
    assert(!core_->closed && "addError() after close()");
    core_->dispatch([error](auto& l) {
      if (l.onError) l.onError(error);
    });
  }
  // Ends the stream: listeners get onDone and are dropped.
  void close() {
    if (core_->closed) return;
    core_->closed = true;
    core_->finish();
  }

 private:
  std::shared_ptr<detail::StreamCore<T>> core_;
};

template <class T>
Future<T> Stream<T>::first() const {
  struct Pending {
    Completer<T> out;
    StreamSubscription subscription;
  };
  auto pending = std::make_shared<Pending>();
  // The subscription is kept alive by the listener's own captures until the
  // first event; then it is released.
  pending->subscription = listen(
      [pending](const T& value) {
        if (pending->out.isCompleted()) return;
        pending->out.complete(value);
        pending->subscription.cancel();
      },
      [pending](std::exception_ptr error) {
        if (pending->out.isCompleted()) return;
        pending->out.completeError(error);
        pending->subscription.cancel();
      },
      [pending] {
        if (!pending->out.isCompleted()) pending->out.completeError(Error("No element"));
      });
  return pending->out.future();
}

}  // namespace engine
