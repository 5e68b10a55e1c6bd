/*
 * Answers the read-side questions the routes share by scanning the store's vectors and relation
 * maps directly, with no indexes: relation tests and counts, visibility by status, deletion and
 * blocks, and the newest-first quib lists that feed and station pages build on.
 */
#include "store/queries.h"

#include <algorithm>
#include <set>

namespace quibs_service {

bool related(const Relation& relation, const std::string& from, const std::string& to) {
  return relation.count({from, to}) > 0;
}

// Returns true when the pair was added and false when an existing pair was removed; a re-added
// pair gets the new time.
bool toggle(Relation& relation, const std::string& from, const std::string& to, int64_t now) {
  auto key = std::make_pair(from, to);
  if (relation.erase(key) > 0) return false;
  relation.emplace(std::move(key), now);
  return true;
}

// Full scan, since the map is ordered by (from, to) and cannot be searched by `to` alone.
int64_t countTo(const Relation& relation, const std::string& to) {
  int64_t n = 0;
  for (const auto& [key, at] : relation) n += key.second == to ? 1 : 0;
  return n;
}

int64_t countFrom(const Relation& relation, const std::string& from) {
  int64_t n = 0;
  for (const auto& [key, at] : relation) n += key.first == from ? 1 : 0;
  return n;
}

int64_t shareCount(const Data& data, const Quib& quib) { return countTo(data.shares, quib.id) + quib.anonymousShares; }

bool blockedBetween(const DataStore& store, const std::string& a, const std::string& b) {
  // An empty id, such as a signed-out viewer's, is never blocked.
  if (a.empty() || b.empty()) return false;
  return related(store.data().blocks, a, b) || related(store.data().blocks, b, a);
}

bool quibVisible(DataStore& store, const Quib& quib, const std::string& viewerId) {
  if (quib.deleted || store.user(quib.userId) == nullptr) return false;
  if (quib.userId == viewerId) return true;
  return quib.status == "approved" && !blockedBetween(store, viewerId, quib.userId);
}

bool stationVisible(const Station& station, const std::string& viewerId) {
  return !station.deleted && (station.visibility == "public" || station.ownerId == viewerId);
}

int64_t commentCount(const DataStore& store, const std::string& quibId) {
  int64_t n = 0;
  // Replies count too, since every live comment on the quib is counted.
  for (const auto& c : store.data().comments) n += (!c.deleted && c.quibId == quibId) ? 1 : 0;
  return n;
}

namespace {

void newestFirst(std::vector<const Quib*>& quibs) {
  std::stable_sort(quibs.begin(), quibs.end(), [](const Quib* a, const Quib* b) {
    if (a->createdAt != b->createdAt) return a->createdAt > b->createdAt;
    // Ties on time compare ids as numbers, so "10" sorts before "9"; stable_sort keeps input order
    // when both are equal.
    return std::stoll(a->id) > std::stoll(b->id);
  });
}

bool contains(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

std::vector<const Quib*> visibleQuibs(DataStore& store, const std::string& viewerId) {
  std::vector<const Quib*> out;
  for (const auto& quib : store.data().quibs) {
    // Feeds show approved quibs only, the author's own included.
    if (quib.status == "approved" && quibVisible(store, quib, viewerId)) out.push_back(&quib);
  }
  newestFirst(out);
  return out;
}

std::vector<const Quib*> stationQuibs(DataStore& store, const Station& station, const std::string& viewerId) {
  std::vector<const Quib*> out;
  for (const Quib* quib : visibleQuibs(store, viewerId)) {
    // Each visible quib is tested once and pushed at most once, so a quib matching several rules
    // still appears once, in the order visibleQuibs gives.
    bool chosen = contains(station.quibIds, quib->id) || contains(station.authorIds, quib->userId);
    for (const auto& tagId : quib->tagIds) chosen = chosen || contains(station.tagIds, tagId);
    if (chosen) out.push_back(quib);
  }
  return out;
}

bool hasSubscriptions(const DataStore& store, const std::string& userId) {
  if (userId.empty()) return false;
  return countFrom(store.data().follows, userId) > 0 || countFrom(store.data().subscriptions, userId) > 0;
}

}  // namespace quibs_service
