/*
 * Tests QuibActionsWidget on a page of a routed app: how counts are written, how the record is
 * read and filled, how the bar is laid out for each window, axis and viewer, and what each button
 * does. Like and bookmark change only after a successful reply. A share is counted only when it
 * completes. Comments, report and the compact column's "more" menu open their own sheets. The
 * QuibActionsTest fixture pumps an empty view before each bar, so no earlier bar's requests or
 * sheets carry over. Its helpers find items by probe keys scoped by the shown quib's id, and they
 * check requests through the fake transport's sent list. Each test registers its answers before it
 * shows the bar.
 */
#include "player/quib_actions_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comments/comments_sheet.h"
#include "engine/platform/clipboard.h"
#include "engine/value/json.h"
#include "engine/value/readers.h"
#include "kit/alert.h"
#include "kit/glass.h"
#include "kit/glass_perf.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "signin/sign_in_screen.h"
#include "support/fake_images.h"
#include "support/fake_share_dialog.h"
#include "support/screen_test.h"
#include "toolkit/focus/keys.h"
#include "toolkit/glass/glass_round_button.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;
using testing::FakeReply;
using testing::replyFixture;

// The one message every failed action is expected to show, whatever the server said: an
// "unauthorized" or "rate limited" reply never reaches the user as such.
const std::string kError = "An error occurred. Please try again later.";
// The smallest successful reply: it carries no counts, so any change to the count comes from the
// bar itself.
const FakeReply kDone{200, R"({"success":true})"};

// Parses the body of the "actions/<name>" fixture. Per the tests below, "quib" is q1 with 12
// likes, 4 bookmarks and 5 shares, and nothing marked; "quib_marked" is q3 with every flag on.
Value record(const std::string& name) { return engine::parseJson(replyFixture("actions/" + name).body); }

// The bar on a page of the routed app (so sheets, menus and alerts have the
// app's navigator and overlay), at the top start of the page; `height`
// bounds a column.
class QuibActionsTest : public testing::ScreenTest {
 protected:
  // Share's link option needs a clipboard, so an in-memory one is installed. A solid PNG is served
  // at the default artwork address so that loading the page's picture has an answer.
  QuibActionsTest() {
    engine::setClipboard(std::make_shared<engine::MemoryClipboard>());
    images.serve("https://api.test/static/images/default_artwork.jpg", testing::FakeImages::png(Color(0xFF1E88E5)));
  }
  // The view is emptied first, so the bar and whatever it opened go away while the clipboard still
  // exists; only then is the clipboard removed.
  ~QuibActionsTest() override {
    tester.pumpView(SizedBox{});
    engine::setClipboard(nullptr);
  }

  // A fresh bar each time (what an earlier one opened goes with it);
  // "/elsewhere" is a page without it.
  std::shared_ptr<Router> showBar(Value quib, Axis axis = Axis::horizontal,
                                  std::optional<double> height = std::nullopt) {
    tester.pumpView(SizedBox{});
    // Remembered so that item() builds keys in this quib's scope; a quib without an id gives an
    // empty scope.
    id_ = engine::textOrEmpty(quib["id"]);
    return openPath(
        {GoRoute{.path = "/quib",
                 .builder = [quib, axis, height](BuildContext&, const RouterState&) -> ViewRef {
                   // The "bar" key lets tests measure the whole bar, apart from its items.
                   ViewRef bar = QuibActionsWidget{.quib = quib, .axis = axis, .key = probeKey("bar")};
                   // A column gets a bounded height to spread its items over; without one the bar
                   // takes its natural size.
                   if (height) bar = SizedBox{.height = *height, .child = bar};
                   // topStart is the leading corner, so in a right-to-left language the bar hugs
                   // the right edge (the "ar" case expects like.right at 430).
                   return Align{.alignment = AlignmentDirectional::topStart(), .child = bar};
                 }},
         GoRoute{.path = "/elsewhere",
                 .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "elsewhere"}; }}},
        "/quib");
  }

  // Keys have the form "actions.<element>" within the quib id, for example "actions.like" under
  // "q1". Count labels use "<element>_count".
  Finder item(const std::string& element) const { return find::byKey(probeKey("actions." + element, id_)); }
  bool shows(const std::string& element) const { return tester.exists(item(element)); }
  // Returns the text shown under the button, for example "1.5K", or "" for a button that has no
  // count.
  std::string count(const std::string& element) const { return tester.viewOf<Text>(item(element + "_count")).text; }
  // Settling lets an immediate fake answer arrive and any sheet finish opening before the next
  // check.
  void press(const std::string& element) {
    tester.tap(item(element));
    tester.pumpAndSettle();
  }
  // The like, bookmark or share button shows its action as switched on.
  bool active(const std::string& element) const {
    // Any item that is not a GlassControlButton counts as not active.
    const auto* control = tester.findOne(item(element)).view()->as<GlassControlButton>();
    return control && control->active;
  }
  std::optional<std::string> alert() const {
    // nullopt means no Alert is on screen at all. Otherwise the result is the text the user reads.
    if (!tester.exists(find::byType<Alert>())) return std::nullopt;
    return tester.viewOf<Alert>(find::byType<Alert>()).message;
  }
  // The quib_id of each action request sent to `path`.
  std::vector<std::string> sentIds(const std::string& path) const {
    std::vector<std::string> ids;
    for (const auto& sent : transport->sent()) {
      // Matches by URL suffix, such as "Quibs/Like". Every match must be a POST, and ids are
      // collected in the order the requests were sent.
      if (!sent.url.ends_with(path)) continue;
      EXPECT_EQ(sent.method, engine::HttpMethod::post);
      ids.push_back(engine::textOf(engine::parseJson(sent.body)["quib_id"]));
    }
    return ids;
  }
  // Sums requests to the three endpoints a press can reach, so a signed-out press can be shown to
  // send nothing. Quibs/Played is not counted.
  std::size_t actionRequests() const {
    return transport->countSentTo("Quibs/Like") + transport->countSentTo("Quibs/Bookmark") +
           transport->countSentTo("Quibs/Share");
  }
  bool signInShown() const { return tester.exists(find::byType<SignInScreen>()); }

  // Images are served through the tester. The share dialog's answers list decides how a text share
  // ends.
  testing::FakeImages images{tester};
  testing::FakeShareDialog dialog;

 private:
  std::string id_;
};

// --- counts ----------------------------------------------------------------------

TEST(FormatNumberTest, WritesCountsAsTheBarShowsThem) {
  // Under 1,000 in size a count is written plainly, and negatives are never shortened. Thousands
  // get one decimal, which is dropped only for an exact multiple (12000 gives "12K" but 1049 gives
  // "1.0K"). Nothing below 1,000,000 is promoted to M (999950 gives "1000.0K"), and millions never
  // become a larger unit (1000000000 gives "1000M").
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, "0"},           {999, "999"},          {-5, "-5"},
      {-1500, "-1500"},                                           // under 1,000: the plain number
      {1000, "1K"},       {1049, "1.0K"},        {1050, "1.1K"},  // the double nearest 1.05 lies above it
      {1250, "1.3K"},                                             // 1.25 exactly: a tie goes away from zero
      {1500, "1.5K"},     {12000, "12K"},        {12345, "12.3K"},
      {999949, "999.9K"}, {999950, "1000.0K"},   {999999, "1000.0K"},
      {1000000, "1M"},    {1050000, "1.1M"},     {2000000, "2M"},
      {2500000, "2.5M"},  {1000000000, "1000M"}, {9223372036854775807, "9223372036854.8M"},
  };
  for (const auto& [count, text] : cases) EXPECT_EQ(formatNumber(count), text) << count;
}

TEST_F(QuibActionsTest, ShowsEachCountUnderItsButton) {
  // The marked fixture's counts come out as 1.5K likes, 999 comments, 12K bookmarks and 2M shares.
  showBar(record("quib_marked"));
  EXPECT_EQ(count("like"), "1.5K");
  EXPECT_EQ(count("comments"), "999");
  EXPECT_EQ(count("bookmark"), "12K");
  EXPECT_EQ(count("share"), "2M");
}

// Given a record without `actions` or `stats`, or with odd members, the bar
// shows these counts and nothing active.
TEST_F(QuibActionsTest, ReadsMissingAndOddMembersAsZeroAndOff) {
  struct Case {
    const char* name;
    std::optional<Value> actions;  // none: no such member
    std::optional<Value> stats;
    std::string likes;
  };
  // Only a numeric count is read, and a real one is cut to its whole part (12.7 shows 12); the
  // text "12" shows 0. A flag is on only for the boolean true, not for "true", 1 or "yes".
  const Case cases[] = {
      {"no maps", std::nullopt, std::nullopt, "0"},
      {"null maps", Value(nullptr), Value(nullptr), "0"},
      {"maps of another type", Value("liked"), Value::list({1, 2}), "0"},
      {"null members", Value::map({{"liked", nullptr}}), Value::map({{"likes", nullptr}}), "0"},
      {"flags that are not true", Value::map({{"liked", "true"}, {"bookmarked", 1}, {"shared", "yes"}}),
       Value::map({{"likes", 7}}), "7"},
      {"a count as text", Value::map(), Value::map({{"likes", "12"}}), "0"},
      {"a real count", Value::map(), Value::map({{"likes", 12.7}}), "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record has nothing but an id, so the comments count stays "0" in every case.
    Value quib = Value::map({{"id", "q9"}});
    if (c.actions) quib.set("actions", *c.actions);
    if (c.stats) quib.set("stats", *c.stats);
    showBar(quib);
    EXPECT_EQ(count("like"), c.likes);
    EXPECT_EQ(count("comments"), "0");
    for (const char* element : {"like", "bookmark", "share"}) EXPECT_FALSE(active(element)) << element;
  }
}

// --- the record --------------------------------------------------------------------

TEST_F(QuibActionsTest, ARecordWithoutMarksDoesNotGainThem) {
  // A record that lacks the maps gets none added, unlike the case below where existing maps are
  // filled in.
  const Value quib = record("quib_without_marks");
  showBar(quib);
  EXPECT_FALSE(quib.has("actions"));
  EXPECT_FALSE(quib.has("stats"));
}

// Missing and null members are filled (flags false, counts 0) inside maps the caller already has,
// while a count that is present (likes 3) keeps its value.
TEST_F(QuibActionsTest, DefaultsLandInTheCallersNestedMaps) {
  const Value quib = Value::map({{"id", "q9"},
                                 {"actions", Value::map({{"liked", nullptr}})},
                                 {"stats", Value::map({{"likes", 3}, {"shares", nullptr}})}});
  showBar(quib);
  EXPECT_EQ(quib["actions"]["liked"], Value(false));
  EXPECT_EQ(quib["actions"]["bookmarked"], Value(false));
  EXPECT_EQ(quib["actions"]["shared"], Value(false));
  EXPECT_EQ(quib["stats"]["likes"], Value(3));
  EXPECT_EQ(quib["stats"]["comments"], Value(0));
  EXPECT_EQ(quib["stats"]["shares"], Value(0));
}

// After a successful like, the nested maps of the record the caller passed show liked and 13
// likes.
TEST_F(QuibActionsTest, ALikeIsWrittenIntoTheRecordTheCallerHolds) {
  signIn();
  const Value quib = record("quib");
  transport->answer("Quibs/Like", replyFixture("actions/liked"));
  showBar(quib);
  press("like");
  EXPECT_TRUE(engine::isTrue(quib["actions"]["liked"]));
  EXPECT_EQ(quib["stats"]["likes"], Value(13));
  // The top level is the bar's own copy: it never writes there.
  EXPECT_FALSE(quib.has("liked"));
}

// A second widget in the same place with another record still shows q1's 12 likes, and no key of
// q3 appears, so the bar keeps the quib it was first built with.
TEST_F(QuibActionsTest, ANewRecordForTheSameBarIsNotPickedUp) {
  show(QuibActionsWidget{.quib = record("quib")});
  show(QuibActionsWidget{.quib = record("quib_marked")});
  EXPECT_EQ(tester.viewOf<Text>(find::byKey(probeKey("actions.like_count", "q1"))).text, "12");
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("actions.like_count", "q3"))));
}

// --- sizes and layout -------------------------------------------------------------------

// Given this window, the buttons are this big and the rest scales with them.
TEST_F(QuibActionsTest, ButtonsFollowTheWindowsShorterSide) {
  struct Case {
    Size window;
    double button;
  };
  // Every case fits one tenth of the window's shorter side held between 36 and 56. For example
  // 450x900 gives 45, 300x900 gives 30 raised to 36, and 1280x720 gives 72 capped at 56.
  const Case cases[] = {{{300, 900}, 36}, {{800, 1000}, 56}, {{450, 900}, 45}, {{1280, 720}, 56}, {{430, 320}, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window.width);
    tester.setWindowSize(c.window);
    showBar(record("quib"));
    // Sizes scale against a 40-pixel button: a 45 button gives scale 1.125, so a 22.5 icon and a
    // 14.625 count font.
    const double scale = c.button / 40;
    for (const char* element : {"like", "comments", "bookmark", "share", "report"}) {
      EXPECT_EQ(tester.sizeOf(item(element)), (Size{c.button, c.button})) << element;
    }
    EXPECT_DOUBLE_EQ(tester.viewOf<GlassIconButton>(item("like")).iconSize, 20 * scale);
    EXPECT_DOUBLE_EQ(*tester.viewOf<Text>(item("like_count")).style.fontSize, 13 * scale);
  }
}

// Given this bar, window and viewer, it shows these items.
struct ItemsCase {
  const char* name;
  Axis axis;
  Size window;
  bool signedIn;
  // A null Value stands for a user map that has no username.
  Value author;  // user.username of the quib
  std::vector<std::string> shown;
};

// Lets gtest name a failing case by its name instead of dumping the struct.
void PrintTo(const ItemsCase& c, std::ostream* out) { *out << c.name; }

class QuibActionsItemsTest : public QuibActionsTest, public ::testing::WithParamInterface<ItemsCase> {};

TEST_P(QuibActionsItemsTest, ShowsTheItemsOfItsForm) {
  const ItemsCase& c = GetParam();
  tester.setWindowSize(c.window);
  if (c.signedIn) signIn();  // as "ann"
  Value quib = record("quib");
  if (c.author.isNull()) {
    // With an empty user map there is no username to compare with the viewer.
    quib.set("user", Value::map());
  } else {
    quib["user"].set("username", c.author);
  }
  // Every column gets 300 pixels. Whether it is compact depends on the window height, not on this
  // height.
  showBar(quib, c.axis, c.axis == Axis::vertical ? std::optional<double>(300) : std::nullopt);
  for (const char* element : {"like", "comments", "bookmark", "share", "report", "more"}) {
    // Each of the six possible items must appear exactly when the case lists it.
    const bool expected = std::find(c.shown.begin(), c.shown.end(), element) != c.shown.end();
    EXPECT_EQ(shows(element), expected) << element;
  }
  // Items line up in their order of reading.
  for (std::size_t i = 1; i < c.shown.size(); ++i) {
    const Rect before = tester.rectOf(item(c.shown[i - 1]));
    const Rect after = tester.rectOf(item(c.shown[i]));
    if (c.axis == Axis::vertical) {
      EXPECT_GT(after.top, before.top) << c.shown[i];
    } else {
      EXPECT_GT(after.left, before.left) << c.shown[i];
    }
  }
}

// Reading order of the full form. Own quibs drop only report, and the compact form keeps like and
// comments and puts the rest behind "more".
const std::vector<std::string> kFull = {"like", "comments", "bookmark", "share", "report"};
const std::vector<std::string> kOwnFull = {"like", "comments", "bookmark", "share"};
const std::vector<std::string> kCompact = {"like", "comments", "more"};

// The form turns compact only for a column in a window under 700 high (699 is compact, 700 is
// full, and a row in a 600-high window is full). Report is hidden only when a signed-in viewer's
// name matches the author's exactly: "Ann" is not "ann", and a signed-out viewer owns nothing.
INSTANTIATE_TEST_SUITE_P(
    Forms, QuibActionsItemsTest,
    ::testing::Values(
        ItemsCase{"column_699_high", Axis::vertical, {430, 699}, false, "bea", kCompact},
        ItemsCase{"column_700_high", Axis::vertical, {430, 700}, false, "bea", kFull},
        ItemsCase{"row_in_a_low_window", Axis::horizontal, {1280, 600}, false, "bea", kFull},
        ItemsCase{"own_quib_row", Axis::horizontal, {1280, 720}, true, "ann", kOwnFull},
        ItemsCase{"own_quib_column", Axis::vertical, {430, 900}, true, "ann", kOwnFull},
        ItemsCase{"own_quib_compact_column", Axis::vertical, {430, 600}, true, "ann", kCompact},
        ItemsCase{"signed_out_on_a_quib_named_like_the_user", Axis::horizontal, {1280, 720}, false, "ann", kFull},
        ItemsCase{"another_authors_quib", Axis::horizontal, {1280, 720}, true, "bea", kFull},
        ItemsCase{"user_name_in_another_case", Axis::horizontal, {1280, 720}, true, "Ann", kFull},
        ItemsCase{"no_user_name", Axis::horizontal, {1280, 720}, true, Value(), kFull}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuibActionsTest, TheReportButtonFollowsTheSession) {
  Value quib = record("quib");
  quib["user"].set("username", "ann");
  // Signed out, even a quib by "ann" is someone else's, so report shows.
  showBar(quib);
  EXPECT_TRUE(shows("report"));
  signIn();  // as "ann": the quib is now the viewer's own
  // One frame after signing in is enough: the bar follows the session without being given a new
  // record.
  tester.pump();
  EXPECT_FALSE(shows("report"));
}

TEST_F(QuibActionsTest, AColumnSpreadsItsItemsEvenlyOverItsHeight) {
  // A 600-high column has room for all five items at their natural 43 pixels.
  showBar(record("quib"), Axis::vertical, 600);
  const Rect bar = tester.rectOf(find::byKey(probeKey("bar")));
  EXPECT_DOUBLE_EQ(bar.height(), 600);
  std::vector<double> tops;
  for (const char* element : {"like", "comments", "bookmark", "share", "report"}) {
    EXPECT_EQ(tester.sizeOf(item(element)).width, 43) << "never scaled up";
    tops.push_back(tester.rectOf(item(element)).top);
  }
  // Equal steps between consecutive tops mean the items are spaced evenly.
  for (std::size_t i = 2; i < tops.size(); ++i) EXPECT_NEAR(tops[i] - tops[i - 1], tops[1] - tops[0], 0.01);
  // The space before the first item is the space after the last one.
  const double itemHeight = tops[1] - tops[0] - (tops[0] - bar.top) - 4;
  EXPECT_NEAR(bar.bottom - (tops.back() + itemHeight), tops[0] - bar.top, 0.01);
}

TEST_F(QuibActionsTest, AColumnThatDoesNotFitShrinksAsAWhole) {
  // Five items cannot fit in 150 pixels, so the column is scaled down as a whole: its items stay
  // inside the bar and shrink below 43.
  showBar(record("quib"), Axis::vertical, 150);
  const Rect bar = tester.rectOf(find::byKey(probeKey("bar")));
  const Rect like = tester.rectOf(item("like"));
  const Rect report = tester.rectOf(item("report"));
  EXPECT_GE(like.top, bar.top);
  EXPECT_LE(report.bottom, bar.bottom + 0.01);
  EXPECT_LT(like.width(), 43);
  EXPECT_NEAR(like.width(), like.height(), 0.01) << "round buttons stay round";
}

TEST_F(QuibActionsTest, ButtonsWithoutACountStandOverAnEmptyLineOfItsSize) {
  // A 900-high window gives the full column, where report has no count. A 640-high one gives the
  // compact column, where "more" has none.
  for (Size window : {Size{430, 900}, Size{430, 640}}) {
    tester.setWindowSize(window);
    showBar(record("quib"), Axis::vertical, 400);
    const char* uncounted = window.height < 700 ? "more" : "report";
    SCOPED_TRACE(uncounted);
    // The empty label still takes a count's height, so buttons with and without counts line up,
    // and the height over 10 shows the label is not collapsed.
    EXPECT_EQ(count(uncounted), "");
    EXPECT_EQ(tester.sizeOf(item(std::string(uncounted) + "_count")).height, tester.sizeOf(item("like_count")).height);
    EXPECT_GT(tester.sizeOf(item("like_count")).height, 10);
  }
}

TEST_F(QuibActionsTest, ARowIsAsWideAsItsItemsAndRunsInTheReadingDirection) {
  for (const char* language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    // Set before the bar is built, so that its reading direction follows the language.
    this->language = language;
    showBar(record("quib"));
    const Rect row = tester.rectOf(find::byKey(probeKey("bar")));
    const Rect like = tester.rectOf(item("like"));
    const Rect report = tester.rectOf(item("report"));
    // Five 43-pixel buttons and four 16-pixel gaps make 279, so the row wraps its items rather
    // than filling the 430-pixel window.
    EXPECT_NEAR(row.width(), 5 * 43 + 4 * 16, 0.01);
    if (std::string(language) == "ar") {
      EXPECT_NEAR(like.right, 430, 0.01) << "the row starts at the right";
      EXPECT_LT(report.left, like.left);
    } else {
      EXPECT_NEAR(like.left, 0, 0.01);
      EXPECT_GT(report.left, like.left);
    }
  }
}

// --- look -----------------------------------------------------------------------------

TEST_F(QuibActionsTest, ActiveActionsAreFilledCirclesWithTheFilledGlyph) {
  // Every flag is on in the marked fixture.
  showBar(record("quib_marked"));
  for (const char* element : {"like", "bookmark", "share"}) EXPECT_TRUE(active(element)) << element;
  // An active like draws the filled favourite glyph as an Icon inside its control.
  EXPECT_TRUE(tester.exists(find::byType<Icon>().within(item("like"))));
  EXPECT_EQ(tester.viewOf<Icon>(find::byType<Icon>().within(item("like"))).icon, AppIcons::favorite);
  EXPECT_EQ(tester.viewOf<Icon>(find::byType<Icon>().within(item("bookmark"))).icon, AppIcons::bookmark);
  EXPECT_FALSE(active("comments"));

  showBar(record("quib"));
  for (const char* element : {"like", "bookmark", "share"}) EXPECT_FALSE(active(element)) << element;
  // Inactive buttons are GlassIconButtons that carry outline glyphs.
  EXPECT_EQ(tester.viewOf<GlassIconButton>(item("like")).icon, AppIcons::favorite_border);
  EXPECT_EQ(tester.viewOf<GlassIconButton>(item("bookmark")).icon, AppIcons::bookmark_border);
  EXPECT_EQ(tester.viewOf<GlassIconButton>(item("comments")).icon, AppIcons::chat_bubble_outline);
  EXPECT_EQ(tester.viewOf<GlassIconButton>(item("report")).tooltip, std::optional<std::string>("Report"));
}

// --- like and bookmark ----------------------------------------------------------------

// Given this action, its request and the keys it flips.
struct ToggleCase {
  const char* name;
  // The key part that finds the button.
  std::string element;
  std::string path;
  // Member of "actions" that the action flips.
  std::string flag;
  // Member of "stats" that moves by one.
  std::string count;
};

void PrintTo(const ToggleCase& c, std::ostream* out) { *out << c.name; }

class QuibActionsToggleTest : public QuibActionsTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(QuibActionsToggleTest, ASuccessFlipsTheFlagAndMovesTheCount) {
  const ToggleCase& c = GetParam();
  signIn();
  const Value quib = record("quib");
  // The count starts under 1,000, so it is shown as the plain number compared with below.
  const std::int64_t before = quib["stats"][c.count].asInt();
  transport->answer(c.path, kDone);
  showBar(quib);

  press(c.element);
  // Exactly one request, carrying the fixture's id.
  EXPECT_EQ(sentIds(c.path), std::vector<std::string>{"q1"});
  EXPECT_TRUE(active(c.element));
  EXPECT_EQ(count(c.element), std::to_string(before + 1));
  EXPECT_EQ(quib["actions"][c.flag], Value(true));

  press(c.element);  // and back
  // Undoing uses the same endpoint as doing.
  EXPECT_EQ(sentIds(c.path).size(), 2u);
  EXPECT_FALSE(active(c.element));
  EXPECT_EQ(count(c.element), std::to_string(before));
  EXPECT_EQ(quib["actions"][c.flag], Value(false));
  EXPECT_EQ(alert(), std::nullopt);
}

TEST_P(QuibActionsToggleTest, NothingChangesBeforeTheReply) {
  const ToggleCase& c = GetParam();
  signIn();
  // The reply comes after a second: at 500ms the button is still off, and at 1100ms it is on, so
  // nothing is shown before the server agrees.
  transport->answer(c.path, testing::LateReply{1s, kDone});
  showBar(record("quib"));
  tester.tap(item(c.element));
  tester.pump(500ms);
  EXPECT_FALSE(active(c.element));
  tester.pump(600ms);
  EXPECT_TRUE(active(c.element));
}

TEST_P(QuibActionsToggleTest, SignedOutOpensSignInAndSendsNothing) {
  const ToggleCase& c = GetParam();
  const Value quib = record("quib");
  showBar(quib);
  press(c.element);
  // Signed out, the press opens sign-in instead, and the record's flag stays false.
  EXPECT_TRUE(signInShown());
  EXPECT_EQ(actionRequests(), 0u);
  EXPECT_EQ(quib["actions"][c.flag], Value(false));
}

INSTANTIATE_TEST_SUITE_P(Actions, QuibActionsToggleTest,
                         ::testing::Values(ToggleCase{"like", "like", "Quibs/Like", "liked", "likes"},
                                           ToggleCase{"bookmark", "bookmark", "Quibs/Bookmark", "bookmarked",
                                                      "bookmarks"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Given this answer to a like, the user reads this and the count stays.
struct FailureCase {
  const char* name;
  // Either a reply the transport gives back or an error it raises instead.
  testing::FakeAnswer reply;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class QuibActionsFailureTest : public QuibActionsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(QuibActionsFailureTest, AFailedLikeShowsTheAlertAndChangesNothing) {
  signIn();
  const Value quib = record("quib");
  // The record and the shown count must come out of each failure exactly as they went in: 12
  // likes, not liked.
  transport->answer("Quibs/Like", GetParam().reply);
  showBar(quib);
  tester.tap(item("like"));
  // The answer is immediate, and the alert is checked after two frames rather than after settling.
  tester.pump();
  tester.pump();
  EXPECT_EQ(alert(), kError);
  EXPECT_FALSE(active("like"));
  EXPECT_EQ(count("like"), "12");
  EXPECT_EQ(quib["actions"]["liked"], Value(false));
  EXPECT_EQ(quib["stats"]["likes"], Value(12));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuibActionsFailureTest,
    ::testing::Values(FailureCase{"success_false", FakeReply{200, R"({"success":false,"message":"unauthorized"})"}},
                      FailureCase{"success_as_text", FakeReply{200, R"({"success":"true"})"}},
                      FailureCase{"no_success", FakeReply{200, R"({"liked":true})"}},
                      FailureCase{"error_member", FakeReply{200, R"({"success":true,"error":"rate limited"})"}},
                      FailureCase{"not_json", FakeReply{502, "<html>Bad gateway</html>", "text/html"}},
                      FailureCase{"connection_refused_and_prompt_declined",
                                  engine::Error("refused", engine::Error::Kind::socket)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuibActionsTest, ACountThatIsNotAnIntegerStaysWhileTheFlagFlips) {
  signIn();
  // A count held as text or as a real number is neither converted nor moved, yet the flag still
  // turns on.
  for (const Value& likes : {Value("12"), Value(12.0)}) {
    SCOPED_TRACE(likes.toText());
    const Value quib = record("quib");
    quib["stats"].set("likes", likes);
    // Each round of the loop gets its own answer for the like endpoint.
    transport->answerOnly("Quibs/Like", kDone);
    showBar(quib);
    press("like");
    EXPECT_TRUE(active("like"));
    EXPECT_EQ(quib["stats"]["likes"], likes);
  }
}

// A second tap while the first one's request is out does nothing; once it
// ended, the next tap sends again.
TEST_F(QuibActionsTest, TwoQuickTapsSendOneRequest) {
  signIn();
  const Value quib = record("quib");
  transport->answer("Quibs/Like", testing::LateReply{200ms, kDone});
  showBar(quib);
  // Two taps in one frame and a third at 50ms, while the 200ms request is still out, must all come
  // to a single request.
  tester.tap(item("like"));
  tester.tap(item("like"));  // the same frame
  tester.pump(50ms);
  tester.tap(item("like"));  // later, the request still out
  tester.pump(50ms);
  EXPECT_EQ(sentIds("Quibs/Like").size(), 1u);
  tester.pump(300ms);
  EXPECT_TRUE(active("like"));
  // Once the reply arrives, the like shows 13, and the next tap sends the unlike, bringing view
  // and record back to 12.
  EXPECT_EQ(count("like"), "13");
  tester.tap(item("like"));
  tester.pump(300ms);
  EXPECT_EQ(sentIds("Quibs/Like").size(), 2u);
  EXPECT_FALSE(active("like"));
  EXPECT_EQ(count("like"), "12");
  EXPECT_EQ(quib["actions"]["liked"], Value(false));
  EXPECT_EQ(quib["stats"]["likes"], Value(12));
}

TEST_F(QuibActionsTest, AReplyAfterTheBarLeftIsDropped) {
  signIn();
  // Both a late success and a late refusal are tried: neither may touch the record, raise an alert
  // or throw once the bar is gone.
  for (const testing::FakeAnswer& answer :
       {testing::FakeAnswer(testing::LateReply{1s, kDone}),
        testing::FakeAnswer(testing::LateReply{1s, FakeReply{200, R"({"success":false})"}})}) {
    const Value quib = record("quib");
    transport->answerOnly("Quibs/Like", answer);
    auto router = showBar(quib);
    tester.tap(item("like"));
    tester.pump();
    // Leaving during the one-second wait takes the bar off the screen before its reply arrives.
    router->go("/elsewhere");
    tester.pumpAndSettle();
    ASSERT_TRUE(tester.exists(find::text("elsewhere")));
    ASSERT_FALSE(shows("like"));
    tester.pump(2s);
    EXPECT_EQ(quib["actions"]["liked"], Value(false));
    EXPECT_EQ(quib["stats"]["likes"], Value(12));
    EXPECT_EQ(alert(), std::nullopt);
    EXPECT_TRUE(uncaught.empty());
  }
}

TEST_F(QuibActionsTest, WorksInTheLiteLookAndFromTheKeyboard) {
  // In the lite look the bar has no glass buttons, and the like must still work from the keyboard.
  services->glass->lite.set(true);
  signIn();
  transport->answer("Quibs/Like", kDone);
  showBar(record("quib"));
  EXPECT_FALSE(tester.exists(find::byType<GlassRoundButton>())) << "no glass in the lite look";
  tester.sendKey(Keys::tab);  // the like button is the first stop
  tester.pump();
  tester.sendKey(Keys::enter);
  tester.pumpAndSettle();
  EXPECT_EQ(sentIds("Quibs/Like").size(), 1u);
  EXPECT_TRUE(active("like"));
}

// --- share ------------------------------------------------------------------------------

// Given this way of leaving the share sheet, a share is counted or not.
struct ShareCase {
  const char* name;
  // A signed-out share is counted too, unlike like and bookmark.
  bool signedIn;
  // "text" (the dialog answers `answer`), "link", or "escape".
  std::string leave;
  // What the fake dialog answers to a text share: "done", "dismissed" or "unavailable".
  std::string answer;
  bool counted;
};

void PrintTo(const ShareCase& c, std::ostream* out) { *out << c.name; }

class QuibActionsShareTest : public QuibActionsTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(QuibActionsShareTest, OnlyACompletedShareIsCounted) {
  const ShareCase& c = GetParam();
  if (c.signedIn) signIn();
  const Value quib = record("quib");
  transport->answer("Quibs/Share", kDone);
  // Only a text share asks the dialog, so the answer matters only when leave is "text".
  dialog.answers = {c.answer};
  showBar(quib);
  press("share");
  // The share card opens for signed-out viewers as well, without sending them to sign-in.
  ASSERT_TRUE(tester.exists(find::byKey(probeKey("share.card"))));
  EXPECT_FALSE(signInShown());
  if (c.leave == "escape") {
    tester.sendKey(Keys::escape);
  } else {
    tester.tap(find::byKey(probeKey("share." + c.leave)));
  }
  tester.pumpAndSettle();
  if (tester.exists(find::byKey(probeKey("share.card")))) {
    tester.sendKey(Keys::escape);  // a share the dialog did not finish leaves the sheet open
    tester.pumpAndSettle();
  }
  // Only a text share the dialog reports as done sends one request for q1 and takes shares from 5
  // to 6. A dismissed or unavailable dialog, a copied link and an escaped sheet send nothing.
  EXPECT_EQ(sentIds("Quibs/Share"), c.counted ? std::vector<std::string>{"q1"} : std::vector<std::string>{});
  EXPECT_EQ(active("share"), c.counted);
  EXPECT_EQ(count("share"), c.counted ? "6" : "5");
  EXPECT_EQ(quib["stats"]["shares"], Value(c.counted ? 6 : 5));
}

INSTANTIATE_TEST_SUITE_P(Leaving, QuibActionsShareTest,
                         ::testing::Values(ShareCase{"text_shared", true, "text", "done", true},
                                           ShareCase{"text_shared_signed_out", false, "text", "done", true},
                                           ShareCase{"dialog_dismissed", true, "text", "dismissed", false},
                                           ShareCase{"dialog_unavailable", true, "text", "unavailable", false},
                                           ShareCase{"link_copied", true, "link", "done", false},
                                           ShareCase{"sheet_dismissed", true, "escape", "done", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuibActionsTest, ARefusedShareShowsTheAlert) {
  // Signed out here, which does not stop a share from being sent.
  transport->answer("Quibs/Share", FakeReply{200, R"({"success":false,"message":"unauthorized"})"});
  showBar(record("quib"));
  press("share");
  tester.tap(find::byKey(probeKey("share.text")));
  tester.pumpAndSettle();
  // The refused share was still sent once, yet the count stays 5 and the alert appears.
  EXPECT_EQ(sentIds("Quibs/Share").size(), 1u);
  EXPECT_EQ(alert(), kError);
  EXPECT_EQ(count("share"), "5");
}

// --- comments and report ------------------------------------------------------------------

TEST_F(QuibActionsTest, CommentsOpenTheQuibsCommentsSignedInOrNot) {
  // Signed out comes first, because signing in stays in effect for the later rounds.
  for (bool signedIn : {false, true}) {
    SCOPED_TRACE(signedIn);
    if (signedIn) signIn();
    showBar(record("quib"));
    press("comments");
    ASSERT_TRUE(tester.exists(find::byType<CommentsSheet>()));
    EXPECT_EQ(tester.viewOf<CommentsSheet>(find::byType<CommentsSheet>()).quibId, "q1");
    EXPECT_FALSE(signInShown());
  }
}

TEST_F(QuibActionsTest, ReportOpensTheReportSheetOrSignIn) {
  showBar(record("quib"));
  press("report");
  // Sign-in opens, and the report form's send button never appears.
  EXPECT_TRUE(signInShown()) << "the report sheet sends a signed-out user to sign-in";
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("report.send"))));

  signIn();
  showBar(record("quib"));
  press("report");
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("report.send"))));
}

// --- the "more" menu of a short column --------------------------------------------------------

class QuibActionsMenuTest : public QuibActionsTest {
 protected:
  // A 640-high window is under 700, so a 400-high column takes the compact form with "more".
  QuibActionsMenuTest() { tester.setWindowSize({430, 640}); }

  void openMenu(Value quib) {
    showBar(std::move(quib), Axis::vertical, 400);
    press("more");
  }
  // The entries' labels, top to bottom.
  std::vector<std::string> entries() const {
    std::vector<std::pair<double, std::string>> rows;
    for (const char* label : {"Save", "Remove from saved", "Share", "Report"}) {
      // Only labels now on screen are collected and then sorted by their top, which gives the
      // menu's order.
      if (tester.exists(find::text(label))) rows.emplace_back(tester.rectOf(find::text(label)).top, label);
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> labels;
    for (const auto& row : rows) labels.push_back(row.second);
    return labels;
  }
};

TEST_F(QuibActionsMenuTest, ListsSaveShareAndReportLast) {
  struct Case {
    const char* name;
    const char* fixture;
    bool own;
    std::vector<std::string> labels;
  };
  // "Save" becomes "Remove from saved" once bookmarked, and Report is left out for the viewer's
  // own quib.
  const Case cases[] = {
      {"not saved", "quib", false, {"Save", "Share", "Report"}},
      {"saved", "quib_marked", false, {"Remove from saved", "Share", "Report"}},
      {"own quib", "quib", true, {"Save", "Share"}},
  };
  signIn();  // as "ann"
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value quib = record(c.fixture);
    if (c.own) quib["user"].set("username", "ann");
    openMenu(quib);
    EXPECT_EQ(entries(), c.labels);
  }
}

TEST_F(QuibActionsMenuTest, SaveBookmarksAndTheMenuFollows) {
  signIn();
  const Value quib = record("quib");
  transport->answer("Quibs/Bookmark", kDone);
  openMenu(quib);
  // Save sends a bookmark request, which takes bookmarks from 4 to 5 in the record and flips the
  // next menu's entry.
  tester.tap(find::text("Save"));
  tester.pumpAndSettle();
  EXPECT_EQ(sentIds("Quibs/Bookmark"), std::vector<std::string>{"q1"});
  EXPECT_EQ(quib["actions"]["bookmarked"], Value(true));
  EXPECT_EQ(quib["stats"]["bookmarks"], Value(5));
  press("more");
  EXPECT_TRUE(tester.exists(find::text("Remove from saved")));
}

TEST_F(QuibActionsMenuTest, SaveSignedOutOpensSignIn) {
  // A signed-out Save opens sign-in and sends nothing, as the bookmark button does.
  openMenu(record("quib"));
  tester.tap(find::text("Save"));
  tester.pumpAndSettle();
  EXPECT_TRUE(signInShown());
  EXPECT_EQ(actionRequests(), 0u);
}

TEST_F(QuibActionsMenuTest, ShareAndReportOpenTheirSheets) {
  signIn();
  transport->answer("Quibs/Share", kDone);
  const Value quib = record("quib");
  openMenu(quib);
  // Share from the menu opens the same share card, and a text share there is counted as from the
  // button.
  tester.tap(find::text("Share"));
  tester.pumpAndSettle();
  tester.tap(find::byKey(probeKey("share.text")));
  tester.pumpAndSettle();
  EXPECT_EQ(sentIds("Quibs/Share"), std::vector<std::string>{"q1"});
  EXPECT_EQ(quib["stats"]["shares"], Value(6));

  press("more");
  tester.tap(find::text("Report"));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("report.send"))));
}

}  // namespace
}  // namespace quibs
