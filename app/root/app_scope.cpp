/*
 * Puts the run's shared services above the child as a nest of providers, so any descendant finds
 * each one by its type. AuthState and ModalState sit under change-notifier providers, so views
 * that watch them rebuild when they change. The rest are plain providers, stacked by a recursive
 * helper.
 */
#include "root/app_scope.h"

#include <cassert>
#include <memory>
#include <utility>

#include "toolkit/core/provider.h"

namespace quibs {
namespace {

// `child` under a Provider of each value, the first outermost.
template <class T, class... Rest>
toolkit::ViewRef provided(toolkit::ViewRef child, std::shared_ptr<T> value, std::shared_ptr<Rest>... rest) {
  // Recursing first wraps the child in the later values, so the first value's provider ends up
  // outermost and the last innermost.
  if constexpr (sizeof...(Rest) > 0) child = provided(std::move(child), std::move(rest)...);
  return toolkit::Provider<T>{.value = std::move(value), .child = std::move(child)};
}

}  // namespace

toolkit::ViewRef AppScope::build(toolkit::BuildContext&) const {
  // A scope built without services stops here in builds that keep asserts.
  assert(services && "AppScope: the run's services (makeAppServices)");
  const AppServices& s = *services;
  // The four outer providers are spelled out because two of them are change-notifier providers;
  // the remaining values all go through the plain helper in the order listed.
  return toolkit::Provider<ApiHandler>{
      .value = s.api,
      .child = toolkit::Provider<AppHttp>{
          .value = s.http,
          .child = toolkit::ChangeNotifierProvider<AuthState>{
              .value = s.auth,
              .child = toolkit::ChangeNotifierProvider<ModalState>{
                  .value = s.modal,
                  .child = provided(child, s.config, s.playback, s.feedMode, s.theme, s.language, s.notifications,
                                    s.pushSettings, s.updates, s.shakeReports, s.quibChanges, s.audio, s.openers,
                                    s.alerts, s.homeFeed, s.glass)}}}};
}

}  // namespace quibs
