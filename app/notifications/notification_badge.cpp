#include "notifications/notification_badge.h"

#include <algorithm>
#include <limits>

#include "engine/value/readers.h"
#include "generated/l10n/s.h"
#include "kit/navigation.h"
#include "notifications/in_app_notification.h"
#include "notifications/notification_text.h"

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
    : session_(std::move(session)), _api(std::move(api)) {}

NotificationBadge::~NotificationBadge() { stop(); }

void NotificationBadge::init() {
  if (_initialized) return;
  _initialized = true;
  _authListener = session_->loggedIn.addListener([this] { _onAuthChanged(); });
  if (signedIn()) start();
}

void NotificationBadge::start() {
  if (!signedIn()) return;
  if (!_timer) {
    std::weak_ptr<NotificationBadge> weak = weak_from_this();
    _timer = engine::Timer::periodic(kPollInterval, [weak](engine::Timer&) {
      if (auto self = weak.lock()) engine::unawaited(self->_poll());
    });
  }
  engine::unawaited(_poll());
}

void NotificationBadge::stop() {
  if (!_timer) return;
  _timer->cancel();
  _timer.reset();
}

void NotificationBadge::clear() { unreadCount.set(0); }

void NotificationBadge::_onAuthChanged() {
  if (signedIn()) {
    start();
    return;
  }
  stop();
  ++_session;
  _seeded = false;
  _lastId.reset();
  unreadCount.set(0);
}

engine::Future<void> NotificationBadge::_poll() {
  if (_polling || !signedIn()) co_return;
  auto self = shared_from_this();
  _polling = true;
  const ClearOnExit running{_polling};
  const std::uint64_t session = _session;
  try {
    const std::optional<NotificationSnapshot> snapshot = co_await _api.getFeedSnapshot();
    // A sign-out while the poll ran: its answer belongs to that session.
    if (!snapshot || session != _session || !signedIn()) co_return;
    _take(*snapshot);
  } catch (const std::exception&) {
    // A background poll fails silently; the next tick asks again.
  }
}

void NotificationBadge::_take(const NotificationSnapshot& snapshot) {
  unreadCount.set(clampedCount(snapshot.unread));
  if (snapshot.items.empty()) {
    _seeded = true;
    return;
  }
  const engine::Value& newest = snapshot.items.front();
  std::optional<std::string> id = engine::optionalText(newest["id"]);
  if (!_seeded) {
    // What was there at sign-in or start is never announced.
    _seeded = true;
    _lastId = std::move(id);
    return;
  }
  if (!id || id == _lastId) return;
  _lastId = std::move(id);
  if (engine::isFalse(newest["is_read"])) _announce(newest);
}

void NotificationBadge::_announce(const engine::Value& notification) {
  // Before any language has loaded there are no texts to word it with.
  const std::optional<S>& messages = S::current();
  if (!messages) return;
  const NotificationText text = notificationText(*messages, notification);
  showInAppNotification({.title = text.heading, .body = text.sentence, .onTap = openNotifications});
}

}  // namespace quibs
