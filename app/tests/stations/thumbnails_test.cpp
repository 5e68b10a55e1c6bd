/*
 * Tests the quib and station cards and the responsive grid that lays them out. Most tests place
 * cards in a ResponsiveTileGrid inside a padded ListView on a routed page, over the shared
 * now-playing fixture. They then check which keyed parts, texts, glyphs and asset images appear
 * and what taps do: play a queue, open a page, send a delete or run a menu action. Records are
 * parsed from JSON, and quibRecord merges each case's members over one fixed quib so a case states
 * only what differs. The grid's column arithmetic is tested directly through layoutFor, without
 * building views.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/value/json.h"
#include "engine/value/readers.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "player/now_playing_fixture.h"
#include "stations/stations.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// Parses JSON text into an engine Value.
Value record(const char* json) { return engine::parseJson(json); }

// A record with these members merged over `base`.
Value merged(const char* base, const char* members) {
  Value out = record(base);
  const Value extra = record(members);
  // The merge is shallow: a member named in `members` replaces the base member whole, so {"user":
  // {"username": "ann"}} also drops the display_name. `members` must parse to a map, since asMap
  // is dereferenced.
  for (const auto& [key, value] : *extra.asMap()) out.set(key, value);
  return out;
}

// The default quib has id q1, a title, a description, a playable file_url, short_url "abc" and
// author Bob Ray, with an empty artwork_url.
Value quibRecord(const char* members = "{}") {
  return merged(R"({"id": "q1", "title": "Morning", "description": "About mornings", "artwork_url": "",
                    "file_url": "https://cdn.test/q1.m4a", "short_url": "abc",
                    "user": {"username": "bob", "display_name": "Bob Ray"}})",
                members);
}

// The cards on a routed page (sheets and "/listen/…" need the router), with
// the shared player over a back end that plays nothing.
class ThumbnailTest : public testing::NowPlayingTest {
 protected:
  // /listen/:id prints the id, showing a quib opened by its short_url as "single abc"; /quib/edit
  // prints the id from the record passed in extra.
  void showCards(std::vector<ViewRef> cards, Size window = testing::kCompactWindow) {
    tester.setWindowSize(window);
    router = openPath({GoRoute{.path = "/list",
                               .builder = [cards](BuildContext&, const RouterState&) -> ViewRef {
                                 return ListView{.padding = EdgeInsets::all(16),
                                                 .children = {ResponsiveTileGrid{.children = cards}}};
                               }},
                       GoRoute{.path = "/listen/:id",
                               .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                                 return Text{.text = "single " + state.pathParameters.at("id")};
                               }},
                       GoRoute{.path = "/quib/edit",
                               .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                                 return Text{.text = "editing " + engine::textOrEmpty(state.extra["id"])};
                               }}},
                      "/list");
  }
  void showQuib(QuibThumbnail card) { showCards({card}); }

  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  // The default id "q1" matches quibRecord's id.
  bool has(const char* element, const char* id = "q1") const {
    return tester.exists(find::byKey(probeKey(element, id)));
  }
  // Only frames are settled here, not the loop; tests that wait on the network or the player run
  // the loop themselves.
  void tapKey(const char* element, const char* id = "q1") {
    tester.tap(find::byKey(probeKey(element, id)));
    tester.pumpAndSettle();
  }
  // Reads the ids of the player's now-playing list, and returns nothing when that list value is
  // empty.
  std::vector<std::string> playingIds() const {
    std::vector<std::string> ids;
    if (const QuibList& list = services->audio->nowPlaying().value()) {
      for (const Value& item : *list) ids.push_back(engine::textOrEmpty(item["id"]));
    }
    return ids;
  }
  bool showsGlyph(const IconData& glyph) const {
    // Matches icons by code point alone.
    return tester.exists(find::byPredicate("glyph", [glyph](const Node& n) {
      const Icon* icon = n.view()->as<Icon>();
      return icon && icon->icon.codePoint == glyph.codePoint;
    }));
  }
  // Lists only asset images, skipping other sources.
  std::vector<std::string> assetImages() const {
    std::vector<std::string> names;
    for (const Node* node : tester.findAll(find::byType<Image>())) {
      const auto& source = node->view()->as<Image>()->source;
      if (source.kind() != engine::ImageSource::Kind::asset) continue;
      std::string name = source.location();
      // Strips the "assets/" prefix, so "assets/images/default_artwork.jpg" and
      // "images/default_artwork.jpg" both compare as the latter.
      if (name.starts_with("assets/")) name.erase(0, 7);  // the bundle's folder, named or not
      names.push_back(std::move(name));
    }
    return names;
  }

  std::shared_ptr<Router> router;
};

// Given this record and list, the card's second line reads this.
struct SecondLineCase {
  const char* name;
  const char* members;
  // The card's source context, such as "profile" or "bookmark"; nullopt passes none.
  std::optional<std::string> source;
  // The expected second line, or nullopt when the card has no subtitle row.
  std::optional<std::string> shown;
};

void PrintTo(const SecondLineCase& c, std::ostream* out) { *out << c.name; }

class QuibSecondLineTest : public ThumbnailTest, public ::testing::WithParamInterface<SecondLineCase> {};

TEST_P(QuibSecondLineTest, ShowsTheAuthorOrTheDescription) {
  showQuib({.quib = quibRecord(GetParam().members), .source = GetParam().source});
  // ASSERT stops the case before looking for text in a row that is missing.
  ASSERT_EQ(has("quib_card.subtitle"), GetParam().shown.has_value());
  if (GetParam().shown) {
    EXPECT_TRUE(shows(*GetParam().shown));
  }
}

// A display name wins; null falls back to the username, but an empty display name gives no line at
// all. A user that is not a map gives none. The profile source shows the description instead, and
// nothing when it is null; the bookmark source still shows the author.
INSTANTIATE_TEST_SUITE_P(
    Records, QuibSecondLineTest,
    ::testing::Values(SecondLineCase{"display_name", "{}", std::nullopt, "Bob Ray"},
                      SecondLineCase{"null_display_name", R"({"user": {"username": "bob", "display_name": null}})",
                                     std::nullopt, "bob"},
                      SecondLineCase{"empty_display_name", R"({"user": {"username": "bob", "display_name": ""}})",
                                     std::nullopt, std::nullopt},
                      SecondLineCase{"user_not_a_map", R"({"user": "bob"})", std::nullopt, std::nullopt},
                      SecondLineCase{"profile_shows_description", "{}", "profile", "About mornings"},
                      SecondLineCase{"bookmark_shows_author", "{}", "bookmark", "Bob Ray"},
                      SecondLineCase{"profile_without_description", R"({"description": null})", "profile",
                                     std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A null title reads "Unnamed"; counts accept a whole number or an integral string like "12",
// while 2.5, "3.0" and the missing bookmarks count all show 0.
TEST_F(ThumbnailTest, AQuibWithoutTitleIsUnnamedAndCountsReadAsWholeNumbers) {
  showQuib({.quib = quibRecord(
                R"({"title": null, "stats": {"plays": 7, "likes": "12", "comments": 2.5, "shares": "3.0"}})")});
  EXPECT_TRUE(shows("Unnamed"));
  const auto count = [&](const char* element) {
    return tester.viewOf<Text>(find::descendant(find::byKey(probeKey(element, "q1")), find::byType<Text>())).text;
  };
  EXPECT_EQ(count("quib_card.plays"), "7");
  EXPECT_EQ(count("quib_card.likes"), "12");
  EXPECT_EQ(count("quib_card.comments"), "0");
  EXPECT_EQ(count("quib_card.shares"), "0");
  EXPECT_EQ(count("quib_card.bookmarks"), "0");
}

TEST_F(ThumbnailTest, NoStatsNoCountersRow) {
  // Stats that are not a map produce no counters row.
  showQuib({.quib = quibRecord(R"({"stats": [1, 2]})")});
  EXPECT_FALSE(has("quib_card.likes"));
}

// Given the viewer and the author, the report button shows or not.
struct ReportCase {
  const char* name;
  bool signedIn;  // as "ann"
  const char* members;
  bool ownerView;
  bool report;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class QuibReportTest : public ThumbnailTest, public ::testing::WithParamInterface<ReportCase> {};

// Report shows unless the signed-in viewer is the author or the card is in owner view; the owner's
// menu shows only in owner view. Signed out, even an author named ann gets the button, and so does
// a quib with a null user.
TEST_P(QuibReportTest, OffersReportOnOtherPeoplesQuibs) {
  if (GetParam().signedIn) signIn();
  showQuib({.quib = quibRecord(GetParam().members), .ownerView = GetParam().ownerView});
  EXPECT_EQ(has("quib_card.report"), GetParam().report);
  EXPECT_EQ(has("quib_card.menu"), GetParam().ownerView);
}

INSTANTIATE_TEST_SUITE_P(Viewers, QuibReportTest,
                         ::testing::Values(ReportCase{"signed_out", false, "{}", false, true},
                                           ReportCase{"signed_out_own_name", false, R"({"user": {"username": "ann"}})",
                                                      false, true},
                                           ReportCase{"someone_elses", true, "{}", false, true},
                                           ReportCase{"own", true, R"({"user": {"username": "ann"}})", false, false},
                                           ReportCase{"no_author", true, R"({"user": null})", false, true},
                                           ReportCase{"owner_view", true, "{}", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Signed out, report sends no Reports/Create and offers sign-in instead.
TEST_F(ThumbnailTest, ReportingSignedOutLeadsToSignIn) {
  showQuib({.quib = quibRecord()});
  tapKey("quib_card.report");
  EXPECT_EQ(transport->countSentTo("Reports/Create"), 0u);
  EXPECT_TRUE(tester.exists(find::textContaining("Sign in")));
}

// Given this status in the owner's view, the card shows this.
struct StatusCase {
  const char* name;
  const char* members;
  // nullopt means no status row is shown.
  std::optional<std::string> statusText;
  // Picks onSurfaceVariant over the scheme's error colour for the status text.
  bool muted;
  bool edit;       // the status row's edit button
  bool rowDelete;  // the status row's delete button
  bool menuEdit;   // the menu's Edit
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class QuibStatusTest : public ThumbnailTest, public ::testing::WithParamInterface<StatusCase> {};

// The menu is opened after the row checks; Delete is always offered there, Edit only per case.
TEST_P(QuibStatusTest, TheOwnerSeesTheStatusAndWhatCanBeDone) {
  signIn();
  showQuib({.quib = quibRecord(GetParam().members), .ownerView = true});
  ASSERT_EQ(has("quib_card.status"), GetParam().statusText.has_value());
  if (GetParam().statusText) {
    const Text& text = tester.viewOf<Text>(find::byKey(probeKey("quib_card.status", "q1")));
    EXPECT_EQ(text.text, *GetParam().statusText);
    const ColorScheme& scheme = lightTheme().colorScheme;
    EXPECT_EQ(text.style.color, GetParam().muted ? scheme.onSurfaceVariant : scheme.error);
  }
  EXPECT_EQ(has("quib_card.status_edit"), GetParam().edit);
  EXPECT_EQ(has("quib_card.status_delete"), GetParam().rowDelete);
  tapKey("quib_card.menu");
  EXPECT_EQ(shows("Edit"), GetParam().menuEdit);
  EXPECT_TRUE(shows("Delete"));
}

// Approved shows no row and keeps Edit in the menu. Pending and processing are muted with no
// buttons. Rejected shows in the error colour with a row delete, and a row edit only when the
// reason is "cover". Any other status reads "Quib in unknown state"; with no status, neither a row
// nor a menu Edit appears.
INSTANTIATE_TEST_SUITE_P(
    Statuses, QuibStatusTest,
    ::testing::Values(
        StatusCase{"approved", R"({"status": "approved"})", std::nullopt, false, false, false, true},
        StatusCase{"pending", R"({"status": "pending"})", "Quib pending", true, false, false, false},
        StatusCase{"processing", R"({"status": "processing"})", "Quib processing", true, false, false, false},
        StatusCase{"rejected_cover", R"({"status": "rejected", "reason": "cover"})", "Quib rejected", false, true, true,
                   false},
        StatusCase{"rejected_no_reason", R"({"status": "rejected"})", "Quib rejected", false, false, true, false},
        StatusCase{"rejected_other_reason", R"({"status": "rejected", "reason": "copyright"})", "Quib rejected", false,
                   false, true, false},
        StatusCase{"unknown", R"({"status": "held"})", "Quib in unknown state", false, false, false, false},
        StatusCase{"no_status", "{}", std::nullopt, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThumbnailTest, ThePendingEditBadgeShowsOnlyToTheOwner) {
  // The badge is hidden outside owner view; the second showQuib opens a fresh page in owner view.
  showQuib({.quib = quibRecord(R"({"pending_edit": true})")});
  EXPECT_FALSE(has("quib_card.pending_edit"));
  showQuib({.quib = quibRecord(R"({"pending_edit": true})"), .ownerView = true});
  EXPECT_TRUE(shows("Edit under review"));
}

// The menu's Edit routes to /quib/edit with the record, whose id the page prints.
TEST_F(ThumbnailTest, TheMenusEditOpensTheEditorWithTheRecord) {
  showQuib({.quib = quibRecord(R"({"status": "approved"})"), .ownerView = true});
  tapKey("quib_card.menu");
  tester.tap(find::text("Edit"));
  tester.pumpAndSettle();
  EXPECT_TRUE(shows("editing q1"));
}

// Given the answer to the delete, the status row's delete tells how it went.
struct DeleteCase {
  const char* name;
  testing::FakeAnswer answer;
  // The notice expected after the reply.
  std::string notice;
};

void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

class QuibRowDeleteTest : public ThumbnailTest, public ::testing::WithParamInterface<DeleteCase> {};

// A confirm dialog comes first and sends nothing; confirming sends one Quibs/Delete. Pump, loop,
// pump delivers the reply and draws its notice while it is still up. A refusal and a 500 show the
// same generic error, and the five-second settle lets the notice expire.
TEST_P(QuibRowDeleteTest, DeletesAfterConfirmingAndTellsTheOutcome) {
  signIn();
  transport->answer("Quibs/Delete", GetParam().answer);
  showQuib({.quib = quibRecord(R"({"status": "rejected"})"), .ownerView = true});
  tapKey("quib_card.status_delete");
  EXPECT_TRUE(shows("Action cannot be undone"));
  EXPECT_EQ(transport->countSentTo("Quibs/Delete"), 0u);
  tester.tap(find::text("Delete"));
  tester.pump();
  loop.runUntilIdle();
  tester.pump();
  EXPECT_EQ(transport->countSentTo("Quibs/Delete"), 1u);
  EXPECT_TRUE(shows(GetParam().notice));
  tester.pumpAndSettle(std::chrono::seconds(5));
}

INSTANTIATE_TEST_SUITE_P(Answers, QuibRowDeleteTest,
                         ::testing::Values(DeleteCase{"deleted", testing::FakeReply{200, R"({"success": true})"},
                                                      "Quib deleted successfully"},
                                           DeleteCase{"refused", testing::FakeReply{200, R"({"success": false})"},
                                                      "An error occurred. Please try again later."},
                                           DeleteCase{"server_error", testing::FakeReply{500, R"({"success": false})"},
                                                      "An error occurred. Please try again later."}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first round cancels and sends nothing.
TEST_F(ThumbnailTest, TheMenusDeleteAsksFirstAndTellsNothing) {
  signIn();
  transport->answer("Quibs/Delete", testing::FakeReply{200, R"({"success": true})"});
  showQuib({.quib = quibRecord(R"({"status": "pending"})"), .ownerView = true});
  tapKey("quib_card.menu");
  tester.tap(find::text("Delete"));
  tester.pumpAndSettle();
  tester.tap(find::text("Cancel"));
  tester.pumpAndSettle();
  EXPECT_EQ(transport->countSentTo("Quibs/Delete"), 0u);

  tapKey("quib_card.menu");
  tester.tap(find::text("Delete"));
  tester.pumpAndSettle();
  // This second "Delete" is the dialog's confirm; the first one picked the menu item.
  tester.tap(find::text("Delete"));
  tester.pump();
  loop.runUntilIdle();
  tester.pump();
  EXPECT_EQ(transport->countSentTo("Quibs/Delete"), 1u);
  EXPECT_FALSE(shows("Quib deleted successfully"));
  // The delete sends but shows no notice, and the card stays until the list reloads.
  EXPECT_TRUE(has("quib_card"));  // the list shows the change when it reloads
}

// Given this record and queue, a tap plays this (or opens this page).
struct TapCase {
  const char* name;
  const char* members;
  // The queue excludes the tapped record unless "q1" is listed.
  std::vector<const char*> queue;  // ids of playable queue records, the tapped one among them when named
  std::vector<std::string> playing;
  // The page text expected after the tap, or nullopt when the card should stay.
  std::optional<std::string> page;
};

void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

class QuibTapTest : public ThumbnailTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(QuibTapTest, PlaysTheQueueTheQuibOrOpensItsPage) {
  const Value tapped = quibRecord(GetParam().members);
  RecordList queue;
  for (const char* id : GetParam().queue) {
    // "q1" reuses the tapped record itself so the card's record is a member of the queue; other
    // ids get a copy of the default quib under that id.
    queue.push_back(std::string(id) == "q1" ? tapped : quibRecord((std::string(R"({"id": ")") + id + R"("})").c_str()));
  }
  showQuib({.quib = tapped, .queue = queue});
  tester.tap(find::byKey(probeKey("quib_card.title", "q1")));
  loop.runUntilIdle();
  tester.pumpAndSettle();
  EXPECT_EQ(playingIds(), GetParam().playing);
  if (GetParam().page) {
    EXPECT_TRUE(shows(*GetParam().page));
  } else {
    EXPECT_TRUE(has("quib_card"));
  }
}

// Alone, a playable quib plays just itself; approved in a queue, it plays the whole queue; pending
// or rejected do nothing. With no file, a short_url opens /listen/abc, no link does nothing, and a
// queue still plays without the tapped quib.
INSTANTIATE_TEST_SUITE_P(
    Taps, QuibTapTest,
    ::testing::Values(
        TapCase{"alone", "{}", {}, {"q1"}, std::nullopt},
        TapCase{
            "approved_in_a_queue", R"({"status": "approved"})", {"q0", "q1", "q2"}, {"q0", "q1", "q2"}, std::nullopt},
        TapCase{"pending_does_nothing", R"({"status": "pending"})", {"q0", "q1"}, {}, std::nullopt},
        TapCase{"rejected_does_nothing", R"({"status": "rejected"})", {}, {}, std::nullopt},
        TapCase{"no_file_opens_its_page", R"({"file_url": ""})", {}, {}, "single abc"},
        TapCase{"no_file_no_link_does_nothing", R"({"file_url": null, "short_url": null})", {}, {}, std::nullopt},
        TapCase{"no_file_in_a_queue_plays_the_queue", R"({"file_url": ""})", {"q0", "q2"}, {"q0", "q2"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThumbnailTest, TappingInAQueueStartsAtTheTappedQuib) {
  const Value tapped = quibRecord();
  showQuib({.quib = tapped, .queue = {quibRecord(R"({"id": "q0"})"), tapped, quibRecord(R"({"id": "q2"})")}});
  tester.tap(find::byKey(probeKey("quib_card.title", "q1")));
  loop.runUntilIdle();
  tester.pump();
  // Playback starts at index 1, where the tapped record sits in the queue.
  EXPECT_EQ(player().currentIndex(), 1);
}

// Given this station, the card shows this cover and name.
struct StationCase {
  const char* name;
  const char* station;
  // Whether the cell tower glyph is shown as the cover.
  bool tower;
  std::vector<std::string> assets;
  std::string shownName;
};

void PrintTo(const StationCase& c, std::ostream* out) { *out << c.name; }

class StationCardTest : public ThumbnailTest, public ::testing::WithParamInterface<StationCase> {};

// An empty subtitle gives no subtitle row.
TEST_P(StationCardTest, ShowsTheCoverAndTheName) {
  showCards({StationThumbnail{.station = record(GetParam().station), .subtitle = ""}});
  EXPECT_EQ(showsGlyph(AppIcons::cell_tower), GetParam().tower);
  EXPECT_EQ(assetImages(), GetParam().assets);
  EXPECT_TRUE(shows(GetParam().shownName));
  EXPECT_FALSE(has("station_card.subtitle", "s1"));
}

// Without a cover quib the tower shows, even when cover_artwork_url is set, and an empty
// cover_quib_id counts as none. A cover quib with empty artwork shows the default artwork asset; a
// missing name reads "Station".
INSTANTIATE_TEST_SUITE_P(
    Stations, StationCardTest,
    ::testing::Values(
        StationCase{"no_cover_quib", R"({"id": "s1", "name": "Mix", "cover_artwork_url": "/a.jpg"})", true, {}, "Mix"},
        StationCase{"cover_quib_without_artwork",
                    R"({"id": "s1", "name": "Mix", "cover_quib_id": 4, "cover_artwork_url": ""})",
                    false,
                    {"images/default_artwork.jpg"},
                    "Mix"},
        StationCase{"no_name", R"({"id": "s1", "cover_quib_id": ""})", true, {}, "Station"}),
    [](const auto& info) { return std::string(info.param.name); });

// In the dark theme the station cover and the quib's empty artwork both use the inversed default;
// cover_quib_id is given as the string "9".
TEST_F(ThumbnailTest, TheDarkThemeShowsTheInversedDefaultArtwork) {
  brightness = Brightness::dark;
  showCards({StationThumbnail{.station = record(R"({"id": "s1", "cover_quib_id": "9"})"), .subtitle = "3 quibs"},
             QuibThumbnail{.quib = quibRecord()}});
  EXPECT_EQ(assetImages(),
            (std::vector<std::string>{"images/default_artwork_inversed.jpg", "images/default_artwork_inversed.jpg"}));
  EXPECT_TRUE(shows("3 quibs"));
}

// A tap on the name runs onTap once; opening the menu and choosing Share runs only its action, so
// taps stays at 1.
TEST_F(ThumbnailTest, AStationCardRunsItsTapOutsideTheMenu) {
  int taps = 0;
  bool menuChosen = false;
  showCards({StationThumbnail{
      .station = record(R"({"id": "s1", "name": "Mix"})"),
      .subtitle = "",
      .onTap = [&] { ++taps; },
      .menu =
          AppContextMenu{.actions = {{.label = "Share", .icon = AppIcons::share, .onTap = [&] { menuChosen = true; }}},
                         .triggerBuilder = [](BuildContext&, const std::function<void()>& toggle) -> ViewRef {
                           return TextButton{.onPressed = toggle, .child = Text{.text = "…"}, .key = Key("menu")};
                         }}}});
  tester.tap(find::text("Mix"));
  EXPECT_EQ(taps, 1);
  tester.tap(find::byKey(Key("menu")));
  tester.pumpAndSettle();
  tester.tap(find::text("Share"));
  tester.pumpAndSettle();
  EXPECT_TRUE(menuChosen);
  EXPECT_EQ(taps, 1);
}

// Given the width offered, the grid has this many columns of this width.
struct GridCase {
  double width;
  int columns;
  double tileWidth;
};

void PrintTo(const GridCase& c, std::ostream* out) { *out << c.width; }

class TileGridLayoutTest : public ::testing::TestWithParam<GridCase> {};

// layoutFor takes the most columns, up to three, that keep tiles at least 360 wide with 12 between
// them: n columns fit when n × 360 + (n − 1) × 12 ≤ width, so two need 732 and three need 1104.
// Tile width is (width − (n − 1) × 12) / n, e.g. (1103 − 12) / 2 = 545.5. Below 732 a single
// column takes the full width, even under 360.
TEST_P(TileGridLayoutTest, FitsTilesOfAtLeast360InAtMostThreeColumns) {
  const TileGridLayout layout = ResponsiveTileGrid::layoutFor(GetParam().width);
  EXPECT_EQ(layout.columns, GetParam().columns);
  EXPECT_NEAR(layout.tileWidth, GetParam().tileWidth, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Widths, TileGridLayoutTest,
                         ::testing::Values(GridCase{200, 1, 200}, GridCase{731, 1, 731}, GridCase{732, 2, 360},
                                           GridCase{1103, 2, 545.5}, GridCase{1104, 3, 360},
                                           GridCase{2000, 3, 658.67}));

// The 1136 window minus 16 padding each side leaves 1104, exactly three 360 columns; lefts step by
// 372 (360 + 12) and the fourth tile starts the second row. That row begins 12 below the tallest
// tile of the first, tile 2 at 40 + 10 × 2 = 60.
TEST_F(ThumbnailTest, FiveTilesInThreeColumnsFillARowOfThreeThenTwoFromTheStart) {
  std::vector<ViewRef> tiles;
  for (int i = 0; i < 5; ++i)
    tiles.push_back(SizedBox{.height = 40.0 + 10 * i, .key = Key("tile" + std::to_string(i))});
  tester.setWindowSize({1136, 720});  // 1104 inside the list's padding
  showCards(tiles, {1136, 720});
  const auto rect = [&](int i) { return tester.rectOf(find::byKey(Key("tile" + std::to_string(i)))); };
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(rect(i).width(), 360, 0.01) << i;
  EXPECT_NEAR(rect(0).left, 16, 0.01);
  EXPECT_NEAR(rect(1).left, 16 + 372, 0.01);
  EXPECT_NEAR(rect(2).left, 16 + 744, 0.01);
  EXPECT_NEAR(rect(3).left, 16, 0.01);
  EXPECT_NEAR(rect(4).left, 16 + 372, 0.01);
  // The second row starts 12 below the tallest tile of the first.
  EXPECT_NEAR(rect(3).top, rect(0).top + 60 + 12, 0.01);
}

TEST_F(ThumbnailTest, AnEmptyGridTakesNoSpace) {
  // With no children and loose constraints from Align, the grid takes zero width and height.
  show(Align{.alignment = Alignment::topLeft(), .child = ResponsiveTileGrid{.key = Key("grid")}});
  EXPECT_EQ(tester.rectOf(find::byKey(Key("grid"))).width(), 0);
  EXPECT_EQ(tester.rectOf(find::byKey(Key("grid"))).height(), 0);
}

}  // namespace
}  // namespace quibs
