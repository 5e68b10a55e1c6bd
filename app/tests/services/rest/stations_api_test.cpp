/*
 * Runs StationsApi over the wrapper fixture to check the parameters each call sends and how each
 * reply comes back: as a list, a copied reply, a flag, or a failure. Replies are registered per
 * path before the calls. `lastParams()` shows the ordered name/value pairs of the latest request,
 * and `settleFailure` shows the message of a failed future.
 */
#include "services/rest/stations_api.h"

#include <gtest/gtest.h>

#include "engine/value/json.h"
#include "engine/value/readers.h"
#include "support/wrapper_test_support.h"

namespace quibs {
namespace {

using engine::Value;
using testing::Params;

class StationsApiTest : public testing::WrapperTest {};

TEST_F(StationsApiTest, ListSendsOnlyWhatIsGiven) {
  struct Case {
    StationListOptions options;
    Params expected;
  };
  // With empty options, nothing is sent. A userId that is set but empty is still sent as
  // user_id="", while subscribed=false and an empty lang are left out. Subscribed=true is sent as
  // "1".
  const Case cases[] = {
      {{}, {}},
      {{.userId = "", .subscribed = false, .lang = ""}, {{"user_id", ""}}},
      {{.userId = "u7", .subscribed = true, .lang = "de"}, {{"user_id", "u7"}, {"subscribed", "1"}, {"lang", "de"}}},
  };
  // One registered reply serves all three cases, since only the parameters differ.
  reply("Stations/Index", R"({"success":true,"data":[{"id":"s1"}]})");
  for (const auto& c : cases) {
    EXPECT_EQ(settle(StationsApi(api()).list(c.options)).size(), 1u);
    EXPECT_EQ(lastParams(), c.expected);
  }
}

TEST_F(StationsApiTest, SaveJoinsIdsAndSendsTheIdOnlyOnUpdate) {
  reply("Stations/Create", R"({"success":true,"id":"s9"})");
  reply("Stations/Update", R"({"success":true,"id":"s9"})");
  const auto created = settle(
      StationsApi(api()).create({.name = "Night", .isPublic = false, .tagIds = {"t1", "t2"}, .quibIds = {"q1"}}));
  ASSERT_TRUE(created.has_value());
  EXPECT_EQ((*created)["id"].asString(), "s9");
  EXPECT_EQ(testing::pathOf(last()), "Stations/Create");
  // The order is fixed: name, visibility, then the three id lists. Lists are joined with commas,
  // and an empty list is sent as "". isPublic=false becomes "private". Create sends no id.
  EXPECT_EQ(
      lastParams(),
      (Params{
          {"name", "Night"}, {"visibility", "private"}, {"tag_ids", "t1,t2"}, {"author_ids", ""}, {"quib_ids", "q1"}}));

  settle(StationsApi(api()).update("s9", {.name = "Day", .isPublic = true, .authorIds = {"a1", "a2", "a3"}}));
  EXPECT_EQ(testing::pathOf(last()), "Stations/Update");
  // Update puts the station id first and otherwise sends the same fields as create.
  EXPECT_EQ(lastParams(), (Params{{"id", "s9"},
                                  {"name", "Day"},
                                  {"visibility", "public"},
                                  {"tag_ids", ""},
                                  {"author_ids", "a1,a2,a3"},
                                  {"quib_ids", ""}}));
}

TEST_F(StationsApiTest, ReplyCopiesFlagsAndLists) {
  reply("Stations/Get", R"({"success":true,"id":"s1","name":"Night","is_owner":true})");
  reply("Stations/Subscribe", R"({"success":true,"subscribed":true,"subscribers_count":4})");
  reply("Stations/Delete", R"({"success":true})");
  reply("Stations/Feed", R"({"success":true,"data":[{"id":"q1"}]})");

  const auto station = settle(StationsApi(api()).get("night"));
  ASSERT_TRUE(station.has_value());
  // The station is the whole reply, "success" included, not just its data.
  EXPECT_EQ(engine::toJson(*station), R"({"success":true,"id":"s1","name":"Night","is_owner":true})");
  EXPECT_EQ(lastParams(), (Params{{"id", "night"}}));
  const auto subscription = settle(StationsApi(api()).subscribe("s1"));
  EXPECT_EQ((*subscription)["subscribers_count"].asInt(), 4);
  EXPECT_EQ(lastParams(), (Params{{"station_id", "s1"}}));
  EXPECT_TRUE(settle(StationsApi(api()).delete_("s1")));
  EXPECT_EQ(lastParams(), (Params{{"id", "s1"}}));
  EXPECT_EQ(settle(StationsApi(api()).feed("s1")).size(), 1u);
  // The feed defaults to limit 20 and page 1. The next call overrides only the limit, the second
  // pair.
  EXPECT_EQ(lastParams(), (Params{{"station_id", "s1"}, {"limit", "20"}, {"page", "1"}}));
  settle(StationsApi(api()).feed("s1", {.limit = 50}));
  EXPECT_EQ(lastParams()[1].second, "50");

  reply("Stations/Get", R"({"success":false,"message":"private"})");
  EXPECT_FALSE(settle(StationsApi(api()).get("s1")).has_value());
  // Delete succeeds only when "success" is exactly true; 1 gives false.
  reply("Stations/Delete", R"({"success":1})");
  EXPECT_FALSE(settle(StationsApi(api()).delete_("s1")));
}

TEST_F(StationsApiTest, FailuresReachTheCaller) {
  reply("Stations/Subscribe", R"({"error":"not signed in"})");
  EXPECT_EQ(settleFailure(StationsApi(api()).subscribe("s1")), "API error: not signed in");
  // A false entry in the list makes the whole list call fail.
  reply("Stations/Index", R"({"success":true,"data":[{"id":"s1"},false]})");
  EXPECT_EQ(settleFailure(StationsApi(api()).list()), "Unexpected data in reply");
  refuseConnection("Stations/Delete");
  // Queues a false answer for the fixture's prompt before the refused delete.
  promptAnswers = {false};
  EXPECT_EQ(settleFailure(StationsApi(api()).delete_("s1")), "Connection refused");
}

}  // namespace
}  // namespace quibs
