// The app's navigation key and the helpers every screen moves with.
//
// - rootNavigatorKey(): the key of the router's root navigator. The router
//   is made with it, so code without a view context (the offline prompt,
//   the in-app banner) reaches the navigator above the shell and above any
//   open sheet. Made on first use; lives for the whole run.
// - goContent(context, path, extra): pushes `path` on the router above
//   `context` (the page stacks over the current one inside the shell),
//   handing `extra` to the route as it is. From inside a sheet or dialog,
//   the sheets and dialogs above the pages close first, so the page shows.
//   Without `extra`, a `path` that is the location shown already is not
//   pushed again. Does not wait for the page.
// - openContent(context, path, extra): the same push, completing when the
//   page closes: true when it was popped with the result true (an editor
//   that saved), false however else it went.
// - goBack(context): pops the top page when the router can pop; otherwise
//   replaces the location with "/feed".
// - openTagFeed(context, id, title): the one way to a tag's feed: pushes
//   "/tag/<id>" with goContent, followed by "?title=" and the title as an
//   encoded URI component when the title is not empty. An empty id does
//   nothing.
// - currentLocation(context): the router's location (path and query), or
//   none when no router is above `context` or it cannot say.
//
//   goContent(context, "/quib/edit", quib);
//   if (auto at = currentLocation(context)) at->queryParameter("q");
#pragma once

#include <optional>
#include <string_view>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/uri.h"

namespace quibs {

[[nodiscard]] const toolkit::NavigatorKey& rootNavigatorKey();

void goContent(toolkit::BuildContext& context, std::string_view path, engine::Value extra = {});
[[nodiscard]] engine::Future<bool> openContent(toolkit::BuildContext& context, std::string_view path,
                                               engine::Value extra = {});
void goBack(toolkit::BuildContext& context);
void openTagFeed(toolkit::BuildContext& context, std::string_view id, std::string_view title);
[[nodiscard]] std::optional<toolkit::Uri> currentLocation(toolkit::BuildContext& context);

}  // namespace quibs
