// Pull-to-refresh for the app's lists (feeds, comments, notifications,
// profiles, stations, search, sessions, follow lists).
//
//   AppRefresh{.onRefresh = [this] { return reload(); }, .child = ListView{...}}
//   AppRefreshMessage{.onRefresh = reload, .child = AppEmptyState{...}}
//
// AppRefresh: the toolkit's RefreshIndicator around the child (a scroll
// view): pulling it down past its start (a touch drag, a touchpad's scroll
// or a mouse drag; never the wheel) brings a spinner down from `edgeOffset`
// (the top safe-area inset when none) and, released far enough, calls
// onRefresh; the spinner (2.5 px stroke, the theme's progress colour: the
// ink) turns until its future completes, failed or not. Only the child's
// own scroll view pulls it, not lists nested in it. A screen that wants to
// refresh with the spinner showing (a retry button) gives `key` and calls
// key->currentState()->show().
//
// AppRefreshMessage: the same around a message (a text, an AppEmptyState)
// instead of a list: the message sits centred in an always-scrollable view
// at least as tall as the space it is given, so a pull anywhere on it
// refreshes though nothing overflows. Both keep no state.
#pragma once

#include <functional>
#include <optional>

#include "engine/async/future.h"
#include "toolkit/core/global_key.h"
#include "toolkit/core/view.h"
#include "toolkit/scroll/refresh_indicator.h"

namespace quibs {

struct AppRefresh : toolkit::StatelessView {
  std::function<engine::Future<void>()> onRefresh;
  // From the top of the view; none: the top safe-area inset.
  std::optional<double> edgeOffset;
  // The scrollable content.
  toolkit::ViewRef child;
  // The indicator's handle (it goes to the RefreshIndicator; this view
  // itself is matched by its place).
  std::optional<toolkit::GlobalKey<toolkit::RefreshIndicatorState>> key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

struct AppRefreshMessage : toolkit::StatelessView {
  std::function<engine::Future<void>()> onRefresh;
  std::optional<double> edgeOffset;
  // The message, centred.
  toolkit::ViewRef child;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
