/*
 * Each call builds its query parameters, sends one request through the held ApiHandler, and turns
 * the reply into its result with applyRule and a reader.
 */
#include "feed/feed_api.h"

#include "engine/error.h"
#include "engine/value/readers.h"

namespace quibs {

using engine::Future;
using engine::Value;

Future<FeedPage> FeedApi::getQuibs(std::optional<std::string> tagId, GetQuibsOptions options) const {
  const Value params = Value::map({{"limit", options.limit}, {"page", options.page}});
  // A tag id that is present but empty is still sent. lang and mode are different: setIfNotEmpty
  // leaves them out when they are empty.
  if (tagId) params.set("tag_id", *tagId);
  setIfNotEmpty(params, "lang", options.lang);
  setIfNotEmpty(params, "mode", options.mode);
  auto reply = api_.request("Feed", "Quibs", {.params = params});
  return applyRule(std::move(reply), [](const Value& r) {
    // has_subscriptions is read from the reply itself, not from its data, whatever success says.
    return FeedPage{dataListOrObject(r), engine::isTrue(r["has_subscriptions"])};
  });
}

Future<RecordList> FeedApi::getRecommendations(std::string shortUrl) const {
  auto reply = api_.request("Recommendations", "Quibs", {.params = Value::map({{"short_url", shortUrl}})});
  return applyRule(std::move(reply), dataListOrObject);
}

Future<Value> FeedApi::getQuibByShortUrl(std::string shortUrl) const {
  auto reply = api_.request("Listen", "Quibs", {.params = Value::map({{"short_url", shortUrl}})});
  return applyRule(std::move(reply), [](const Value& r) {
    const Value& data = r["data"];
    // A reply that is refused, or whose data is not a map, fails with "Quib not found". Otherwise
    // the caller gets a shallow copy of data instead of the reply's own map.
    if (!isSuccess(r) || !data.isMap()) throw engine::Error("Quib not found");
    return data.shallowCopy();
  });
}

Future<RecordList> FeedApi::getTags(std::optional<std::string> lang) const {
  const Value params = Value::map({{"limit", 40}});
  setIfNotEmpty(params, "lang", lang);
  auto reply = api_.request("Feed", "Tags", {.params = params});
  return applyRule(std::move(reply), dataList);
}

}  // namespace quibs
