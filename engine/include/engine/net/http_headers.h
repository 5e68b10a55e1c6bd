// engine::HttpHeaders: an ordered list of HTTP header fields.
//
// Fields keep the order in which they were added (requests) or received
// (replies), duplicates included, and their names as written. Lookups compare
// names without regard to letter case.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/export.h"

namespace engine {

struct HttpHeader {
  std::string name;
  std::string value;
  bool operator==(const HttpHeader&) const = default;
};

class ENGINE_API HttpHeaders {
 public:
  using const_iterator = std::vector<HttpHeader>::const_iterator;

  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<HttpHeader> fields);

  // Appends a field; an earlier field of the same name stays.
  void add(std::string name, std::string value);
  // Replaces every field of that name by one, at the place of the first
  // (appended when there was none).
  void set(std::string_view name, std::string value);
  // Removes every field of that name.
  void remove(std::string_view name);

  // The value of the first field of that name.
  [[nodiscard]] std::optional<std::string> value(std::string_view name) const;
  // Every value of that name, in order.
  [[nodiscard]] std::vector<std::string> values(std::string_view name) const;
  [[nodiscard]] bool contains(std::string_view name) const;

  const std::vector<HttpHeader>& fields() const noexcept { return fields_; }
  const_iterator begin() const noexcept { return fields_.begin(); }
  const_iterator end() const noexcept { return fields_.end(); }
  std::size_t size() const noexcept { return fields_.size(); }
  bool empty() const noexcept { return fields_.empty(); }

  bool operator==(const HttpHeaders&) const = default;

 private:
  std::vector<HttpHeader> fields_;
};

// Whether two header names are the same, ignoring ASCII letter case.
ENGINE_API bool sameHeaderName(std::string_view a, std::string_view b) noexcept;

}  // namespace engine
