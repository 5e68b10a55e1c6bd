// The one way a screen loads its state and shows it.
//
//   engine::Future<RecordList> items_;                 // the state's load
//   void initState() override { items_ = api_().blocked(); }
//   ViewRef body(...) {
//     return LoadView<RecordList>{
//         .future = items_,
//         .loaded = [this](BuildContext& c, const RecordList& items) { return list_(c, items); },
//         .isEmpty = [](const RecordList& items) { return items.empty(); },
//         .empty = [](BuildContext& c) -> ViewRef { return AppEmptyState{...}; },
//         .failed = [this](BuildContext&) -> ViewRef { return AppFailedState{.onRetry = ...}; }};
//   }
//
// LoadView<T>: a FutureBuilder over the state's load future that shows, in
// this order of checks: the failed state when the future failed; the
// spinner (AppLoading) while there is no value yet; the empty state when
// the value is empty; else the content. A new future keeps the last value
// on screen until its own arrives (FutureBuilder's rule), so a state that
// replaces its future shows no spinner again. A state edits what it shows by
// giving a new, ready future (`engine::Future<T>::ready(edited)`).
//
// AppLoading: the spinner, centred, in a band of `height` when given.
//
// AppFailedState: the failure as the kit shows it: AppEmptyState with the
// error icon, the title (S::load_failed_title when none), the message
// (S::error_occurred when none) and, when onRetry is given, the retry button
// (S::retry).
//
// reload(state, request, apply): a load after the first (a pull, a retry):
// awaits `request` and, when it succeeds while `state` is still mounted,
// gives the value to `apply` (which sets the state's new future). A failed
// request changes nothing: the screen keeps what it shows. The returned
// future completes once the request has ended in any way, also when the
// view went meanwhile (then `apply` is not called and the state not
// touched; it is held only weakly), so a refresh spinner that waits for it
// always stops. `request` itself must complete on its own (a wrapper's call,
// or a coroutine that does not await through whileMounted).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/async/future.h"
#include "toolkit/core/future_builder.h"
#include "toolkit/core/view.h"
#include "toolkit/core/view_state.h"

namespace quibs {

struct AppLoading : toolkit::StatelessView {
  // The band's height; none: as tall as the space (centred in it).
  std::optional<double> height;
  // The screen's `<screen>.loading` probe.
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

struct AppFailedState : toolkit::StatelessView {
  // None: S::load_failed_title.
  std::optional<std::string> title;
  // None: S::error_occurred.
  std::optional<std::string> message;
  // The retry button's action; none: no button.
  std::function<void()> onRetry;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

template <class T>
struct LoadView : toolkit::StatelessView {
  engine::Future<T> future;
  std::function<toolkit::ViewRef(toolkit::BuildContext&, const T&)> loaded;
  // Whether a value shows the empty state; none: a value is never empty.
  std::function<bool(const T&)> isEmpty;
  std::function<toolkit::ViewRef(toolkit::BuildContext&)> empty;
  // The failed state; none: a failure shows the empty state.
  std::function<toolkit::ViewRef(toolkit::BuildContext&)> failed;
  // The spinner; none: AppLoading{} (centred, unkeyed).
  std::function<toolkit::ViewRef(toolkit::BuildContext&)> loading;
  // What stands around the state's view and follows the load (a heading
  // with a count): `value` is the value shown, null while loading or after a
  // failure. None: the state's view alone. The frame keeps its shape in
  // every state, so what it holds (a text field) keeps its place.
  std::function<toolkit::ViewRef(toolkit::BuildContext&, const T* value, toolkit::ViewRef state)> frame;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext&) const {
    return toolkit::FutureBuilder<T>{
        .future = future,
        .builder = [view = *this](toolkit::BuildContext& context,
                                  const toolkit::AsyncSnapshot<T>& snapshot) -> toolkit::ViewRef {
          const T* value = snapshot.hasError() ? nullptr : snapshot.data ? &*snapshot.data : nullptr;
          toolkit::ViewRef state = view.stateView(context, snapshot);
          return view.frame ? view.frame(context, value, std::move(state)) : state;
        },
        .key = key};
  }

 private:
  toolkit::ViewRef stateView(toolkit::BuildContext& context, const toolkit::AsyncSnapshot<T>& snapshot) const {
    if (snapshot.hasError()) return failed ? failed(context) : empty(context);
    if (!snapshot.hasData()) return loading ? loading(context) : toolkit::ViewRef(AppLoading{});
    if (isEmpty && isEmpty(*snapshot.data)) return empty(context);
    return loaded(context, *snapshot.data);
  }
};

template <class T, class Apply>
engine::Future<void> reload(toolkit::ViewStateBase& state, engine::Future<T> request, Apply apply) {
  const std::weak_ptr<toolkit::ViewStateBase> weak = state.weak_from_this();
  std::optional<T> value;
  try {
    value.emplace(co_await request);
  } catch (...) {
    // A failed reload keeps what the screen shows.
    co_return;
  }
  const std::shared_ptr<toolkit::ViewStateBase> self = weak.lock();
  if (!self || !self->mounted()) co_return;
  apply(std::move(*value));
}

}  // namespace quibs
