// The UI kit's simple controls on the page colour, as screens show them:
// PrimaryButton (enabled, disabled, busy), DefaultButton (glass, filled),
// ProfileLink (with the follow button, following, without it, a long name,
// a large count), AppChip (selected or not, with icons, a long label),
// AppField (empty with a hint, filled, focused, a length limit with its
// counter, a prefix icon, several lines), SettingsGroup with SettingsRow
// (with and without a value, a long label) and SettingsToggleRow (on, off),
// and AppRefreshMessage around an AppEmptyState. The glass ones (fields,
// settings) also in the lite look. The glass theme is the one start-up
// installs.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/future.h"
#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/app_refresh.h"
#include "kit/buttons/default.h"
#include "kit/buttons/primary.h"
#include "kit/buttons/profile_link.h"
#include "kit/chips.h"
#include "kit/empty_state.h"
#include "kit/fields.h"
#include "kit/language_pickers.h"
#include "kit/settings_group.h"
#include "kit/theme/app_icons.h"
#include "kit/ui_kit_test.h"
#include "services/l10n/s.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/view_state.h"
#include "toolkit/focus/focus_node.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/l10n/localizations.h"
#include "toolkit/layout/constrained_box.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

// A caption above a sample.
ViewRef captioned(const std::string& caption, ViewRef sample) {
  // A Builder is used so the caption colour comes from the theme in scope where the sample is
  // placed, which is the glass theme that page installs. The sample is moved into the lambda.
  return Builder{.builder = [caption, sample = std::move(sample)](BuildContext& context) -> ViewRef {
    // The column takes only the height of the caption and the sample, and start alignment keeps
    // the caption at the leading edge.
    return Column{
        .mainAxisSize = MainAxisSize::min,
        .crossAxisAlignment = CrossAxisAlignment::start,
        .spacing = 6,
        .children = {
            Text{.text = caption, .style = {.color = Theme::of(context).colorScheme.onSurfaceVariant, .fontSize = 11}},
            sample}};
  }};
}

using Content = std::function<ViewRef(BuildContext&, const S&)>;

// `content` with the stage's messages, on the page colour, under the app's
// glass theme, in the glass or the lite look.
ViewRef page(Content content, bool lite = false, double padding = 16) {
  // The glass theme wraps the Builder, so the context handed to content already sees
  // quibsGlassTheme, and S::of there gives the stage's messages.
  ViewRef shown =
      GlassTheme{.data = quibsGlassTheme(),
                 .child = Builder{.builder = [content = std::move(content), padding](BuildContext& context) {
                   // content gets the context and the messages. pageFrame paints the page colour
                   // around the result, with even padding that defaults to 16.
                   return pageFrame(content(context, S::of(context)), EdgeInsets::all(padding));
                 }}};
  // LiteLook sits outermost, so the lite flag covers the glass theme and everything under it. By
  // default lite is false, which gives the glass look.
  return LiteLook{.lite = lite, .child = std::move(shown)};
}

// --- buttons ------------------------------------------------------------------

ViewRef primaryAndDefault(BuildContext&, const S& s) {
  // One no-op callback serves every button. A button given it draws as enabled; a PrimaryButton
  // with no onPressed is the disabled sample.
  const auto pressed = [] {};
  const auto wide = [](ViewRef button) -> ViewRef {
    // Caps a single button at 360 px wide.
    return ConstrainedBox{.constraints = {.maxWidth = 360}, .child = std::move(button)};
  };
  // The outer column is also capped at 360 and stretches its children, so each button is as wide
  // as the column allows, up to 360 px.
  return ConstrainedBox{
      .constraints = {.maxWidth = 360},
      .child = Column{
          .mainAxisSize = MainAxisSize::min,
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 18,
          .children = {
              captioned("PrimaryButton enabled", wide(PrimaryButton{.label = s.save(), .onPressed = pressed})),
              captioned("PrimaryButton disabled (no action)", wide(PrimaryButton{.label = s.save()})),
              captioned("PrimaryButton busy",
                        wide(PrimaryButton{.label = s.save(), .onPressed = pressed, .busy = true})),
              captioned("PrimaryButton long label",
                        wide(PrimaryButton{.label = s.logout_other_devices(), .onPressed = pressed})),
              captioned("DefaultButton glass · filled · glass · filled",
                        Row{.mainAxisSize = MainAxisSize::min,
                            .spacing = 12,
                            .children = {DefaultButton{.onTap = pressed, .icon = AppIcons::search},
                                         DefaultButton{.onTap = pressed, .icon = AppIcons::search, .filled = true},
                                         DefaultButton{.onTap = pressed, .icon = AppIcons::close},
                                         DefaultButton{.onTap = pressed, .icon = AppIcons::close, .filled = true}}}),
          }}};
}

// Every name and count here is a fixed literal, so the context and the messages go unused.
ViewRef profileLinks(BuildContext&, const S&) {
  const auto pressed = [] {};
  // Caps a link at a given width, so the long names are laid out in 260 and 200 px.
  const auto limited = [](double width, ViewRef link) -> ViewRef {
    return ConstrainedBox{.constraints = {.maxWidth = width}, .child = std::move(link)};
  };
  // With start alignment, each link keeps its natural width unless it is passed through limited.
  return Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::start,
      .spacing = 18,
      .children = {
          captioned("follow (not following), 128 followers",
                    ProfileLink{.name = "Ann Lee", .followersCount = 128, .onTap = pressed, .onFollow = pressed}),
          captioned("following, 12345 followers", ProfileLink{.name = "Ann Lee",
                                                              .followersCount = 12345,
                                                              .onTap = pressed,
                                                              .following = true,
                                                              .onFollow = pressed}),
          captioned("hideFollow (own quib), 0 followers",
                    ProfileLink{.name = "Ann Lee", .followersCount = 0, .onTap = pressed, .hideFollow = true}),
          captioned("long name in 260 px, 987654 followers",
                    limited(260, ProfileLink{.name = "Alexandria Konstantinopoulou-Featherstonehaugh",
                                             .followersCount = 987654,
                                             .onTap = pressed,
                                             .onFollow = pressed})),
          captioned("long name, hideFollow, in 200 px",
                    limited(200, ProfileLink{.name = "Alexandria Konstantinopoulou-Featherstonehaugh",
                                             .followersCount = 42,
                                             .onTap = pressed,
                                             .hideFollow = true})),
          captioned(
              "Arabic and Japanese names",
              Row{.mainAxisSize = MainAxisSize::min,
                  .spacing = 12,
                  .children = {ProfileLink{
                                   .name = "ليلى أحمد", .followersCount = 31, .onTap = pressed, .onFollow = pressed},
                               ProfileLink{.name = "山田花子",
                                           .followersCount = 7,
                                           .onTap = pressed,
                                           .following = true,
                                           .onFollow = pressed}}}),
      }};
}

// --- chips --------------------------------------------------------------------

ViewRef chips(BuildContext&, const S& s) {
  // Some chip labels come from the stage's messages and others are fixed strings. The last chip in
  // the both-icons sample has no onTap, which is the no-action case.
  const auto pressed = [] {};
  // The 520 px cap bounds every Wrap, so chips that do not fit move to a new run spaced 8 px
  // apart.
  return ConstrainedBox{
      .constraints = {.maxWidth = 520},
      .child = Column{
          .mainAxisSize = MainAxisSize::min,
          .crossAxisAlignment = CrossAxisAlignment::start,
          .spacing = 18,
          .children = {
              captioned("selected · not selected",
                        Wrap{.spacing = 8,
                             .runSpacing = 8,
                             .children = {AppChip{.label = s.tags_all(), .selected = true, .onTap = pressed},
                                          AppChip{.label = "#jazz", .userLabel = true, .onTap = pressed},
                                          AppChip{.label = "#lofi", .userLabel = true, .onTap = pressed}}}),
              captioned(
                  "leading icon (selected, not)",
                  Wrap{.spacing = 8,
                       .runSpacing = 8,
                       .children = {AppChip{.label = s.search(),
                                            .selected = true,
                                            .onTap = pressed,
                                            .leadingIcon = AppIcons::search},
                                    AppChip{.label = s.search(), .onTap = pressed, .leadingIcon = AppIcons::search}}}),
              captioned(
                  "trailing remove cross (selected, not)",
                  Wrap{.spacing = 8,
                       .runSpacing = 8,
                       .children = {AppChip{.label = "Deutsch",
                                            .selected = true,
                                            .onTap = pressed,
                                            .trailingIcon = AppIcons::close},
                                    AppChip{.label = "日本語", .onTap = pressed, .trailingIcon = AppIcons::close},
                                    AppChip{.label = "العربية", .onTap = pressed, .trailingIcon = AppIcons::close}}}),
              captioned("both icons; no action", Wrap{.spacing = 8,
                                                      .runSpacing = 8,
                                                      .children = {AppChip{.label = s.shuffle(),
                                                                           .selected = true,
                                                                           .onTap = pressed,
                                                                           .leadingIcon = AppIcons::refresh,
                                                                           .trailingIcon = AppIcons::close},
                                                                   AppChip{.label = s.autoplay()}}}),
              captioned("long label in 160 px (selected, not)",
                        Wrap{.spacing = 8,
                             .runSpacing = 8,
                             .children = {ConstrainedBox{.constraints = {.maxWidth = 160},
                                                         .child = AppChip{.label = s.logout_other_devices(),
                                                                          .selected = true,
                                                                          .onTap = pressed,
                                                                          .trailingIcon = AppIcons::close}},
                                          ConstrainedBox{
                                              .constraints = {.maxWidth = 160},
                                              .child = AppChip{.label = s.logout_other_devices(), .onTap = pressed}}}}),
          }}};
}

// --- fields -------------------------------------------------------------------

struct FieldSamples : StatefulView {
  Key key;
  std::shared_ptr<ViewStateBase> createState() const;
};

// The state keeps the controllers and the focus node, so their text and focus last across
// rebuilds. A StatelessView would make them afresh on each build.
class FieldSamplesState final : public ViewState<FieldSamples> {
 public:
  // The node keeps the wish until the field attaches it.
  void initState() override { focus_.requestFocus(); }

  // Builds seven fields, one for each state, every one with its own controller.
  ViewRef build(BuildContext& context) override {
    const S& s = S::of(context);
    // The texts are set in build because they come from S::of(context). The flag makes it happen
    // only on the first build, so later rebuilds do not overwrite the controllers.
    if (!filled_) {
      // Texts of the stage's language, set once.
      filled_ = true;
      title_.setText(s.listen_on_quibs());
      limited_.setText(s.enter_title());
      code_.setText("4821");
      focused_.setText(s.station_name_hint());
    }
    // The column is capped at 420 px and stretches its children, so every field is the same width.
    return ConstrainedBox{
        .constraints = {.maxWidth = 420},
        .child =
            Column{.mainAxisSize = MainAxisSize::min,
                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                   .spacing = 16,
                   .children = {
                       captioned("empty, with hint", AppField{.controller = &empty_, .hint = s.title_hint()}),
                       captioned("filled", AppField{.controller = &title_, .hint = s.title_hint()}),
                       captioned("focused, filled",
                                 AppField{.controller = &focused_, .hint = s.title_hint(), .focusNode = &focus_}),
                       captioned("maxLength 50, counter",
                                 AppField{.controller = &limited_, .hint = s.title_hint(), .maxLength = 50}),
                       captioned("prefix icon, empty",
                                 AppField{.controller = &search_, .hint = s.search(), .prefixIcon = AppIcons::search}),
                       captioned("maxLines 4, empty",
                                 AppField{.controller = &description_, .hint = s.description_hint(), .maxLines = 4}),
                       captioned("code: centred, 24 px weight 600", AppField{.controller = &code_,
                                                                             .textAlign = engine::TextAlign::center,
                                                                             .fontSize = 24,
                                                                             .fontWeight = FontWeight::w600}),
                   }}};
  }

 private:
  // Only title_, limited_, code_ and focused_ are given text. empty_, search_ and description_
  // stay empty, so those fields show their hints.
  bool filled_ = false;
  TextEditingController empty_;
  TextEditingController title_;
  TextEditingController limited_;
  TextEditingController search_;
  TextEditingController description_;
  TextEditingController code_;
  TextEditingController focused_;
  // Attached only to the field of focused_, which is the one sample meant to draw focused.
  FocusNode focus_;
};

std::shared_ptr<ViewStateBase> FieldSamples::createState() const { return std::make_shared<FieldSamplesState>(); }

// --- settings -----------------------------------------------------------------

ViewRef settings(BuildContext& context, const S& s) {
  // No-op tap and change handlers. The toggle values are fixed, so the rows stay on or off
  // whatever happens.
  const auto pressed = [] {};
  const auto changed = [](bool) {};
  // Three groups in a column capped at 480 px. The last group has no title.
  return ConstrainedBox{
      .constraints = {.maxWidth = 480},
      .child = Column{
          .mainAxisSize = MainAxisSize::min,
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 20,
          .children = {
              SettingsGroup{
                  .title = s.playback(),
                  .children =
                      {SettingsRow{
                           .icon = AppIcons::refresh, .label = s.playback_speed(), .value = "1.25×", .onTap = pressed},
                       SettingsToggleRow{
                           .icon = AppIcons::check, .label = s.autoplay(), .value = true, .onChanged = changed},
                       SettingsToggleRow{
                           .icon = AppIcons::refresh, .label = s.shuffle(), .value = false, .onChanged = changed}}},
              SettingsGroup{
                  .title = s.account(),
                  .children = {SettingsRow{
                                   .icon = AppIcons::person,
                                   .label = s.language(),
                                   .value =
                                       languageName(context,
                                                    Localizations::localeOf(context).value_or(Locale{}).languageCode),
                                   .onTap = pressed},
                               SettingsRow{.icon = AppIcons::block, .label = s.blocked_users(), .onTap = pressed},
                               SettingsRow{.icon = AppIcons::close,
                                           .label = s.logout_other_devices_confirm(),
                                           .value = s.theme_dark(),
                                           .onTap = pressed}}},
              SettingsGroup{.children = {SettingsRow{.icon = AppIcons::close, .label = s.logout(), .onTap = pressed}}},
          }}};
}

// --- pull to refresh ----------------------------------------------------------

ViewRef refreshMessage() {
  // Builds its own glass theme instead of using page, painting the theme's scaffold colour under
  // the refresh wrapper.
  return GlassTheme{.data = quibsGlassTheme(),
                    .child = Builder{.builder = [](BuildContext& context) -> ViewRef {
                      const S& s = S::of(context);
                      return ColoredBox{
                          .color = Theme::of(context).scaffoldBackgroundColor,
                          .child = AppRefreshMessage{.onRefresh = [] { return engine::readyFuture(); },
                                                     .child = AppEmptyState{.icon = AppIcons::search,
                                                                            .title = s.feed_empty_title(),
                                                                            .message = s.feed_empty_message(),
                                                                            .actionLabel = s.refresh_action(),
                                                                            .onAction = [] {}}}};
                    }}};
}

// Eight entries. The field and settings samples each appear twice: once in the glass look at
// scales one and two, and once in the lite look at the default scale.
const GalleryRegistration kKitControls{{
    {.name = "kit_buttons.primary_default",
     .build = [](GalleryStage&) { return page(primaryAndDefault); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "kit_buttons.profile_link",
     .build = [](GalleryStage&) { return page(profileLinks); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "kit_chips.states",
     .build = [](GalleryStage&) { return page(chips); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "kit_fields.states",
     .build = [](GalleryStage&) { return page([](BuildContext&, const S&) -> ViewRef { return FieldSamples{}; }); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "kit_fields.lite",
     .build =
         [](GalleryStage&) { return page([](BuildContext&, const S&) -> ViewRef { return FieldSamples{}; }, true); }},
    {.name = "kit_settings.groups",
     .build = [](GalleryStage&) { return page(settings); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "kit_settings.lite", .build = [](GalleryStage&) { return page(settings, true); }},
    {.name = "kit_refresh.message_empty_state", .build = [](GalleryStage&) { return refreshMessage(); }},
}};

}  // namespace
}  // namespace quibs::gallery
