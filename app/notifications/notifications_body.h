// NotificationsBody: the page of "/notifications" (the shell's bell, a tap
// on the in-app banner); only a signed-in user reaches it.
//
//   NotificationsBody{}
//
// Opening it loads the latest notifications (NotificationsApi::
// getNotifications, at most 20, newest first), then sets the bell's unread
// count to 0 and, when any of them is unread (`is_read` the value false; a
// missing `is_read` reads as read), marks them read on the service without
// waiting for the answer. A failed load shows the empty message, like an
// empty list: "No notifications yet", which a pull reloads.
//
// Each row: the quib's artwork or the sender's avatar (as notificationText
// says), the heading on one line, the sentence on up to two, and the age.
// A row loaded as unread is tinted and its heading semi-bold until the list
// is loaded again. A pull loads the list again (a failure empties it); it
// neither clears the count nor marks anything read.
//
// A tap leads, first match wins: a "reject" or "edit_rejected" to the own
// profile ("/profile", replacing the location); a quib to its page
// ("/listen/<short_url>"); a sender to their profile ("/@<username>");
// else nowhere.
#pragma once

#include <memory>

#include "toolkit/core/view.h"

namespace quibs {

struct NotificationsBody : toolkit::StatefulView {
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
