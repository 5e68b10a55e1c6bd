// Read-side rules shared by the routes: who may see what, counts, relation
// toggles and the ordered lists that feeds, stations and profiles page over.
// All functions expect the store's lock to be held.
#pragma once

#include <string>
#include <vector>

#include "store/data_store.h"

namespace quibs_service {

[[nodiscard]] bool related(const Relation& relation, const std::string& from, const std::string& to);
// Adds or removes (from, to); answers whether the pair is present afterwards.
bool toggle(Relation& relation, const std::string& from, const std::string& to, int64_t now);
[[nodiscard]] int64_t countTo(const Relation& relation, const std::string& to);
[[nodiscard]] int64_t countFrom(const Relation& relation, const std::string& from);
// The quib's shares: the listeners' marks and the shares of signed-out
// listeners.
[[nodiscard]] int64_t shareCount(const Data& data, const Quib& quib);

// Either user blocks the other.
[[nodiscard]] bool blockedBetween(const DataStore& store, const std::string& a, const std::string& b);
// Approved quibs of live authors that neither side blocked; authors also see
// their own quibs in every state.
[[nodiscard]] bool quibVisible(DataStore& store, const Quib& quib, const std::string& viewerId);
[[nodiscard]] bool stationVisible(const Station& station, const std::string& viewerId);
[[nodiscard]] int64_t commentCount(const DataStore& store, const std::string& quibId);

// Newest first (ties: higher id first).
[[nodiscard]] std::vector<const Quib*> visibleQuibs(DataStore& store, const std::string& viewerId);
// The quibs a station gathers: its chosen quibs, its authors' quibs and the
// quibs carrying its tags, newest first, each once.
[[nodiscard]] std::vector<const Quib*> stationQuibs(DataStore& store, const Station& station,
                                                    const std::string& viewerId);
// Whether the user follows anyone or subscribes to any station.
[[nodiscard]] bool hasSubscriptions(const DataStore& store, const std::string& userId);

// items[offset, offset + limit), clamped.
template <typename T>
std::vector<T> window(const std::vector<T>& items, int64_t offset, int64_t limit) {
  if (offset < 0) offset = 0;
  if (limit < 0) limit = 0;
  std::vector<T> out;
  for (int64_t i = offset; i < static_cast<int64_t>(items.size()) && i < offset + limit; ++i) out.push_back(items[i]);
  return out;
}

}  // namespace quibs_service
