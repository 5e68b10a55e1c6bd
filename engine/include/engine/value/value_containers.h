// ValueMap and ValueList: the shared containers behind map and list Values.
// Included by value.h; include that instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/value/value.h"

namespace engine {

// A string-keyed map that keeps insertion order. Setting an existing key
// keeps its position; erasing removes it. Lookups are O(1) on average also
// for large maps (untrusted JSON may hold many keys); erasing is O(n).
// Iterators give the entries in order; change values through them, never
// keys. Pointers and references to members last until the next insertion
// or erase, as with std::vector.
class ENGINE_API ValueMap {
 public:
  using Entry = std::pair<std::string, Value>;

  ValueMap() = default;
  ValueMap(std::initializer_list<Entry> entries);

  std::size_t size() const noexcept { return entries_.size(); }
  bool empty() const noexcept { return entries_.empty(); }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  // The member's value, or nullptr.
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  // The member's value, or a null Value.
  const Value& get(std::string_view key) const;
  // Inserts at the end or replaces in place.
  void set(std::string_view key, Value value);
  // The member, inserted as null at the end when missing.
  Value& operator[](std::string_view key);
  // Whether the key was there.
  bool erase(std::string_view key);
  void clear();

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

 private:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
  // Maps up to this many entries search linearly, larger ones keep index_.
  static constexpr std::size_t kLinearMax = 8;

  std::size_t position(std::string_view key) const;
  void indexAdd(std::size_t position);
  void reindex();

  std::vector<Entry> entries_;
  // Open-addressed hash table of entry positions (position + 1; 0 = free
  // slot), at most half full; empty while the map is small. It holds no
  // copy of the keys.
  std::vector<std::uint32_t> index_;
};

class ENGINE_API ValueList {
 public:
  ValueList() = default;
  ValueList(std::initializer_list<Value> items) : items_(items) {}
  explicit ValueList(std::vector<Value> items) : items_(std::move(items)) {}

  std::size_t size() const noexcept { return items_.size(); }
  bool empty() const noexcept { return items_.empty(); }
  const Value& operator[](std::size_t i) const { return items_[i]; }
  Value& operator[](std::size_t i) { return items_[i]; }
  void push_back(Value v) { items_.push_back(std::move(v)); }
  void insert(std::size_t at, Value v) {
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(v));
  }
  void erase(std::size_t at) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at)); }
  void clear() { items_.clear(); }

  std::vector<Value>& items() { return items_; }
  const std::vector<Value>& items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }

 private:
  std::vector<Value> items_;
};

}  // namespace engine
