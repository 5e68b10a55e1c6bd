/*
 * Keeps string-keyed Values in insertion order in entries_. Once there are more than kLinearMax
 * entries it also keeps a hash table, index_, that holds entry positions plus one, with 0 as a
 * free slot. Lookups go through position(), which scans entries_ while index_ is empty and
 * otherwise probes linearly. operator[] appends new keys and then grows or extends the table, and
 * erase rebuilds it.
 */
#include "engine/value/value_containers.h"

#include <cassert>
#include <functional>
#include <limits>

namespace engine {

namespace {

std::size_t hashKey(std::string_view key) { return std::hash<std::string_view>{}(key); }

// Smallest power of two table that stays at most half full for `count`.
std::size_t tableSizeFor(std::size_t count) {
  // For example, with 20 entries both 16 and 32 are under 40, so the table gets 64 slots.
  std::size_t size = 16;
  while (size < count * 2) size *= 2;
  return size;
}

}  // namespace

ValueMap::ValueMap(std::initializer_list<Entry> entries) {
  for (const auto& [key, value] : entries) set(key, value);
}

std::size_t ValueMap::position(std::string_view key) const {
  if (index_.empty()) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].first == key) return i;
    }
    return kNotFound;
  }
  const std::size_t mask = index_.size() - 1;
  // The table is at most half full, so probing always reaches a free slot and ends.
  for (std::size_t slot = hashKey(key) & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t stored = index_[slot];
    if (stored == 0) return kNotFound;
    if (entries_[stored - 1].first == key) return stored - 1;
  }
}

void ValueMap::indexAdd(std::size_t position) {
  const std::size_t mask = index_.size() - 1;
  std::size_t slot = hashKey(entries_[position].first) & mask;
  while (index_[slot] != 0) slot = (slot + 1) & mask;
  // The position is stored plus one so that 0 can mean a free slot; the assert in reindex keeps it
  // within uint32.
  index_[slot] = static_cast<std::uint32_t>(position + 1);
}

void ValueMap::reindex() {
  index_.clear();
  if (entries_.size() <= kLinearMax) return;
  assert(entries_.size() < std::numeric_limits<std::uint32_t>::max() && "map too large to index");
  index_.assign(tableSizeFor(entries_.size()), 0);
  for (std::size_t i = 0; i < entries_.size(); ++i) indexAdd(i);
}

const Value* ValueMap::find(std::string_view key) const {
  const std::size_t at = position(key);
  return at == kNotFound ? nullptr : &entries_[at].second;
}

Value* ValueMap::find(std::string_view key) {
  const std::size_t at = position(key);
  return at == kNotFound ? nullptr : &entries_[at].second;
}

const Value& ValueMap::get(std::string_view key) const {
  // A missing key yields this shared null, so get cannot tell a missing key from a stored null.
  static const Value kNull;
  const Value* found = find(key);
  return found != nullptr ? *found : kNull;
}

// An existing key keeps its place; a new key goes at the end.
void ValueMap::set(std::string_view key, Value value) { (*this)[key] = std::move(value); }

Value& ValueMap::operator[](std::string_view key) {
  if (Value* found = find(key)) return *found;
  entries_.emplace_back(std::string(key), Value());
  if (entries_.size() > kLinearMax) {
    // The table is rebuilt before it passes half full: with 32 slots, the 17th entry rebuilds it
    // to 64.
    if (index_.size() < entries_.size() * 2) {
      reindex();
    } else {
      indexAdd(entries_.size() - 1);
    }
  }
  return entries_.back().second;
}

bool ValueMap::erase(std::string_view key) {
  const std::size_t at = position(key);
  if (at == kNotFound) return false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  // Later entries moved down one place; erasing is rare enough to rebuild.
  if (!index_.empty()) reindex();
  return true;
}

void ValueMap::clear() {
  entries_.clear();
  index_.clear();
}

}  // namespace engine
