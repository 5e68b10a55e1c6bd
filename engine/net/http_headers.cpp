/*
 * Keeps header fields as an ordered list of name and value pairs that allows repeats, and matches
 * names ignoring ASCII case only. set() overwrites the first match and drops any later duplicates.
 * value() returns the first match, and values() returns every match in order.
 */
#include "engine/net/http_headers.h"

#include <algorithm>

namespace engine {

namespace {
// Only A to Z are folded; other bytes, including non-ASCII ones, must match exactly.
char lowerAscii(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool sameHeaderName(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

HttpHeaders::HttpHeaders(std::initializer_list<HttpHeader> fields) : fields_(fields) {}

void HttpHeaders::add(std::string name, std::string value) { fields_.push_back({std::move(name), std::move(value)}); }

void HttpHeaders::set(std::string_view name, std::string value) {
  auto first =
      std::find_if(fields_.begin(), fields_.end(), [&](const HttpHeader& f) { return sameHeaderName(f.name, name); });
  if (first == fields_.end()) {
    // The new field keeps the spelling of name as passed; when a match exists, its original
    // spelling is kept instead.
    fields_.push_back({std::string(name), std::move(value)});
    return;
  }
  first->value = std::move(value);
  fields_.erase(
      std::remove_if(first + 1, fields_.end(), [&](const HttpHeader& f) { return sameHeaderName(f.name, name); }),
      fields_.end());
}

void HttpHeaders::remove(std::string_view name) {
  std::erase_if(fields_, [&](const HttpHeader& f) { return sameHeaderName(f.name, name); });
}

std::optional<std::string> HttpHeaders::value(std::string_view name) const {
  for (const auto& f : fields_) {
    if (sameHeaderName(f.name, name)) return f.value;
  }
  return std::nullopt;
}

std::vector<std::string> HttpHeaders::values(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& f : fields_) {
    if (sameHeaderName(f.name, name)) out.push_back(f.value);
  }
  return out;
}

bool HttpHeaders::contains(std::string_view name) const { return value(name).has_value(); }

}  // namespace engine
