/*
 * Exercises the stations screen end to end: each test queues replies on the fake transport, opens
 * the screen on a router, drives it with taps, and checks the texts shown, the probe keys present
 * and the query parameters of each Stations/Index request. The fixture helpers run the event loop
 * and then pump frames after every action, so replies are drawn before a test looks. Request
 * counts add up over the whole test, so reload checks compare totals: a signed-in load sends three
 * Index requests and a signed-out load sends one.
 */
#include "stations/stations_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/value/readers.h"
#include "kit/probe_key.h"
#include "services/session/auth_state.h"
#include "services/utils/text.h"
#include "support/screen_test.h"
#include "support/wrapper_test_support.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/semantics_probe.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;
using testing::FakeReply;

// Wraps comma-joined records in a successful list envelope; list("") gives status 200 with an
// empty data array.
FakeReply list(const std::string& data) { return FakeReply{200, R"({"success": true, "data": [)" + data + "]}"}; }

// Gives quibs_count as a number but subscribers_count as the string "1", so the tiles must read
// counts in either form; its short_url "mix" is where a tap routes.
const std::string kPublic =
    R"({"id": "s1", "short_url": "mix", "name": "Mix", "visibility": "public", "quibs_count": 12,
        "subscribers_count": "1", "owner_display_name": "Ann Lee", "owner_username": "ann"})";
// Has no visibility field, a null short_url and a non-numeric quibs_count; the My tab shows it as
// "Private · no quibs", and a tap routes by its id s2.
const std::string kPrivate =
    R"({"id": "s2", "short_url": null, "name": "Night", "quibs_count": "abc", "owner_username": "bob",
        "owner_display_name": ""})";

// The stations screen on a routed page whose station pages and editors are
// plain stand-ins that can be closed, with or without a save.
class StationsBodyTest : public testing::ScreenTest {
 protected:
  // Each page besides the screen prints what it received, the path's id or the name in extra, so a
  // test can tell which route was taken and with what data.
  void open() {
    router = openPath(
        {GoRoute{.path = "/stations",
                 .builder = [](BuildContext&, const RouterState&) -> ViewRef { return StationsBody{}; }},
         GoRoute{.path = "/station/:id",
                 .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                   // Shows "station mix" when a tile routes by short_url and "station s2" when it
                   // falls back to the id.
                   return Text{.text = "station " + state.pathParameter("id")};
                 }},
         GoRoute{.path = "/stations/new",
                 .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "new station"}; }},
         GoRoute{.path = "/stations/edit",
                 .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                   // Reads the name from the route's extra, so "editing Whole Mix" shows the
                   // editor got the fetched Stations/Get record, not the list row named "Mix".
                   return Text{.text = "editing " + engine::textOrEmpty(state.extra["name"])};
                 }}},
        "/stations");
    settleAll();
  }
  // The loop runs first so pending replies are delivered, then frames are pumped until nothing is
  // left to animate or rebuild.
  void settleAll() {
    loop.runUntilIdle();
    tester.pumpAndSettle();
  }
  // With an id the key belongs to one item, such as ("stations.tab", "my"); without one it names a
  // single control such as "stations.new".
  void tapKey(const char* element, const char* id = nullptr) {
    tester.tap(find::byKey(id ? probeKey(element, id) : probeKey(element)));
    settleAll();
  }
  void tapText(const std::string& text) {
    tester.tap(find::text(text));
    settleAll();
  }
  // pop(true) returns a result to the page that opened the editor, which the screen treats as a
  // save; a plain pop returns none.
  void closePage(bool saved) {
    if (saved) {
      router->pop(true);
    } else {
      router->pop();
    }
    settleAll();
  }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  bool has(const char* element, const char* id = nullptr) const {
    return tester.exists(find::byKey(id ? probeKey(element, id) : probeKey(element)));
  }
  // Collects, in send order, the parameters of every request whose path before any '?' ends in
  // Stations/Index; its size counts every list load since the test began.
  std::vector<testing::Params> indexParams() const {
    std::vector<testing::Params> out;
    for (const auto& sent : transport->sent()) {
      if (sent.url.substr(0, sent.url.find('?')).ends_with("Stations/Index")) out.push_back(testing::paramsOf(sent));
    }
    return out;
  }

  std::shared_ptr<Router> router;
};

// Signed out, only the All list is requested, tagged with the interface language, and neither the
// tabs nor the new-station button appear.
TEST_F(StationsBodyTest, SignedOutShowsOnlyAllInTheInterfacesLanguage) {
  transport->answer("Stations/Index", list(""));
  open();
  EXPECT_EQ(indexParams(), (std::vector<testing::Params>{{{"lang", "en"}}}));
  EXPECT_FALSE(has("stations.tabs"));
  EXPECT_FALSE(has("stations.new"));
  EXPECT_TRUE(shows("No public stations yet.\nBe the first to create one."));
}

// The three queued replies are taken in request order: All gets kPublic, My gets both stations and
// Subscriptions gets none.
TEST_F(StationsBodyTest, SignedInLoadsTheThreeListsAndTabsSwitchWithoutRequests) {
  signIn();
  transport->answer("Stations/Index", list(kPublic));
  transport->answer("Stations/Index", list(kPublic + "," + kPrivate));
  transport->answer("Stations/Index", list(""));
  open();
  EXPECT_EQ(indexParams(),
            (std::vector<testing::Params>{{{"lang", "en"}}, {{"user_id", "u1"}}, {{"subscribed", "1"}}}));
  EXPECT_TRUE(has("stations.new"));
  // All: other people's tiles, owner and subscribers, no menu.
  EXPECT_TRUE(shows(isolateDirection("Ann Lee") + " · 1 subscriber"));
  EXPECT_FALSE(has("stations.menu", "s1"));

  // Tabs redraw from the lists already loaded; the final count of three shows no tab sent a
  // request.
  tapKey("stations.tab", "my");
  EXPECT_TRUE(shows("Public · 12 quibs"));
  EXPECT_TRUE(shows("Private · no quibs"));
  EXPECT_TRUE(has("stations.menu", "s1"));

  tapKey("stations.tab", "subscriptions");
  EXPECT_TRUE(shows("No subscriptions yet.\nSubscribe to stations to see them here."));
  EXPECT_EQ(indexParams().size(), 3u);
}

// The login carries a user name but no user id, so no request includes user_id and the My tab
// shows its empty message.
TEST_F(StationsBodyTest, SignedInWithoutAUserIdAsksNoOwnList) {
  auto done = services->auth->login("a", "r", 86400, 3600, {.userName = "ann"});
  loop.runUntilIdle();
  transport->answer("Stations/Index", list(""));
  open();
  for (const auto& params : indexParams()) {
    for (const auto& [name, value] : params) EXPECT_NE(name, "user_id");
  }
  tapKey("stations.tab", "my");
  EXPECT_TRUE(shows("No stations yet.\nCreate one to group quibs by tags, authors or hand-picked quibs."));
}

// The second of three loads fails at the socket, and every tab is then empty, even All, whose own
// reply held Mix.
TEST_F(StationsBodyTest, OneFailedListEmptiesEveryTab) {
  signIn();
  transport->answer("Stations/Index", list(kPublic));
  transport->answer("Stations/Index", engine::Error("refused", engine::Error::Kind::socket));
  transport->answer("Stations/Index", list(kPublic));
  open();
  EXPECT_TRUE(shows("No public stations yet.\nBe the first to create one."));
  tapKey("stations.tab", "subscriptions");
  EXPECT_FALSE(shows("Mix"));
}

// Signing out hides the tabs and reloads once (3 to 4 requests); signing back in loads all three
// lists (4 to 7) and lands on All.
TEST_F(StationsBodyTest, SigningOutReturnsToAllAndReloads) {
  signIn();
  transport->answer("Stations/Index", list(kPublic));
  open();
  tapKey("stations.tab", "my");
  auto out = services->auth->logout();
  settleAll();
  EXPECT_FALSE(has("stations.tabs"));
  EXPECT_EQ(indexParams().size(), 4u);
  signIn();
  settleAll();
  EXPECT_EQ(indexParams().size(), 7u);
  // Back on All: no own menus.
  EXPECT_FALSE(has("stations.menu", "s1"));
}

// Given this row, a tap opens this page; coming back always reloads.
TEST_F(StationsBodyTest, ATileOpensItsStationByShortUrlOrIdAndTheReturnReloads) {
  // Signed out, so each load is one request; the return from a station page raises the count from
  // 1 to 2 even though nothing was saved.
  transport->answer("Stations/Index", list(kPublic + "," + kPrivate));
  open();
  tapText("Mix");
  EXPECT_TRUE(shows("station mix"));
  closePage(false);
  EXPECT_EQ(indexParams().size(), 2u);
  // Night has a null short_url, so its route uses the id.
  tapText("Night");
  EXPECT_TRUE(shows("station s2"));
}

// An unsaved close keeps the count at 3; a saved close reloads all three lists, 3 to 6.
TEST_F(StationsBodyTest, NewStationReloadsOnlyAfterASave) {
  signIn();
  transport->answer("Stations/Index", list(""));
  open();
  tapKey("stations.new");
  EXPECT_TRUE(shows("new station"));
  closePage(false);
  EXPECT_EQ(indexParams().size(), 3u);
  tapKey("stations.new");
  closePage(true);
  EXPECT_EQ(indexParams().size(), 6u);
}

// The glass "New station" pill reads as one button named by its label, which
// Tab reaches and assistive technology presses.
TEST_F(StationsBodyTest, TheNewStationPillIsAFocusableNamedButton) {
  signIn();
  transport->answer("Stations/Index", list(""));
  // Semantics is enabled before the screen opens so its nodes are in the tree the test reads.
  tester.platform().setSemanticsEnabled(true);
  open();
  const engine::SemanticsTree& tree = tester.platform().semanticsTree();
  // Finds the button node by role and the localized station_new label.
  const engine::SemanticsNode& pill = semantics::only(tree, SemanticsRole::button, S::current()->station_new());
  EXPECT_EQ(pill.actions, engine::kSemanticsPress | engine::kSemanticsFocus) << semantics::dump(tree);
  EXPECT_NE(pill.states & engine::kSemanticsFocusable, 0u);
  EXPECT_EQ(pill.states & engine::kSemanticsDisabled, 0u);
  EXPECT_TRUE(pill.children.empty()) << "the glyph and the label add nothing";

  // Focuses and then presses through semantics actions, as assistive technology would.
  tester.platform().sendSemanticsAction(pill.id, engine::kSemanticsFocus);
  tester.pump();
  EXPECT_EQ(tree.focused(), pill.id) << semantics::dump(tree);
  tester.platform().sendSemanticsAction(pill.id, engine::kSemanticsPress);
  settleAll();
  EXPECT_TRUE(shows("new station"));
}

// Edit fetches Stations/Get before opening the editor: the first reply says success false and
// nothing opens; the second names the station "Whole Mix"; a saved close then reloads, 3 to 6.
TEST_F(StationsBodyTest, EditFetchesTheWholeStationFirst) {
  signIn();
  transport->answer("Stations/Index", list(kPublic));
  transport->answer("Stations/Get", FakeReply{200, R"({"success": false})"});
  transport->answer("Stations/Get", FakeReply{200, R"({"success": true, "id": "s1", "name": "Whole Mix"})"});
  open();
  tapKey("stations.tab", "my");
  tapKey("stations.menu", "s1");
  tapText("Edit");
  EXPECT_EQ(transport->countSentTo("Stations/Get"), 1u);
  EXPECT_FALSE(shows("editing Whole Mix"));  // a refused fetch opens nothing

  tapKey("stations.menu", "s1");
  tapText("Edit");
  EXPECT_TRUE(shows("editing Whole Mix"));
  closePage(true);
  EXPECT_EQ(indexParams().size(), 6u);
}

// Given the answer to the delete, the list reloads or says it failed.
struct DeleteCase {
  const char* name;
  testing::FakeAnswer answer;
  // Whether the lists are requested again after the delete.
  bool reloads;
  // Whether "Failed to delete station" appears.
  bool failedNotice;
};

// Lets GoogleTest print a case by its name.
void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

class StationsDeleteTest : public StationsBodyTest, public ::testing::WithParamInterface<DeleteCase> {};

// Cancel on the confirm dialog sends nothing; on the second round, tapText picks the menu's Delete
// and the tester.tap that follows confirms in the dialog. A single pump keeps the notice on screen
// for the check, and the five-second settle lets it go before reloads are counted: success reloads
// 3 to 6, a refusal shows the notice, and a socket error shows none.
TEST_P(StationsDeleteTest, DeletesAfterConfirming) {
  signIn();
  transport->answer("Stations/Index", list(kPublic));
  transport->answer("Stations/Delete", GetParam().answer);
  open();
  tapKey("stations.tab", "my");
  tapKey("stations.menu", "s1");
  tapText("Delete");
  EXPECT_TRUE(shows("Delete \"Mix\"?"));
  tapText("Cancel");
  EXPECT_EQ(transport->countSentTo("Stations/Delete"), 0u);

  tapKey("stations.menu", "s1");
  tapText("Delete");
  tester.tap(find::text("Delete"));
  loop.runUntilIdle();
  tester.pump();
  EXPECT_EQ(transport->countSentTo("Stations/Delete"), 1u);
  EXPECT_EQ(shows("Failed to delete station"), GetParam().failedNotice);
  tester.pumpAndSettle(std::chrono::seconds(5));
  loop.runUntilIdle();
  EXPECT_EQ(indexParams().size(), GetParam().reloads ? 6u : 3u);
}

// The lambda turns each case name into the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Answers, StationsDeleteTest,
                         ::testing::Values(DeleteCase{"deleted", FakeReply{200, R"({"success": true})"}, true, false},
                                           DeleteCase{"refused", FakeReply{200, R"({"success": false})"}, false, true},
                                           DeleteCase{"failed", engine::Error("refused", engine::Error::Kind::socket),
                                                      false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Signed out, the first load shows Mix; the downward fling starts a pull-to-refresh whose request
// fails, the count of 2 shows it was sent, and Mix stays on screen.
TEST_F(StationsBodyTest, AFailedPullKeepsTheLists) {
  transport->answer("Stations/Index", list(kPublic));
  transport->answer("Stations/Index", engine::Error("refused", engine::Error::Kind::socket));
  open();
  tester.fling(find::byKey(probeKey("stations.list")), {0, 400}, 1200);
  settleAll();
  EXPECT_EQ(indexParams().size(), 2u);
  EXPECT_TRUE(shows("Mix"));
}

}  // namespace
}  // namespace quibs
