// StationsApi: listing, reading, editing and subscribing to stations.
//
// Holds the ApiHandler it was made with and nothing else.
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "services/rest/api_handler.h"
#include "services/rest/reply_rules.h"

namespace quibs {

// The named arguments of StationsApi::list.
struct StationListOptions {
  // Another user's stations; the signed-in user's when none.
  std::optional<std::string> userId;
  // Only the stations the user subscribes to.
  bool subscribed = false;
  // Sent only when not empty.
  std::optional<std::string> lang;
};

// The named arguments of StationsApi::feed.
struct StationFeedOptions {
  int limit = 20;
};

// What a station is made of, as create and update send it.
struct StationDraft {
  std::string name;
  // "public" when set, else "private".
  bool isPublic = false;
  // Each sent as the ids joined with "," (an empty list as the empty text).
  std::vector<std::string> tagIds;
  std::vector<std::string> authorIds;
  std::vector<std::string> quibIds;
};

class StationsApi {
 public:
  explicit StationsApi(ApiHandler api) : api_(std::move(api)) {}

  // GET Stations/Index: `user_id` when given, `subscribed` 1 when set,
  // `lang` when not empty. Data list.
  [[nodiscard]] engine::Future<RecordList> list(StationListOptions options = {}) const;
  // GET Stations/Get (`id`): a copy of the reply, where the station's
  // members stand at the top level; none unless `success` is true.
  [[nodiscard]] engine::Future<std::optional<engine::Value>> get(std::string stationId) const;
  // GET Stations/Feed: `station_id`, `limit`, `page` 1. Data list.
  [[nodiscard]] engine::Future<RecordList> feed(std::string stationId, StationFeedOptions options = {}) const;
  // POST Stations/Create and Stations/Update (with `id`): a copy of the
  // reply, or none.
  [[nodiscard]] engine::Future<std::optional<engine::Value>> create(StationDraft draft) const;
  [[nodiscard]] engine::Future<std::optional<engine::Value>> update(std::string stationId, StationDraft draft) const;
  // POST Stations/Subscribe (`station_id`), a toggle: a copy of the reply
  // with the new `subscribed` and `subscribers_count`, or none.
  [[nodiscard]] engine::Future<std::optional<engine::Value>> subscribe(std::string stationId) const;
  // POST Stations/Delete (`id`): whether `success` is true. (`delete` is a
  // C++ keyword.)
  [[nodiscard]] engine::Future<bool> delete_(std::string stationId) const;

 private:
  engine::Future<std::optional<engine::Value>> save(std::string action, const StationDraft& draft,
                                                    std::optional<std::string> id = std::nullopt) const;

  ApiHandler api_;
};

}  // namespace quibs
