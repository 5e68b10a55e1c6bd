/*
 * Drives SearchApi through the wrapper fixture, which serves canned replies per path, settles the
 * returned futures and records each request's path and parameters. It checks that searchAll always
 * yields the same four lists, how each kind search and the suggestion calls shape their
 * parameters, and how a malformed reply, an API error and a refused connection each reach the
 * caller as a failure message.
 */
#include "services/rest/search_api.h"

#include <gtest/gtest.h>

#include "engine/value/json.h"
#include "support/wrapper_test_support.h"

namespace quibs {
namespace {

using engine::Value;
using testing::Params;

class SearchApiTest : public testing::WrapperTest {};

TEST_F(SearchApiTest, SearchAllHasFourListsInOrderWhateverCame) {
  struct Case {
    const char* reply;
    const char* expected;
  };
  // Whatever order or shape the reply has, the result holds quibs, authors, stations and tags in
  // that order. A value that is not a list, such as an object or "none", becomes an empty list. A
  // list as data, or a success that is not true, empties all four lists.
  const Case cases[] = {
      {R"({"success":true,"data":{"tags":[{"id":"t"}],"quibs":[{"id":"q"}],"authors":[]}})",
       R"({"quibs":[{"id":"q"}],"authors":[],"stations":[],"tags":[{"id":"t"}]})"},
      {R"({"success":true,"data":{"quibs":{"id":"q"},"stations":"none"}})",
       R"({"quibs":[],"authors":[],"stations":[],"tags":[]})"},
      {R"({"success":true,"data":[{"id":"q"}]})", R"({"quibs":[],"authors":[],"stations":[],"tags":[]})"},
      {R"({"success":false,"data":{"quibs":[{"id":"q"}]}})", R"({"quibs":[],"authors":[],"stations":[],"tags":[]})"},
  };
  for (const auto& c : cases) {
    reply("Search/All", c.reply);
    EXPECT_EQ(engine::toJson(settle(SearchApi(api()).searchAll("jazz"))), c.expected) << c.reply;
  }
  // Only the last request is checked; it carries the query and a fixed limit of 8.
  EXPECT_EQ(lastParams(), (Params{{"q", "jazz"}, {"limit", "8"}}));
}

TEST_F(SearchApiTest, FailuresReachTheCaller) {
  // A single non-object entry (the 3) fails the whole call rather than being dropped.
  reply("Search/All", R"({"success":true,"data":{"authors":[{"id":"a"},3]}})");
  EXPECT_EQ(settleFailure(SearchApi(api()).searchAll("x")), "Unexpected data in reply");
  reply("Search/Quibs", R"({"error":"slow down"})");
  EXPECT_EQ(settleFailure(SearchApi(api()).searchQuibs("x")), "API error: slow down");
  refuseConnection("Search/Suggest");
  EXPECT_EQ(settleFailure(SearchApi(api()).suggestQueries("x")), "Connection refused");
  // Across the three failures, the fixture's prompt counter rises only once.
  EXPECT_EQ(prompts, 1);
}

TEST_F(SearchApiTest, KindSearchesAndSuggestQueries) {
  struct Case {
    std::function<engine::Future<RecordList>()> call;
    const char* path;
    Params expected;
  };
  // The kind searches send limit 5 and the suggestion call sends 8. An empty query is still sent,
  // as q="".
  const Case cases[] = {
      {[this] { return SearchApi(api()).searchQuibs("a b"); }, "Search/Quibs", {{"q", "a b"}, {"limit", "5"}}},
      {[this] { return SearchApi(api()).searchAuthors(""); }, "Search/Authors", {{"q", ""}, {"limit", "5"}}},
      {[this] { return SearchApi(api()).searchTags("ja"); }, "Search/Tags", {{"q", "ja"}, {"limit", "5"}}},
      {[this] { return SearchApi(api()).suggestQueries(""); }, "Search/Suggest", {{"q", ""}, {"limit", "8"}}},
  };
  for (const auto& c : cases) {
    reply(c.path, R"({"success":true,"data":[{"id":"1"},{"id":"2"}]})");
    EXPECT_EQ(settle(c.call()).size(), 2u) << c.path;
    EXPECT_EQ(testing::pathOf(last()), c.path);
    EXPECT_EQ(lastParams(), c.expected);
    // When success is false, the list comes back empty rather than as a failure.
    reply(c.path, R"({"success":false,"data":[{"id":"1"}]})");
    EXPECT_TRUE(settle(c.call()).empty()) << c.path;
  }
}

TEST_F(SearchApiTest, SuggestionsMustBeAListOfObjectsWhenSuccessful) {
  reply("Search/Suggestions", R"({"success":true,"data":[{"id":"q1"}]})");
  EXPECT_EQ(settle(SearchApi(api()).getSuggestions()).size(), 1u);
  // Suggestions take no query; they ask for 10 items in random order.
  EXPECT_EQ(lastParams(), (Params{{"limit", "10"}, {"sort", "random"}}));
  reply("Search/Suggestions", R"({"success":false,"data":"nothing"})");
  EXPECT_TRUE(settle(SearchApi(api()).getSuggestions()).empty());
  // When success is true, the data must be a list of objects. A single object, missing data, or a
  // null entry each fail the call.
  for (const char* body : {R"({"success":true,"data":{"id":"q1"}})", R"({"success":true})",
                           R"({"success":true,"data":[{"id":"q1"},null]})"}) {
    reply("Search/Suggestions", body);
    EXPECT_EQ(settleFailure(SearchApi(api()).getSuggestions()), "Unexpected data in reply") << body;
  }
}

}  // namespace
}  // namespace quibs
