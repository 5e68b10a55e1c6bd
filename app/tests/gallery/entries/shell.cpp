// The shell around the app's pages, routed by the app's own table: the feed
// tab signed out, a tab with the mini player playing and both dots, a
// station page (a sub-screen with its back button), the create menu open,
// a tag page with its title, the sign-in page (the app's own) with the mini
// player, an alert from a page, and a page of no tab in the lite look. A page
// of cards stands in for the other screens, so the glass has something to lie on;
// the shared player plays nothing (a back end that reports items ready at
// once).
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/value/value.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/alert.h"
#include "kit/navigation.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "kit/ui_kit_test.h"
#include "notifications/notification_badge.h"
#include "root/router.h"
#include "services/audio/play_quibs_in_mini_player.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_state.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/router_view.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/testing/finder.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"
#include "update/update_controller.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

struct Setup {
  std::string location;
  bool lite = false;
  bool playing = false;
  int unread = 0;
  bool updateOffered = false;
  // Pages shown by the app's own screens rather than cards.
  std::vector<std::string> screens;
};

// A page of cards in place of a screen, under the bars as the screens lie.
ViewRef cardsPage(BuildContext& context, const RouterState& state) {
  static const Color kCards[] = {Color(0xFFE57373), Color(0xFF64B5F6), Color(0xFFFFD54F), Color(0xFF81C784),
                                 Color(0xFFBA68C8), Color(0xFF4DD0E1), Color(0xFFFF8A65), Color(0xFF9575CD)};
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  const EdgeInsets insets = MediaQuery::paddingOf(context);
  std::vector<ViewRef> cards;
  for (int i = 0; i < 8; ++i) {
    cards.push_back(Padding{
        .padding = EdgeInsets::symmetric(16, 6),
        .child = DecoratedBox{
            .decoration = {.color = scheme.tertiary, .borderRadius = BorderRadius::circular(16)},
            .child = Padding{
                .padding = EdgeInsets::all(12),
                .child = Row{
                    .spacing = 12,
                    .children = {SizedBox{.width = 56,
                                          .height = 56,
                                          .child = DecoratedBox{.decoration = {.color = kCards[i],
                                                                               .borderRadius =
                                                                                   BorderRadius::circular(12)}}},
                                 Expanded{.child = Column{
                                              .crossAxisAlignment = CrossAxisAlignment::start,
                                              .spacing = 4,
                                              .children = {
                                                  Text{.text = state.uri.toString() + " · " + std::to_string(i + 1),
                                                       .style = {.color = scheme.secondary,
                                                                 .fontSize = 15,
                                                                 .fontWeight = FontWeight::w600},
                                                       .maxLines = 1},
                                                  Text{.text = "A page stands in for the screen",
                                                       .style = {.color = scheme.onSurfaceVariant, .fontSize = 13},
                                                       .maxLines = 1}}}}}}}}});
  }
  return ListView{.padding = EdgeInsets{.left = insets.left, .top = 100, .right = insets.right, .bottom = 140},
                  .children = std::move(cards),
                  .key = probeKey("gallery.page")};
}

// Cards on every page but `screens`.
RouteStandIns cardPages(const std::vector<std::string>& screens) {
  RouteStandIns pages;
  for (const std::string& path : appPagePaths()) pages[path] = cardsPage;
  for (const std::string& path : screens) pages.erase(path);
  return pages;
}

std::vector<Value> queue() {
  return {sampleQuib(1, "Night ferry", "Ann Lee"), sampleQuib(2, "Rain on the skylight", "Ann Lee"),
          sampleQuib(3, "Tram bells", "Ann Lee")};
}

// Sets the dots as asked while shown, and gives them back when the
// picture's tree goes.
struct ShellStage : StatefulView {
  Setup setup;
  ViewRef child;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class ShellStageState final : public ViewState<ShellStage> {
 public:
  void initState() override {
    badge_ = &read<NotificationBadge>(context());
    updates_ = &read<UpdateController>(context());
    badge_->unreadCount.set(view().setup.unread);
    if (view().setup.updateOffered) {
      updates_->available.set(AppUpdate{.version = "1.1.0", .url = "https://example.test/quibs"});
    }
  }
  ViewRef build(BuildContext&) override { return view().child; }
  void dispose() override {
    badge_->unreadCount.set(0);
    updates_->available.set(std::nullopt);
  }

 private:
  NotificationBadge* badge_ = nullptr;
  UpdateController* updates_ = nullptr;
};

std::shared_ptr<ViewStateBase> ShellStage::createState() const { return std::make_shared<ShellStageState>(); }

std::function<ViewRef(GalleryStage&)> shell(Setup setup, bool signedIn) {
  return [setup = std::move(setup), signedIn](GalleryStage& stage) -> ViewRef {
    if (signedIn) stage.signIn();
    auto router = std::make_shared<Router>(RouterConfig{.routes = appRoutes(cardPages(setup.screens)),
                                                        .initialLocation = setup.location,
                                                        .navigatorKey = rootNavigatorKey()});
    // The shared player, with the queue playing as asked.
    ViewRef routed = QuietPlayer{
        .cue =
            [playing = setup.playing, settings = stage.services->playback, config = stage.services->config](
                engine::ManualAudioBackend&, AudioService& audio) {
              if (!playing) return engine::readyFuture();
              const std::vector<Value> records = queue();
              return playQuibsInMiniPlayer(audio, settings, *config, engine::Brightness::light, records, records[0]);
            },
        .child = [router] { return RouterView{.router = router}; }};
    return LiteLook{.lite = setup.lite,
                    .child = GlassTheme{.data = quibsGlassTheme(),
                                        .child = ShellStage{.setup = setup, .child = std::move(routed)}}};
  };
}

// An alert from the page, as a screen shows one.
void alertFromThePage(GalleryStage& stage) {
  engine::unawaited(showAlert(stage.tester.findOne(find::byKey(probeKey("gallery.page"))), AppIcons::check,
                              "Saved to your bookmarks"));
  stage.tester.pump(50ms);
}

void openTheCreateMenu(GalleryStage& stage) {
  stage.tester.tap(find::byKey(probeKey("shell.create")));
  for (int i = 0; i < 8; ++i) stage.tester.pump(50ms);
}

const GalleryRegistration kShell{{
    {.name = "shell.feed_signed_out", .build = shell({.location = "/feed"}, false), .settle = kLongSettle},
    {.name = "shell.search_playing_with_dots",
     .build = shell({.location = "/search", .playing = true, .unread = 3, .updateOffered = true}, true),
     .scales = GalleryScales::oneAndTwo,
     .settle = kLongSettle},
    {.name = "shell.station_sub_screen", .build = shell({.location = "/station/7"}, false), .settle = kLongSettle},
    {.name = "shell.create_menu_open",
     .build = shell({.location = "/stations", .playing = true}, true),
     .settle = kLongSettle,
     .act = openTheCreateMenu},
    {.name = "shell.tag_page",
     .build = shell({.location = "/tag/5?title=field%20recordings"}, true),
     .settle = kLongSettle},
    {.name = "shell.sign_in_playing",
     .build = shell({.location = "/signin", .playing = true, .screens = {"/signin"}}, false),
     .settle = kLongSettle,
     .moreSizes = kTurningSizes},
    {.name = "shell.alert_on_a_page",
     .build = shell({.location = "/search", .playing = true}, true),
     .settle = kLongSettle,
     .act = alertFromThePage},
    {.name = "shell.missing_page",
     .build = shell({.location = "/no/such/page", .screens = {"/*"}}, false),
     .settle = kLongSettle},
    {.name = "shell.settings_lite",
     .build = shell({.location = "/settings", .lite = true, .playing = true, .updateOffered = true}, true),
     .settle = kLongSettle},
}};

}  // namespace
}  // namespace quibs::gallery
