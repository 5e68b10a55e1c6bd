#include "kit/navigation.h"

#include <exception>

#include "toolkit/navigation/router.h"

namespace quibs {

const toolkit::NavigatorKey& rootNavigatorKey() {
  static const toolkit::NavigatorKey key;
  return key;
}

void goContent(toolkit::BuildContext& context, std::string_view path, engine::Value extra) {
  // The page answers whoever awaits it; a screen that only opens it does not.
  engine::unawaited(toolkit::Router::of(context).pushLocation(path, std::move(extra)));
}

engine::Future<bool> openContent(toolkit::BuildContext& context, std::string_view path, engine::Value extra) {
  const std::optional<bool> result = co_await toolkit::Router::of(context).push<bool>(path, std::move(extra));
  co_return result.value_or(false);
}

void goBack(toolkit::BuildContext& context) {
  toolkit::Router& router = toolkit::Router::of(context);
  if (router.canPop()) {
    router.pop();
    return;
  }
  router.go("/feed");
}

std::optional<toolkit::Uri> currentLocation(toolkit::BuildContext& context) {
  try {
    const toolkit::Router* router = toolkit::Router::maybeOf(context);
    if (!router) return std::nullopt;
    return router->location();
  } catch (const std::exception&) {
    // A router that cannot say where it is (no page yet) is as good as none here.
    return std::nullopt;
  }
}

}  // namespace quibs
