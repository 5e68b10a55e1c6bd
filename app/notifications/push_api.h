// PushApi: whether the service sends the user push notifications, through
// the ApiHandler it was made with.
//
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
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
  // `success` is not true.
  [[nodiscard]] engine::Future<std::optional<bool>> getPushEnabled() const;
  // POST User/PushSettings (`enabled` "1" or "0"): whether `success` is
  // true.
  [[nodiscard]] engine::Future<bool> setPushEnabled(bool enabled) const;

 private:
  ApiHandler api_;
};

}  // namespace quibs
