/*
 * Checks the reply rules as plain functions on parsed JSON: how many items each list rule returns
 * for a given reply shape, whether an item is the reply's own map or a copy, when a whole reply is
 * copied, and which parameters `setIfNotEmpty` writes. No fixture or transport is involved; every
 * reply comes from `engine::parseJson`.
 */
#include "services/rest/reply_rules.h"

#include <gtest/gtest.h>

#include "engine/error.h"
#include "engine/value/json.h"

namespace quibs {
namespace {

using engine::Value;

// How many items a rule gives for a reply; -1 when it fails.
template <class Rule>
int itemsOf(Rule rule, const char* json) {
  try {
    // The rule's result is only sized here, so any rule whose result has `size()` fits this
    // helper.
    return static_cast<int>(rule(engine::parseJson(json)).size());
  } catch (const engine::Error&) {
    return -1;
  }
}

TEST(ReplyRulesTest, ListRulesByTheShapeOfTheReply) {
  struct Case {
    const char* reply;
    int dataList;
    int dataListOrObject;
    int dataItems;
  };
  // Each row gives the counts for dataList, dataListOrObject and dataItems. Items come only when
  // "success" is the boolean true; the string "true" and the number 1 both give 0. In the third
  // row, the 7 in the list makes the first two rules throw (-1), while dataItems still counts both
  // entries (2).
  const Case cases[] = {
      {R"({"success":true,"data":[{"id":"a"},{"id":"b"}]})", 2, 2, 2},
      {R"({"success":true,"data":{"id":"a"}})", 0, 1, 0},
      {R"({"success":true,"data":[{"id":"a"},7]})", -1, -1, 2},
      {R"({"success":true,"data":"a"})", 0, 0, 0},
      {R"({"success":true})", 0, 0, 0},
      {R"({"success":false,"data":[{"id":"a"}]})", 0, 0, 0},
      {R"({"success":"true","data":[{"id":"a"}]})", 0, 0, 0},
      {R"({"success":1,"data":{"id":"a"}})", 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(itemsOf(dataList, c.reply), c.dataList) << c.reply;
    EXPECT_EQ(itemsOf(dataListOrObject, c.reply), c.dataListOrObject) << c.reply;
    EXPECT_EQ(itemsOf(dataItems, c.reply), c.dataItems) << c.reply;
  }
}

TEST(ReplyRulesTest, ListItemsAreSharedButASingleObjectIsCopied) {
  const Value list = engine::parseJson(R"({"success":true,"data":[{"id":"a"}]})");
  // On Value, == evidently compares identity, as the later check shows: a deep-equal copy is not
  // ==. So a list item here is the reply's own map.
  EXPECT_EQ(dataList(list)[0], list["data"][0]) << "the same map";

  const Value single = engine::parseJson(R"({"success":true,"data":{"id":"a","user":{"id":"u"}}})");
  const Value copy = dataListOrObject(single)[0];
  EXPECT_FALSE(copy == single["data"]);
  EXPECT_TRUE(deepEquals(copy, single["data"]));
  // The nested "user" map is still the same object: the copy of the single object is shallow.
  EXPECT_EQ(copy["user"], single["data"]["user"]) << "one level only";
}

TEST(ReplyRulesTest, ReplyCopyOnlyOnExactSuccess) {
  const Value ok = engine::parseJson(R"({"success":true,"subscribed":true})");
  const auto copy = replyCopy(ok);
  ASSERT_TRUE(copy.has_value());
  EXPECT_FALSE(*copy == ok);
  EXPECT_TRUE(deepEquals(*copy, ok));
  // A string "true" does not count as success, and neither does a reply with no "success" key;
  // both give no copy.
  EXPECT_FALSE(replyCopy(engine::parseJson(R"({"success":"true"})")).has_value());
  EXPECT_FALSE(replyCopy(engine::parseJson(R"({"subscribed":true})")).has_value());
}

TEST(ReplyRulesTest, ParametersWhenNotEmpty) {
  const Value params = Value::map();
  setIfNotEmpty(params, "none", std::nullopt);
  setIfNotEmpty(params, "empty", std::string());
  setIfNotEmpty(params, "blank", std::string(" "));
  // Only "blank" is written: an absent value and an empty string are skipped, while a single space
  // is not trimmed and counts as content.
  EXPECT_EQ(params.toText(), "{blank:  }");
}

}  // namespace
}  // namespace quibs
