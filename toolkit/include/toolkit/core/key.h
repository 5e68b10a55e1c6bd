// toolkit::Key: tells views of the same type apart among their siblings, so
// a rebuilt list matches each view with the node (and state) it had before.
//
// A value key compares by value ("cover", 42); a global key (GlobalKey) by
// identity, and reaches its node from anywhere. A view without a key is
// matched by its position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace toolkit {

class Node;

// The identity behind a GlobalKey; copies of one GlobalKey share it.
struct GlobalKeyCore {
  Node* node = nullptr;  // the mounted node, if any
};

class Key {
 public:
  Key() = default;
  Key(std::string value) : value_(std::move(value)) {}    // NOLINT: keys read best as plain values
  Key(const char* value) : value_(std::string(value)) {}  // NOLINT
  Key(std::int64_t value) : value_(value) {}              // NOLINT
  Key(int value) : value_(std::int64_t(value)) {}         // NOLINT
  explicit Key(std::shared_ptr<GlobalKeyCore> global) : value_(std::move(global)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
  bool isGlobal() const { return std::holds_alternative<std::shared_ptr<GlobalKeyCore>>(value_); }
  // The identity of a global key; null for other keys.
  GlobalKeyCore* globalCore() const;

  std::size_t hash() const;
  // For diagnostics and finder messages: "'cover'", "42", "[global]".
  std::string describe() const;

  friend bool operator==(const Key&, const Key&) = default;

 private:
  std::variant<std::monostate, std::string, std::int64_t, std::shared_ptr<GlobalKeyCore>> value_;
};

struct KeyHash {
  std::size_t operator()(const Key& key) const { return key.hash(); }
};

}  // namespace toolkit
