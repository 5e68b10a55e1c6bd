// sameValue: equality of engine::Values that deepEquals() does not give:
// 1 differs from 1.0 and 0.0 from -0.0 (reals compare by their bits), and
// map entries must come in the same order.
#pragma once

#include <cstddef>
#include <cstring>

#include "engine/value/value.h"

namespace fuzz {

inline bool sameValue(const engine::Value& a, const engine::Value& b) {
  using Type = engine::Value::Type;
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Type::null:
      return true;
    case Type::boolean:
      return a.asBool() == b.asBool();
    case Type::integer:
      return a.asInt() == b.asInt();
    case Type::real: {
      const double x = a.asReal(), y = b.asReal();
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case Type::string:
      return a.asString() == b.asString();
    case Type::list: {
      const auto& x = a.asList()->items();
      const auto& y = b.asList()->items();
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i) {
        if (!sameValue(x[i], y[i])) return false;
      }
      return true;
    }
    case Type::map: {
      if (a.size() != b.size()) return false;
      auto other = b.asMap()->begin();
      for (const auto& [key, value] : *a.asMap()) {
        if (key != other->first || !sameValue(value, other->second)) return false;
        ++other;
      }
      return true;
    }
  }
  return false;
}

}  // namespace fuzz
