// The profile page: another user's profile (website, interests, stations
// behind the first tab, its more menu open), one's own with its bookmarks
// tab, the activity tab with its filters and rows of each kind, and the
// not-found and failed pages. Names are in the picture's language.
#include <string>
#include <utility>
#include <vector>

#include "engine/value/json.h"
#include "engine/value/value.h"
#include "engine/value/value_containers.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/glass.h"
#include "kit/probe_key.h"
#include "profile/profile_body.h"
#include "support/screen_test.h"
#include "toolkit/glass/glass_theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using engine::Value;

// Texts for one profile in one language: the name and description shared by the profile and its
// quibs, one quib title per sample quib, the interest titles, one station name and the comment
// preview used by the activity row.
struct Names {
  const char* displayName;
  const char* description;
  std::vector<const char*> quibs;
  std::vector<const char*> interests;
  const char* station;
  const char* comment;
};

// Picks a set by exact language code; any code other than "ar" or "ja" falls back to the English
// set.
Names namesIn(const std::string& language) {
  if (language == "ar") {
    return {"ليلى أحمد",
            "تسجيلات ميدانية من الموانئ والأسواق وأصوات المدينة في الصباح الباكر.",
            {"عبّارة الليل", "مطر على النافذة", "أجراس الترام"},
            {"طيور", "مدن", "موسيقى"},
            "أصوات المدينة",
            "تسجيل جميل جدًا"};
  }
  if (language == "ja") {
    return {"佐藤 美咲",
            "港や市場、早朝の街の音のフィールド録音。",
            {"夜のフェリー", "天窓に降る雨", "路面電車のベル"},
            {"鳥", "都市", "音楽"},
            "街の音",
            "とても素敵な録音です"};
  }
  return {"Ann Lee",
          "Field recordings from harbours, markets and the city at dawn. New sounds every week, mostly before "
          "breakfast, sometimes after midnight.",
          {"Night ferry", "Rain on the skylight", "Tram bells"},
          {"birds", "cities", "music"},
          "City sounds",
          "What a lovely recording"};
}

// Wraps the items in a shared list so they can sit inside a map or a reply as a single Value.
Value listOf(std::vector<Value> items) { return Value(std::make_shared<engine::ValueList>(std::move(items))); }

// Builds the service's success envelope: a 200 reply whose JSON body is {"success": true, "data":
// data}.
testing::FakeReply dataReply(Value data) {
  return testing::FakeReply{200, engine::toJson(Value::map({{"success", true}, {"data", std::move(data)}}))};
}

// Makes one sample quib per title, passing 1, 2, 3… in the order of names.quibs, each by
// names.displayName and carrying the profile's description.
std::vector<Value> quibsOf(const Names& names) {
  std::vector<Value> quibs;
  for (int i = 0; i < static_cast<int>(names.quibs.size()); ++i) {
    Value quib = sampleQuib(i + 1, names.quibs[static_cast<std::size_t>(i)], names.displayName);
    quib.set("description", names.description);
    quibs.push_back(std::move(quib));
  }
  return quibs;
}

// Builds the record for "u2" with fixed follower counts, the quibs, and interests numbered from 1.
// Then each key of the JSON object in `members` is added or overwrites a field, so "{}" leaves the
// record as built and {"is_blocked": true} adds one flag.
Value profileOf(const Names& names, const char* members) {
  std::vector<Value> interests;
  for (std::size_t i = 0; i < names.interests.size(); ++i) {
    interests.push_back(Value::map({{"id", static_cast<int>(i + 1)}, {"title", names.interests[i]}}));
  }
  Value profile = Value::map({{"id", "u2"},
                              {"display_name", names.displayName},
                              {"description", names.description},
                              {"followers", 12840},
                              {"following", 311},
                              {"quibs", listOf(quibsOf(names))},
                              {"interests", listOf(std::move(interests))}});
  // `members` must be the text of a JSON object, since its parsed map is walked directly.
  const Value extra = engine::parseJson(members);
  for (const auto& [key, value] : *extra.asMap()) profile.set(key, value);
  return profile;
}

// Puts the screen under the app navigator with the quibs glass theme and the lite look off.
ViewRef staged(ViewRef screen) {
  return LiteLook{.lite = false,
                  .child = GlassTheme{.data = quibsGlassTheme(), .child = appNavigator(std::move(screen))}};
}

// Two extra window sizes, one taller than wide and one wider than tall, for the entries that set
// moreSizes.
const std::vector<Size> kProfileSizes = {{600, 900}, {1000, 720}};

const GalleryRegistration kProfile{{
    {.name = "profile_body.other",
     .build = [](GalleryStage& stage) -> ViewRef {
       // The answers are registered before the body is returned, so they are already in place when
       // the profile view makes its requests.
       stage.signIn();
       const Names names = namesIn(stage.variant().language);
       // Another user's record with a website, followed, and with likes and comments visible in
       // its activity.
       stage.transport->answer("User/Profile",
                               dataReply(profileOf(names, R"({"website": "ann.example", "is_following": true,
                                          "activity_visibility": {"likes": true, "comments": true}})")));
       // One station, named in the picture's language, for the stations listing.
       stage.transport->answer("Stations/Index",
                               dataReply(listOf({Value::map({{"id", "s1"}, {"name", names.station}})})));
       return staged(ProfileBody{.username = "@ann.lee"});
     },
     .settle = kLongSettle,
     .moreSizes = kProfileSizes},
    {.name = "profile_body.more_menu",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       // Marks the user as blocked; the act then taps the more menu so it shows open.
       stage.transport->answer("User/Profile",
                               dataReply(profileOf(namesIn(stage.variant().language), R"({"is_blocked": true})")));
       stage.transport->answer("Stations/Index", dataReply(listOf({})));
       return staged(ProfileBody{.username = "@ann.lee"});
     },
     .settle = kLongSettle,
     .act = [](GalleryStage& stage) { stage.tester.tap(find::byKey(probeKey("profile.more_menu"))); }},
    {.name = "profile_body.own",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();  // as "ann"
       stage.transport->answer("User/Profile", dataReply(profileOf(namesIn(stage.variant().language), "{}")));
       stage.transport->answer("Stations/Index", dataReply(listOf({})));
       return staged(ProfileBody{.username = "ann"});
     },
     .settle = kLongSettle,
     .moreSizes = kProfileSizes},
    {.name = "profile_body.activity",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       const Names names = namesIn(stage.variant().language);
       stage.transport->answer("User/Profile", dataReply(profileOf(names, "{}")));
       stage.transport->answer("Stations/Index", dataReply(listOf({})));
       std::vector<Value> rows = quibsOf(names);
       // The three quib rows (one per title in every language set) become a like, a comment with
       // its preview, and a share.
       rows[0].set("action", "like");
       rows[1].set("action", "comment");
       rows[1].set("comment_preview", names.comment);
       rows[2].set("action", "share");
       // A fourth row of kind station carries a station map with a subscriber count instead of a
       // quib.
       rows.push_back(
           Value::map({{"action", "station"},
                       {"station", Value::map({{"id", "s1"}, {"name", names.station}, {"subscribers_count", 42}})}}));
       // This feed only appears after the act taps the activity tab.
       stage.transport->answer("User/Activity", dataReply(listOf(std::move(rows))));
       return staged(ProfileBody{.username = "ann"});
     },
     .settle = kLongSettle,
     .moreSizes = kProfileSizes,
     .act = [](GalleryStage& stage) { stage.tester.tap(find::byKey(probeKey("profile.tab.activity"))); }},
    {.name = "profile_body.bookmarks_empty",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       stage.transport->answer("User/Profile", dataReply(profileOf(namesIn(stage.variant().language), "{}")));
       stage.transport->answer("Stations/Index", dataReply(listOf({})));
       // An empty bookmarks list, shown once the act taps the bookmarks tab.
       stage.transport->answer("User/Bookmarks", dataReply(listOf({})));
       return staged(ProfileBody{.username = "ann"});
     },
     .settle = kLongSettle,
     .act = [](GalleryStage& stage) { stage.tester.tap(find::byKey(probeKey("profile.tab.bookmarks"))); }},
    {.name = "profile_body.not_found",
     .build = [](GalleryStage& stage) -> ViewRef {
       // No sign-in here; a 200 reply whose success is false and which has no data gives the
       // not-found page.
       stage.transport->answer("User/Profile", testing::FakeReply{200, R"({"success": false})"});
       return staged(ProfileBody{.username = "nobody"});
     },
     .settle = kLongSettle},
    {.name = "profile_body.failed",
     .build = [](GalleryStage& stage) -> ViewRef {
       // The transport fails with a socket error instead of replying, giving the failed page.
       stage.transport->answer("User/Profile", engine::Error("refused", engine::Error::Kind::socket));
       return staged(ProfileBody{.username = "ann"});
     },
     .settle = kLongSettle},
}};

}  // namespace
}  // namespace quibs::gallery
