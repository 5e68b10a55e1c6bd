// The in-app banner over the signed-in shell: a comment on the user's
// quib, worded in the picture's language as the badge words it; long texts
// cut to their lines; a moderation notice without a sender; and the banner
// over an open sheet. A page of cards stands in for the screens, so the
// glass has something to lie on; the shared player plays nothing.
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/value/value.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/navigation.h"
#include "kit/ui_kit_test.h"
#include "notifications/in_app_notification.h"
#include "notifications/notification_text.h"
#include "root/router.h"
#include "services/l10n/s.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/bottom_sheet_route.h"
#include "toolkit/navigation/router_view.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

// Rows of coloured cards under the bars, in place of a screen.
ViewRef cardsPage(BuildContext& context, const RouterState&) {
  // The loop below makes one card row per entry, so the page has eight rows; each swatch colours
  // only the 56 × 56 square at the start of its row, while every card body uses the scheme's
  // tertiary colour.
  static const Color kSwatches[] = {Color(0xFFE57373), Color(0xFF64B5F6), Color(0xFFFFD54F), Color(0xFF81C784),
                                    Color(0xFFBA68C8), Color(0xFF4DD0E1), Color(0xFFFF8A65), Color(0xFF9575CD)};
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  // Only the left and right safe-area insets are taken from here; the list's top and bottom
  // padding are fixed numbers instead.
  const EdgeInsets insets = MediaQuery::paddingOf(context);
  std::vector<ViewRef> rows;
  for (const Color& swatch : kSwatches) {
    rows.push_back(Padding{
        .padding = EdgeInsets::symmetric(16, 6),
        .child = DecoratedBox{
            .decoration = {.color = scheme.tertiary, .borderRadius = BorderRadius::circular(16)},
            .child = Padding{
                .padding = EdgeInsets::all(12),
                .child = Row{
                    .spacing = 12,
                    .children = {SizedBox{.width = 56,
                                          .height = 56,
                                          .child = DecoratedBox{.decoration = {.color = swatch,
                                                                               .borderRadius = BorderRadius::circular(
                                                                                   12)}}},
                                 Expanded{.child = Text{.text = "A page stands in for the screen",
                                                        .style = {.color = scheme.secondary, .fontSize = 15},
                                                        .maxLines = 1}}}}}}});
  }
  // The vertical padding is fixed at 76 above and 140 below whatever the device's safe area is, so
  // the first and last cards start and end at the same place in every picture.
  return ListView{.padding = EdgeInsets{.left = insets.left, .top = 76, .right = insets.right, .bottom = 140},
                  .children = std::move(rows)};
}

// Builds the whole routed app, with every page path answered by cardsPage and the router starting
// at `location`.
ViewRef signedInShell(GalleryStage& stage, std::string location) {
  // The stage is signed in before the router exists, so the shell it builds is the signed-in one.
  stage.signIn();
  RouteStandIns pages;
  // Every path from appPagePaths() maps to the same builder, so whichever route the shell opens
  // shows the cards page.
  for (const std::string& path : appPagePaths()) pages[path] = cardsPage;
  // Giving the router rootNavigatorKey() is what lets openASheet later find the root navigator's
  // state through that same key.
  auto router = std::make_shared<Router>(RouterConfig{
      .routes = appRoutes(pages), .initialLocation = std::move(location), .navigatorKey = rootNavigatorKey()});
  // The builder captures the shared_ptr, so the router stays alive as long as QuietPlayer keeps
  // that builder.
  return GlassTheme{.data = quibsGlassTheme(),
                    .child = QuietPlayer{.child = [router] { return RouterView{.router = router}; }}};
}

// The record always has id "n4", is unread and carries `extra` ("" by default). For example,
// record("report_comment_deleted", Value(), "", "abuse") yields a map with neither a source nor a
// quib.
Value record(const char* type, Value source, const char* title, const char* extra = "") {
  Value notification = Value::map({{"id", "n4"}, {"type", type}, {"is_read", false}, {"extra", extra}});
  // A null `source` leaves the key out entirely rather than storing a null.
  if (!source.isNull()) notification.set("source", std::move(source));
  // Testing the first character means an empty title skips the quib; `title` itself must not be
  // null.
  if (*title) notification.set("quib", Value::map({{"title", title}, {"short_url", "q2"}}));
  return notification;
}

// Shows the banner for `notification` as the badge does, and lets it slide in.
void announce(GalleryStage& stage, const Value& notification) {
  // When S::current() holds no messages, a default-constructed S is used, so a heading and a
  // sentence are still produced.
  const NotificationText text = notificationText(S::current().value_or(S()), notification);
  showInAppNotification({.title = text.heading, .body = text.sentence});
  // One pump only starts the banner's entrance; nothing here waits for it to finish.
  stage.tester.pump();
}

// Opens a sheet 0.6 of the screen high on the root navigator and pumps until it is up. If the root
// navigator has no state yet, it returns without opening anything or pumping.
void openASheet(GalleryStage& stage) {
  NavigatorState* root = rootNavigatorKey().currentState();
  if (!root) return;
  // The returned future is not waited on; the sheet's opening is driven by the pumps below.
  unawaited(showModalBottomSheet(root->context(), [](BuildContext& context) -> ViewRef {
    // The sheet is an empty box; on a screen 800 high it is 480 high.
    return SizedBox{.height = MediaQuery::of(context).size.height * 0.6};
  }));
  // Twelve pumps of 50 ms give 600 ms of frames, so the sheet has finished rising before the
  // banner arrives.
  for (int i = 0; i < 12; ++i) stage.tester.pump(50ms);
}

// All four entries build the signed-in shell and send one banner from `act`; only the comment
// entry is also drawn at both scales.
const GalleryRegistration kNotificationBanner{{
    {.name = "notification_banner.comment",
     .build = [](GalleryStage& stage) { return signedInShell(stage, "/stations"); },
     .scales = GalleryScales::oneAndTwo,
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           // The sender has a username and no display name, on a quib titled "Evening".
           announce(stage, record("comment", Value::map({{"id", "u8"}, {"username", "bob"}}), "Evening"));
         }},
    {.name = "notification_banner.long_texts",
     .build = [](GalleryStage& stage) { return signedInShell(stage, "/search"); },
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           // Both the sender's display name and the quib title run far past one line, so the
           // banner has to cut them.
           announce(stage,
                    record("like",
                           Value::map({{"id", "u7"},
                                       {"display_name", "Annabelle Lee-Fitzgerald of the Northern Field Recordings"}}),
                           "Rain on the skylight, recorded at four in the morning after the storm had passed"));
         }},
    {.name = "notification_banner.moderation_notice",
     .build = [](GalleryStage& stage) { return signedInShell(stage, "/feed"); },
     .settle = kLongSettle,
     .act = [](GalleryStage& stage) { announce(stage, record("report_comment_deleted", Value(), "", "abuse")); }},
    {.name = "notification_banner.over_a_sheet",
     .build = [](GalleryStage& stage) { return signedInShell(stage, "/stations"); },
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           // The sheet is opened before the banner is announced, so the banner arrives while the
           // sheet is already shown.
           openASheet(stage);
           // The empty title leaves the quib out of the follow record.
           announce(stage, record("follow", Value::map({{"id", "u9"}, {"display_name", "Cleo"}}), ""));
         }},
}};

}  // namespace
}  // namespace quibs::gallery
