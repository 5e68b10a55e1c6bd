// engine::Value: a dynamically typed record value, as decoded from JSON.
//
// Service replies are string-keyed maps shared by reference and edited in
// place, so Value has the semantics of a dynamic language's values:
//   - null, bool, 64-bit integer, real (double), string, map, list;
//   - maps and lists are reference objects: copying a Value shares them
//     (shallowCopy() copies one level, deepCopy() all);
//   - maps keep insertion order;
//   - integers and reals stay distinct (2 and 2.0), also in the text forms.
//
// Equality (operator==) is that of the dynamic language too: numbers compare
// by exact numeric value (1 == 1.0; NaN equals nothing), strings and bools
// by value, maps and lists by identity. deepEquals() compares structure:
// integers and reals kept apart (1 vs 1.0 differ, NaN equals NaN), maps by
// their entries in any order, lists item by item.
//
// A map or list may end up holding itself (through set()); toText() writes
// such a repeat as "{...}" or "[...]", deepCopy() copies it as a cycle, and
// toJson() fails. Such a cycle stays alive until it is broken (containers
// are reference counted).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/export.h"

namespace engine {

class Value;
class ValueMap;
class ValueList;
using MapRef = std::shared_ptr<ValueMap>;
using ListRef = std::shared_ptr<ValueList>;

class ENGINE_API Value {
 public:
  enum class Type { null, boolean, integer, real, string, map, list };

  Value() = default;
  Value(std::nullptr_t) {}                                     // NOLINT: implicit by design
  Value(bool b) : data_(b) {}                                  // NOLINT
  Value(int i) : data_(static_cast<std::int64_t>(i)) {}        // NOLINT
  Value(long i) : data_(static_cast<std::int64_t>(i)) {}       // NOLINT
  Value(long long i) : data_(static_cast<std::int64_t>(i)) {}  // NOLINT
  Value(double d) : data_(d) {}                                // NOLINT
  Value(const char* s) {                                       // NOLINT: null pointer = null
    if (s != nullptr) data_ = std::string(s);
  }
  Value(std::string s) : data_(std::move(s)) {}         // NOLINT
  Value(std::string_view s) : data_(std::string(s)) {}  // NOLINT
  Value(MapRef m);                                      // NOLINT: null ref = null
  Value(ListRef l);                                     // NOLINT: null ref = null

  // New, empty (or given) shared containers.
  static Value map();
  static Value map(std::initializer_list<std::pair<std::string, Value>> entries);
  static Value list();
  static Value list(std::initializer_list<Value> items);

  Type type() const noexcept { return static_cast<Type>(data_.index()); }
  bool isNull() const noexcept { return type() == Type::null; }
  bool isBool() const noexcept { return type() == Type::boolean; }
  bool isInt() const noexcept { return type() == Type::integer; }
  bool isReal() const noexcept { return type() == Type::real; }
  bool isNumber() const noexcept { return isInt() || isReal(); }
  bool isString() const noexcept { return type() == Type::string; }
  bool isMap() const noexcept { return type() == Type::map; }
  bool isList() const noexcept { return type() == Type::list; }

  // Typed access; each asserts the type (a programmer error otherwise).
  bool asBool() const;
  std::int64_t asInt() const;
  double asReal() const;
  // An integer or a real, as double.
  double asNumber() const;
  const std::string& asString() const;
  const MapRef& asMap() const;
  const ListRef& asList() const;

  // Map member: the value, or a null Value when this is not a map or has no
  // such key.
  const Value& operator[](std::string_view key) const;
  bool has(std::string_view key) const;
  // Sets a member of a map (asserts this is a map); edits the shared map.
  void set(std::string_view key, Value value) const;
  // List item: the value, or a null Value when out of range or not a list.
  const Value& operator[](std::size_t index) const;
  const Value& operator[](int index) const { return (*this)[static_cast<std::size_t>(index)]; }
  // Entries of a map or items of a list; 0 for other values.
  std::size_t size() const;

  // One level copied: a new map or list holding the same member values
  // (nested maps and lists are shared). Scalars are returned as they are.
  [[nodiscard]] Value shallowCopy() const;
  // Everything copied: the result shares no map or list with this value. A
  // map or list reached twice is copied once, so sharing and cycles inside
  // the value are kept.
  [[nodiscard]] Value deepCopy() const;

  friend ENGINE_API bool operator==(const Value& a, const Value& b);
  friend ENGINE_API bool deepEquals(const Value& a, const Value& b);

  // The value's text form: null → "null", true → "true", 42 → "42",
  // 2.0 → "2.0", 1e21 → "1e+21", a string unchanged, a list "[1, a]",
  // a map "{k: v, k2: v2}".
  [[nodiscard]] std::string toText() const;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, MapRef, ListRef> data_;
};

ENGINE_API bool operator==(const Value& a, const Value& b);
ENGINE_API bool deepEquals(const Value& a, const Value& b);

// The shortest text that reads back as the same double, always with a
// fractional part or an exponent: 1.0, 1.25, 0.1, 1e+21, 1.5e-7; "NaN",
// "Infinity", "-Infinity". Independent of the C++ locale.
[[nodiscard]] ENGINE_API std::string realToText(double value);

}  // namespace engine

#include "engine/value/value_containers.h"
