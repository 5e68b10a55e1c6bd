// QuibActionsApi: what a listener does to a quib ("like", "bookmark",
// "share") and the play count ("played").
//
// Holds the ApiHandler it was made with and nothing else.
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
#pragma once

#include <string>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "services/rest/api_handler.h"

namespace quibs {

class QuibActionsApi {
 public:
  explicit QuibActionsApi(ApiHandler api) : api_(std::move(api)) {}

  // POST Quibs/<Action> with `quib_id`, the action's name with its first
  // character upper-cased ("like" → Quibs/Like). The whole reply: its
  // `success` says whether the action took effect.
  [[nodiscard]] engine::Future<engine::Value> action(std::string quibId, std::string actionName) const;

 private:
  ApiHandler api_;
};

}  // namespace quibs
