/*
 * Checks what toJson writes: which characters in strings are escaped, the order and compact form
 * of maps and lists, a map reached twice, and the format Error for values JSON cannot hold.
 * Escaped strings are also fed back to parseJson.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/error.h"
#include "engine/value/json.h"

namespace engine {
namespace {

TEST(JsonWriterTest, EscapesOnlyWhatJsonNeeds) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"plain", R"("plain")"},
      {"", R"("")"},
      {"say \"hi\" \\ /", R"("say \"hi\" \\ /")"},
      {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
      {std::string("\x01\x1F\0", 3), R"("\u0001\u001f\u0000")"},
      {"\x7F \xC3\xA9 \xF0\x9F\x98\x80", "\"\x7F \xC3\xA9 \xF0\x9F\x98\x80\""},
      // Bytes that are not UTF-8 cannot be written: U+FFFD each.
      {"a\xFF"
       "b\xC3",
       "\"a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD\""},
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toJson(c.text), c.json);
    EXPECT_NO_THROW((void)parseJson(toJson(c.text)));
  }
}

// A key added with set after construction is written last, after the keys in the order they were
// built.
TEST(JsonWriterTest, WritesMapsInOrderAndListsCompactly) {
  const Value record = Value::map({{"z", 1}, {"a", Value::list({1.5, Value(), false, "x"})}, {"m", Value::map()}});
  record.set("k", Value::list());
  EXPECT_EQ(toJson(record), R"({"z":1,"a":[1.5,null,false,"x"],"m":{},"k":[]})");
}

TEST(JsonWriterTest, SharedMapsAreWrittenEachTimeTheyAppear) {
  const Value user = Value::map({{"id", "u1"}});
  EXPECT_EQ(toJson(Value::list({user, user})), R"([{"id":"u1"},{"id":"u1"}])");
}

TEST(JsonWriterTest, FailsOnValuesJsonCannotHold) {
  const Value cases[] = {
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::infinity(),
      Value::list({1, -std::numeric_limits<double>::infinity()}),
  };
  for (const Value& v : cases) {
    try {
      (void)toJson(v);
      ADD_FAILURE() << v.toText();
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::format);
    }
  }
  const Value list = Value::list();
  // The list now holds a map that holds the list, so toJson must throw instead of descending
  // forever. Clearing afterwards drops that reference.
  list.asList()->push_back(Value::map({{"back", list}}));
  EXPECT_THROW((void)toJson(list), Error);
  list.asList()->clear();  // break the cycle
}

}  // namespace
}  // namespace engine
