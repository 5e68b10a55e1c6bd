// engine::EncodableValue: a value that travels over a message channel.
//
// Its types are exactly those of the standard channel codec (see
// docs/channels.md): null, bool, 32- and 64-bit integers, double, UTF-8
// string, typed arrays of bytes, int32, int64 and double, lists and maps.
// Unlike engine::Value it is a plain value type: copies are deep, because
// nothing is shared across a channel; the receiver decodes values of its own.
// Maps take any value as key and keep insertion order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/export.h"

namespace engine {

class EncodableValue;
using EncodableList = std::vector<EncodableValue>;

// Key/value pairs in insertion order. Channel maps are small (method
// arguments, replies), so lookups search linearly.
class ENGINE_API EncodableMap {
 public:
  using Entry = std::pair<EncodableValue, EncodableValue>;

  EncodableMap() = default;
  EncodableMap(std::initializer_list<Entry> entries);

  // Defined below EncodableValue: vector::size is constexpr, and clang
  // instantiates it at once, which needs the element type complete.
  std::size_t size() const noexcept;
  bool empty() const noexcept;
  // The value under `key`, or nullptr.
  const EncodableValue* find(const EncodableValue& key) const;
  // Replaces the value of an existing key in place, or appends.
  void set(EncodableValue key, EncodableValue value);
  // Appends without looking for the key: for decoders that have already
  // checked that the keys are distinct.
  void append(EncodableValue key, EncodableValue value);

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  friend ENGINE_API bool operator==(const EncodableMap& a, const EncodableMap& b);

 private:
  std::vector<Entry> entries_;
};

class ENGINE_API EncodableValue {
 public:
  // The order matches the variant below.
  enum class Type {
    null,
    boolean,
    int32,
    int64,
    float64,
    string,
    uint8List,
    int32List,
    int64List,
    float64List,
    list,
    map,
  };

  EncodableValue() = default;
  EncodableValue(std::nullptr_t) {}                                     // NOLINT: implicit by design
  EncodableValue(bool b) : data_(b) {}                                  // NOLINT
  EncodableValue(std::int32_t i) : data_(i) {}                          // NOLINT
  EncodableValue(std::int64_t i) : data_(i) {}                          // NOLINT
  EncodableValue(double d) : data_(d) {}                                // NOLINT
  EncodableValue(const char* s) : data_(std::string(s)) {}              // NOLINT
  EncodableValue(std::string s) : data_(std::move(s)) {}                // NOLINT
  EncodableValue(std::vector<std::uint8_t> v) : data_(std::move(v)) {}  // NOLINT
  EncodableValue(std::vector<std::int32_t> v) : data_(std::move(v)) {}  // NOLINT
  EncodableValue(std::vector<std::int64_t> v) : data_(std::move(v)) {}  // NOLINT
  EncodableValue(std::vector<double> v) : data_(std::move(v)) {}        // NOLINT
  EncodableValue(EncodableList v) : data_(std::move(v)) {}              // NOLINT
  EncodableValue(EncodableMap v) : data_(std::move(v)) {}               // NOLINT

  Type type() const noexcept { return static_cast<Type>(data_.index()); }
  bool isNull() const noexcept { return type() == Type::null; }

  // The alternative of type T, or nullptr when the value holds another type.
  template <class T>
  const T* getIf() const noexcept {
    return std::get_if<T>(&data_);
  }
  // Typed access; asserts the type (a programmer error otherwise).
  template <class T>
  const T& as() const {
    return std::get<T>(data_);
  }

  // A string value, or nothing.
  std::optional<std::string> stringOrNone() const;
  // An int32 or int64 value, or nothing.
  std::optional<std::int64_t> integerOrNone() const;

  friend ENGINE_API bool operator==(const EncodableValue& a, const EncodableValue& b);

 private:
  std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, std::vector<std::uint8_t>,
               std::vector<std::int32_t>, std::vector<std::int64_t>, std::vector<double>, EncodableList, EncodableMap>
      data_;
};

inline std::size_t EncodableMap::size() const noexcept { return entries_.size(); }
inline bool EncodableMap::empty() const noexcept { return entries_.empty(); }

ENGINE_API bool operator==(const EncodableMap& a, const EncodableMap& b);
ENGINE_API bool operator==(const EncodableValue& a, const EncodableValue& b);

}  // namespace engine
