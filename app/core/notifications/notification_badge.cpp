/*
 * Holds the one badge, made on the first call with new because the constructor is private.
 */
#include "core/notifications/notification_badge.h"

namespace quibs {

const std::shared_ptr<NotificationBadge>& NotificationBadge::instance() {
  static const std::shared_ptr<NotificationBadge> badge(new NotificationBadge());
  return badge;
}

}  // namespace quibs
