// ProfileBody: the page of one user's profile ("/:username"), one's own or
// anyone else's. It is one's own when a user is signed in under exactly
// `username`.
//
//   ProfileBody{.username = state.pathParameter("username"), .extra = state.extra}
//
// - Loads the profile (ProfileApi::getProfile with `username` as it came,
//   a leading "@" included) when created, on a pull and once for each new
//   `extra` map whose `refresh` is true (the editor's return). The first
//   load shows a spinner; a failed one "Couldn't load" with Retry; a record
//   the service does not give "Profile not found" with Go back. A failed
//   reload keeps the page.
// - The header: the avatar over the edit button (one's own) or the follow
//   button (others'; signed out: the sign-in sheet); the user name, display
//   name and description (2 lines in a window below 600 px, else 4); the
//   more menu (Block or Unblock, Report; others' profiles with an id), the
//   share button and, with a website, its link button; the quib, follower
//   and following counts, the last two opening the follow lists. Then the
//   interests as chips leading to their tag feeds.
// - The tabs: the quibs (or, for a user with stations, a menu choosing the
//   quibs or the stations), the activity with its kind filter, and on one's
//   own profile the bookmarks; activity and bookmarks come 20 at a time,
//   the next page when the page is scrolled to within 200 px of its end.
// - Follow and block write their answers into the shown record; a block is
//   confirmed first and its outcome told in an alert.
#pragma once

#include <memory>
#include <string>

#include "engine/value/value.h"
#include "toolkit/core/view.h"

namespace quibs {

struct ProfileBody : toolkit::StatefulView {
  // The path's user name, shown and sent unchanged.
  std::string username;
  // The route's extra value: a map with `refresh` true asks for a reload,
  // once per map.
  engine::Value extra;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
