// NotificationBadge: the count of the signed-in user's unread
// notifications, as the last poll of the service found it. One instance
// for the whole run, made on first use.
//
//   listenTo(NotificationBadge::instance()->unreadCount, [this] { setState(); });
//   if (NotificationBadge::instance()->unreadCount.value() > 0) ...   // the bell's dot
//
// `unreadCount` starts at 0 and is 0 while nobody is signed in and once the
// notifications list has been opened. Observers hear only real changes.
// UI thread only.
#pragma once

#include <memory>

#include "engine/async/observable.h"

namespace quibs {

class NotificationBadge {
 public:
  // Made on first use; lives for the run.
  static const std::shared_ptr<NotificationBadge>& instance();

  engine::Observable<int> unreadCount{0};

 private:
  NotificationBadge() = default;
};

}  // namespace quibs
