// PushApi: whether the service sends the user push notifications. Static
// calls; each makes its own ApiHandler on the API base address.
//
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
#pragma once

#include <optional>

#include "engine/async/future.h"

namespace quibs {

class PushApi {
 public:
  PushApi() = delete;

  // GET User/PushSettings: whether the reply's `enabled` is true; none when
  // `success` is not true.
  [[nodiscard]] static engine::Future<std::optional<bool>> getPushEnabled();
  // POST User/PushSettings (`enabled` "1" or "0"): whether `success` is
  // true.
  [[nodiscard]] static engine::Future<bool> setPushEnabled(bool enabled);
};

}  // namespace quibs
