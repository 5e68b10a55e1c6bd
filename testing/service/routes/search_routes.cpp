// Search over quib titles, authors, stations and tags; query suggestions
// and the random "Discover" selection. Matching ignores ASCII letter case.
#include <algorithm>
#include <mutex>

#include "routes/route_helpers.h"
#include "routes/routes.h"
#include "store/queries.h"
#include "util/rng.h"
#include "util/text.h"

namespace quibs_service {

namespace {

// Quibs come in the order visibleQuibs gives them. Only titles are searched, ignoring ASCII case.
std::vector<const Quib*> matchingQuibs(const Call& call, ServiceContext& context, const std::string& q) {
  std::vector<const Quib*> out;
  for (const Quib* quib : visibleQuibs(context.store, call.userId)) {
    if (containsFolded(quib->title, q)) out.push_back(quib);
  }
  return out;
}

// Authors by name, most followed first.
std::vector<const User*> matchingAuthors(const Call& call, ServiceContext& context, const std::string& q) {
  // Points into the store's users vector, so the pointers stay valid only while that vector is not
  // resized.
  std::vector<const User*> out;
  for (const auto& user : context.store.data().users) {
    // Deleted users are skipped, and so are users with a block between them and the caller, in
    // either role of blockedBetween.
    if (user.deleted || blockedBetween(context.store, call.userId, user.id)) continue;
    if (containsFolded(user.username, q) || containsFolded(user.displayName, q)) out.push_back(&user);
  }
  const auto& follows = context.store.data().follows;
  // Most followed come first. stable_sort keeps the store order among equal counts. countTo is
  // recounted on every comparison.
  std::stable_sort(out.begin(), out.end(),
                   [&](const User* a, const User* b) { return countTo(follows, a->id) > countTo(follows, b->id); });
  return out;
}

// Tags come in tagUsage order, most used first, over every language. A tag that no visible quib
// carries cannot match.
std::vector<const Tag*> matchingTags(const Call& call, ServiceContext& context, const std::string& q) {
  std::vector<const Tag*> out;
  for (const auto& [id, count] : tagUsage(context.store, call.userId, "")) {
    const Tag* tag = context.store.tag(id);
    // Ids with no tag record in the store are dropped silently.
    if (tag != nullptr && containsFolded(tag->title, q)) out.push_back(tag);
  }
  return out;
}

// Only public, undeleted stations match. Unlike Stations/Index, the caller's own private stations
// are not searched.
std::vector<const Station*> matchingStations(ServiceContext& context, const std::string& q) {
  std::vector<const Station*> out;
  for (const auto& station : context.store.data().stations) {
    if (station.deleted || station.visibility != "public") continue;
    if (containsFolded(station.name, q)) out.push_back(&station);
  }
  return out;
}

// Stops at limit, so make builds JSON only for the kept items. The matching lists themselves are
// always computed in full.
template <typename T, typename Make>
Json records(const std::vector<const T*>& items, int64_t limit, Make make) {
  Json list = Json::array();
  for (const T* item : items) {
    // The size is cast to a signed type to compare with the int64 limit, which is at least 1 in
    // every caller here.
    if (static_cast<int64_t>(list.size()) >= limit) break;
    list.push_back(make(*item));
  }
  return list;
}

Reply all(Call& call, ServiceContext& context) {
  const std::string q = trim(call.get("q"));
  // One limit applies to each section separately. With limit 8 the reply can hold up to 32
  // records, 8 per kind.
  const int64_t limit = call.number("limit", 8, 1, 50);
  const View view = viewOf(call, context);
  return Reply::data({
      {"quibs", records(matchingQuibs(call, context, q), limit, [&](const Quib& x) { return quibRecord(view, x); })},
      {"authors",
       records(matchingAuthors(call, context, q), limit, [&](const User& x) { return userRecord(view, x); })},
      {"stations", records(matchingStations(context, q), limit, [&](const Station& x) { return stationRow(view, x); })},
      {"tags", records(matchingTags(call, context, q), limit, [](const Tag& x) { return tagRecord(x); })},
  });
}

Reply quibs(Call& call, ServiceContext& context) {
  const View view = viewOf(call, context);
  return Reply::data(records(matchingQuibs(call, context, trim(call.get("q"))), call.number("limit", 5, 1, 50),
                             [&](const Quib& x) { return quibRecord(view, x); }));
}

Reply authors(Call& call, ServiceContext& context) {
  const View view = viewOf(call, context);
  return Reply::data(records(matchingAuthors(call, context, trim(call.get("q"))), call.number("limit", 5, 1, 50),
                             [&](const User& x) { return userRecord(view, x); }));
}

Reply tags(Call& call, ServiceContext& context) {
  return Reply::data(records(matchingTags(call, context, trim(call.get("q"))), call.number("limit", 5, 1, 50),
                             [](const Tag& x) { return tagRecord(x); }));
}

// Tags, then authors, then quibs that match; for an empty query the most
// used tags and the most liked quibs stand in as popular searches.
Reply suggest(Call& call, ServiceContext& context) {
  const std::string q = trim(call.get("q"));
  // call.number gets a default of 8 and the bounds 1 and 50.
  const auto limit = static_cast<size_t>(call.number("limit", 8, 1, 50));
  Json list = Json::array();
  auto room = [&] { return list.size() < limit; };
  for (const Tag* tag : matchingTags(call, context, q)) {
    // With an empty query, tags may fill only half the list. Limit 8 allows 4 tags and limit 1
    // allows none, since 1/2 is 0.
    if (!room() || (q.empty() && list.size() >= limit / 2)) break;
    list.push_back({{"type", "tag"}, {"id", tag->id}, {"text", tag->title}});
  }
  // Authors are suggested only for a non-empty query. An empty one goes from tags straight to
  // popular quibs.
  if (!q.empty()) {
    for (const User* user : matchingAuthors(call, context, q)) {
      if (!room()) break;
      list.push_back({{"type", "author"}, {"id", user->id}, {"text", user->displayName}, {"username", user->username}});
    }
  }
  auto quibList = matchingQuibs(call, context, q);
  // For an empty query every visible quib matches, ranked by like count. stable_sort keeps
  // visibleQuibs order among ties.
  if (q.empty()) {
    const auto& likes = context.store.data().likes;
    std::stable_sort(quibList.begin(), quibList.end(),
                     [&](const Quib* a, const Quib* b) { return countTo(likes, a->id) > countTo(likes, b->id); });
  }
  // Quibs fill whatever room tags and authors left, so a long author list can crowd them out.
  for (const Quib* quib : quibList) {
    if (!room()) break;
    list.push_back({{"type", "quib"}, {"id", quib->id}, {"text", quib->title}, {"short_url", quib->shortUrl}});
  }
  return Reply::data(list);
}

// A random pick of visible quibs; the generator is seeded from the data's
// seed, so a run's sequence of picks repeats with the same seed.
Reply suggestions(Call& call, ServiceContext& context) {
  // These statics are shared by all calls and threads. The mutex guards both the generator and the
  // seed it was built from.
  static std::mutex mutex;
  static Rng rng(0);
  // ~0ull makes the first call reseed, unless the data's seed is that same all-ones value.
  static uint64_t seededWith = ~0ull;
  auto list = visibleQuibs(context.store, call.userId);
  {
    std::lock_guard<std::mutex> guard(mutex);
    // The generator is rebuilt only when the data's seed changes, so picks keep advancing across
    // calls under one seed.
    if (seededWith != context.store.data().seed) {
      rng = Rng(context.store.data().seed ^ 0xD15C0);
      seededWith = context.store.data().seed;
    }
    // A Fisher–Yates shuffle: each position i-1, from the end down, swaps with one drawn from the
    // first i.
    for (size_t i = list.size(); i > 1; --i) std::swap(list[i - 1], list[rng.below(i)]);
  }
  const View view = viewOf(call, context);
  // The reply is the first limit quibs of the shuffled list (default 10, bounds 1 and 50).
  return Reply::data(quibList(view, window(list, 0, call.number("limit", 10, 1, 50))));
}

}  // namespace

// All search actions read query parameters and are open to anyone. Without a signed-in caller,
// visibility uses an empty user id.
void addSearchRoutes(ActionTable& table) {
  table.add("Search", "All", kQuery, Access::anyone, all);
  table.add("Search", "Quibs", kQuery, Access::anyone, quibs);
  table.add("Search", "Authors", kQuery, Access::anyone, authors);
  table.add("Search", "Tags", kQuery, Access::anyone, tags);
  table.add("Search", "Suggest", kQuery, Access::anyone, suggest);
  table.add("Search", "Suggestions", kQuery, Access::anyone, suggestions);
}

}  // namespace quibs_service
