// The stations feature: the quib and station cards in the tile grid (their
// states side by side), the stations list signed out, signed in on its own
// stations and empty, the station page of another's public station with
// four covers, the owner's private station without quibs, and the failed
// page; the station editor for a new station, on a station being edited
// (its chips chosen ahead of the search rows), and with a failed search and
// an empty one. Names are in the picture's language; covers are drawn here.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/value/json.h"
#include "engine/value/value.h"
#include "engine/value/value_containers.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/probe_key.h"
#include "kit/ui_kit_test.h"
#include "stations/station_edit_screen.h"
#include "stations/station_screen.h"
#include "stations/stations.h"
#include "stations/stations_body.h"
#include "support/screen_test.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/layout/padding.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/theme/media_query.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using engine::Value;

// Sample texts for one language, read by index elsewhere in this file. Each language shown has 4
// quibs, 3 stations, 4 tags and 2 authors, and later code relies on those counts: stationIn reads
// stations[index], editedStation reads quibs[3] and tags[1], and answerEditorSearches reads
// authors[0] and quibs[0] to quibs[2].
struct Names {
  std::vector<const char*> quibs;
  std::vector<const char*> stations;
  const char* owner;
  std::vector<const char*> tags;
  std::vector<const char*> authors;
};

// Only "ar" and "ja" have their own texts; any other language code, the empty one included, falls
// through to the English set.
Names namesIn(const std::string& language) {
  if (language == "ar") {
    return {{"عبّارة الليل", "مطر على النافذة", "أجراس الترام", "سوق الصباح"},
            {"أصوات المدينة", "ليالي هادئة", "مقاهي"},
            "ليلى أحمد",
            {"جاز", "مطر", "ليل", "بحر"},
            {"سارة", "عمر خالد"}};
  }
  if (language == "ja") {
    return {{"夜のフェリー", "天窓に降る雨", "路面電車のベル", "朝市"},
            {"街の音", "静かな夜", "喫茶店"},
            "佐藤 美咲",
            {"ジャズ", "雨", "夜", "海"},
            {"田中 翔", "鈴木 葵"}};
  }
  return {{"Night ferry", "Rain on the skylight", "Tram bells", "Morning market"},
          {"City sounds", "Quiet nights", "Cafés"},
          "Ann Lee",
          {"jazz", "rain", "night", "harbour"},
          {"Bea Lind", "Omar Hale"}};
}

std::string coverPath(int id) { return "covers/q" + std::to_string(id) + ".png"; }

void serveCovers(GalleryStage& stage) {
  // One pair of colours per cover: colours[i] draws the cover of quib id i + 1, so ids 1 to 4 have
  // covers.
  const Color colours[][2] = {{Color(0xFF2E86DE), Color(0xFF0B1D3A)},
                              {Color(0xFF1DD1A1), Color(0xFF10375C)},
                              {Color(0xFFFECA57), Color(0xFFB33939)},
                              {Color(0xFFA29BFE), Color(0xFF2D3436)}};
  // Maps each full address to the encoded image bytes. It is built afresh on each call and moved
  // into serveImageTable.
  std::map<std::string, std::vector<std::uint8_t>> table;
  for (int i = 0; i < 4; ++i)
    table["https://api.test/" + coverPath(i + 1)] = diagonalCover(colours[i][0], colours[i][1]);
  serveImageTable(stage, std::move(table));
}

// The title is picked cyclically by (id - 1) % 4, so id 5 would reuse the first title. The stats
// grow with id: id 3 gives 960 plays, 123 likes, 9 comments, 3 shares and 6 bookmarks. `members`
// must parse to a JSON object, because asMap() is dereferenced; its keys add to or overwrite the
// sample's, and the default "{}" changes nothing.
Value quibIn(const Names& names, int id, const char* members = "{}") {
  Value quib =
      sampleQuib(id, names.quibs[static_cast<std::size_t>(id - 1) % names.quibs.size()], names.owner, coverPath(id));
  quib.set("stats",
           Value::map(
               {{"plays", 320 * id}, {"likes", 41 * id}, {"comments", 3 * id}, {"shares", id}, {"bookmarks", 2 * id}}));
  const Value extra = engine::parseJson(members);
  for (const auto& [key, value] : *extra.asMap()) quib.set(key, value);
  return quib;
}

// `index` counts from 0, so index 0 becomes id "s1". subscribers_count is 12 * index + 1 (1, 13,
// 25) and quibs_count is 7 * index (0, 7, 14). The owner username stays "ann" in every language.
// Members are merged as in quibIn.
Value stationIn(const Names& names, int index, const char* members) {
  Value station = Value::map({{"id", "s" + std::to_string(index + 1)},
                              {"name", names.stations[static_cast<std::size_t>(index)]},
                              {"owner_display_name", names.owner},
                              {"owner_username", "ann"},
                              {"subscribers_count", 12 * index + 1},
                              {"quibs_count", 7 * index}});
  const Value extra = engine::parseJson(members);
  for (const auto& [key, value] : *extra.asMap()) station.set(key, value);
  return station;
}

// Status 200 with {"success": true, "data": [...]}. The list endpoints answered in this file get
// their records in this shape.
testing::FakeReply listReply(std::vector<Value> records) {
  return testing::FakeReply{
      200,
      engine::toJson(Value::map({{"success", true}, {"data", Value(std::make_shared<engine::ValueList>(records))}}))};
}

// Three cover cases. The first has a cover quib, an artwork URL and is public. The second names a
// cover quib but has an empty artwork URL and no visibility member. The third has no cover and is
// public.
std::vector<Value> stationsIn(const Names& names) {
  return {
      stationIn(names, 0, R"({"cover_quib_id": "1", "cover_artwork_url": "covers/q1.png", "visibility": "public"})"),
      stationIn(names, 1, R"({"cover_quib_id": "2", "cover_artwork_url": ""})"),
      stationIn(names, 2, R"({"visibility": "public"})")};
}

// A screen the way the shell shows it: glass look, on the app's navigator
// (menus and dialogs), clear of a top bar of 56.
ViewRef staged(GalleryStage& stage, ViewRef screen) {
  // Covers are registered on each staging, so every screen passed through here can load them.
  serveCovers(stage);
  return LiteLook{.lite = false,
                  .child = GlassTheme{.data = quibsGlassTheme(), .child = appNavigator(std::move(screen))}};
}

// The editor's three searches: tags, authors (the second by username
// alone) and quibs in the picture's language; `failing` answers unreadably.
void answerEditorSearches(GalleryStage& stage, const Names& names, const char* failing = "") {
  // Tag ids are numbers 1 to 4, author ids are strings, and quib ids run "q1" to "q3". Only the
  // first three quib names become search rows, so "q4" never appears among them.
  std::vector<Value> tags, authors, quibs;
  for (std::size_t i = 0; i < names.tags.size(); ++i) {
    tags.push_back(Value::map({{"id", static_cast<int>(i + 1)}, {"title", names.tags[i]}}));
  }
  // Only the first author has a display name; the second carries its username alone.
  authors.push_back(Value::map({{"id", "u2"}, {"username", "bea"}, {"display_name", names.authors[0]}}));
  authors.push_back(Value::map({{"id", "u3"}, {"username", "omar"}}));
  for (int id = 1; id <= 3; ++id)
    quibs.push_back(Value::map({{"id", "q" + std::to_string(id)}, {"title", names.quibs[id - 1]}}));
  const std::pair<const char*, std::vector<Value>> searches[] = {
      {"Search/Tags", tags}, {"Search/Authors", authors}, {"Search/Quibs", quibs}};
  for (const auto& [path, rows] : searches) {
    // `failing` is matched as a suffix of the path, so "Authors" matches "Search/Authors" only.
    // The '\0' test comes first because every path ends with the empty string, and without it the
    // default "" would fail all three searches.
    const bool fails = *failing != '\0' && std::string_view(path).ends_with(failing);
    // The failing search still answers with 200; only its body cannot be parsed as JSON.
    stage.transport->answer(path, fails ? testing::FakeReply{200, "not json"} : listReply(rows));
  }
}

// A station being edited: the second tag, an author and the fourth quib
// chosen, public.
Value editedStation(const Names& names) {
  // The answer object carries success beside the station's members. Tag id 2 and author "u3" are
  // also rows in the searches, but quib "q4" is not, so that chip has no matching row.
  return Value::map({{"success", true},
                     {"id", "s1"},
                     {"name", names.stations[0]},
                     {"visibility", "public"},
                     {"tags", Value::list({Value::map({{"id", 2}, {"title", names.tags[1]}})})},
                     {"authors", Value::list({Value::map({{"id", "u3"}, {"username", "omar"}})})},
                     {"quibs", Value::list({Value::map({{"id", "q4"}, {"title", names.quibs[3]}})})}});
}

// Each entry builds its screen against canned replies registered by path on the stage's transport.
// Entries with an `act` then tap a control found by probe key.
const GalleryRegistration kStations{{
    {.name = "stations.cards",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       const Names names = namesIn(stage.variant().language);
       const std::vector<Value> stations = stationsIn(names);
       // Four quib cards: no status, pending, rejected with a reason, and approved with a pending
       // edit and an empty artwork URL. Three station cards follow. Their subtitles are written
       // here in English rather than derived; they agree with stationIn, where stations[0] has 1
       // subscriber and stations[1] has 7 quibs.
       std::vector<ViewRef> cards = {
           QuibThumbnail{.quib = quibIn(names, 1)},
           QuibThumbnail{.quib = quibIn(names, 2, R"({"status": "pending"})"), .ownerView = true},
           QuibThumbnail{.quib = quibIn(names, 3, R"({"status": "rejected", "reason": "cover"})"), .ownerView = true},
           QuibThumbnail{.quib = quibIn(names, 4, R"({"status": "approved", "pending_edit": true, "artwork_url": ""})"),
                         .source = "profile",
                         .ownerView = true},
           StationThumbnail{.station = stations[0], .subtitle = "Ann Lee · 1 subscriber"},
           StationThumbnail{.station = stations[1], .subtitle = "Private · 7 quibs"},
           StationThumbnail{.station = stations[2], .subtitle = ""}};
       // Called directly, because this grid is not passed through staged().
       serveCovers(stage);
       return ListView{.padding = EdgeInsets::all(16), .children = {ResponsiveTileGrid{.children = std::move(cards)}}};
     },
     .scales = GalleryScales::oneAndTwo,
     .settle = kLongSettle},
    {.name = "stations_body.signed_out",
     .build = [](GalleryStage& stage) -> ViewRef {
       // No signIn here, so the same station list is seen signed out.
       stage.transport->answer("Stations/Index", listReply(stationsIn(namesIn(stage.variant().language))));
       return staged(stage, StationsBody{});
     },
     .settle = kLongSettle},
    {.name = "stations_body.my",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       const std::vector<Value> stations = stationsIn(namesIn(stage.variant().language));
       // The `act` below then taps the "my" tab.
       stage.transport->answer("Stations/Index", listReply(stations));
       return staged(stage, StationsBody{});
     },
     .settle = kLongSettle,
     .act = [](GalleryStage& stage) { stage.tester.tap(find::byKey(probeKey("stations.tab", "my"))); }},
    {.name = "stations_body.empty",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       // An empty data list, with success still true.
       stage.transport->answer("Stations/Index", listReply({}));
       return staged(stage, StationsBody{});
     },
     .settle = kLongSettle},
    {.name = "station_screen.public",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       const Names names = namesIn(stage.variant().language);
       // The station comes at the top level of the reply, not under "data". Its tag and author
       // texts are fixed in English in every language.
       stage.transport->answer(
           "Stations/Get",
           testing::FakeReply{
               200, engine::toJson(Value::map(
                        {{"success", true},
                         {"id", "s1"},
                         {"name", names.stations[0]},
                         {"visibility", "public"},
                         {"subscribers_count", 12},
                         {"owner", Value::map({{"id", "u2"}, {"username", "ann"}, {"display_name", names.owner}})},
                         {"tags", engine::parseJson(R"([{"id": 1, "title": "night"}, {"id": 2, "title": "city"}])")},
                         {"authors", engine::parseJson(R"([{"id": "u3", "username": "bea"}])")}}))});
       // All four quibs have covers, since serveCovers draws ids 1 to 4.
       stage.transport->answer("Stations/Feed",
                               listReply({quibIn(names, 1), quibIn(names, 2), quibIn(names, 3), quibIn(names, 4)}));
       // The screen asks for "city" while the reply says "s1". The replies here are registered by
       // path alone.
       return staged(stage, StationScreen{.id = "city"});
     },
     .settle = kLongSettle},
    {.name = "station_screen.own_private_empty",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       const Names names = namesIn(stage.variant().language);
       // An owner's private station with no owner, subscriber, tag or author members.
       stage.transport->answer("Stations/Get",
                               testing::FakeReply{200, engine::toJson(Value::map({{"success", true},
                                                                                  {"id", "s2"},
                                                                                  {"name", names.stations[1]},
                                                                                  {"visibility", "private"},
                                                                                  {"is_owner", true}}))});
       stage.transport->answer("Stations/Feed", listReply({}));
       return staged(stage, StationScreen{.id = "s2"});
     },
     .settle = kLongSettle},
    {.name = "station_edit.new",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       // No station is given, so the editor starts empty against the three searches.
       answerEditorSearches(stage, namesIn(stage.variant().language));
       return staged(stage, StationEditScreen{});
     },
     .settle = kLongSettle},
    {.name = "station_edit.editing",
     .build = [](GalleryStage& stage) -> ViewRef {
       // The `act` below taps tag "3", a row not among the station's chosen tags (only id 2 is
       // chosen).
       stage.signIn();
       const Names names = namesIn(stage.variant().language);
       answerEditorSearches(stage, names);
       return staged(stage, StationEditScreen{.station = editedStation(names)});
     },
     .settle = kLongSettle,
     .act = [](GalleryStage& stage) { stage.tester.tap(find::byKey(probeKey("station_edit.tags", "3"))); }},
    {.name = "station_edit.failed_search",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       const Names names = namesIn(stage.variant().language);
       // Only the authors search answers with an unreadable body.
       answerEditorSearches(stage, names, "Authors");
       // The quibs search is then answered with an empty list through answerOnly, so this entry
       // shows a failed search and an empty one together.
       stage.transport->answerOnly("Search/Quibs", listReply({}));
       return staged(stage, StationEditScreen{});
     },
     .settle = kLongSettle},
    {.name = "station_screen.failed",
     .build = [](GalleryStage& stage) -> ViewRef {
       // The status is 200, but the body has success false and no station. No user is signed in.
       stage.transport->answer("Stations/Get", testing::FakeReply{200, R"({"success": false})"});
       stage.transport->answer("Stations/Feed", listReply({}));
       return staged(stage, StationScreen{.id = "gone"});
     },
     .settle = kLongSettle},
}};

}  // namespace
}  // namespace quibs::gallery
