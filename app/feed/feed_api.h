// FeedApi: the quib feeds, a single quib by its short key, and the tags.
//
// Holds the ApiHandler it was made with and nothing else; a call keeps what
// it needs, so the wrapper may be a temporary.
// Failures reach the caller (the house contract, docs/api-wrappers.md):
// a call fails when its request fails or its reply cannot be read; a
// reply whose `success` is not true gives the refusal value each call names.
#pragma once

#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "services/rest/api_handler.h"
#include "services/rest/reply_rules.h"

namespace quibs {

// The named arguments of FeedApi::getQuibs.
struct GetQuibsOptions {
  // Sent only when not empty.
  std::optional<std::string> lang;
  int limit = 15;
  // The name of a feed mode; sent only when not empty.
  std::optional<std::string> mode;
  int page = 1;
};

// One page of a feed.
struct FeedPage {
  RecordList quibs;
  // The signed-in user has subscriptions (the feed modes are offered).
  bool hasSubscriptions = false;
};

class FeedApi {
 public:
  explicit FeedApi(ApiHandler api) : api_(std::move(api)) {}

  // GET Quibs/Feed: `limit`, `page`, `tag_id` when a tag id is given (also
  // an empty one), `lang`, `mode`. `hasSubscriptions` is read whatever
  // `success` says; no quibs when refused.
  [[nodiscard]] engine::Future<FeedPage> getQuibs(std::optional<std::string> tagId = std::nullopt,
                                                  GetQuibsOptions options = {}) const;
  // GET Quibs/Recommendations (`short_url`): data list or object.
  [[nodiscard]] engine::Future<RecordList> getRecommendations(std::string shortUrl) const;
  // GET Quibs/Listen (`short_url`): a copy of the quib; fails with "Quib not
  // found" (also when refused) unless `success` is true and `data` an
  // object.
  [[nodiscard]] engine::Future<engine::Value> getQuibByShortUrl(std::string shortUrl) const;
  // GET Tags/Feed: `limit` 40, `lang` when not empty. Data list.
  [[nodiscard]] engine::Future<RecordList> getTags(std::optional<std::string> lang = std::nullopt) const;

 private:
  ApiHandler api_;
};

}  // namespace quibs
