/*
 * Drives StationEditScreen pushed over a plain "/stations" page, then reads it back from the view
 * tree and the fake transport. open() scripts empty answers for the three searches, pushes the
 * editor with an optional station as the route's extra, and keeps the push's future, which
 * closedWith() checks once the page pops. Tests type into the name field or a picker's search
 * field and tap chips, Save or Retry. They then compare the chips, the name, the alerts and the
 * parameters sent to the search and save paths. The tap and read helpers work only on the screen
 * that open() has put up.
 */
#include "stations/station_edit_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/value/json.h"
#include "kit/buttons/primary.h"
#include "kit/chips.h"
#include "kit/probe_key.h"
#include "support/screen_test.h"
#include "support/wrapper_test_support.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_field.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;
using testing::FakeReply;
using testing::Params;

// Wraps comma-joined row objects in a successful data array; rows("") answers an empty list.
FakeReply rows(const std::string& data) { return FakeReply{200, R"({"success": true, "data": [)" + data + "]}"}; }
const FakeReply kSaved{200, R"({"success": true, "id": "s1"})"};
// Status 200 with a body that is not JSON, which a search treats as a failure.
const FakeReply kUnreadable{200, "not json"};

// A station as StationsApi::get gives it.
Value station(const std::string& members) { return engine::parseJson(R"({"success": true, )" + members + "}"); }

// Each kind of missing label is here: tag 2 has no title, author u4 has only a username, u5 has an
// empty display name and nothing else, and quib q2 has no title.
const std::string kJazz =
    R"("id": 7, "name": "Late jazz", "visibility": "public",
       "tags": [{"id": 5, "title": "jazz"}, {"id": 2}],
       "authors": [{"id": "u3", "display_name": "Bea Lind", "username": "bea"}, {"id": "u4", "username": "cleo"},
                   {"id": "u5", "display_name": ""}],
       "quibs": [{"id": "q1", "title": "Night ferry"}, {"id": "q2"}])";

// The editor pushed over a plain "/stations" page, so that its result can be
// read; every search answers no rows unless a test scripts otherwise.
class StationEditScreenTest : public testing::ScreenTest {
 protected:
  void open(std::optional<Value> edited = std::nullopt) {
    // Tests that script a search before open() still expect their own rows, so these defaults do
    // not displace an answer already set.
    for (const char* kind : {"Search/Tags", "Search/Authors", "Search/Quibs"}) transport->answer(kind, rows(""));
    router = openPath(
        {GoRoute{.path = "/stations",
                 .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "stations list"}; }},
         GoRoute{.path = "/stations/edit",
                 .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                   // Only a map extra becomes the station to edit; the null Value pushed for a new
                   // station gives nullopt.
                   return StationEditScreen{.station = state.extra.isMap() ? std::optional(state.extra.shallowCopy())
                                                                           : std::nullopt};
                 }}},
        "/stations");
    // The future completes with the value the editor pops with, which closedWith() compares.
    result = router->push<bool>("/stations/edit", edited ? *edited : Value());
    settle();
  }
  void settle() {
    // Three rounds of running the loop dry and pumping a frame let a reply, the rebuild it causes
    // and any follow-up request all finish before a test looks.
    for (int i = 0; i < 3; ++i) {
      loop.runUntilIdle();
      tester.pump();
    }
  }
  void typeName(const std::string& text) { tester.enterText(find::byKey(probeKey("station_edit.name")), text); }
  // No pump after typing, so the test decides when the 350 ms search pause runs out.
  void typeQuery(const std::string& picker, const std::string& text) {
    tester.enterText(find::byKey(probeKey("station_edit." + picker + "_field")), text);
  }
  void tapChip(const std::string& picker, const std::string& id) {
    tester.tap(find::byKey(probeKey("station_edit." + picker, id)));
    settle();
  }
  void save() {
    tester.tap(find::byKey(probeKey("station_edit.save")));
    settle();
  }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  bool has(const std::string& element) const { return tester.exists(find::byKey(probeKey(element))); }
  // The chips of a picker as "label" or "label*" (selected), in order.
  std::vector<std::string> chips(const std::string& picker) const {
    std::vector<std::string> out;
    for (const Node* node : tester.findAll(find::byType<AppChip>())) {
      const auto* chip = node->view()->as<AppChip>();
      // Picker chips are keyed "station_edit.<picker>#<id>"; matching on the key's description
      // keeps one picker's chips apart from another's.
      if (!chip->key.describe().starts_with("'station_edit." + picker + "#")) continue;
      out.push_back(chip->label + (chip->selected ? "*" : ""));
    }
    return out;
  }
  std::string nameText() const {
    return tester
        .viewOf<TextField>(find::descendant(find::byKey(probeKey("station_edit.name")), find::byType<TextField>()))
        .controller->text();
  }
  // Matches the whole path, not just its end, and keeps only each request's parameters, in the
  // order they were sent.
  std::vector<Params> sentTo(const std::string& path) const {
    std::vector<Params> out;
    for (const auto& sent : transport->sent()) {
      if (testing::pathOf(sent) == path) out.push_back(testing::paramsOf(sent));
    }
    return out;
  }
  bool saveBusy() const { return tester.viewOf<PrimaryButton>(find::byKey(probeKey("station_edit.save"))).busy; }
  // Saved with the expected flag and popped, so the list page shows again.
  bool closedWith(bool saved) const {
    return result.isCompleted() && result.value() == std::optional<bool>(saved) && shows("stations list");
  }

  std::shared_ptr<Router> router;
  engine::Future<std::optional<bool>> result;
};

TEST_F(StationEditScreenTest, EditingStartsFromTheStationAndSavesItBackUnchanged) {
  open(station(kJazz));
  EXPECT_EQ(nameText(), "Late jazz");
  EXPECT_TRUE(shows("Anyone can find and play this station"));
  // Each of the station's chips starts selected. The labels fall back as traced: tag 2 shows its
  // id, author u4 shows @cleo, u5 with an empty display name shows User, and quib q2 shows Quib.
  EXPECT_EQ(chips("tags"), (std::vector<std::string>{"jazz*", "2*"}));
  EXPECT_EQ(chips("authors"), (std::vector<std::string>{"Bea Lind*", "@cleo*", "User*"}));
  EXPECT_EQ(chips("quibs"), (std::vector<std::string>{"Night ferry*", "Quib*"}));
  transport->answer("Stations/Update", kSaved);
  save();
  // Update sends id 7 as text, then each list as comma-joined ids in the station's order.
  EXPECT_EQ(sentTo("Stations/Update"), (std::vector<Params>{{{"id", "7"},
                                                             {"name", "Late jazz"},
                                                             {"visibility", "public"},
                                                             {"tag_ids", "5,2"},
                                                             {"author_ids", "u3,u4,u5"},
                                                             {"quib_ids", "q1,q2"}}}));
  EXPECT_TRUE(closedWith(true));
}

// The id stands in only for a title that is missing, not for an empty one.
TEST_F(StationEditScreenTest, AStationTagIsLabelledWithItsTitleEvenWhenEmpty) {
  open(station(
      R"("id": 7, "name": "Late jazz", "tags": [{"id": 2}, {"id": 8, "title": ""}, {"id": 9, "title": null}])"));
  // A null title counts as missing, so tag 9 is labelled 9, while tag 8's empty title gives an
  // empty label.
  EXPECT_EQ(chips("tags"), (std::vector<std::string>{"2*", "*", "9*"}));
}
TEST_F(StationEditScreenTest, AStationWithoutNameOrListsStartsEmptyAndPrivate) {
  // A null name gives an empty field, and "tags" that is not a list gives no chips. With every
  // search answering no rows, each picker shows its empty line, which makes three Nothing found
  // texts.
  open(station(R"("id": "s9", "name": null, "visibility": "private", "tags": "none")"));
  EXPECT_EQ(nameText(), "");
  EXPECT_TRUE(shows("Only you can see this station"));
  for (const char* picker : {"tags", "authors", "quibs"}) {
    EXPECT_TRUE(chips(picker).empty()) << picker;
    EXPECT_TRUE(has(std::string("station_edit.") + picker + "_empty")) << picker;
  }
  EXPECT_EQ(tester.findAll(find::text("Nothing found")).size(), 3u);
}

class StationEditNewTest : public StationEditScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StationEditNewTest, ANewStationIsCreatedPrivateUnlessSwitchedWithoutAnId) {
  const bool makePublic = GetParam();
  open();
  // The quib is found through its picker: type tram, wait the 350 ms pause, then tap the row q4
  // that came back.
  transport->answerOnly("Search/Quibs", rows(R"({"id": "q4", "title": "Tram bells"})"));
  typeQuery("quibs", "tram");
  tester.pump(350ms);
  settle();
  tapChip("quibs", "q4");
  typeName("Trams");
  EXPECT_TRUE(shows("Only you can see this station"));
  if (makePublic) {
    tester.tap(find::byKey(probeKey("station_edit.public")));
    settle();
    EXPECT_TRUE(shows("Anyone can find and play this station"));
  }
  transport->answer("Stations/Create", kSaved);
  save();
  // A new station goes to Stations/Create with no id, and pickers left empty still send their keys
  // with empty strings.
  EXPECT_EQ(sentTo("Stations/Create"), (std::vector<Params>{{{"name", "Trams"},
                                                             {"visibility", makePublic ? "public" : "private"},
                                                             {"tag_ids", ""},
                                                             {"author_ids", ""},
                                                             {"quib_ids", "q4"}}}));
  EXPECT_TRUE(closedWith(true));
}

INSTANTIATE_TEST_SUITE_P(Switch, StationEditNewTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "public" : "private"; });

TEST_F(StationEditScreenTest, EachPickerFirstSearchesTheEmptyTextForFiveRows) {
  open();
  EXPECT_EQ(sentTo("Search/Tags"), (std::vector<Params>{{{"q", ""}, {"limit", "5"}}}));
  EXPECT_EQ(sentTo("Search/Authors"), (std::vector<Params>{{{"q", ""}, {"limit", "5"}}}));
  EXPECT_EQ(sentTo("Search/Quibs"), (std::vector<Params>{{{"q", ""}, {"limit", "5"}}}));
}

TEST_F(StationEditScreenTest, OnlyTheLastChangeOfABurstSearchesItsTrimmedText) {
  open();
  // Worked timing: b is typed at 0 ms, then " be " at 200 ms restarts the pause. So 349 ms after
  // the second change nothing is sent, and at 350 ms one search goes out with the trimmed text be.
  typeQuery("authors", "b");
  tester.pump(200ms);
  typeQuery("authors", " be ");
  tester.pump(349ms);
  EXPECT_EQ(sentTo("Search/Authors").size(), 1u) << "only the opening's, while the user types";
  EXPECT_TRUE(has("station_edit.authors_empty")) << "no spinner before the search starts";
  tester.pump(1ms);
  EXPECT_EQ(sentTo("Search/Authors"),
            (std::vector<Params>{{{"q", ""}, {"limit", "5"}}, {{"q", "be"}, {"limit", "5"}}}));
  EXPECT_EQ(sentTo("Search/Tags").size(), 1u) << "the other pickers keep their rows";
}

// A row without an id cannot be chosen (there is nothing to send): it is
// left out.
TEST_F(StationEditScreenTest, ChosenEntriesComeFirstAndARowAlreadyChosenShowsOnce) {
  // Of these rows, 9 is new, and 5 is already chosen, so it shows once as the station's chip
  // titled jazz. Row 3 has no title and shows Tag, and the row without an id is left out. The
  // station's own tag without an id is dropped as well.
  transport->answer("Search/Tags", rows(R"({"id": 9, "title": "rain"}, {"id": 5, "title": "Jazz again"},
                                           {"id": 3}, {"title": "no id"})"));
  open(station(R"("id": 7, "name": "Late jazz", "tags": [{"id": 5, "title": "jazz"}, {"title": "lost"}])"));
  EXPECT_EQ(chips("tags"), (std::vector<std::string>{"jazz*", "rain", "Tag"}));
  // A new search replaces the unchosen rows, while the chosen jazz stays first.
  transport->answerOnly("Search/Tags", rows(R"({"id": 11, "title": "sea"})"));
  typeQuery("tags", "sea");
  tester.pump(350ms);
  settle();
  EXPECT_EQ(chips("tags"), (std::vector<std::string>{"jazz*", "sea"})) << "kept though no search offers it";
}

TEST_F(StationEditScreenTest, TheIdsAreSentInTheOrderTheyWereChosen) {
  transport->answer("Search/Tags", rows(R"({"id": 5, "title": "jazz"}, {"id": 2, "title": "rain"})"));
  open(station(R"("id": 7, "name": "Late jazz")"));
  // Tapping 5, 2, then 5 again leaves only 2 chosen, and chosen chips come first, so rain* comes
  // before jazz. Choosing 5 once more appends it, giving 2,5.
  tapChip("tags", "5");
  tapChip("tags", "2");
  tapChip("tags", "5");
  EXPECT_EQ(chips("tags"), (std::vector<std::string>{"rain*", "jazz"}));
  tapChip("tags", "5");
  transport->answer("Stations/Update", kSaved);
  save();
  ASSERT_EQ(sentTo("Stations/Update").size(), 1u);
  // Index 3 is tag_ids, after id, name and visibility.
  EXPECT_EQ(sentTo("Stations/Update")[0][3], (std::pair<std::string, std::string>{"tag_ids", "2,5"}));
}

TEST_F(StationEditScreenTest, AFailedSearchShowsRetryInThatPickerAloneAndRetrySearchesAtOnce) {
  transport->answer("Search/Authors", kUnreadable);
  open(station(R"("id": 7, "name": "Late jazz", "authors": [{"id": "u3", "username": "bea"}])"));
  // The unreadable authors reply shows the failed line and hides even the chosen author; tags and
  // quibs, which answered with rows, do not fail.
  EXPECT_TRUE(has("station_edit.authors_failed"));
  EXPECT_TRUE(shows("An error occurred. Please try again later."));
  EXPECT_TRUE(chips("authors").empty()) << "the error line stands in for the chips";
  EXPECT_FALSE(has("station_edit.tags_failed"));
  EXPECT_FALSE(has("station_edit.quibs_failed"));

  transport->answerOnly("Search/Authors", rows(R"({"id": "u8", "username": "dan"})"));
  typeQuery("authors", " da");
  // Retry searches the trimmed typed text at once and drops the pending 350 ms search from typing.
  // So only two author searches are ever sent: the opening's and Retry's.
  tester.tap(find::byKey(probeKey("station_edit.authors_retry")));
  settle();
  EXPECT_EQ(sentTo("Search/Authors").back(), (Params{{"q", "da"}, {"limit", "5"}})) << "without the pause";
  EXPECT_EQ(chips("authors"), (std::vector<std::string>{"@bea*", "@dan"})) << "the choice stayed";
  tester.pump(350ms);
  settle();
  EXPECT_EQ(sentTo("Search/Authors").size(), 2u) << "Retry took the typing's place";
}

TEST_F(StationEditScreenTest, AnOlderSearchAnsweringLateIsNotShownOverANewerOne) {
  open();
  // The reply to o arrives a second late, while the reply to n arrives first. The n rows must stay
  // shown when the older reply lands, with no spinner left behind.
  transport->answerOnly("Search/Quibs", testing::LateReply{1s, rows(R"({"id": "q1", "title": "old"})")});
  typeQuery("quibs", "o");
  tester.pump(350ms);
  transport->answerOnly("Search/Quibs", rows(R"({"id": "q2", "title": "new"})"));
  typeQuery("quibs", "n");
  tester.pump(350ms);
  settle();
  EXPECT_EQ(chips("quibs"), (std::vector<std::string>{"new"}));
  tester.pump(1s);
  settle();
  EXPECT_EQ(chips("quibs"), (std::vector<std::string>{"new"}));
  EXPECT_FALSE(has("station_edit.quibs_loading"));
}

// Given this name and choice, Save shows this alert and sends nothing, or
// sends this name.
struct NameCase {
  const char* name;
  std::string typed;
  bool chooseATag;
  std::optional<std::string> alert;
  // The name expected in the Create request after trimming, or none when nothing is sent.
  std::optional<std::string> sent;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class StationEditNameTest : public StationEditScreenTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(StationEditNameTest, SaveChecksTheNameThenTheChoice) {
  const NameCase& c = GetParam();
  transport->answer("Search/Tags", rows(R"({"id": 5, "title": "jazz"})"));
  open();
  typeName(c.typed);
  if (c.chooseATag) tapChip("tags", "5");
  transport->answer("Stations/Create", kSaved);
  save();
  const std::vector<Params> sent = sentTo("Stations/Create");
  if (c.alert) {
    EXPECT_TRUE(shows(*c.alert));
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(result.isCompleted());
  }
  // Whichever alert is not expected must not show, so at most one message appears per case.
  for (const char* other : {"Name must be at least 3 characters", "Add at least one tag, author or quib"}) {
    if (!c.alert || *c.alert != other) {
      EXPECT_FALSE(shows(other)) << other;
    }
  }
  if (c.sent) {
    ASSERT_EQ(sent.size(), 1u);
    // The name is the first parameter of Create.
    EXPECT_EQ(sent[0][0], (std::pair<std::string, std::string>{"name", *c.sent}));
    EXPECT_TRUE(closedWith(true));
  }
}

// Surrounding spaces and tabs are trimmed before the length check. One code point above U+FFFF
// plus a counts as three UTF-16 units and passes, while two Arabic letters are two units and fail.
// With an empty name and nothing chosen only the name alert shows, so the name is checked first.
INSTANTIATE_TEST_SUITE_P(
    Names, StationEditNameTest,
    ::testing::Values(
        NameCase{"two_letters_in_spaces", "  ab  ", true, "Name must be at least 3 characters", std::nullopt},
        NameCase{"three_letters_in_spaces", " \tabc  ", true, std::nullopt, "abc"},
        NameCase{"two_characters_three_utf16_units", "\U0001F3B7a", true, std::nullopt, "\U0001F3B7a"},
        NameCase{"two_arabic_letters", "\u0644\u064A", true, "Name must be at least 3 characters", std::nullopt},
        NameCase{"empty_and_nothing_chosen", "", false, "Name must be at least 3 characters", std::nullopt},
        NameCase{"nothing_chosen", "Trams", false, "Add at least one tag, author or quib", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StationEditScreenTest, LettingEveryEntryGoLeavesNothingToSave) {
  open(station(kJazz));
  // Tapping every chosen id of kJazz unselects it, leaving nothing chosen.
  for (const char* id : {"5", "2"}) tapChip("tags", id);
  for (const char* id : {"u3", "u4", "u5"}) tapChip("authors", id);
  for (const char* id : {"q1", "q2"}) tapChip("quibs", id);
  save();
  EXPECT_TRUE(shows("Add at least one tag, author or quib"));
  EXPECT_EQ(transport->countSentTo("Stations/Update"), 0u);
}

// Given this reply to the save, the user sees this alert and the form stays
// as it was, ready to save again.
struct RefusalCase {
  const char* name;
  testing::FakeAnswer reply;
  std::string alert;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class StationEditRefusalTest : public StationEditScreenTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(StationEditRefusalTest, TheFormKeepsItsValues) {
  open(station(kJazz));
  typeName("Later jazz");
  // Each case's reply answers the first save. The form keeps the new name and chips, Save is no
  // longer busy, and a second save with kSaved goes through, making two Update requests.
  transport->answer("Stations/Update", GetParam().reply);
  save();
  EXPECT_TRUE(shows(GetParam().alert));
  EXPECT_FALSE(result.isCompleted());
  EXPECT_EQ(nameText(), "Later jazz");
  EXPECT_EQ(chips("tags"), (std::vector<std::string>{"jazz*", "2*"}));
  EXPECT_FALSE(saveBusy());
  transport->answerOnly("Stations/Update", kSaved);
  save();
  EXPECT_EQ(transport->countSentTo("Stations/Update"), 2u);
  EXPECT_TRUE(closedWith(true));
}

// A refusal with success false gives the save's own message; a socket error gives the general one.
INSTANTIATE_TEST_SUITE_P(
    Replies, StationEditRefusalTest,
    ::testing::Values(RefusalCase{"refused", FakeReply{200, R"({"success": false})"}, "Failed to save station"},
                      RefusalCase{"connection_refused", engine::Error("refused", engine::Error::Kind::socket),
                                  "An error occurred. Please try again later."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StationEditScreenTest, ASecondPressWhileSavingSendsNothing) {
  open(station(kJazz));
  // NoAnswer leaves the request pending, so the screen stays saving.
  transport->answer("Stations/Update", testing::NoAnswer{});
  tester.tap(find::byKey(probeKey("station_edit.save")));
  tester.tap(find::byKey(probeKey("station_edit.save")));  // the same frame: not disabled yet
  settle();
  EXPECT_TRUE(saveBusy());
  // A press after those frames also sends nothing while the first save is still pending.
  save();
  EXPECT_EQ(transport->countSentTo("Stations/Update"), 1u);
}

}  // namespace
}  // namespace quibs
