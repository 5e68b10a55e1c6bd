/*
 * Implements Value, a variant of null, bool, int64, double, string and pointer-held maps and
 * lists, with asserting accessors, lenient lookups, copying and two kinds of equality. operator==
 * compares maps and lists by identity. deepEquals compares their contents and tracks pairs on a
 * ComparePath so cyclic structures still end. deepCopy rebuilds every container it can reach
 * through a memo keyed by the original's address, so shared and cyclic links stay shared in the
 * copy.
 */
#include "engine/value/value.h"

#include <cassert>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {

// A null MapRef is not stored, so this constructor never makes a map Value whose asMap() is empty.
Value::Value(MapRef m) {
  if (m) data_ = std::move(m);
}

Value::Value(ListRef l) {
  if (l) data_ = std::move(l);
}

Value Value::map() { return Value(std::make_shared<ValueMap>()); }

Value Value::map(std::initializer_list<std::pair<std::string, Value>> entries) {
  auto m = std::make_shared<ValueMap>();
  for (const auto& [key, value] : entries) m->set(key, value);
  return Value(std::move(m));
}

Value Value::list() { return Value(std::make_shared<ValueList>()); }

Value Value::list(std::initializer_list<Value> items) { return Value(std::make_shared<ValueList>(items)); }

bool Value::asBool() const {
  assert(isBool() && "Value is not a bool");
  return std::get<bool>(data_);
}

std::int64_t Value::asInt() const {
  assert(isInt() && "Value is not an integer");
  return std::get<std::int64_t>(data_);
}

double Value::asReal() const {
  assert(isReal() && "Value is not a real");
  return std::get<double>(data_);
}

double Value::asNumber() const {
  assert(isNumber() && "Value is not a number");
  return isInt() ? static_cast<double>(std::get<std::int64_t>(data_)) : std::get<double>(data_);
}

const std::string& Value::asString() const {
  assert(isString() && "Value is not a string");
  return std::get<std::string>(data_);
}

const MapRef& Value::asMap() const {
  assert(isMap() && "Value is not a map");
  return std::get<MapRef>(data_);
}

const ListRef& Value::asList() const {
  assert(isList() && "Value is not a list");
  return std::get<ListRef>(data_);
}

const Value& Value::operator[](std::string_view key) const {
  // A non-map returns a reference to one function-local static null, which outlives the call, so
  // callers may keep the reference.
  static const Value kNull;
  if (!isMap()) return kNull;
  return asMap()->get(key);
}

bool Value::has(std::string_view key) const { return isMap() && asMap()->contains(key); }

// Although the method is const, it changes the pointed-to map itself, so every Value holding that
// map sees the new member.
void Value::set(std::string_view key, Value value) const {
  assert(isMap() && "set() on a Value that is not a map");
  asMap()->set(key, std::move(value));
}

const Value& Value::operator[](std::size_t index) const {
  static const Value kNull;
  if (!isList() || index >= asList()->size()) return kNull;
  return (*asList())[index];
}

std::size_t Value::size() const {
  if (isMap()) return asMap()->size();
  if (isList()) return asList()->size();
  return 0;
}

Value Value::shallowCopy() const {
  // Only the top container is new. The maps and lists nested inside it are still the original's.
  if (isMap()) return Value(std::make_shared<ValueMap>(*asMap()));
  if (isList()) return Value(std::make_shared<ValueList>(*asList()));
  return *this;
}

namespace {

// Copies of the maps and lists met so far, by address of the original.
using CopyMemo = std::unordered_map<const void*, Value>;

Value deepCopyOf(const Value& v, CopyMemo& memo) {
  if (!v.isMap() && !v.isList()) return v;
  const void* original =
      v.isMap() ? static_cast<const void*>(v.asMap().get()) : static_cast<const void*>(v.asList().get());
  if (auto done = memo.find(original); done != memo.end()) return done->second;
  if (v.isMap()) {
    auto copy = std::make_shared<ValueMap>();
    // The copy goes into the memo before its members are copied. A member that leads back here
    // then finds the copy instead of recursing forever, and a list holding one map twice copies to
    // a list holding one new map twice.
    memo.emplace(original, Value(copy));
    for (const auto& [key, member] : *v.asMap()) copy->set(key, deepCopyOf(member, memo));
    return Value(std::move(copy));
  }
  auto copy = std::make_shared<ValueList>();
  memo.emplace(original, Value(copy));
  copy->items().reserve(v.asList()->size());
  for (const Value& item : *v.asList()) copy->push_back(deepCopyOf(item, memo));
  return Value(std::move(copy));
}

bool intEqualsReal(std::int64_t i, double d) {
  // 2^63 is exact as a double; NaN fails the range test.
  constexpr double kTwo63 = 9223372036854775808.0;
  // For example, 3 and 3.0 match, 3.5 fails the trunc test, and 1e19 fails the range test, so the
  // cast below always fits an int64.
  if (!(d >= -kTwo63 && d < kTwo63) || std::trunc(d) != d) return false;
  return static_cast<std::int64_t>(d) == i;
}

// Unlike operator==, this counts NaN as equal to NaN, so a structure holding NaN deep-equals its
// own deep copy. 0.0 and -0.0 are still equal.
bool sameReal(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Pairs of containers being compared further up; meeting one again means a
// cycle, which counts as equal so far.
using ComparePath = std::vector<std::pair<const void*, const void*>>;

bool deepEqualsOn(const Value& a, const Value& b, ComparePath& path);

bool onPath(const ComparePath& path, const void* a, const void* b) {
  for (const auto& [x, y] : path) {
    if (x == a && y == b) return true;
  }
  return false;
}

bool mapsDeepEqual(const ValueMap& a, const ValueMap& b, ComparePath& path) {
  if (a.size() != b.size()) return false;
  for (const auto& [key, member] : a) {
    const Value* other = b.find(key);
    if (other == nullptr || !deepEqualsOn(member, *other, path)) return false;
  }
  return true;
}

bool listsDeepEqual(const ValueList& a, const ValueList& b, ComparePath& path) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!deepEqualsOn(a[i], b[i], path)) return false;
  }
  return true;
}

bool deepEqualsOn(const Value& a, const Value& b, ComparePath& path) {
  // Types must match exactly, so int 1 and real 1.0 are not deep-equal, even though operator==
  // calls them equal.
  if (a.type() != b.type()) return false;
  if (a.isReal()) return sameReal(a.asReal(), b.asReal());
  if (!a.isMap() && !a.isList()) return a == b;
  const void* x = a.isMap() ? static_cast<const void*>(a.asMap().get()) : a.asList().get();
  const void* y = b.isMap() ? static_cast<const void*>(b.asMap().get()) : b.asList().get();
  // The same container on both sides is equal without looking inside. A pair already on the path
  // means a cycle is being walked again; counting it as equal lets the rest of the comparison
  // decide.
  if (x == y || onPath(path, x, y)) return true;
  path.emplace_back(x, y);
  const bool equal =
      a.isMap() ? mapsDeepEqual(*a.asMap(), *b.asMap(), path) : listsDeepEqual(*a.asList(), *b.asList(), path);
  // The pair is popped after its members, so only ancestor pairs stay on the path, and a pair met
  // in two separate branches is compared both times.
  path.pop_back();
  return equal;
}

}  // namespace

Value Value::deepCopy() const {
  CopyMemo memo;
  return deepCopyOf(*this, memo);
}

bool operator==(const Value& a, const Value& b) {
  if (a.isNumber() && b.isNumber()) {
    if (a.isInt() && b.isInt()) return a.asInt() == b.asInt();
    if (a.isReal() && b.isReal()) return a.asReal() == b.asReal();
    return a.isInt() ? intEqualsReal(a.asInt(), b.asReal()) : intEqualsReal(b.asInt(), a.asReal());
  }
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Value::Type::boolean:
      return a.asBool() == b.asBool();
    case Value::Type::string:
      return a.asString() == b.asString();
    case Value::Type::map:
      // Containers compare by identity, so two separate maps with equal contents are not ==;
      // deepEquals compares contents.
      return a.asMap() == b.asMap();
    case Value::Type::list:
      return a.asList() == b.asList();
    default:
      return true;  // both null
  }
}

bool deepEquals(const Value& a, const Value& b) {
  ComparePath path;
  return deepEqualsOn(a, b, path);
}

}  // namespace engine
