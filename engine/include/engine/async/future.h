// engine::Future<T> and engine::Completer<T>: the one asynchronous result type.
//
// A Future completes once, with a value or an exception. It is also the
// return type of C++20 coroutines: an async function starts eagerly, runs
// until its first suspension, and completes its Future when it returns or
// throws. Any number of coroutines may `co_await` the same Future; each gets
// a copy of the value or the exception rethrown. Continuations always run as
// microtasks of the current EventLoop, never inline, even when the Future has
// already completed.
//
// There is no cancellation. A Future whose producer is gone without
// completing it (its last Completer destroyed, its coroutine destroyed) can
// never complete: the coroutines waiting on it are destroyed, which releases
// everything they hold. An exception that nobody observed (no awaiter, no
// value()/error() call) is reported as a debug line when the Future dies.
//
// Lifetime rule: an async member function that touches `this` after a
// co_await first takes `auto self = shared_from_this();`, or awaits through
// resumeIf() with a condition that holds `self` (a view state's
// whileMounted() does both).
#pragma once

#include <cassert>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/export.h"

namespace engine {

template <class T>
class Future;
template <class T>
class Completer;

namespace detail {

// Reports an error that no one observed before its future died.
ENGINE_API void reportUnobservedError(const std::exception_ptr& error);

struct FutureStateBase {
  bool done = false;
  bool errorObserved = false;
  std::exception_ptr error;
  std::vector<Task> callbacks;

  FutureStateBase() = default;
  FutureStateBase(const FutureStateBase&) = delete;
  FutureStateBase& operator=(const FutureStateBase&) = delete;
  ~FutureStateBase() {
    if (error && !errorObserved) reportUnobservedError(error);
  }

  // Runs `callback` as a microtask once the future is complete.
  void addCallback(Task callback) {
    if (done) {
      EventLoop::current().scheduleMicrotask(std::move(callback));
    } else {
      callbacks.push_back(std::move(callback));
    }
  }

  void settle() {
    done = true;
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (auto& callback : pending) EventLoop::current().scheduleMicrotask(std::move(callback));
  }
};

template <class T>
struct FutureState : FutureStateBase {
  std::optional<T> value;
};

template <>
struct FutureState<void> : FutureStateBase {};

// Owns a suspended coroutine until it is resumed; destroys it otherwise, so
// a coroutine waiting on a future that can never complete does not leak.
class ResumeHandle {
 public:
  explicit ResumeHandle(std::coroutine_handle<> h) : handle_(h) {}
  ResumeHandle(ResumeHandle&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  ResumeHandle& operator=(ResumeHandle&&) = delete;
  ~ResumeHandle() {
    if (handle_) handle_.destroy();
  }
  void operator()() { std::exchange(handle_, {}).resume(); }

 private:
  std::coroutine_handle<> handle_;
};

// Held by every Completer of a state; when the last one goes without
// completing, the waiters are released (see the file comment).
template <class T>
struct ProducerToken {
  std::shared_ptr<FutureState<T>> state;
  explicit ProducerToken(std::shared_ptr<FutureState<T>> s) : state(std::move(s)) {}
  ProducerToken(const ProducerToken&) = delete;
  ProducerToken& operator=(const ProducerToken&) = delete;
  ~ProducerToken() {
    if (state->done) return;
    auto keep = state;
    auto waiters = std::move(keep->callbacks);
    keep->callbacks.clear();
  }
};

template <class T>
struct FuturePromise;

}  // namespace detail

template <class T>
class [[nodiscard]] Future {
 public:
  using promise_type = detail::FuturePromise<T>;
  using State = detail::FutureState<T>;

  // An empty handle; valid() is false. Only for members assigned later.
  Future() = default;

  // An already completed future.
  template <class U = T>
  requires(!std::is_void_v<U>) static Future ready(U value);
  static Future failed(std::exception_ptr error);

  bool valid() const noexcept { return state_ != nullptr; }
  // Whether both handles refer to the same future (views that follow a
  // future tell a new one from the one they already follow).
  bool sameAs(const Future& other) const noexcept { return state_ == other.state_; }
  bool isCompleted() const noexcept { return state_ && state_->done; }
  bool hasError() const noexcept { return state_ && state_->done && state_->error; }

  // The value of a completed future; rethrows its exception. Observes it.
  decltype(auto) value() const {
    assert(isCompleted() && "value() of a pending future");
    state_->errorObserved = true;
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
  }
  // The exception of a completed future, or null. Observes it.
  std::exception_ptr error() const {
    if (!state_) return nullptr;
    state_->errorObserved = true;
    return state_->error;
  }

  // Calls `callback(future)` as a microtask once this future completes. The
  // callback observes the result.
  template <class F>
  void onComplete(F&& callback) const {
    assert(valid());
    state_->addCallback([state = state_, cb = std::forward<F>(callback)]() mutable {
      state->errorObserved = true;
      cb(Future(state));
    });
  }

  // A future that completes like this one, or fails with a time-out Error
  // when `limit` passes first. A late result of this one is then ignored.
  Future timeout(Duration limit) const;

  auto operator co_await() const {
    struct Awaiter {
      std::shared_ptr<State> state;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<> h) { state->addCallback(detail::ResumeHandle(h)); }
      T await_resume() { return takeResult(*state); }
    };
    assert(valid() && "co_await of an empty future");
    return Awaiter{state_};
  }

  // Awaits this future like `co_await`, except that once it completes the
  // waiting coroutine goes on only when `resumeWhen()` is true. Otherwise
  // the coroutine frame is destroyed without resuming: its locals are
  // released, its result (value or error) is dropped, and its own future
  // never completes, which releases the coroutines awaiting that in turn.
  // `resumeWhen`, and what it captures, lives until the resumed coroutine
  // next suspends or ends (or until the frame is dropped), so a captured
  // `self` covers the code after the await.
  //
  //   const Reply reply = co_await api.load().resumeIf([self] { return self->mounted(); });
  [[nodiscard]] auto resumeIf(std::function<bool()> resumeWhen) const {
    struct GuardedAwaiter {
      std::shared_ptr<State> state;
      std::function<bool()> resumeWhen;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<> h) {
        state->addCallback(
            [state = state, resumeWhen = std::move(resumeWhen), waiter = detail::ResumeHandle(h)]() mutable {
              state->errorObserved = true;
              if (resumeWhen()) {
                waiter();
                return;
              }
              const detail::ResumeHandle dropped = std::move(waiter);  // destroys the frame here
            });
      }
      T await_resume() { return takeResult(*state); }
    };
    assert(valid() && "co_await of an empty future");
    assert(resumeWhen && "resumeIf() needs a condition");
    return GuardedAwaiter{state_, std::move(resumeWhen)};
  }

 private:
  friend class Completer<T>;
  explicit Future(std::shared_ptr<State> state) : state_(std::move(state)) {}
  // What an awaiter resumes with: the value, or the error rethrown.
  static T takeResult(State& state) {
    state.errorObserved = true;
    if (state.error) std::rethrow_exception(state.error);
    if constexpr (!std::is_void_v<T>) return *state.value;
  }
  std::shared_ptr<State> state_;
};

template <class T>
class Completer {
 public:
  Completer() : token_(std::make_shared<detail::ProducerToken<T>>(std::make_shared<detail::FutureState<T>>())) {}

  Future<T> future() const { return Future<T>(token_->state); }
  bool isCompleted() const noexcept { return token_->state->done; }

  template <class U = T>
  requires(!std::is_void_v<U>) void complete(U value) {
    assert(!isCompleted() && "future completed twice");
    token_->state->value.emplace(std::move(value));
    token_->state->settle();
  }
  void complete() requires std::is_void_v<T> {
    assert(!isCompleted() && "future completed twice");
    token_->state->settle();
  }
  void completeError(std::exception_ptr error) {
    assert(!isCompleted() && "future completed twice");
    assert(error);
    token_->state->error = std::move(error);
    token_->state->settle();
  }
  template <class E>
  requires std::is_base_of_v<std::exception, E>
  void completeError(E error) { completeError(std::make_exception_ptr(std::move(error))); }

 private:
  std::shared_ptr<detail::ProducerToken<T>> token_;
};

namespace detail {

template <class T>
struct FuturePromiseBase {
  Completer<T> completer;
  Future<T> get_return_object() { return completer.future(); }
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() { completer.completeError(std::current_exception()); }
};

template <class T>
struct FuturePromise : FuturePromiseBase<T> {
  template <class U>
  void return_value(U&& value) {
    this->completer.complete(T(std::forward<U>(value)));
  }
};

template <>
struct FuturePromise<void> : FuturePromiseBase<void> {
  void return_void() { this->completer.complete(); }
};

}  // namespace detail

template <class T>
template <class U>
requires(!std::is_void_v<U>) Future<T> Future<T>::ready(U value) {
  Completer<T> c;
  c.complete(std::move(value));
  return c.future();
}

template <class T>
Future<T> Future<T>::failed(std::exception_ptr error) {
  Completer<T> c;
  c.completeError(std::move(error));
  return c.future();
}

// A completed Future<void>.
inline Future<void> readyFuture() {
  Completer<void> c;
  c.complete();
  return c.future();
}

// Marks a future whose result the caller deliberately ignores. A failure is
// still reported as a debug line when the future dies unobserved.
template <class T>
void unawaited(const Future<T>&) {}

}  // namespace engine

#include "engine/async/future_timeout.h"
