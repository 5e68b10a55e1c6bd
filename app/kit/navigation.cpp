#include "kit/navigation.h"

#include <exception>
#include <string>

#include "toolkit/navigation/modal_route.h"
#include "toolkit/navigation/router.h"
#include "toolkit/navigation/uri.h"

namespace quibs {

const toolkit::NavigatorKey& rootNavigatorKey() {
  static const toolkit::NavigatorKey key;
  return key;
}

namespace {

// The sheets and dialogs lie on the root navigator, above the shell and its
// pages. A page opened from inside one would open beneath it, unseen, so
// they all close first, down to the topmost page.
void closeSheetsAround(toolkit::BuildContext& context) {
  const toolkit::ModalRoute* route = toolkit::ModalRoute::enclosing(context);
  toolkit::NavigatorState* root = rootNavigatorKey().currentState();
  if (!route || route->page() || route->navigator() != root) return;
  root->popUntil([](const toolkit::Route& below) { return below.page() != nullptr; });
}

}  // namespace

void goContent(toolkit::BuildContext& context, std::string_view path, engine::Value extra) {
  toolkit::Router& router = toolkit::Router::of(context);
  closeSheetsAround(context);
  // The page shown already (the bell tapped on the notifications, a banner
  // leading there): no second copy over it.
  if (const std::optional<toolkit::Uri> at = currentLocation(context); extra.isNull() && at && at->toString() == path) {
    return;
  }
  // The page answers whoever awaits it; a screen that only opens it does not.
  engine::unawaited(router.pushLocation(path, std::move(extra)));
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

void openTagFeed(toolkit::BuildContext& context, std::string_view id, std::string_view title) {
  if (id.empty()) return;
  std::string path = "/tag/" + std::string(id);
  if (!title.empty()) path += "?title=" + toolkit::percentEncode(title);
  goContent(context, path);
}

}  // namespace quibs
