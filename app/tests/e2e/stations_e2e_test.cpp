// The stations list and a station's page against the stand-in service in
// this process, over real HTTP: the signed-in listener finds the seeded
// public stations, opens one, subscribes and unsubscribes with the counts
// following the service, and plays it in the station player.
#include <gtest/gtest.h>

#include <string>

#include "engine/value/readers.h"
#include "kit/probe_key.h"
#include "stations/station_screen.h"
#include "stations/stations_api.h"
#include "stations/stations_body.h"
#include "support/service_screen_test.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

class StationsEndToEndTest : public testing::ServiceScreenTest {
 protected:
  void openStations() {
    openPath({GoRoute{.path = "/stations",
                      .builder = [](BuildContext&, const RouterState&) -> ViewRef { return StationsBody{}; }},
              GoRoute{.path = "/station/:id",
                      .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                        return StationScreen{.id = state.pathParameter("id")};
                      }},
              GoRoute{.path = "/station/:id/play",
                      .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                        return Text{.text = "playing " + std::to_string(state.extra["quibs"].size()) + " quibs"};
                      }}},
             "/stations");
  }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  bool showsContaining(const std::string& text) const { return tester.exists(find::textContaining(text)); }
};

TEST_F(StationsEndToEndTest, OpenSubscribeAndPlayASeededStation) {
  signInAsDemo();
  const RecordList all = await(StationsApi(api()).list({.lang = "en"}));
  ASSERT_FALSE(all.empty()) << "the service seeded no public stations";
  // One the demo user does not own, so that it can be subscribed to.
  const Value* chosen = nullptr;
  for (const Value& station : all) {
    if (engine::textOrEmpty(station["owner_username"]) != "demo" && engine::countOf(station["quibs_count"]) > 0) {
      chosen = &station;
      break;
    }
  }
  ASSERT_NE(chosen, nullptr);
  const std::string name = engine::textOrEmpty((*chosen)["name"]);
  const std::string id = engine::textOrEmpty((*chosen)["id"]);

  openStations();
  ASSERT_TRUE(waitFor([&] { return shows(name); })) << name;
  tester.tap(find::byKey(probeKey("stations.tile", id)));
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::byKey(probeKey("station.name"))); }));
  const auto counts = [&] { return tester.viewOf<Text>(find::byKey(probeKey("station.counts"))).text; };
  const std::string before = counts();
  const bool wasSubscribed = shows("Subscribed");

  tester.tap(find::byKey(probeKey("station.subscribe")));
  ASSERT_TRUE(waitFor([&] { return counts() != before; })) << before;
  EXPECT_EQ(shows("Subscribed"), !wasSubscribed);
  const Value reread = *await(StationsApi(api()).get(id));
  EXPECT_EQ(engine::isTrue(reread["is_subscribed"]), !wasSubscribed);

  tester.tap(find::byKey(probeKey("station.subscribe")));
  ASSERT_TRUE(waitFor([&] { return counts() == before; })) << before;

  tester.tap(find::byKey(probeKey("station.play")));
  EXPECT_TRUE(waitFor([&] { return showsContaining("playing "); }));
}

}  // namespace
}  // namespace quibs
