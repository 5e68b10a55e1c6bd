/*
 * Tests ValueMap as an insertion-ordered map from byte-string keys to Values. set overwrites a key
 * in place, erase removes it, and subscript appends a null entry. The parameterized tests run each
 * case at sizes from 3 to 1000.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/value/value.h"

namespace engine {
namespace {

std::string key(int i) { return std::string("k").append(std::to_string(i)); }

// Keys in iteration order, which the tests compare against the insertion order they expect.
std::vector<std::string> keysOf(const ValueMap& map) {
  std::vector<std::string> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

// Small maps search linearly and large ones through an index: every
// behaviour is checked on both sides of that line.
class ValueMapTest : public testing::TestWithParam<int> {};

TEST_P(ValueMapTest, KeepsInsertionOrderThroughSetAndErase) {
  const int count = GetParam();
  ValueMap map;
  std::vector<std::string> expected;
  // Keys go in descending (k2, k1, k0 for a count of 3), so a map that sorted its keys would fail
  // the comparison.
  for (int i = count - 1; i >= 0; --i) {
    map.set(key(i), i);
    expected.push_back(key(i));
  }
  map.set("k0", "changed");  // an existing key keeps its place
  EXPECT_EQ(keysOf(map), expected);
  EXPECT_EQ(map.get("k0").asString(), "changed");

  EXPECT_TRUE(map.erase("k1"));
  // Erasing a key that is already gone reports false instead of failing.
  EXPECT_FALSE(map.erase("k1"));
  // k1 sits just before k0. With a count of 3, [k2, k1, k0] becomes [k2, k0], then [k2, k0, k1].
  expected.erase(expected.end() - 2);
  map.set("k1", 1);  // erased and set again: now last
  expected.push_back("k1");
  EXPECT_EQ(keysOf(map), expected);

  for (int i = 2; i < count; ++i) {
    ASSERT_NE(map.find(key(i)), nullptr) << i;
    EXPECT_EQ(map.get(key(i)).asInt(), i);
  }
  EXPECT_EQ(map.size(), static_cast<std::size_t>(count));
  EXPECT_FALSE(map.contains("missing"));
  // get on a missing key returns null without inserting it, unlike operator[] below.
  EXPECT_TRUE(map.get("missing").isNull());
}

TEST_P(ValueMapTest, SubscriptInsertsNullAtTheEnd) {
  ValueMap map;
  for (int i = 0; i < GetParam(); ++i) map.set(key(i), i);
  Value& added = map["new"];
  EXPECT_TRUE(added.isNull());
  added = 5;
  EXPECT_EQ(keysOf(map).back(), "new");
  EXPECT_EQ(map.get("new").asInt(), 5);
  map["k0"] = "edited";
  // Assigning through [] to an existing key leaves it in its first position.
  EXPECT_EQ(keysOf(map).front(), "k0");
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_FALSE(map.contains("k0"));
  map.set("again", 1);
  EXPECT_EQ(map.get("again").asInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ValueMapTest, testing::Values(3, 9, 40, 1000));

TEST(ValueMapTest, KeysMayHoldAnyBytes) {
  // Keys compare as whole byte strings, so "", "a\0b" and "a" are three separate entries.
  ValueMap map{{"", 1}, {std::string("a\0b", 3), 2}, {"a", 3}};
  EXPECT_EQ(map.get("").asInt(), 1);
  EXPECT_EQ(map.get(std::string_view("a\0b", 3)).asInt(), 2);
  EXPECT_EQ(map.get("a").asInt(), 3);
}

}  // namespace
}  // namespace engine
