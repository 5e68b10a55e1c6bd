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
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/navigation.h"
#include "core/network/offline_sheet.h"
#include "engine/async/future.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_stage.h"
#include "generated/l10n/s.h"
#include "screens/parts/sheets/blocked_sheet.h"
#include "theme/app_icons.h"
#include "theme/ui/buttons/primary.h"
#include "theme/ui/confirm.h"
#include "theme/ui/glass.h"
#include "theme/ui/glass_perf.h"
#include "theme/ui/language_pickers.h"
#include "theme/ui/menus.h"
#include "theme/ui/modals.h"
#include "theme/ui/ui_kit_test.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/flexible.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"
#include "widgets/alert.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

using Opener = std::function<void(BuildContext&)>;

constexpr auto kSettle = std::chrono::milliseconds(1500);

// Keeps the lite look on while it is shown; gives the flag back its
// earlier value when it goes (the end of the picture).
struct LiteLook : StatefulView {
  bool before = false;
  ViewRef child;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class LiteLookState final : public ViewState<LiteLook> {
 public:
  ViewRef build(BuildContext&) override { return view().child; }
  void dispose() override { GlassPerf::lite.set(view().before); }
};

std::shared_ptr<ViewStateBase> LiteLook::createState() const { return std::make_shared<LiteLookState>(); }

// Shows `page` and, after the first frame that drew it, runs `open` with
// its context.
struct OpenAfterFirstFrame : StatefulView {
  ViewRef page;
  Opener open;
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

class OpenAfterFirstFrameState final : public ViewState<OpenAfterFirstFrame> {
 public:
  void initState() override {
    ViewBinding::instance().scheduler().addPostFrameCallback(
        [self = std::static_pointer_cast<OpenAfterFirstFrameState>(shared_from_this())](engine::TimePoint) {
          if (self->mounted() && self->view().open) self->view().open(self->context());
        });
  }
  ViewRef build(BuildContext&) override { return view().page; }
};

std::shared_ptr<ViewStateBase> OpenAfterFirstFrame::createState() const {
  return std::make_shared<OpenAfterFirstFrameState>();
}

// A screen's worth of colour and text under the modal: what the dimming
// and the glass lie over.
ViewRef busyPage(ViewRef foreground = ViewRef()) {
  return Builder{.builder = [foreground](BuildContext& context) -> ViewRef {
    const ThemeData& theme = Theme::of(context);
    static const Color kColours[] = {Color(0xFFE53935), Color(0xFFFB8C00), Color(0xFFFDD835), Color(0xFF43A047),
                                     Color(0xFF00ACC1), Color(0xFF1E88E5), Color(0xFF8E24AA)};
    std::vector<ViewRef> stripes;
    for (int i = 0; i < 14; ++i) {
      stripes.push_back(Expanded{
          .child = ColoredBox{
              .color = kColours[i % 7],
              .child = Center{.child = Text{.text = "Quibs ♪ Quibs ♪ Quibs ♪ Quibs ♪ Quibs ♪ Quibs ♪ Quibs",
                                            .style = {.color = i % 2 ? Color(0xFF000000) : Color(0xFFFFFFFF),
                                                      .fontSize = 15,
                                                      .fontWeight = FontWeight::w700},
                                            .maxLines = 1}}}});
    }
    ViewRef stripesView = ColoredBox{.color = theme.scaffoldBackgroundColor,
                                     .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                     .children = std::move(stripes)}};
    if (!foreground) return stripesView;
    return Stack{.children = {Positioned::fill(stripesView), Positioned::fill(foreground)}};
  }};
}

// The app's root navigator over the page, which runs `open` once drawn.
ViewRef opened(Opener open, ViewRef page = ViewRef(), bool lite = false) {
  const bool before = GlassPerf::lite.value();
  GlassPerf::lite.set(lite);
  ViewRef home = OpenAfterFirstFrame{.page = page ? page : busyPage(), .open = std::move(open)};
  ViewRef shown = GlassTheme{.data = testing::appGlassTheme(),
                             .child = Navigator{.home = std::move(home), .key = rootNavigatorKey()}};
  return LiteLook{.before = before, .child = std::move(shown)};
}

// --- showAppModal -------------------------------------------------------------

// Sample content: a title, a message and a button, as a small sheet has.
ViewRef sampleModalContent(BuildContext& context) {
  const S& s = S::of(context);
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  return Padding{
      .padding = EdgeInsets{.left = 24, .top = 24, .right = 24, .bottom = 24},
      .child = Column{
          .mainAxisSize = MainAxisSize::min,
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

void openSampleModal(BuildContext& context) {
  engine::unawaited(showAppModal(context, sampleModalContent));
}

void openColouredModal(BuildContext& context) {
  const Color surface = Theme::of(context).colorScheme.surface;
  engine::unawaited(showAppModal(context, sampleModalContent, {.backgroundColor = surface}));
}

// --- menus --------------------------------------------------------------------

// A page with an AppContextMenu whose trigger sits at `place`; the menu is
// opened through the trigger's toggle once the page is drawn.
ViewRef menuPage(bool withPlain, AlignmentGeometry place) {
  auto toggleSlot = std::make_shared<std::function<void()>>();
  ViewRef foreground = Builder{.builder = [toggleSlot, withPlain, place](BuildContext& context) -> ViewRef {
    const S& s = S::of(context);
    std::vector<AppMenuAction> actions;
    // Given out of order: the menu lists the plain ones first.
    actions.push_back({.label = s.report(), .icon = AppIcons::close, .onTap = [] {}, .destructive = true});
    if (withPlain) actions.push_back({.label = s.copy_link(), .icon = AppIcons::check, .onTap = [] {}});
    actions.push_back({.label = s.block_user(), .icon = AppIcons::block, .onTap = [] {}, .destructive = true});
    if (withPlain) actions.push_back({.label = s.edit(), .icon = AppIcons::person, .onTap = [] {}});
    return Align{.alignment = place,
                 .child = Padding{
                     .padding = EdgeInsets::all(16),
                     .child = AppContextMenu{
                         .actions = std::move(actions),
                         .triggerBuilder = [toggleSlot](BuildContext&, const std::function<void()>& toggle) -> ViewRef {
                           *toggleSlot = toggle;
                           return GlassIconButton{.icon = AppIcons::more_horiz, .onPressed = toggle};
                         },
                         .width = 220}}};
  }};
  return OpenAfterFirstFrame{.page = busyPage(foreground), .open = [toggleSlot](BuildContext&) {
                               if (*toggleSlot) (*toggleSlot)();
                             }};
}

ViewRef menuOpened(bool withPlain, AlignmentGeometry place) {
  return GlassTheme{.data = testing::appGlassTheme(),
                    .child = Navigator{.home = menuPage(withPlain, place), .key = rootNavigatorKey()}};
}

// --- the registry -------------------------------------------------------------

const GalleryRegistration kKitOverlays{{
    {.name = "kit_modal.glass", .build = [](GalleryStage&) { return opened(openSampleModal); }, .settle = kSettle},
    {.name = "kit_modal.glass_lite",
     .build = [](GalleryStage&) { return opened(openSampleModal, ViewRef(), true); },
     .settle = kSettle},
    {.name = "kit_modal.coloured", .build = [](GalleryStage&) { return opened(openColouredModal); }, .settle = kSettle},
    {.name = "kit_alert.short",
     .build = [](GalleryStage&) {
       return opened([](BuildContext& context) {
         engine::unawaited(showAlert(context, AppIcons::check, S::of(context).changes_saved()));
       });
     },
     .settle = kSettle},
    {.name = "kit_alert.long",
     .build = [](GalleryStage&) {
       return opened([](BuildContext& context) {
         engine::unawaited(showAlert(context, AppIcons::wifi_off, S::of(context).feed_empty_message()));
       });
     },
     .settle = kSettle},
    {.name = "kit_confirm.default",
     .build = [](GalleryStage&) {
       return opened([](BuildContext& context) { engine::unawaited(showConfirmation(context)); });
     },
     .settle = kSettle},
    {.name = "kit_confirm.custom",
     .build = [](GalleryStage&) {
       return opened([](BuildContext& context) {
         const S& s = S::of(context);
         engine::unawaited(showConfirmation(context, {.message = s.logout_other_devices_confirm(),
                                                      .confirmText = s.logout_other_devices()}));
       });
     },
     .settle = kSettle},
    {.name = "kit_menu.mixed_at_top_end",
     .build = [](GalleryStage&) { return menuOpened(true, AlignmentDirectional::topEnd()); },
     .settle = kSettle},
    {.name = "kit_menu.destructive_only_at_top_start",
     .build = [](GalleryStage&) { return menuOpened(false, AlignmentDirectional::topStart()); },
     .settle = kSettle},
    {.name = "kit_offline.sheet",
     .build = [](GalleryStage&) {
       return opened([](BuildContext& context) { engine::unawaited(showOfflineSheet(context)); });
     },
     .settle = kSettle},
    {.name = "kit_offline.sheet_lite",
     .build = [](GalleryStage&) {
       return opened([](BuildContext& context) { engine::unawaited(showOfflineSheet(context)); }, ViewRef(), true);
     },
     .settle = kSettle},
    {.name = "kit_language_picker.interface",
     .build = [](GalleryStage& stage) {
       return opened([language = stage.variant().language](BuildContext& context) {
         engine::unawaited(showLanguagePickerSheet(context, language));
       });
     },
     .settle = kSettle},
    {.name = "kit_language_picker.content",
     .build = [](GalleryStage&) {
       return opened([](BuildContext& context) {
         auto chosen = std::make_shared<std::set<std::string>>(std::set<std::string>{"de", "ja", "nl"});
         engine::unawaited(showContentLanguagesSheet(context, chosen));
       });
     },
     .settle = kSettle},
    {.name = "kit_language_picker.content_full",
     .build = [](GalleryStage&) {
       return opened([](BuildContext& context) {
         auto chosen = std::make_shared<std::set<std::string>>(
             std::set<std::string>{"en", "ru", "es", "pt", "fr", "de", "it", "pl", "tr", "uk"});
         engine::unawaited(showContentLanguagesSheet(context, chosen));
       });
     },
     .settle = kSettle},
    {.name = "kit_blocked_sheet.opened",
     .build = [](GalleryStage& stage) {
       stage.signIn();
       stage.transport->answer("User/Blocked", testing::replyFixture("blocked/three_users"));
       return opened([](BuildContext& context) { showBlockedSheet(context); });
     },
     .settle = kSettle},
}};

}  // namespace
}  // namespace quibs::gallery
