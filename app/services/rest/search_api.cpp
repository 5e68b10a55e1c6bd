/*
 * Wraps the Search endpoints. Each sends `q` or fixed parameters through ApiHandler and reads the
 * reply with a shared rule, except searchAll and getSuggestions, which use their own lambdas.
 */
#include "services/rest/search_api.h"

namespace quibs {

using engine::Future;
using engine::Value;

Future<Value> SearchApi::searchAll(std::string query) const {
  auto reply = api_.request("All", "Search", {.params = Value::map({{"q", query}, {"limit", "8"}})});
  return applyRule(std::move(reply), [](const Value& r) {
    const Value& data = r["data"];
    // When `data` is not a successful object, every key still gets an empty list, so callers can
    // read all four keys without checks.
    const bool hasData = isSuccess(r) && data.isMap();
    Value result = Value::map();
    for (const char* key : {"quibs", "authors", "stations", "tags"}) {
      const Value& items = data[key];
      // objectItems runs only on a list under a successful reply, and then fails the call on any
      // non-object item.
      result.set(key, toListValue(hasData && items.isList() ? objectItems(items) : RecordList{}));
    }
    return result;
  });
}

Future<RecordList> SearchApi::searchQuibs(std::string query) const { return search("Quibs", std::move(query)); }

Future<RecordList> SearchApi::searchAuthors(std::string query) const { return search("Authors", std::move(query)); }

Future<RecordList> SearchApi::searchTags(std::string query) const { return search("Tags", std::move(query)); }

Future<RecordList> SearchApi::getSuggestions() const {
  auto reply = api_.request("Suggestions", "Search", {.params = Value::map({{"limit", "10"}, {"sort", "random"}})});
  return applyRule(std::move(reply), [](const Value& r) {
    if (!isSuccess(r)) return RecordList{};
    // A successful reply whose `data` is not a list fails here rather than giving an empty list.
    return objectItems(r["data"]);
  });
}

Future<RecordList> SearchApi::suggestQueries(std::string query) const {
  auto reply = api_.request("Suggest", "Search", {.params = Value::map({{"q", query}, {"limit", "8"}})});
  return applyRule(std::move(reply), dataList);
}

Future<RecordList> SearchApi::search(std::string kind, std::string query) const {
  auto reply = api_.request(std::move(kind), "Search", {.params = Value::map({{"q", query}, {"limit", 5}})});
  return applyRule(std::move(reply), dataList);
}

}  // namespace quibs
