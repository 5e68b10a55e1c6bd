// The stations list, a station's page and the station editor against the
// stand-in service in this process, over real HTTP: the signed-in listener
// finds the seeded public stations, opens one, subscribes and unsubscribes
// with the counts following the service, and plays it in the station
// player; and makes a station of their own in the editor from a tag and a
// quib, opens it, plays it in the real station player, edits it and deletes
// it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_player.h"
#include "engine/value/readers.h"
#include "feed/station_feed_screen.h"
#include "kit/chips.h"
#include "kit/probe_key.h"
#include "root/router.h"
#include "services/audio/audio_service.h"
#include "services/rest/stations_api.h"
#include "stations/station_edit_screen.h"
#include "stations/station_screen.h"
#include "stations/stations_body.h"
#include "support/service_screen_test.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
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

// The stations pages as the app routes them, with the real station player
// on the shared player (libmpv with a null audio output).
class OwnStationEndToEndTest : public StationsEndToEndTest {
 protected:
  OwnStationEndToEndTest() { usePlayer(TestPlayer::silentMpv); }
  ~OwnStationEndToEndTest() override {
    tester.pumpView(SizedBox{});  // the views let go of the player first
  }

  void openStations() {
    router =
        openPath({GoRoute{.path = "/stations",
                          .builder = [](BuildContext&, const RouterState&) -> ViewRef { return StationsBody{}; }},
                  GoRoute{.path = "/stations/new",
                          .builder = [](BuildContext&, const RouterState&) -> ViewRef { return StationEditScreen{}; }},
                  GoRoute{.path = "/stations/edit",
                          .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                            return StationEditScreen{.station = state.extra.shallowCopy()};
                          }},
                  GoRoute{.path = "/station/:id",
                          .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                            return StationScreen{.id = state.pathParameter("id")};
                          }},
                  GoRoute{.path = "/station/:id/play",
                          .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                            StationPlayerInputs in = stationPlayerInputs(state);
                            return StationFeedScreen{
                                .id = std::move(in.id), .quibs = std::move(in.quibs), .initialIndex = in.initialIndex};
                          }}},
                 "/stations");
  }
  void tapKey(const Key& key) {
    ASSERT_TRUE(waitFor([&] { return tester.exists(find::byKey(key)); })) << key.describe();
    tester.tap(find::byKey(key));
    tester.pump();
  }
  // The first chip the picker offers, once its first search has come.
  std::string chooseFirst(const std::string& picker) {
    const auto chips = [&] {
      return tester.findAll(find::descendant(find::byKey(probeKey("station_edit.form")), find::byType<AppChip>()));
    };
    std::string label;
    EXPECT_TRUE(waitFor([&] {
      for (const Node* node : chips()) {
        const auto* chip = node->view()->as<AppChip>();
        if (chip->key.describe().starts_with("'station_edit." + picker + "#")) {
          label = chip->label;
          tester.tap(find::byKey(chip->key));
          return true;
        }
      }
      return false;
    })) << picker;
    tester.pump();
    return label;
  }
  std::optional<Value> ownStationNamed(const std::string& name) {
    for (const Value& station : await(StationsApi(api()).list())) {
      if (engine::textOrEmpty(station["name"]) == name) return station;
    }
    return std::nullopt;
  }
  std::string playingId() {
    const engine::AudioSource* now = services->audio->player().sequenceState().currentSource();
    return now && now->tag ? now->tag->id : std::string();
  }

  std::shared_ptr<Router> router;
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

TEST_F(OwnStationEndToEndTest, CreateOpenPlayEditAndDeleteAStationThroughTheEditor) {
  signInAsDemo();
  openStations();

  // Create: a name, the first tag and the first quib the pickers offer.
  tapKey(probeKey("stations.new"));
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::byType<StationEditScreen>()); }));
  tester.enterText(find::byKey(probeKey("station_edit.name")), "  Harbour mornings ");
  const std::string tag = chooseFirst("tags");
  const std::string quib = chooseFirst("quibs");
  ASSERT_FALSE(tag.empty());
  ASSERT_FALSE(quib.empty());
  tapKey(probeKey("station_edit.save"));
  ASSERT_TRUE(waitFor([&] { return !tester.exists(find::byType<StationEditScreen>()); })) << "the editor closes";
  const std::optional<Value> made = ownStationNamed("Harbour mornings");
  ASSERT_TRUE(made.has_value()) << "the service holds the new station";
  EXPECT_EQ(engine::textOrEmpty((*made)["visibility"]), "private");
  const std::string id = engine::textOrEmpty((*made)["id"]);

  // Open it from the own list: the chosen tag is among what it is tuned to.
  tapKey(probeKey("stations.tab", "my"));
  tapKey(probeKey("stations.tile", id));
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::byKey(probeKey("station.name"))); }));
  EXPECT_EQ(tester.viewOf<Text>(find::byKey(probeKey("station.name"))).text, "Harbour mornings");
  EXPECT_TRUE(waitFor([&] { return shows(tag); })) << tag;

  // Play it in the station player, then come back.
  tapKey(probeKey("station.play"));
  ASSERT_TRUE(waitFor([&] {
    return !playingId().empty() && services->audio->player().playing() && services->audio->player().position() > 200ms;
  })) << "the station's quibs play";
  router->pop();
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::byKey(probeKey("station.edit"))); }));
  engine::unawaited(services->audio->player().pause());

  // Edit it: a new name, public; the page shows the saved station.
  tapKey(probeKey("station.edit"));
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::byType<StationEditScreen>()); }));
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::byKey(probeKey("station_edit.name"))); }));
  tester.enterText(find::byKey(probeKey("station_edit.name")), "Harbour evenings");
  tapKey(probeKey("station_edit.public"));
  tapKey(probeKey("station_edit.save"));
  ASSERT_TRUE(waitFor([&] { return !tester.exists(find::byType<StationEditScreen>()); })) << "the editor closes";
  ASSERT_TRUE(waitFor([&] {
    return tester.exists(find::byKey(probeKey("station.name"))) &&
           tester.viewOf<Text>(find::byKey(probeKey("station.name"))).text == "Harbour evenings";
  })) << "the page reloads";
  const Value edited = *await(StationsApi(api()).get(id));
  EXPECT_EQ(engine::textOrEmpty(edited["visibility"]), "public");

  // Delete it, confirmed: back on the list, which no longer has it.
  tapKey(probeKey("station.menu"));
  tester.tap(find::text("Delete"));
  ASSERT_TRUE(waitFor([&] { return shows("Delete \"Harbour evenings\"?"); }));
  tester.tap(find::text("Delete"));
  ASSERT_TRUE(waitFor([&] { return !tester.exists(find::byType<StationScreen>()); })) << "the page closes";
  EXPECT_FALSE(ownStationNamed("Harbour evenings").has_value());
  EXPECT_FALSE(await(StationsApi(api()).get(id)).has_value());
}

}  // namespace
}  // namespace quibs
