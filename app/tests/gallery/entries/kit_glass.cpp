// The UI kit's glass views (kit/glass.h) over colourful tiles, so the
// glass has something to blur: LiquidGlass regular, clear, opaque, rounded
// only at the top and with four different corners; GlassPane; AppField and
// SettingsGroup (the controls' regular glass); the round icon button; the
// control button inactive, prominent, active and without an action; the
// DefaultButton's glass form beside them (it stays glass in the lite look).
// Each page also in the lite look (the stage's GlassPerf::lite, set for the
// picture and restored when its view goes). The glass theme is the one start-up
// installs (the kit's light variant, a dark grey dark variant).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/buttons/default.h"
#include "kit/fields.h"
#include "kit/glass.h"
#include "kit/settings_group.h"
#include "kit/theme/app_icons.h"
#include "kit/theme/style.h"
#include "kit/ui_kit_test.h"
#include "toolkit/core/builder.h"
#include "toolkit/core/view_state.h"
#include "toolkit/glass/glass_theme.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/stack.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_editing_controller.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

// Every cell is this wide, and the tile inside it stretches to the same width. A 150 by 90 sample
// therefore keeps (184 − 150) / 2 = 17 on each side.
constexpr double kCellWidth = 184;
// With the cell width, this gives a 184 by 124 tile. A 150 by 90 sample keeps (124 − 90) / 2 = 17
// above and below, and a 160 by 100 one keeps 12.
constexpr double kTileHeight = 124;

// Saturated stripes with text on them: what lies under the glass.
ViewRef colourfulTile() {
  // The stripes are stretched across the full tile width, so the glass has colour and text under
  // each of its edges.
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = colourStripes(7, "Quibs ♪ Quibs ♪ Quibs", 11)};
}

// A caption on the page, then the sample centred on a colourful tile.
ViewRef cell(const std::string& caption, ViewRef sample) {
  // The sample is moved into the Builder. The Builder lets Theme::of read the theme that sits
  // above the page, which this free function has no context for.
  return Builder{.builder = [caption, sample = std::move(sample)](BuildContext& context) -> ViewRef {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    // The caption is held to one line, with an ellipsis when it overflows the 184 width. This
    // keeps every tile below it at the same height, so tiles in a Wrap run line up.
    return SizedBox{
        .width = kCellWidth,
        .child =
            Column{.mainAxisSize = MainAxisSize::min,
                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                   .spacing = 6,
                   .children = {Text{.text = caption,
                                     .style = {.color = scheme.onSurfaceVariant, .fontSize = 11},
                                     .maxLines = 1,
                                     .overflow = TextOverflow::ellipsis},
                                SizedBox{.height = kTileHeight,
                                         .child = Stack{.children = {Positioned::fill(colourfulTile()),
                                                                     Positioned::fill(Center{.child = sample})}}}}}};
  }};
}

// Text for inside a glass sample, drawn in the theme's secondary colour and weight 600, so the
// tint and blur of each variant show against coloured glyphs.
ViewRef label(const std::string& text) {
  // A Builder is used for the same reason as in cell: the colour scheme can only be read from a
  // context under the theme.
  return Builder{.builder = [text](BuildContext& context) -> ViewRef {
    return Padding{.padding = EdgeInsets::symmetric(18, 14),
                   .child = Text{.text = text,
                                 .style = {.color = Theme::of(context).colorScheme.secondary,
                                           .fontSize = 14,
                                           .fontWeight = FontWeight::w600}}};
  }};
}

// A glass sample of a fixed size holding a label.
ViewRef sized(double width, double height, ViewRef child) {
  // The glass gets the fixed size named in its caption, so samples with different borders can be
  // compared at one size.
  return SizedBox{.width = width, .height = height, .child = std::move(child)};
}

// An AppField with its text, on the tile like the other surfaces.
struct FieldSample : StatefulView {
  // A default key, kept like the other view fields.
  Key key;
  // Each call makes a fresh state, and with it a fresh controller.
  std::shared_ptr<ViewStateBase> createState() const;
};

// The controller lives in the state and not in the view, so it lasts across rebuilds.
class FieldSampleState final : public ViewState<FieldSample> {
 public:
  // AppField gets a pointer to text_. That pointer stays valid only while this state lives, and
  // the state outlives each field it builds.
  ViewRef build(BuildContext&) override { return SizedBox{.width = 160, .child = AppField{.controller = &text_}}; }

 private:
  // The field starts with text, so the picture shows typed text on the glass rather than an empty
  // field.
  TextEditingController text_{"AppField"};
};

std::shared_ptr<ViewStateBase> FieldSample::createState() const { return std::make_shared<FieldSampleState>(); }

// Ten cells cover the glass surfaces. Corners not set in a BorderRadius keep its default. The
// nested sample pads the inner glass by 14 inside a 160 by 100 opaque pane, leaving it at most 132
// by 72.
ViewRef surfaces() {
  // Cells flow left to right, 12 apart, and wrap to new runs 14 apart as the page width allows.
  return Wrap{
      .spacing = 12,
      .runSpacing = 14,
      .children = {
          cell("LiquidGlass regular (28)", sized(150, 90, LiquidGlass{.child = Center{.child = label("regular")}})),
          cell("LiquidGlass clear",
               sized(150, 90, LiquidGlass{.variant = GlassVariant::clear, .child = Center{.child = label("clear")}})),
          cell("LiquidGlass opaque",
               sized(150, 90, LiquidGlass{.opaque = true, .child = Center{.child = label("opaque")}})),
          cell("top-rounded 20,20,0,0",
               sized(150, 90,
                     LiquidGlass{.borderRadius =
                                     BorderRadius{.topLeft = Radius::circular(20), .topRight = Radius::circular(20)},
                                 .opaque = true,
                                 .child = Center{.child = label("top 20")}})),
          cell("corners 24·8·16·0 (tl·tr·br·bl)",
               sized(150, 90,
                     LiquidGlass{.borderRadius = BorderRadius{.topLeft = Radius::circular(24),
                                                              .topRight = Radius::circular(8),
                                                              .bottomRight = Radius::circular(16)},
                                 .child = Center{.child = label("mixed")}})),
          cell("corners 4·32·32·32 (tl·tr·br·bl)",
               sized(150, 90,
                     LiquidGlass{.borderRadius = BorderRadius{.topLeft = Radius::circular(4),
                                                              .topRight = Radius::circular(32),
                                                              .bottomRight = Radius::circular(32),
                                                              .bottomLeft = Radius::circular(32)},
                                 .child = Center{.child = label("tl 4")}})),
          cell("GlassPane (fills 150×90)", sized(150, 90, GlassPane{})),
          cell("regular inside opaque",
               sized(160, 100,
                     LiquidGlass{.opaque = true,
                                 .child = Padding{.padding = EdgeInsets::all(14),
                                                  .child = LiquidGlass{.borderRadius = AppStyle::borderM,
                                                                       .child = Center{.child = label("inner")}}}})),
          cell("AppField (12, regular)", FieldSample{}),
          cell("SettingsGroup (16, regular)",
               SizedBox{.width = 160,
                        .child = SettingsGroup{.children = {SettingsRow{
                                                   .icon = AppIcons::person, .label = "Jazz", .onTap = [] {}}}}}),
      }};
}

// Nine cells of buttons. Samples that are given the empty action show the enabled look. Samples
// with no onPressed or onTap show the look without an action.
ViewRef buttons() {
  // An empty action, so a button counts as having one while a press changes nothing in the
  // picture.
  const auto none = [] {};
  // A plain 14-size label, used inside the control buttons that carry text, such as 1× and 2×.
  const auto text = [](const std::string& t) -> ViewRef { return Text{.text = t, .style = {.fontSize = 14}}; };
  // The same spacing as the surfaces page, so both pages lay out alike.
  return Wrap{
      .spacing = 12,
      .runSpacing = 14,
      .children = {
          cell("GlassIconButton 40 / 20",
               GlassIconButton{.icon = AppIcons::more_horiz, .onPressed = none, .size = 40, .iconSize = 20}),
          cell("GlassIconButton 56 / 28, tooltip",
               GlassIconButton{
                   .icon = AppIcons::search, .onPressed = none, .size = 56, .iconSize = 28, .tooltip = "Search"}),
          cell("GlassIconButton no action", GlassIconButton{.icon = AppIcons::close, .size = 40, .iconSize = 20}),
          cell("GlassControlButton 48 inactive",
               GlassControlButton{.onPressed = none, .size = 48, .child = Icon{.icon = AppIcons::refresh, .size = 22}}),
          cell(
              "GlassControlButton 48 active",
              GlassControlButton{
                  .onPressed = none, .size = 48, .active = true, .child = Icon{.icon = AppIcons::refresh, .size = 22}}),
          cell("GlassControlButton 72 prominent",
               GlassControlButton{.onPressed = none,
                                  .size = 72,
                                  .prominent = true,
                                  .child = Icon{.icon = AppIcons::check, .size = 34}}),
          cell("GlassControlButton text, inactive / active",
               Row{.mainAxisSize = MainAxisSize::min,
                   .spacing = 16,
                   .children = {GlassControlButton{.onPressed = none, .size = 48, .child = text("1×")},
                                GlassControlButton{
                                    .onPressed = none, .size = 48, .active = true, .child = text("2×")}}}),
          cell("GlassControlButton no action",
               GlassControlButton{.size = 48, .child = Icon{.icon = AppIcons::refresh, .size = 22}}),
          cell("DefaultButton glass / filled",
               Row{.mainAxisSize = MainAxisSize::min,
                   .spacing = 16,
                   .children = {DefaultButton{.onTap = none, .icon = AppIcons::search},
                                DefaultButton{.onTap = none, .icon = AppIcons::search, .filled = true}}}),
      }};
}

// The page under the app's glass theme, in the glass or the lite look.
ViewRef page(ViewRef (*content)(), bool lite) {
  // content is called here, so each build makes a new tree. The app's glass theme wraps the
  // 16-padded frame, so every sample on the page reads that theme.
  ViewRef shown = GlassTheme{.data = quibsGlassTheme(), .child = pageFrame(content(), EdgeInsets::all(16))};
  // LiteLook wraps everything else, so the lite flag covers the glass theme and every sample under
  // it.
  return LiteLook{.lite = lite, .child = std::move(shown)};
}

// Four pictures in all. The two glass looks are taken at scales one and two, while the lite looks
// keep the default scales. None of the builders use the stage.
const GalleryRegistration kKitGlass{{
    {.name = "kit_glass.surfaces",
     .build = [](GalleryStage&) { return page(surfaces, false); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "kit_glass.surfaces_lite", .build = [](GalleryStage&) { return page(surfaces, true); }},
    {.name = "kit_glass.buttons",
     .build = [](GalleryStage&) { return page(buttons, false); },
     .scales = GalleryScales::oneAndTwo},
    {.name = "kit_glass.buttons_lite", .build = [](GalleryStage&) { return page(buttons, true); }},
}};

}  // namespace
}  // namespace quibs::gallery
