/*
 * Tests Value's sharing rules. Copies share maps and lists, shallowCopy duplicates only the top
 * level, and deepCopy duplicates everything while keeping shared and cyclic structure. == compares
 * scalars by value, across int and double, but compares containers by identity. deepEquals
 * compares contents and tells int from double. Also covers lookups on the wrong kind and a map
 * that contains itself.
 */
#include "engine/value/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/error.h"
#include "engine/value/json.h"

namespace engine {
namespace {

Value sampleQuib() {
  return parseJson(R"({"id":"q1","title":"Morning","user":{"id":"u1","display_name":"Ann"},
                       "stats":{"likes":3},"tags":[{"id":"t1","title":"news"}]})");
}

TEST(ValueTest, CopiesShareMapsAndEditsShowThroughEveryCopy) {
  const Value record = sampleQuib();
  const Value sameRecord = record;  // NOLINT: the copy is the point
  // set works through a const Value because only the handle is const. The map behind it is shared,
  // so record sees "Evening".
  sameRecord.set("title", "Evening");
  sameRecord["stats"].set("likes", 4);
  EXPECT_EQ(record["title"].asString(), "Evening");
  EXPECT_EQ(record["stats"]["likes"].asInt(), 4);
  EXPECT_TRUE(record == sameRecord);
}

TEST(ValueTest, ShallowCopyOwnsTheTopLevelButSharesNestedMaps) {
  const Value record = sampleQuib();
  const Value copy = record.shallowCopy();
  copy.set("title", "Other");
  copy["stats"].set("likes", 10);
  // asList gives the list itself, which shallowCopy shares, so record's tags grow to 2 as well.
  copy["tags"].asList()->push_back(Value::map({{"id", "t2"}}));
  EXPECT_EQ(record["title"].asString(), "Morning");
  EXPECT_EQ(record["stats"]["likes"].asInt(), 10);
  EXPECT_EQ(record["tags"].size(), 2u);
  EXPECT_FALSE(record == copy);
  EXPECT_TRUE(record["stats"] == copy["stats"]);
}

TEST(ValueTest, DeepCopySharesNothingWithTheOriginal) {
  const Value record = sampleQuib();
  const Value copy = record.deepCopy();
  EXPECT_TRUE(deepEquals(record, copy));
  copy["user"].set("display_name", "Bob");
  copy["tags"][0].set("title", "sport");
  copy["stats"].asMap()->erase("likes");
  EXPECT_EQ(record["user"]["display_name"].asString(), "Ann");
  EXPECT_EQ(record["tags"][0]["title"].asString(), "news");
  EXPECT_EQ(record["stats"]["likes"].asInt(), 3);
  EXPECT_FALSE(deepEquals(record, copy));
}

TEST(ValueTest, DeepCopyKeepsSharingInsideTheValue) {
  const Value user = Value::map({{"id", "u1"}});
  const Value list = Value::list({user, user});
  const Value copy = list.deepCopy();
  // A map reached twice is copied once, so both entries of the copy are the same new map.
  EXPECT_TRUE(copy[0] == copy[1]);
  EXPECT_FALSE(copy[0] == user);
}

TEST(ValueTest, ScalarsAndContainersCompareLikeTheDynamicLanguage) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Value a, b;
    bool equal, deepEqual;
  };
  // 1 == 1.0 holds but deepEquals does not, and NaN fails == yet deepEquals matches it with
  // itself. Maps with the same entries in another order are deepEquals but not ==. int64 max
  // rounds to 9223372036854775808.0 as a double, so only an exact comparison reports them unequal.
  const Case cases[] = {
      {1, 1.0, true, false},
      {2, 2, true, true},
      {-0.0, 0.0, true, true},
      {0, false, false, false},
      {Value(), false, false, false},
      {Value(), Value(), true, true},
      {"a", "a", true, true},
      {"1", 1, false, false},
      {nan, nan, false, true},
      // 2^53 + 1 is no double: exact comparison, not through a rounded copy.
      {Value(9007199254740993LL), 9007199254740992.0, false, false},
      {Value(std::numeric_limits<std::int64_t>::max()), 9223372036854775808.0, false, false},
      {parseJson(R"({"a":1,"b":[2]})"), parseJson(R"({"b":[2],"a":1})"), false, true},
      {parseJson("[1,2]"), parseJson("[2,1]"), false, false},
      {parseJson(R"({"a":1})"), parseJson(R"({"a":1.0})"), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.toText() + " vs " + c.b.toText());
    // Both orders are checked so that equality is shown to be symmetric.
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
    EXPECT_EQ(deepEquals(c.a, c.b), c.deepEqual);
  }
}

TEST(ValueTest, LookupsOnTheWrongKindGiveNull) {
  const Value text = "abc";
  const Value list = Value::list({1, 2});
  EXPECT_TRUE(text["key"].isNull());
  EXPECT_TRUE(text[0].isNull());
  EXPECT_TRUE(list[2].isNull());
  EXPECT_TRUE(list["key"].isNull());
  EXPECT_TRUE(Value::map()["missing"].isNull());
  EXPECT_FALSE(list.has("key"));
  // size counts the elements of lists and maps; a string reports 0, not its length.
  EXPECT_EQ(text.size(), 0u);
  EXPECT_EQ(list.size(), 2u);
  // A null char pointer, and an empty MapRef or ListRef, each build a null Value.
  EXPECT_TRUE(Value(static_cast<const char*>(nullptr)).isNull());
  EXPECT_TRUE(Value(MapRef()).isNull());
  EXPECT_TRUE(Value(ListRef()).isNull());
}

TEST(ValueTest, AMapThatHoldsItselfIsWrittenShortAndCopiedAsACycle) {
  const Value map = Value::map({{"name", "loop"}});
  map.set("self", map);
  // Printing writes {...} for a map it is already inside; toJson throws instead.
  EXPECT_EQ(map.toText(), "{name: loop, self: {...}}");
  EXPECT_THROW((void)toJson(map), Error);
  const Value copy = map.deepCopy();
  // The copied cycle points to the copy itself, not back to the original.
  EXPECT_TRUE(copy["self"] == copy);
  EXPECT_FALSE(copy == map);
  EXPECT_TRUE(deepEquals(map, copy));
  // Reference counting cannot free a cycle: break both.
  map.asMap()->erase("self");
  copy.asMap()->erase("self");
}

}  // namespace
}  // namespace engine
