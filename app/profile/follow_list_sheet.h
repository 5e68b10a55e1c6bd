// The follow-list sheet: the followers of a user, or the users a user
// follows, thirty at a time. The next page is asked for when the list comes
// within 200 px of its end; pulling the list down loads it anew. A row
// opens that user's profile.
//
// No rows show the empty state ("Nobody yet"); a first page that fails shows
// the failed state, whose retry asks again; a later one ends the paging
// quietly, and a failed refresh keeps the rows shown.
#pragma once

#include <string>

#include "engine/async/future.h"
#include "toolkit/core/view.h"

namespace quibs {

// The rows the sheet asks for at a time; a shorter page is the last.
inline constexpr int kFollowListPageSize = 30;

// The sheet's content, as the modal shows it. `type` is the list's kind as
// the service names it: "followers" (who follows `userId`) or "following"
// (whom `userId` follows); `title` is the heading.
toolkit::ViewRef followListSheet(std::string title, std::string type, std::string userId);

// Opens the sheet with showAppModal and completes when it has closed. A tap
// on a row closes it and pushes that user's profile ("/@name") on the router
// of `context`, the screen that opened it.
[[nodiscard]] engine::Future<void> showFollowListSheet(toolkit::BuildContext& context, std::string title,
                                                       std::string type, std::string userId);

}  // namespace quibs
