// The home feed: the tag chips over the pager of the first quib, signed out
// (no feed-mode pill) and signed in with subscriptions (the pill in the
// wide layout) with a tag chosen, the same inside the app's shell, the
// empty and error states, and the tag-empty sheet opened from a chip. The
// service is scripted with tags and quibs in the picture's language; the
// covers are generated pictures; the shared player plays nothing (a back
// end that reports items ready at once).
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/error.h"
#include "engine/value/json.h"
#include "engine/value/value.h"
#include "feed/feed_body.h"
#include "feed/feed_mode_controller.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/ui_kit_test.h"
#include "player/quibs_feed.h"
#include "root/router.h"
#include "services/audio/audio_service.h"
#include "services/rest/api_handler.h"
#include "support/dusk_covers.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/navigation/router_view.h"
#include "toolkit/testing/finder.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

// --- the records -------------------------------------------------------------------

struct Texts {
  std::vector<const char*> tags;
  struct Quib {
    const char* title;
    const char* description;
    const char* author;
  };
  std::vector<Quib> quibs;
};

const Texts& textsIn(const std::string& language) {
  static const Texts english{
      {"field recording", "jazz", "city sounds", "stories", "morning", "news", "ambient", "poetry"},
      {{"Night ferry to the islands",
        "The last ferry of the day, recorded from the upper deck: engines, gulls and a conversation about "
        "the weather that never quite ends.",
        "Bea Lind"},
       {"Rain on the skylight", "Twenty minutes of rain, cut down to two.", "Ola Berg"},
       {"Tram bells at dawn", "The first trams leaving the depot.", "Kim Ito"}}};
  static const Texts arabic{
      {"تسجيل ميداني", "جاز", "أصوات المدينة", "حكايات", "الصباح", "أخبار", "موسيقى هادئة", "شعر"},
      {{"عبّارة الليل إلى الجزر",
        "آخر عبّارة في اليوم، سُجّلت من السطح العلوي: المحركات والنوارس وحديث عن الطقس لا ينتهي أبدًا.", "ليلى أحمد"},
       {"المطر على النافذة", "عشرون دقيقة من المطر في دقيقتين.", "سامي حداد"},
       {"أجراس الترام عند الفجر", "أول ترام يغادر المستودع.", "نور خليل"}}};
  static const Texts japanese{
      {"フィールド録音", "ジャズ", "街の音", "物語", "朝", "ニュース", "アンビエント", "詩"},
      {{"島へ向かう夜のフェリー",
        "その日最後のフェリーを上のデッキから録音しました。エンジン、カモメ、そして終わらない天気の話。", "佐藤 美咲"},
       {"天窓に落ちる雨", "二十分の雨を二分にまとめました。", "田中 蓮"},
       {"夜明けの路面電車のベル", "車庫を出ていく始発の路面電車。", "鈴木 陽菜"}}};
  return language == "ar" ? arabic : language == "ja" ? japanese : english;
}

std::string tagsReply(const std::string& language) {
  Value tags = Value::list();
  int id = 1;
  for (const char* title : textsIn(language).tags) {
    std::string tagId = "t";
    tagId += std::to_string(id++);
    tags.asList()->push_back(Value::map({{"id", tagId}, {"title", title}}));
  }
  return engine::toJson(Value::map({{"success", true}, {"data", tags}}));
}

// The feed's first page: the quibs of the language, from `first` on.
std::string pageReply(const std::string& language, bool hasSubscriptions, std::size_t first = 0) {
  const Texts& texts = textsIn(language);
  Value quibs = Value::list();
  for (std::size_t i = first; i < texts.quibs.size(); ++i) {
    const auto& q = texts.quibs[i];
    const std::string id = std::to_string(i + 1);
    Value tags = Value::list();
    tags.asList()->push_back(Value::map({{"id", "t1"}, {"title", texts.tags[0]}}));
    tags.asList()->push_back(Value::map({{"id", "t3"}, {"title", texts.tags[2]}}));
    quibs.asList()->push_back(Value::map(
        {{"id", "q" + id},
         {"title", q.title},
         {"description", q.description},
         {"file_url", "https://cdn.test/q" + id + ".m4a"},
         {"artwork_url", "media/covers/q" + id + "-v1.png"},
         {"tags", tags},
         {"user", Value::map({{"id", "u" + id}, {"username", "user" + id}, {"display_name", q.author}})},
         {"stats", Value::map({{"likes", 128 + 7 * int(i)}, {"comments", 12}, {"bookmarks", 4}, {"shares", 2}})},
         {"actions", Value::map({{"liked", i == 0}})}}));
  }
  return engine::toJson(Value::map({{"success", true}, {"data", quibs}, {"has_subscriptions", hasSubscriptions}}));
}

const std::string kNoQuibs = R"({"success":true,"data":[],"has_subscriptions":false})";

// --- the stage -----------------------------------------------------------------------

// While shown: a shared player over a back end that plays nothing, given
// back when the picture's tree goes (the home-feed cache and the feed modes
// are the stage's own services').
struct HomeStage : StatelessView {
  // Built once the stage's player is in place.
  std::function<ViewRef()> child;
  Key key;
  ViewRef build(BuildContext&) const { return QuietPlayer{.length = 95s, .child = child}; }
};

// A REST client that cannot be made: every load fails.
struct NoClient : StatelessView {
  ViewRef child;
  Key key;
  ViewRef build(BuildContext&) const {
    return Provider<ApiHandler>{.create = [](BuildContext&) -> std::shared_ptr<ApiHandler> {
                                  throw engine::Error("Request timeout", engine::Error::Kind::timeout);
                                },
                                .child = child};
  }
};

// The feed as the first page of the app's root navigator (where the sheet
// opens), under the glass theme start-up installs.
ViewRef feed(std::function<ViewRef(ViewRef)> around = nullptr) {
  return HomeStage{.child = [around]() -> ViewRef {
    ViewRef body = Builder{.builder = [](BuildContext& context) -> ViewRef {
      return FeedBody{.player = &read<AudioService>(context).player()};
    }};
    if (around) body = around(std::move(body));
    return GlassTheme{.data = quibsGlassTheme(),
                      .child = Navigator{.home = std::move(body), .key = rootNavigatorKey()}};
  }};
}

void scriptFeed(GalleryStage& stage, bool hasSubscriptions) {
  const std::string& language = stage.variant().language;
  stage.transport->answer("Tags/Feed", testing::FakeReply{200, tagsReply(language)});
  stage.transport->answer("Quibs/Feed", testing::FakeReply{200, pageReply(language, hasSubscriptions)});
  stage.tester.binding().setImageCache(testing::duskCoversOnly());
}

void pass(GalleryStage& stage, engine::Duration time) {
  for (engine::Duration passed{}; passed < time; passed += 50ms) stage.tester.pump(50ms);
}

void tapChip(GalleryStage& stage, const std::string& id) {
  // The feed's chip, not the one under the quib on the page.
  stage.tester.tap(find::byKey(probeKey("tags.chip", id)).within(find::byKey(probeKey("home.tags"))));
  pass(stage, 600ms);
}

const GalleryRegistration kHomeFeed{{
    {.name = "home_feed.signed_out",
     .build = [](GalleryStage& stage) -> ViewRef {
       scriptFeed(stage, false);
       return feed();
     },
     .scales = GalleryScales::oneAndTwo,
     .settle = kLongSettle},
    {.name = "home_feed.tag_chosen",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       scriptFeed(stage, true);
       // The chip's first page: the same quibs from the second on.
       stage.transport->answer("Quibs/Feed", testing::FakeReply{200, pageReply(stage.variant().language, true, 1)});
       return feed();
     },
     .settle = kLongSettle,
     .act = [](GalleryStage& stage) { tapChip(stage, "t3"); }},
    {.name = "home_feed.in_shell",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.signIn();
       scriptFeed(stage, true);
       auto router = std::make_shared<Router>(
           RouterConfig{.routes = appRoutes({{"/feed",
                                              [](BuildContext& page, const RouterState&) -> ViewRef {
                                                return FeedBody{.player = &read<AudioService>(page).player()};
                                              }}}),
                        .initialLocation = "/feed",
                        .navigatorKey = rootNavigatorKey()});
       return HomeStage{.child = [router]() -> ViewRef {
         return GlassTheme{.data = quibsGlassTheme(), .child = RouterView{.router = router}};
       }};
     },
     .scales = GalleryScales::oneAndTwo,
     .settle = kLongSettle,
     .moreSizes = kTurningSizes},
    {.name = "home_feed.empty",
     .build = [](GalleryStage& stage) -> ViewRef {
       stage.transport->answer("Tags/Feed", testing::FakeReply{200, tagsReply(stage.variant().language)});
       stage.transport->answer("Quibs/Feed", testing::FakeReply{200, kNoQuibs});
       return feed();
     }},
    {.name = "home_feed.error",
     .build = [](GalleryStage&) -> ViewRef {
       return feed([](ViewRef body) -> ViewRef { return NoClient{.child = std::move(body)}; });
     }},
    {.name = "home_feed.tag_empty",
     .build = [](GalleryStage& stage) -> ViewRef {
       scriptFeed(stage, false);
       stage.transport->answer("Quibs/Feed", testing::FakeReply{200, kNoQuibs});
       return feed();
     },
     .settle = kLongSettle,
     .act = [](GalleryStage& stage) { tapChip(stage, "t2"); }},
}};

}  // namespace
}  // namespace quibs::gallery
