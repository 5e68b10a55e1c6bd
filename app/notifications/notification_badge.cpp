#include "notifications/notification_badge.h"

#include <algorithm>
#include <limits>

#include "engine/value/readers.h"
#include "kit/navigation.h"
#include "notifications/in_app_notification.h"
#include "notifications/notification_text.h"
#include "services/l10n/s.h"

namespace quibs {
namespace {

// Clears the running mark however the poll ends.
struct ClearOnExit {
  bool& flag;
  ~ClearOnExit() { flag = false; }
};

int clampedCount(std::int64_t count) {
  return static_cast<int>(std::clamp<std::int64_t>(count, 0, std::numeric_limits<int>::max()));
}

void openNotifications() {
  toolkit::NavigatorState* navigator = rootNavigatorKey().currentState();
  if (!navigator || !navigator->mounted()) return;
  goContent(navigator->context(), "/notifications");
}

}  // namespace

NotificationBadge::NotificationBadge(std::shared_ptr<AuthState> session, NotificationsApi api)
    : session_(std::move(session)), api_(std::move(api)) {}

NotificationBadge::~NotificationBadge() { stop(); }

void NotificationBadge::init() {
  if (initialized_) return;
  initialized_ = true;
  authListener_ = session_->loggedIn.addListener([this] { onAuthChanged(); });
  if (signedIn()) start();
}

void NotificationBadge::start() {
  if (!signedIn()) return;
  if (!timer_) {
    std::weak_ptr<NotificationBadge> weak = weak_from_this();
    timer_ = engine::Timer::periodic(kPollInterval, [weak](engine::Timer&) {
      if (auto self = weak.lock()) engine::unawaited(self->poll());
    });
  }
  engine::unawaited(poll());
}

void NotificationBadge::stop() {
  if (!timer_) return;
  timer_->cancel();
  timer_.reset();
}

void NotificationBadge::clear() { unreadCount.set(0); }

void NotificationBadge::onAuthChanged() {
  if (signedIn()) {
    start();
    return;
  }
  stop();
  ++signOutCount_;
  seeded_ = false;
  lastId_.reset();
  unreadCount.set(0);
}

engine::Future<void> NotificationBadge::poll() {
  if (polling_ || !signedIn()) co_return;
  auto self = shared_from_this();
  polling_ = true;
  const ClearOnExit running{polling_};
  const std::uint64_t session = signOutCount_;
  try {
    const std::optional<NotificationSnapshot> snapshot = co_await api_.getFeedSnapshot();
    // A sign-out while the poll ran: its answer belongs to that session.
    if (!snapshot || session != signOutCount_ || !signedIn()) co_return;
    take(*snapshot);
  } catch (const std::exception&) {
    // A background poll fails silently; the next tick asks again.
  }
}

void NotificationBadge::take(const NotificationSnapshot& snapshot) {
  unreadCount.set(clampedCount(snapshot.unread));
  if (snapshot.items.empty()) {
    seeded_ = true;
    return;
  }
  const engine::Value& newest = snapshot.items.front();
  std::optional<std::string> id = engine::optionalText(newest["id"]);
  if (!seeded_) {
    // What was there at sign-in or start is never announced.
    seeded_ = true;
    lastId_ = std::move(id);
    return;
  }
  if (!id || id == lastId_) return;
  lastId_ = std::move(id);
  if (engine::isFalse(newest["is_read"])) announce(newest);
}

void NotificationBadge::announce(const engine::Value& notification) {
  // Before any language has loaded there are no texts to word it with.
  const std::optional<S>& messages = S::current();
  if (!messages) return;
  const NotificationText text = notificationText(*messages, notification);
  showInAppNotification({.title = text.heading, .body = text.sentence, .onTap = openNotifications});
}

}  // namespace quibs
