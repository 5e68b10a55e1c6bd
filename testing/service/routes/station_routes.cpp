// Stations: lists, one station with its quibs, subscriptions and the
// owner's create, update and delete.
#include <algorithm>

#include "routes/route_helpers.h"
#include "routes/routes.h"
#include "store/queries.h"
#include "util/text.h"

namespace quibs_service {

namespace {

// The cap applies to each of the tag, author and quib lists separately.
constexpr size_t kMaxMembers = 50;

// Public stations (and the listener's own), filtered by owner, subscription
// or language; a station without a language belongs to every language.
Reply index(Call& call, ServiceContext& context) {
  // Filters combine. An empty owner id or lang means no filter on that field.
  const std::string ownerId = call.get("user_id");
  const bool subscribed = call.get("subscribed") == "1";
  const std::string lang = call.get("lang");
  // The subscription filter needs a signed-in caller. Without one the request is refused before
  // any scanning.
  if (subscribed && call.userId.empty()) return Reply::refuse("unauthorized");
  std::vector<const Station*> list;
  for (const auto& station : context.store.data().stations) {
    // Stations whose owner the store cannot find are left out.
    if (!stationVisible(station, call.userId) || context.store.user(station.ownerId) == nullptr) continue;
    if (blockedBetween(context.store, call.userId, station.ownerId)) continue;
    if (!ownerId.empty() && station.ownerId != ownerId) continue;
    // related is checked on (caller, station), so only the caller's own subscriptions count.
    if (subscribed && !related(context.store.data().subscriptions, call.userId, station.id)) continue;
    if (!lang.empty() && !station.lang.empty() && station.lang != lang) continue;
    list.push_back(&station);
  }
  const auto& subscriptions = context.store.data().subscriptions;
  // Most subscribed first. stable_sort keeps the store order among equal counts.
  std::stable_sort(list.begin(), list.end(), [&](const Station* a, const Station* b) {
    return countTo(subscriptions, a->id) > countTo(subscriptions, b->id);
  });
  Json rows = Json::array();
  const View view = viewOf(call, context);
  for (const Station* station : list) rows.push_back(stationRow(view, *station));
  return Reply::data(rows);
}

// Returns null for both missing and hidden stations, so callers answer not_found in both cases.
Station* visibleStation(const Call& call, ServiceContext& context, const std::string& key) {
  Station* station = context.store.station(key);
  if (station == nullptr || !stationVisible(*station, call.userId)) return nullptr;
  return station;
}

Reply get(Call& call, ServiceContext& context) {
  Station* station = visibleStation(call, context, call.get("id"));
  if (station == nullptr) return notFound();
  return Reply::ok(stationFull(viewOf(call, context), *station));
}

Reply feed(Call& call, ServiceContext& context) {
  Station* station = visibleStation(call, context, call.get("station_id"));
  if (station == nullptr) return notFound();
  const int64_t limit = call.number("limit", 20, 1, 100);
  // The offset is (page - 1) * limit. Page 3 with limit 20 starts at the 41st quib, and the
  // largest page and limit give 99999900, which fits easily.
  const int64_t page = call.number("page", 1, 1, 1000000);
  const auto list = stationQuibs(context.store, *station, call.userId);
  return Reply::data(quibList(viewOf(call, context), window(list, (page - 1) * limit, limit)));
}

Reply subscribe(Call& call, ServiceContext& context) {
  Station* station = visibleStation(call, context, call.get("station_id"));
  if (station == nullptr) return notFound();
  // Owners cannot subscribe to their own station. Anyone else toggles: a second call unsubscribes.
  if (station->ownerId == call.userId) return Reply::refuse("own_station");
  auto& subscriptions = context.store.data().subscriptions;
  const bool on = toggle(subscriptions, call.userId, station->id, call.now);
  context.store.markChanged();
  // The count is taken after the toggle, so it includes this change.
  return Reply::ok({{"subscribed", on}, {"subscribers_count", countTo(subscriptions, station->id)}});
}

// The ids of a comma-separated list that name live entities, in order, once.
template <typename Find>
std::vector<std::string> knownIds(const std::string& text, Find find) {
  // Ids are checked in order: unknown ids and repeats are dropped, and only accepted ids count
  // toward the cap. "5,9,5,x", with 5 and 9 known, gives ["5","9"].
  std::vector<std::string> ids;
  for (const auto& id : splitList(text, ',')) {
    if (ids.size() < kMaxMembers && find(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

// Reads name, visibility and members into `station`; answers a refusal code or "".
std::string readStation(const Call& call, ServiceContext& context, Station& station) {
  const std::string name = trim(call.get("name"));
  const std::string visibility = call.get("visibility");
  // The name must be 1 to 60 long by utf8Length after trimming, and visibility exactly "public" or
  // "private".
  if (utf8Length(name) < 1 || utf8Length(name) > 60) return "invalid_name";
  if (visibility != "public" && visibility != "private") return "invalid_value";
  DataStore& store = context.store;
  auto tagIds = knownIds(call.get("tag_ids"), [&](const std::string& id) { return store.tag(id) != nullptr; });
  auto authorIds = knownIds(call.get("author_ids"), [&](const std::string& id) { return store.user(id) != nullptr; });
  auto quibIds = knownIds(call.get("quib_ids"), [&](const std::string& id) {
    const Quib* quib = store.quib(id);
    // A quib may be listed only while it is approved and visible to the caller.
    return quib != nullptr && quib->status == "approved" && quibVisible(store, *quib, call.userId);
  });
  // At least one of the three lists must keep an id. If every id was dropped, the station is
  // "station_empty".
  if (tagIds.empty() && authorIds.empty() && quibIds.empty()) return "station_empty";
  // Fields are written only after every check passes, so a refusal leaves `station` untouched.
  station.name = name;
  station.visibility = visibility;
  station.tagIds = std::move(tagIds);
  station.authorIds = std::move(authorIds);
  station.quibIds = std::move(quibIds);
  return "";
}

Reply create(Call& call, ServiceContext& context) {
  Station station;
  // All input is checked before an id is drawn, so a refused request does not use up an id.
  if (auto refusal = readStation(call, context, station); !refusal.empty()) return Reply::refuse(refusal);
  station.id = context.store.nextId("station", 301);
  // Six-character keys are drawn until store.station finds none for the key.
  station.shortUrl = freshKey(6, [&](const std::string& key) { return context.store.station(key) != nullptr; });
  station.ownerId = call.userId;
  station.createdAt = call.now;
  context.store.data().stations.push_back(station);
  context.store.markChanged();
  return Reply::ok(stationFull(viewOf(call, context), context.store.data().stations.back()));
}

Reply update(Call& call, ServiceContext& context) {
  Station* station = context.store.station(call.get("id"));
  if (station == nullptr || station->ownerId != call.userId) return notFound();
  // Changes go into a copy, so a refusal leaves the stored station exactly as it was.
  Station edited = *station;
  if (auto refusal = readStation(call, context, edited); !refusal.empty()) return Reply::refuse(refusal);
  *station = std::move(edited);
  context.store.markChanged();
  return Reply::ok(stationFull(viewOf(call, context), *station));
}

Reply remove(Call& call, ServiceContext& context) {
  Station* station = context.store.station(call.get("id"));
  if (station == nullptr || station->ownerId != call.userId) return notFound();
  // Deletion only sets the flag. The record stays in the store, and the flag hides it from search.
  station->deleted = true;
  context.store.markChanged();
  return Reply::ok();
}

}  // namespace

// Reading actions take query parameters and are open to anyone. Changes need a signed-in caller
// and a JSON body.
void addStationRoutes(ActionTable& table) {
  table.add("Stations", "Index", kQuery, Access::anyone, index);
  table.add("Stations", "Get", kQuery, Access::anyone, get);
  table.add("Stations", "Feed", kQuery, Access::anyone, feed);
  table.add("Stations", "Subscribe", kJson, Access::signedIn, subscribe);
  table.add("Stations", "Create", kJson, Access::signedIn, create);
  table.add("Stations", "Update", kJson, Access::signedIn, update);
  table.add("Stations", "Delete", kJson, Access::signedIn, remove);
}

}  // namespace quibs_service
