// Tags/Feed: the tags that visible quibs carry, most used first.
#include <algorithm>
#include <map>

#include "routes/route_helpers.h"
#include "routes/routes.h"
#include "store/queries.h"

namespace quibs_service {

// Tag ids by how many of the listener's visible quibs (in `lang`, when not
// empty) carry them, most first; ties by tag id.
std::vector<std::pair<std::string, int64_t>> tagUsage(DataStore& store, const std::string& viewerId,
                                                      const std::string& lang) {
  std::map<std::string, int64_t> counts;
  for (const Quib* quib : visibleQuibs(store, viewerId)) {
    if (!lang.empty() && quib->lang != lang) continue;
    for (const auto& id : quib->tagIds) ++counts[id];
  }
  std::vector<std::pair<std::string, int64_t>> ordered(counts.begin(), counts.end());
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return ordered;
}

namespace {

Reply feed(Call& call, ServiceContext& context) {
  const int64_t limit = call.number("limit", 40, 1, 200);
  Json list = Json::array();
  for (const auto& [id, count] : tagUsage(context.store, call.userId, call.get("lang"))) {
    if (static_cast<int64_t>(list.size()) >= limit) break;
    if (const Tag* tag = context.store.tag(id)) list.push_back(tagRecord(*tag));
  }
  return Reply::data(list);
}

}  // namespace

void addTagRoutes(ActionTable& table) { table.add("Tags", "Feed", kQuery, Access::anyone, feed); }

}  // namespace quibs_service
