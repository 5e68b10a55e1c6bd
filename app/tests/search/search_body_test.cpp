// The search page: what it asks the service on opening, typing and
// submitting; what each reply shows; the late reply to an older query; the
// failed results and their retry; where its chips and tiles lead.
#include "search/search_body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kit/probe_key.h"
#include "services/utils/text.h"
#include "support/screen_test.h"
#include "support/wrapper_test_support.h"
#include "toolkit/focus/keys.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_field.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;
using namespace toolkit;
using testing::FakeReply;
using testing::Params;
using testing::replyFixture;

// Cases are named as identifiers.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  // gtest appends the returned string to the instantiated test's name, so each case's name must be
  // an identifier and unique within its suite, e.g. "field_emptied" under
  // Queries/SearchBodyPendingTest.
  return info.param.name;
}

// Reply fixtures for this page sit under a "search/" prefix, so searchReply("all_jazz") loads
// "search/all_jazz".
FakeReply searchReply(const std::string& name) { return replyFixture("search/" + name); }

// Each page the search leads to shows where it is.
RouteViewBuilder page(std::string name) {
  // The name is captured by value so the builder outlives this call; the page text joins it to the
  // full uri, e.g. a tap on tag 12 renders "tag /tag/12?title=jazz", which lets a test see where a
  // tap led.
  return [name](BuildContext&, const RouterState& state) -> ViewRef {
    return Text{.text = name + " " + state.uri.toString()};
  };
}

// Every page a chip or tile can lead to, besides the search page itself; an author's page is its
// @-prefixed name under /:username, e.g. /@ann.
std::vector<RouteBase> routes() {
  return {GoRoute{.path = "/search",
                  .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                    // Without q the page opens empty, on Discover; with q the raw value is passed
                    // on, so trimming "  jazz " down to "jazz" is the page's own work.
                    return SearchBody{.query = state.queryParameter("q").value_or("")};
                  }},
          GoRoute{.path = "/tag/:id", .builder = page("tag")},
          GoRoute{.path = "/listen/:shortUrl", .builder = page("quib")},
          GoRoute{.path = "/station/:id", .builder = page("station")},
          GoRoute{.path = "/:username", .builder = page("profile")}};
}

// Replies are scripted on the fake transport before the action that sends the request, and each
// action is followed by a settle so that loop work and frames both catch up before the checks.
class SearchBodyTest : public testing::ScreenTest {
 protected:
  // The search page opened at `location`, with the replies scripted before.
  void open(const std::string& location) {
    // The router is kept so that location() can read where a tap led.
    router = openPath(routes(), location);
    settle();
  }
  void openWithPopular(const std::string& location = "/search") {
    // An opening with no query asks both Search/Suggest and Search/Suggestions, so both are
    // scripted before the page opens.
    transport->answer("Search/Suggest", searchReply("popular"));
    transport->answer("Search/Suggestions", searchReply("discover"));
    open(location);
  }
  void settle() {
    // A reply handled on the loop only shows after a pump, and a pump can start more loop work, so
    // the two alternate for several rounds.
    for (int i = 0; i < 3; ++i) {
      loop.runUntilIdle();
      tester.pump();
    }
  }
  // enterText sets the field's whole text, so type("") empties it and type("jazz ") after "ja"
  // leaves "jazz ", not "jajazz ".
  void type(const std::string& text) { tester.enterText(find::byKey(probeKey("search.field")), text); }
  void submit() {
    tester.sendKey(Keys::enter);
    // Settling after Enter lets the Search/All reply show before the caller's checks.
    settle();
  }
  void tapProbe(const std::string& element, const std::string& id) {
    tester.tap(find::byKey(probeKey(element, id)));
    // pumpAndSettle lets any route change finish before location() is read.
    tester.pumpAndSettle();
  }

  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  bool showsProbe(const std::string& probe) const { return tester.exists(find::byKey(probeKey(probe))); }
  Params lastParamsTo(const std::string& path) const {
    // Walks the sent requests newest first, so after a retype or a retry this returns the latest
    // call's params, e.g. q "jazz" rather than the opening's "".
    for (auto it = transport->sent().rbegin(); it != transport->sent().rend(); ++it) {
      if (testing::pathOf(*it) == path) return testing::paramsOf(*it);
    }
    // Fails the test without stopping it and returns empty Params, which match no expected set.
    ADD_FAILURE() << "nothing sent to " << path;
    return {};
  }
  std::string location() const { return router->location().toString(); }
  bool fieldFocused() const {
    // The probe key sits on a wrapper, so the TextField is looked up among its descendants before
    // its focus node is asked.
    return tester.viewOf<TextField>(find::descendant(find::byKey(probeKey("search.field")), find::byType<TextField>()))
        .focusNode->hasFocus();
  }

  std::shared_ptr<Router> router;
};

TEST_F(SearchBodyTest, WithoutAQueryShowsThePopularSearchesAndDiscover) {
  openWithPopular();
  // With no query the page asks for 8 popular suggestions for "" and 10 random Discover quibs, and
  // never for results.
  EXPECT_EQ(lastParamsTo("Search/Suggest"), (Params{{"q", ""}, {"limit", "8"}}));
  EXPECT_EQ(lastParamsTo("Search/Suggestions"), (Params{{"limit", "10"}, {"sort", "random"}}));
  EXPECT_EQ(transport->countSentTo("Search/All"), 0u);
  EXPECT_TRUE(shows("Popular searches"));
  EXPECT_TRUE(shows("jazz"));
  EXPECT_TRUE(shows("Discover"));
  EXPECT_TRUE(showsProbe("search.discover"));
  // A Discover tile from the discover fixture, keyed by its quib id.
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("search.quib", "2"))));
  EXPECT_TRUE(fieldFocused()) << "ready for typing";
}

TEST_F(SearchBodyTest, TheRoutesQueryIsTrimmedAndSearchedAtOnceInGroupsInOrder) {
  transport->answer("Search/Suggest", searchReply("suggest_jazz"));
  transport->answer("Search/All", searchReply("all_jazz"));
  // q decodes to "  jazz " with two leading spaces and one trailing; both requests get the trimmed
  // "jazz".
  open("/search?q=%20%20jazz%20");
  EXPECT_EQ(lastParamsTo("Search/Suggest"), (Params{{"q", "jazz"}, {"limit", "8"}}));
  EXPECT_EQ(lastParamsTo("Search/All"), (Params{{"q", "jazz"}, {"limit", "8"}}));
  EXPECT_EQ(transport->countSentTo("Search/Suggestions"), 0u);
  EXPECT_FALSE(shows("Popular searches")) << "the suggestions of a query have no heading";
  EXPECT_FALSE(shows("Discover"));
  EXPECT_FALSE(fieldFocused()) << "opened on a search: the results are what the user reads";

  std::vector<double> tops;
  for (const char* group : {"search.quibs", "search.authors", "search.stations", "search.tags"}) {
    ASSERT_TRUE(showsProbe(group)) << group;
    tops.push_back(tester.rectOf(find::byKey(probeKey(group))).top);
  }
  // Tops are pushed in the expected order, so is_sorted holds only when quibs, authors, stations
  // and tags stand top to bottom (equal tops also pass).
  EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
  for (const char* heading : {"Quibs", "Authors", "Stations", "Tags"}) EXPECT_TRUE(shows(heading)) << heading;
}

TEST_F(SearchBodyTest, TypingAsksForSuggestionsAfterAPauseAndOnlyASubmitAsksForResults) {
  openWithPopular();
  transport->answerOnly("Search/Suggest", searchReply("suggest_jazz"));
  type("ja");
  // The second edit comes 200 ms after the first and restarts the pause.
  tester.pump(200ms);
  type("jazz ");
  tester.pump(299ms);
  // 299 ms after the last edit the 300 ms pause has not run out.
  EXPECT_EQ(transport->countSentTo("Search/Suggest"), 1u) << "only the opening's, while the user types";
  // The extra millisecond completes the 300 ms, and one request goes out for the trimmed "jazz".
  tester.pump(1ms);
  settle();
  EXPECT_EQ(transport->countSentTo("Search/Suggest"), 2u);
  EXPECT_EQ(lastParamsTo("Search/Suggest"), (Params{{"q", "jazz"}, {"limit", "8"}}));
  EXPECT_EQ(transport->countSentTo("Search/All"), 0u);
  EXPECT_TRUE(shows("jazz piano"));
  EXPECT_FALSE(shows("Popular searches"));
  EXPECT_TRUE(shows("Discover")) << "the results wait for a submit";

  transport->answerOnly("Search/All", searchReply("all_jazz"));
  submit();
  // A submit also asks Search/Suggest for the submitted query, making three calls.
  EXPECT_EQ(transport->countSentTo("Search/Suggest"), 3u);
  EXPECT_EQ(lastParamsTo("Search/All"), (Params{{"q", "jazz"}, {"limit", "8"}}));
  EXPECT_TRUE(showsProbe("search.quibs"));
  EXPECT_FALSE(shows("Discover"));
  tester.pump(1s);
  // A pause surviving the submit would have fired within this second and made a fourth call.
  EXPECT_EQ(transport->countSentTo("Search/Suggest"), 3u) << "a submit drops the pending pause";
}

TEST_F(SearchBodyTest, ClearingTheFieldAfterASearchBringsBackDiscoverAndThePopularSearches) {
  transport->answer("Search/Suggest", searchReply("suggest_jazz"));
  transport->answer("Search/All", searchReply("all_jazz"));
  open("/search?q=jazz");
  transport->answerOnly("Search/Suggest", searchReply("popular"));
  transport->answer("Search/Suggestions", searchReply("discover"));
  // Emptying the field is an edit like any other, so it waits the same 300 ms before asking for
  // the empty query's suggestions and Discover.
  type("");
  tester.pump(300ms);
  settle();
  EXPECT_EQ(lastParamsTo("Search/Suggest"), (Params{{"q", ""}, {"limit", "8"}}));
  EXPECT_EQ(transport->countSentTo("Search/Suggestions"), 1u);
  // Still only the opening's results call: emptying the field asks for no results.
  EXPECT_EQ(transport->countSentTo("Search/All"), 1u);
  EXPECT_TRUE(shows("Popular searches"));
  EXPECT_TRUE(shows("Discover"));
  EXPECT_FALSE(showsProbe("search.quibs"));
}

// Given this answer to a submitted query, the user sees "Nothing found" or
// the error view.
struct ResultsCase {
  const char* name;
  // Either a canned HTTP reply or a transport error, as the time_out case uses.
  testing::FakeAnswer reply;
  std::string text;
};

// gtest prints a failing parameter through PrintTo; printing the name alone keeps the reply out of
// the output.
void PrintTo(const ResultsCase& c, std::ostream* out) { *out << c.name; }

class SearchBodyResultsTest : public SearchBodyTest, public ::testing::WithParamInterface<ResultsCase> {};

TEST_P(SearchBodyResultsTest, ShowsOnlyItsTextAndNoGroups) {
  // Only Search/All is scripted, since the result text is what is checked.
  transport->answer("Search/All", GetParam().reply);
  open("/search?q=zzz");
  EXPECT_TRUE(shows(GetParam().text));
  for (const char* heading : {"Quibs", "Authors", "Stations", "Tags", "Discover"}) EXPECT_FALSE(shows(heading));
}

// An empty reply and a refused one both read "Nothing found"; a 200 whose body has success false
// and "Too many requests" gets the rate-limit text, while a 500 and a timeout share the general
// error text.
INSTANTIATE_TEST_SUITE_P(
    Replies, SearchBodyResultsTest,
    ::testing::Values(ResultsCase{"four_empty_groups", searchReply("all_none"), "Nothing found"},
                      ResultsCase{"refused", searchReply("all_refused"), "Nothing found"},
                      ResultsCase{"rate_limited", FakeReply{200, R"({"success":false,"error":"Too many requests"})"},
                                  "Too many attempts. Please try again later."},
                      ResultsCase{"service_error", FakeReply{500, R"({"success":false,"error":"boom"})"},
                                  "An error occurred. Please try again later."},
                      ResultsCase{"time_out", engine::Error("timed out", engine::Error::Kind::timeout),
                                  "An error occurred. Please try again later."}),
    caseName<ResultsCase>);

TEST_F(SearchBodyTest, RetryAsksOnlyForTheResultsAgain) {
  transport->answer("Search/Suggest", searchReply("suggest_jazz"));
  transport->answer("Search/All", FakeReply{500, R"({"success":false,"error":"boom"})"});
  open("/search?q=jazz");
  // search.failed stands where the groups would be.
  ASSERT_TRUE(showsProbe("search.failed"));
  transport->answerOnly("Search/All", searchReply("all_jazz"));
  tester.tap(find::text("Retry"));
  settle();
  // Retry resends only Search/All, so Search/Suggest stays at its single opening call.
  EXPECT_EQ(transport->countSentTo("Search/All"), 2u);
  EXPECT_EQ(transport->countSentTo("Search/Suggest"), 1u);
  EXPECT_TRUE(showsProbe("search.quibs"));
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("search.suggestion", "tag-14")))) << "the chips stay";
}

TEST_F(SearchBodyTest, ALateReplyToAnOlderQueryIsNeverShown) {
  transport->answer("Search/Suggest", searchReply("suggest_jazz"));
  // The jazz results arrive only 2 s after they are asked for.
  transport->answer("Search/All", testing::LateReply{.after = 2s, .reply = searchReply("all_jazz")});
  open("/search?q=jazz");
  EXPECT_TRUE(showsProbe("search.loading"));

  // The rain query's results are answered at once, well before the jazz reply.
  transport->answerOnly("Search/All", searchReply("all_rain"));
  type("rain");
  submit();
  EXPECT_TRUE(shows("Rain on the skylight"));
  // The jazz reply lands now, after rain's results are already shown; rain must stay and no jazz
  // tile or group may appear.
  tester.pump(2s);
  settle();
  EXPECT_TRUE(shows("Rain on the skylight"));
  EXPECT_FALSE(shows("Late jazz"));
  EXPECT_FALSE(showsProbe("search.authors"));
}

// While the results of a new query are on their way, the spinner stands in
// their place, never the answer to the query before: from Discover, from
// the groups of another word, and when the field is emptied after a search.
struct PendingCase {
  const char* name;
  const char* opened;  // "" for Discover, else the query searched on opening
  const char* typed;   // submitted, or "" to empty the field
  const char* late;    // the request whose answer is on its way
  const char* answer;  // its reply fixture
  // The probe expected once the late answer lands.
  const char* shownAfter;
};
void PrintTo(const PendingCase& c, std::ostream* out) { *out << c.name; }

class SearchBodyPendingTest : public SearchBodyTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(SearchBodyPendingTest, ShowsTheSpinnerUntilTheNewQuerysOwnAnswer) {
  const PendingCase& c = GetParam();
  // An empty opened value starts on Discover; otherwise the page opens already searched with the
  // jazz fixtures.
  if (std::string(c.opened).empty()) {
    openWithPopular();
  } else {
    transport->answer("Search/Suggest", searchReply("suggest_jazz"));
    transport->answer("Search/All", searchReply("all_jazz"));
    open(std::string("/search?q=") + c.opened);
  }
  // Nothing is loading at the start, so any spinner seen later belongs to the new query.
  ASSERT_FALSE(showsProbe("search.loading"));
  // Only the request named by late is delayed by 2 s; the others keep the replies scripted
  // earlier.
  transport->answerOnly(c.late, testing::LateReply{.after = 2s, .reply = searchReply(c.answer)});
  type(c.typed);
  // An emptied field goes through the 300 ms pause, while a word goes through a submit.
  if (std::string(c.typed).empty()) {
    tester.pump(300ms);
    settle();
  } else {
    submit();
  }
  EXPECT_TRUE(showsProbe("search.loading"));
  // Neither the empty view, Discover nor any group of the previous query may linger while the
  // answer is on its way.
  for (const char* probe : {"search.empty", "search.discover", "search.quibs", "search.authors", "search.stations"}) {
    EXPECT_FALSE(showsProbe(probe)) << probe;
  }
  tester.pump(2s);
  settle();
  EXPECT_FALSE(showsProbe("search.loading"));
  EXPECT_TRUE(showsProbe(c.shownAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Queries, SearchBodyPendingTest,
    ::testing::Values(PendingCase{"from_discover", "", "rain", "Search/All", "all_rain", "search.quibs"},
                      PendingCase{"after_another_word", "jazz", "rain", "Search/All", "all_rain", "search.quibs"},
                      PendingCase{"field_emptied", "jazz", "", "Search/Suggestions", "discover", "search.discover"}),
    caseName<PendingCase>);

TEST_F(SearchBodyTest, APullAsksForBothAgainAndAFailedResultKeepsWhatIsShown) {
  transport->answer("Search/Suggest", searchReply("suggest_jazz"));
  transport->answer("Search/All", searchReply("all_jazz"));
  open("/search?q=jazz");
  transport->answerOnly("Search/All", FakeReply{500, R"({"success":false,"error":"boom"})"});
  // A 400-pixel drag down from (215, 300) is a pull; it resends both requests, and the failing
  // Search/All must leave the jazz groups in place with no failed view.
  tester.dragFrom({215, 300}, {0, 400});
  tester.pumpAndSettle();
  settle();
  EXPECT_EQ(transport->countSentTo("Search/Suggest"), 2u);
  EXPECT_EQ(transport->countSentTo("Search/All"), 2u);
  EXPECT_TRUE(showsProbe("search.quibs"));
  EXPECT_FALSE(showsProbe("search.failed"));
}

// An author's tile: its title and subtitle by its record.
struct AuthorCase {
  const char* name;
  const char* author;
  std::string title;
  std::string subtitle;
};

void PrintTo(const AuthorCase& c, std::ostream* out) { *out << c.name; }

class SearchBodyAuthorTest : public SearchBodyTest, public ::testing::WithParamInterface<AuthorCase> {};

TEST_P(SearchBodyAuthorTest, ShowsNameAndFollowers) {
  transport->answer("Search/All",
                    FakeReply{200, std::string(R"({"success":true,"data":{"authors":[)") + GetParam().author + "]}}"});
  open("/search?q=ann");
  EXPECT_TRUE(shows(GetParam().title));
  EXPECT_TRUE(shows(GetParam().subtitle));
}

// followers_count is taken from a number or a string of digits: "1" gives "1 follower", 12 gives
// "12 followers" and 0 no count; "1.0" is not a count and is dropped, an empty display_name falls
// back to the handle as title, and a username already starting with @ gets no second one.
INSTANTIATE_TEST_SUITE_P(
    Records, SearchBodyAuthorTest,
    ::testing::Values(AuthorCase{"one_follower",
                                 R"({"id":1,"username":"ann","display_name":"Ann","followers_count":"1"})", "Ann",
                                 isolateDirection("@ann") + " · 1 follower"},
                      AuthorCase{"many_followers",
                                 R"({"id":1,"username":"ann","display_name":"Ann","followers_count":12})", "Ann",
                                 isolateDirection("@ann") + " · 12 followers"},
                      AuthorCase{"none", R"({"id":1,"username":"@ann","display_name":"Ann","followers_count":0})",
                                 "Ann", isolateDirection("@ann")},
                      AuthorCase{"unparsable", R"({"id":1,"username":"ann","display_name":"","followers_count":"1.0"})",
                                 "@ann", isolateDirection("@ann")}),
    caseName<AuthorCase>);

// Where a tap leads: the suggestions' chips, the results' tiles and tags.
struct TapCase {
  const char* name;
  std::string element;
  std::string id;
  // "": the page stays.
  std::string location;
};

void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

class SearchBodyTapTest : public SearchBodyTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(SearchBodyTapTest, LeadsToItsPage) {
  transport->answer("Search/Suggest", searchReply("popular"));
  // The popular reply supplies the suggestion chips and all_jazz the tiles and tag chips.
  transport->answer("Search/All", searchReply("all_jazz"));
  tester.setWindowSize(testing::kWideWindow);
  open("/search?q=jazz");
  const std::string before = location();
  tapProbe(GetParam().element, GetParam().id);
  // An empty expected location means the tap must not navigate, so the location stays as it was
  // before.
  EXPECT_EQ(location(), GetParam().location.empty() ? before : GetParam().location);
}

// A tag leads to /tag/<id> with its name as a percent-encoded title; an author to /@username, or
// nowhere without one; a quib to /listen/ with its short url; a station by its short url when it
// has one, else by its id.
INSTANTIATE_TEST_SUITE_P(
    Targets, SearchBodyTapTest,
    ::testing::Values(TapCase{"tag_suggestion", "search.suggestion", "tag-12", "/tag/12?title=jazz"},
                      TapCase{"author_suggestion", "search.suggestion", "author-u7", "/@ann"},
                      TapCase{"author_suggestion_without_username", "search.suggestion", "author-u9", ""},
                      TapCase{"quib_suggestion", "search.suggestion", "quib-3", "/listen/tram3"},
                      TapCase{"author_tile", "search.author", "u8", "/@jazzcat"},
                      TapCase{"station_by_short_url", "search.station", "jz40", "/station/jz40"},
                      TapCase{"station_by_id", "search.station", "41", "/station/41"},
                      TapCase{"tag_chip", "search.tag", "14", "/tag/14?title=jazz%20piano"}),
    caseName<TapCase>);

TEST_F(SearchBodyTest, AStationTileSaysItsOwnerAndSubscribers) {
  transport->answer("Search/All", searchReply("all_jazz"));
  open("/search?q=jazz");
  // The owner's display name comes first, then the count after a middle dot; the station owned by
  // "cleo" has no subscribers and shows no count.
  EXPECT_TRUE(shows(isolateDirection("Bea Lind") + " · 3 subscribers"));
  EXPECT_TRUE(shows(isolateDirection("cleo"))) << "no count for none";
}

TEST_F(SearchBodyTest, AStationWithoutAnOwnersNameSaysItsSubscribersAlone) {
  transport->answer("Search/All", FakeReply{200, R"({"success":true,"data":{"stations":[
      {"id":42,"name":"Unowned","owner_display_name":"","owner_username":"","subscribers_count":2}]}})"});
  open("/search?q=jazz");
  // With both owner fields empty, the count stands alone, without the separator.
  EXPECT_TRUE(shows("2 subscribers"));
  EXPECT_FALSE(shows(" · 2 subscribers"));
}

TEST_F(SearchBodyTest, ClosingDuringAPauseSendsNothingMore) {
  transport->answer("Search/Suggest", searchReply("popular"));
  transport->answer("Search/Suggestions", searchReply("discover"));
  // show mounts the page without the router, on Discover.
  show(SearchBody{});
  type("jazz");
  // Putting another view in its place removes the page during the 300 ms pause.
  tester.pumpView(scoped(Text{.text = "elsewhere"}));
  tester.pump(1s);
  settle();
  // Only the opening's Search/Suggest call went out; the pending pause sent nothing.
  EXPECT_EQ(transport->countSentTo("Search/Suggest"), 1u);
}

}  // namespace
}  // namespace quibs
