/*
 * Implements EncodableMap as an insertion-ordered vector of pairs, searched linearly by value
 * equality, along with EncodableValue's equality and optional accessors.
 */
#include "engine/channels/encodable_value.h"

namespace engine {

EncodableMap::EncodableMap(std::initializer_list<Entry> entries) {
  for (const auto& [key, value] : entries) set(key, value);
}

const EncodableValue* EncodableMap::find(const EncodableValue& key) const {
  for (const auto& entry : entries_) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

void EncodableMap::set(EncodableValue key, EncodableValue value) {
  // Setting an existing key replaces its value in place and keeps its position. A key repeated in
  // the initializer list therefore keeps the last value at the first position.
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

void EncodableMap::append(EncodableValue key, EncodableValue value) {
  // Unlike set(), append() does no search, so each entry costs constant time and a duplicate key
  // is not caught here.
  entries_.emplace_back(std::move(key), std::move(value));
}

// Equality depends on order: the same entries in another order compare unequal.
bool operator==(const EncodableMap& a, const EncodableMap& b) { return a.entries_ == b.entries_; }

bool operator==(const EncodableValue& a, const EncodableValue& b) { return a.data_ == b.data_; }

std::optional<std::string> EncodableValue::stringOrNone() const {
  if (const auto* s = getIf<std::string>()) return *s;
  return std::nullopt;
}

std::optional<std::int64_t> EncodableValue::integerOrNone() const {
  // Both integer widths answer, so an int32 5 and an int64 5 each give 5.
  if (const auto* i = getIf<std::int32_t>()) return *i;
  if (const auto* i = getIf<std::int64_t>()) return *i;
  return std::nullopt;
}

}  // namespace engine
