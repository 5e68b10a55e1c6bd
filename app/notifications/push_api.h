// PushApi: whether the service sends the user push notifications, through
// the ApiHandler it was made with. None of them fails.
#pragma once

#include <optional>
#include <utility>

#include "engine/async/future.h"
#include "services/rest/api_handler.h"

namespace quibs {

class PushApi {
 public:
  explicit PushApi(ApiHandler api) : api_(std::move(api)) {}

  // GET User/PushSettings: whether the reply's `enabled` is true; none when
  // `success` is not true or the request fails.
  [[nodiscard]] engine::Future<std::optional<bool>> getPushEnabled() const;
  // POST User/PushSettings (`enabled` "1" or "0"): whether `success` is
  // true.
  [[nodiscard]] engine::Future<bool> setPushEnabled(bool enabled) const;

 private:
  ApiHandler api_;
};

}  // namespace quibs
