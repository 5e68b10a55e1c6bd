#include "notifications/notification_settings_controller.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace quibs {

NotificationSettingsController::NotificationSettingsController(std::shared_ptr<AuthState> auth, PushApi api)
    : auth_(std::move(auth)), api_(std::move(api)) {
  // Another user's setting is not this user's.
  signOutListener_ = auth_->addListener([this] {
    if (auth_->isLoggedIn()) return;
    ++session_;  // a read still out answers for the user who went
    if (!loaded_) return;
    loaded_ = false;
    enabled.set(true);
  });
}

engine::Future<void> NotificationSettingsController::load() {
  if (loaded_ || !auth_->isLoggedIn()) co_return;
  const auto self = shared_from_this();
  const std::uint64_t session = session_;
  std::optional<bool> read;
  try {
    read = co_await api_.getPushEnabled();
  } catch (...) {
    co_return;  // unread: the next load asks again
  }
  if (!read || session != session_) co_return;
  enabled.set(*read);
  loaded_ = true;
}

engine::Future<void> NotificationSettingsController::setEnabled(bool value) {
  const auto self = shared_from_this();
  const bool before = enabled.value();
  enabled.set(value);
  bool taken = false;
  try {
    taken = co_await api_.setPushEnabled(value);
  } catch (...) {
    // Not taken, as when the service refuses.
  }
  if (!taken) enabled.set(before);
}

}  // namespace quibs
