// toolkit::Route: one entry of a Navigator's stack: the overlay entries it
// shows and the result it completes with when it goes.
//
// Life, as the navigator drives it: install (the route makes its overlay
// entries) → didPush (entering; the route calls entered() when its
// transition ends) → … → didPop(result) (the result is delivered at once,
// the route calls left() when its exit transition ends) → dispose. A route
// removed without popping (replaced, or its page gone) completes with no
// result. popped() completes exactly once.
//
// Results travel as std::any; pushing with a type T gives an
// std::optional<T>: the value when the route was popped with a T, none
// when it was dismissed (or popped with another type).
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "toolkit/navigation/overlay_entry.h"

namespace toolkit {

class NavigatorState;
struct Page;

struct RouteSettings {
  std::string name;
  engine::Value arguments;
};

// What "pop if allowed" does with the current route.
enum class RoutePopDisposition {
  pop,       // pop it
  doNotPop,  // keep it; the request counts as handled
  bubble,    // not this navigator's business (its first route)
};

enum class TransitionMode { immediate, animated };

// A result as a T: the value when it holds a T, none otherwise. With
// T = std::any: the result itself, none when empty.
template <class T>
std::optional<T> resultAs(const std::any& result) {
  if constexpr (std::is_same_v<T, std::any>) {
    if (!result.has_value()) return std::nullopt;
    return result;
  } else {
    if (const T* value = std::any_cast<T>(&result)) return *value;
    return std::nullopt;
  }
}

// `result` converted with resultAs<T> once it completes.
template <class T>
engine::Future<std::optional<T>> typedResult(const engine::Future<std::any>& result) {
  engine::Completer<std::optional<T>> typed;
  result.onComplete([typed](const engine::Future<std::any>& done) mutable {
    if (std::exception_ptr error = done.error()) {
      typed.completeError(error);
      return;
    }
    typed.complete(resultAs<T>(done.value()));
  });
  return typed.future();
}

// A text popped as a literal arrives as a std::string.
inline std::any routeResult(const char* text) { return std::any(std::string(text)); }
template <class T>
std::any routeResult(T value) {
  return std::any(std::move(value));
}

class Route : public std::enable_shared_from_this<Route> {
 public:
  explicit Route(RouteSettings settings = {});
  virtual ~Route();
  Route(const Route&) = delete;
  Route& operator=(const Route&) = delete;

  const RouteSettings& settings() const { return settings_; }
  // Null before the route is pushed and after it is disposed.
  NavigatorState* navigator() const { return navigator_; }
  const std::vector<std::shared_ptr<OverlayEntry>>& overlayEntries() const { return entries_; }
  // Completes once, with the result the route was popped with (empty when
  // it was dismissed or removed).
  [[nodiscard]] engine::Future<std::any> popped() const { return completer_.future(); }
  bool isCompleted() const { return completer_.isCompleted(); }

  // The top route of its navigator that is not leaving.
  bool isCurrent() const;
  // The bottom route of its navigator that is not leaving.
  bool isFirst() const;
  // In its navigator and not leaving.
  bool isActive() const;

  // The page this route stands for (a navigator built from pages), or null.
  const Page* page() const { return page_.get(); }

  // --- the navigator's side ---------------------------------------------------
  void install(NavigatorState& navigator);
  // Starts entering; entered() follows (at once when `mode` is immediate).
  virtual void didPush(TransitionMode mode);
  // Completes with `result` and starts leaving; left() follows. False
  // refuses the pop (the route stays).
  virtual bool didPop(const std::any& result);
  // What "pop if allowed" does: by default bubble for the first route, pop
  // otherwise.
  virtual RoutePopDisposition popDisposition() const;
  // Completes popped() (once; later calls are ignored).
  void complete(std::any result);
  // The navigator's pages gave this route a new page with the same key.
  void setPage(std::shared_ptr<const Page> page);
  // Taken out of the navigator for good: completes with no result if it has
  // not, removes its entries from the overlay.
  virtual void dispose();

 protected:
  virtual std::vector<std::shared_ptr<OverlayEntry>> createOverlayEntries() = 0;
  virtual void didUpdatePage() {}
  // Subclasses call these when their transitions end.
  void entered();
  void left();

 private:
  RouteSettings settings_;
  NavigatorState* navigator_ = nullptr;
  std::vector<std::shared_ptr<OverlayEntry>> entries_;
  engine::Completer<std::any> completer_;
  std::shared_ptr<const Page> page_;
};

}  // namespace toolkit
