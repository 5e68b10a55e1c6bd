// NotificationSettingsController: whether the service sends the signed-in
// user push notifications, as the settings' toggle shows it. The root makes
// one for the run on the session and the REST client, and provides it
// (AppScope).
//
//   ObservableBuilder<bool>{.observable = &read<NotificationSettingsController>(context).enabled, ...}
//   unawaited(read<NotificationSettingsController>(context).setEnabled(false));
//
// `enabled` starts true. The first read that reaches the service and gets
// an answer sets it and ends the reading while that user stays signed in;
// a read that fails changes nothing, so a later load() asks again. At
// sign-out the value read is forgotten (`enabled` is true again), so the
// next user's own setting is read; a read still out then is dropped when it
// lands. Failures are silent. UI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/async/change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/observable.h"
#include "notifications/push_api.h"
#include "services/session/auth_state.h"

namespace quibs {

class NotificationSettingsController : public std::enable_shared_from_this<NotificationSettingsController> {
 public:
  // Reads and writes through `api`, following `auth`'s sign-outs. Held by
  // a shared_ptr (a request holds it).
  NotificationSettingsController(std::shared_ptr<AuthState> auth, PushApi api);

  engine::Observable<bool> enabled{true};

  // Reads the service's setting, unless a read has already succeeded for
  // the user signed in, or nobody is. Nothing guards against a second read
  // while one runs: each answer that arrives sets the value.
  [[nodiscard]] engine::Future<void> load();
  // Shows `value` at once and sends it; when the service does not take it
  // (refusal or failure) `enabled` returns to what it was before this call.
  [[nodiscard]] engine::Future<void> setEnabled(bool value);

 private:
  std::shared_ptr<AuthState> auth_;
  PushApi api_;
  bool loaded_ = false;
  // Counts sign-outs; an answer read in an earlier session is dropped.
  std::uint64_t session_ = 0;
  engine::ListenerHandle signOutListener_;
};

}  // namespace quibs
