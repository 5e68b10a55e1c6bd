// NotificationBadge: the count of the signed-in user's unread
// notifications, as the last poll of the service found it. The root makes
// one for the run on the session and the REST client, and provides it
// (AppScope).
//
//   listenTo(read<NotificationBadge>(context).unreadCount, [this] { setState(); });
//   if (badge.unreadCount.value() > 0) ...   // the bell's dot
//
// `unreadCount` starts at 0 and is 0 while nobody is signed in and once the
// notifications list has been opened. Observers hear only real changes.
//
// While a user is signed in it polls the service's newest notifications
// every kPollInterval (and on each start()), in the background: a failed
// poll changes nothing and shows nothing. The first answered poll after
// sign-in (or launch) only notes the newest notification; from then on a
// newest notification it has not seen, that is unread, is announced in the
// in-app banner (showInAppNotification) with its heading and sentence in
// the last loaded language; tapping the banner opens "/notifications". At
// most one banner per poll: notifications that are not the newest when a
// poll sees them are never announced. One poll runs at a time; a tick or
// start() during a poll is skipped.
// UI thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/observable.h"
#include "engine/async/timer.h"
#include "notifications/notifications_api.h"
#include "services/session/auth_state.h"

namespace quibs {

class NotificationBadge : public std::enable_shared_from_this<NotificationBadge> {
 public:
  static constexpr auto kPollInterval = std::chrono::seconds(25);

  // Follows `session` once init() ran; polls through `api`. Held by a
  // shared_ptr (its timer and polls hold it weakly or strongly).
  NotificationBadge(std::shared_ptr<AuthState> session, NotificationsApi api);
  ~NotificationBadge();

  engine::Observable<int> unreadCount{0};

  // Once per run: follows sign-in and sign-out, polls while signed in.
  void init();
  // Signed in: the 25 s poll timer runs and a poll starts at once.
  void start();
  // The timer stops; the count stays.
  void stop();
  // The count becomes 0 (the list was opened).
  void clear();

 private:
  bool signedIn() const { return session_->isLoggedIn(); }
  void onAuthChanged();
  engine::Future<void> poll();
  void take(const NotificationSnapshot& snapshot);
  void announce(const engine::Value& notification);

  std::shared_ptr<AuthState> session_;
  NotificationsApi api_;
  std::optional<engine::Timer> timer_;
  engine::ListenerHandle authListener_;
  bool initialized_ = false;
  bool polling_ = false;
  bool seeded_ = false;
  std::optional<std::string> lastId_;
  // Counts sign-outs, so the answer of a poll sent before one is dropped.
  std::uint64_t signOutCount_ = 0;
};

}  // namespace quibs
