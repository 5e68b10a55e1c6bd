// UpdatesApi: asks the service whether a newer version of the app is
// offered for this platform.
//
// Holds the ApiHandler it was made with and nothing else.
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
#pragma once

#include <optional>
#include <string>

#include "engine/async/future.h"
#include "services/rest/api_handler.h"
#include "update/app_update.h"

namespace quibs {

// The answer of one check.
struct UpdateCheck {
  std::optional<AppUpdate> update;
};

class UpdatesApi {
 public:
  explicit UpdatesApi(ApiHandler api) : api_(std::move(api)) {}

  // GET App/Version, a background request (no offline prompt): `platform`
  // "windows", `version` (the running program's version without the build
  // number; empty when unreadable), `locale` (`language`, the interface language's
  // present code). The offer read from the whole reply, whatever its
  // `success` (so there is no refusal value); fails also when the offer
  // cannot be read.
  [[nodiscard]] engine::Future<UpdateCheck> check(std::string language) const;

 private:
  ApiHandler api_;
};

}  // namespace quibs
