// What the UI kit puts above the current screen, opened the way the app
// opens it: the stage shows a colourful page under the app's root navigator
// (rootNavigatorKey) and, once that page has been drawn, runs the opener
// with the page's context (showAppModal, showAlert, showConfirmation, an
// AppContextMenu's toggle, the offline sheet, both language pickers, the
// blocked-accounts sheet). showAppModal in its glass look, with a colour,
// and in the lite look. The glass theme is the one start-up installs.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/alert.h"
#include "kit/buttons/primary.h"
#include "kit/confirm.h"
#include "kit/glass.h"
#include "kit/language_pickers.h"
#include "kit/menus.h"
#include "kit/modals.h"
#include "kit/navigation.h"
#include "kit/offline_sheet.h"
#include "kit/theme/app_icons.h"
#include "kit/ui_kit_test.h"
#include "profile/blocked_sheet.h"
#include "services/l10n/s.h"
#include "toolkit/core/builder.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

using Opener = std::function<void(BuildContext&)>;

// A screen's worth of colour and text under the modal: what the dimming
// and the glass lie over.
ViewRef busyPage(ViewRef foreground = ViewRef()) {
  // The Builder reads the scaffold background from the theme. When foreground is an empty ViewRef,
  // it counts as absent.
  return Builder{.builder = [foreground](BuildContext& context) -> ViewRef {
    const ThemeData& theme = Theme::of(context);
    // The stripes sit on the scaffold background, so a gap between stripes shows the page's own
    // colour, not the window's.
    ViewRef stripesView = ColoredBox{
        .color = theme.scaffoldBackgroundColor,
        .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                        .children = colourStripes(14, "Quibs ♪ Quibs ♪ Quibs ♪ Quibs ♪ Quibs ♪ Quibs ♪ Quibs", 15)}};
    // Without a foreground there is no Stack, just the stripes.
    if (!foreground) return stripesView;
    // The foreground fills the same area as the stripes and comes after them, so its trigger lies
    // over the colour.
    return Stack{.children = {Positioned::fill(stripesView), Positioned::fill(foreground)}};
  }};
}

// The app's root navigator over the page, which runs `open` once drawn.
ViewRef opened(Opener open, ViewRef page = ViewRef(), bool lite = false) {
  // An empty page falls back to busyPage. The opener runs with the page's context, which lies
  // under appNavigator, so the show… calls reach the app's navigator and the lite flag as given.
  return appNavigator(OpenAfterFirstFrame{.page = page ? page : busyPage(), .open = std::move(open)}, lite);
}

// --- showAppModal -------------------------------------------------------------

// Sample content: a title, a message and a button, as a small sheet has.
ViewRef sampleModalContent(BuildContext& context) {
  // The strings come from S, so the sheet follows the language the stage is set to.
  const S& s = S::of(context);
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  // The padding is 24 on all four sides.
  return Padding{.padding = EdgeInsets{.left = 24, .top = 24, .right = 24, .bottom = 24},
                 .child = Column{.mainAxisSize = MainAxisSize::min,
                                 .crossAxisAlignment = CrossAxisAlignment::stretch,
                                 .spacing = 12,
                                 .children = {
                                     Text{.text = s.preferred_languages(),
                                          .style = {.fontSize = 18, .fontWeight = FontWeight::w700},
                                          .textAlign = TextAlign::start},
                                     Text{.text = s.preferred_languages_hint(),
                                          .style = {.color = scheme.onSurfaceVariant, .fontSize = 14, .height = 1.4}},
                                     SizedBox{.height = 8},
                                     PrimaryButton{.label = s.done(), .onPressed = [] {}},
                                 }}};
}

// Only the open modal is pictured, so the Future of its result is let go and the opener returns at
// once.
void openSampleModal(BuildContext& context) { engine::unawaited(showAppModal(context, sampleModalContent)); }

void openColouredModal(BuildContext& context) {
  // The surface colour is read from the theme when the opener runs. It is then given as the
  // modal's backgroundColor, which sets this picture apart from the glass one.
  const Color surface = Theme::of(context).colorScheme.surface;
  engine::unawaited(showAppModal(context, sampleModalContent, {.backgroundColor = surface}));
}

// --- menus --------------------------------------------------------------------

// A page with an AppContextMenu whose trigger sits at `place`; the menu is
// opened through the trigger's toggle once the page is drawn.
ViewRef menuPage(bool withPlain, AlignmentGeometry place) {
  // Both lambdas share this one slot. The trigger builder fills it during build, and the opener
  // calls it after the first frame. If the trigger was never built, the slot stays empty and
  // opening does nothing.
  auto toggleSlot = std::make_shared<std::function<void()>>();
  ViewRef foreground = Builder{.builder = [toggleSlot, withPlain, place](BuildContext& context) -> ViewRef {
    const S& s = S::of(context);
    // With the plain actions, the order is report, copy link, block, edit. Without them, it is
    // report, block.
    std::vector<AppMenuAction> actions;
    // Given out of order: the menu lists the plain ones first.
    actions.push_back({.label = s.report(), .icon = AppIcons::close, .onTap = [] {}, .destructive = true});
    // When withPlain is false, only the two destructive actions remain, which is the
    // destructive_only picture.
    if (withPlain) actions.push_back({.label = s.copy_link(), .icon = AppIcons::check, .onTap = [] {}});
    actions.push_back({.label = s.block_user(), .icon = AppIcons::block, .onTap = [] {}, .destructive = true});
    if (withPlain) actions.push_back({.label = s.edit(), .icon = AppIcons::person, .onTap = [] {}});
    // The 16 padding keeps the trigger off the edge at either the top-start or the top-end place.
    return Align{.alignment = place,
                 .child = Padding{
                     .padding = EdgeInsets::all(16),
                     .child = AppContextMenu{
                         .actions = std::move(actions),
                         .triggerBuilder = [toggleSlot](BuildContext&, const std::function<void()>& toggle) -> ViewRef {
                           *toggleSlot = toggle;
                           // The same toggle serves both a real press and the gallery's opener.
                           return GlassIconButton{.icon = AppIcons::more_horiz, .onPressed = toggle};
                         },
                         .width = 220}}};
  }};
  return OpenAfterFirstFrame{.page = busyPage(foreground), .open = [toggleSlot](BuildContext&) {
                               // The toggle is called through the slot, not captured at once,
                               // because the slot is only filled when the trigger is built.
                               if (*toggleSlot) (*toggleSlot)();
                             }};
}

// This builds its own Navigator under the root key instead of calling appNavigator, because
// menuPage already carries its own OpenAfterFirstFrame. No lite flag is passed.
ViewRef menuOpened(bool withPlain, AlignmentGeometry place) {
  return GlassTheme{.data = quibsGlassTheme(),
                    .child = Navigator{.home = menuPage(withPlain, place), .key = rootNavigatorKey()}};
}

// --- the registry -------------------------------------------------------------

const GalleryRegistration kKitOverlays{{
    {.name = "kit_modal.glass", .build = [](GalleryStage&) { return opened(openSampleModal); }, .settle = kLongSettle},
    {.name = "kit_modal.glass_lite",
     .build = [](GalleryStage&) { return opened(openSampleModal, ViewRef(), true); },
     .settle = kLongSettle},
    {.name = "kit_modal.coloured",
     .build = [](GalleryStage&) { return opened(openColouredModal); },
     .settle = kLongSettle},
    {.name = "kit_alert.short",
     .build =
         [](GalleryStage&) {
           return opened([](BuildContext& context) {
             // A short message, to set beside kit_alert.long's wider text and icon.
             engine::unawaited(showAlert(context, AppIcons::check, S::of(context).changes_saved()));
           });
         },
     .settle = kLongSettle},
    {.name = "kit_alert.long",
     .build =
         [](GalleryStage&) {
           return opened([](BuildContext& context) {
             engine::unawaited(showAlert(context, AppIcons::wifi_off, S::of(context).feed_empty_message()));
           });
         },
     .settle = kLongSettle},
    {.name = "kit_confirm.default",
     .build =
         [](GalleryStage&) {
           // No options are given, so the confirmation shows with its defaults.
           return opened([](BuildContext& context) { engine::unawaited(showConfirmation(context)); });
         },
     .settle = kLongSettle},
    {.name = "kit_confirm.custom",
     .build =
         [](GalleryStage&) {
           return opened([](BuildContext& context) {
             const S& s = S::of(context);
             // The message and the confirm label both come from S, so they follow the stage's
             // language like the defaults.
             engine::unawaited(showConfirmation(
                 context, {.message = s.logout_other_devices_confirm(), .confirmText = s.logout_other_devices()}));
           });
         },
     .settle = kLongSettle},
    {.name = "kit_menu.mixed_at_top_end",
     .build = [](GalleryStage&) { return menuOpened(true, AlignmentDirectional::topEnd()); },
     .settle = kLongSettle},
    {.name = "kit_menu.destructive_only_at_top_start",
     .build = [](GalleryStage&) { return menuOpened(false, AlignmentDirectional::topStart()); },
     .settle = kLongSettle},
    {.name = "kit_offline.sheet",
     .build =
         [](GalleryStage&) {
           return opened([](BuildContext& context) { engine::unawaited(showOfflineSheet(context)); });
         },
     .settle = kLongSettle},
    {.name = "kit_offline.sheet_lite",
     .build =
         [](GalleryStage&) {
           // The same opener as kit_offline.sheet, changed only by the lite flag given to opened.
           return opened([](BuildContext& context) { engine::unawaited(showOfflineSheet(context)); }, ViewRef(), true);
         },
     .settle = kLongSettle},
    {.name = "kit_language_picker.interface",
     .build =
         [](GalleryStage& stage) {
           // The stage's language is copied at build time and given to the picker as the current
           // one.
           return opened([language = stage.variant().language](BuildContext& context) {
             engine::unawaited(showLanguagePickerSheet(context, language));
           });
         },
     .settle = kLongSettle},
    {.name = "kit_language_picker.content",
     .build =
         [](GalleryStage&) {
           return opened([](BuildContext& context) {
             // The sheet gets shared ownership of the chosen set, which keeps it alive after the
             // opener returns. Three codes are chosen here, against ten in content_full.
             auto chosen = std::make_shared<LanguageCodes>(LanguageCodes{"de", "ja", "nl"});
             engine::unawaited(showContentLanguagesSheet(context, chosen));
           });
         },
     .settle = kLongSettle},
    {.name = "kit_language_picker.content_full",
     .build =
         [](GalleryStage&) {
           return opened([](BuildContext& context) {
             // Ten chosen codes make the full case, to set against the three in
             // kit_language_picker.content.
             auto chosen = std::make_shared<LanguageCodes>(
                 LanguageCodes{"en", "ru", "es", "pt", "fr", "de", "it", "pl", "tr", "uk"});
             engine::unawaited(showContentLanguagesSheet(context, chosen));
           });
         },
     .settle = kLongSettle},
    {.name = "kit_blocked_sheet.opened",
     .build =
         [](GalleryStage& stage) {
           // The sign-in and the canned reply are set up before the tree is built. That way the
           // sheet's request for User/Blocked finds the fixture answer ready when the opener runs.
           stage.signIn();
           stage.transport->answer("User/Blocked", testing::replyFixture("blocked/three_users"));
           return opened([](BuildContext& context) { engine::unawaited(showBlockedSheet(context)); });
         },
     .settle = kLongSettle},
}};

}  // namespace
}  // namespace quibs::gallery
