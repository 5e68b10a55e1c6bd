// The theme: every colour role and theme colour as a labelled swatch, and
// AppStyle's radii, shadows and chip fill, in the stage's theme.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_stage.h"
#include "kit/theme/style.h"
#include "toolkit/core/builder.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

// The width of each swatch. A name longer than this is cut to one line with an ellipsis.
constexpr double kTileWidth = 124;

// Zero-padded upper-case hex of the whole ARGB value: opaque white prints "0xFFFFFFFF" and fully
// transparent black prints "0x00000000".
std::string hex(Color c) {
  // "0x", eight digits and the terminating NUL take 11 chars, so 12 is enough for any 32-bit
  // value.
  char text[12];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(c.value));
  return text;
}

// The bold section title used over each group of samples.
ViewRef heading(const std::string& text) {
  return Text{.text = text, .style = {.fontSize = 15, .fontWeight = FontWeight::w700}};
}

// A colour bar with a hairline around it (so the page colour and
// transparency still show a shape), the name and the value.
ViewRef swatch(const ThemeData& theme, const std::string& name, Color color) {
  // The hairline is the secondary colour at 20% opacity.
  const Color ink = theme.colorScheme.secondary;
  return SizedBox{
      .width = kTileWidth,
      .child = Column{
          .mainAxisSize = MainAxisSize::min,
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 4,
          .children = {
              SizedBox{.height = 24,
                       .child = DecoratedBox{.decoration = {.color = color,
                                                            .border = Border::all(ink.withOpacity(0.2)),
                                                            .borderRadius = AppStyle::borderS}}},
              Text{.text = name,
                   .style = {.fontSize = 11, .fontWeight = FontWeight::w600},
                   .maxLines = 1,
                   .overflow = TextOverflow::ellipsis},
              // Without contextual alternates Inter would draw "0x14" as "0×14".
              Text{.text = hex(color),
                   .style = {.color = theme.colorScheme.onSurfaceVariant,
                             .fontSize = 10,
                             .fontFeatures = std::vector<FontFeature>{{"calt", 0}, FontFeature::tabularFigures()}}},
          }}};
}

// Tiles flow into rows as wide as the page allows, 12 apart within a row and 10 between rows.
ViewRef swatches(const ThemeData& theme, const std::vector<std::pair<std::string, Color>>& colours) {
  std::vector<ViewRef> tiles;
  for (const auto& [name, colour] : colours) tiles.push_back(swatch(theme, name, colour));
  return Wrap{.spacing = 12, .runSpacing = 10, .children = std::move(tiles)};
}

// Reads the theme from the context, so the swatches show whatever theme the stage installs. It
// draws 23 colour-scheme roles, then 9 theme colours, the last being AppStyle::chipFill worked out
// from the scheme.
ViewRef colourRoles(BuildContext& context) {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& s = theme.colorScheme;
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::start,
                .spacing = 12,
                .children = {
                    heading("Colour roles"),
                    swatches(theme, {{"primary", s.primary},
                                     {"onPrimary", s.onPrimary},
                                     {"primaryContainer", s.primaryContainer},
                                     {"onPrimaryContainer", s.onPrimaryContainer},
                                     {"secondary", s.secondary},
                                     {"onSecondary", s.onSecondary},
                                     {"secondaryContainer", s.secondaryContainer},
                                     {"onSecondaryContainer", s.onSecondaryContainer},
                                     {"tertiary", s.tertiary},
                                     {"onTertiary", s.onTertiary},
                                     {"tertiaryContainer", s.tertiaryContainer},
                                     {"onTertiaryContainer", s.onTertiaryContainer},
                                     {"surface", s.surface},
                                     {"onSurface", s.onSurface},
                                     {"onSurfaceVariant", s.onSurfaceVariant},
                                     {"outline", s.outline},
                                     {"outlineVariant", s.outlineVariant},
                                     {"error", s.error},
                                     {"onError", s.onError},
                                     {"inverseSurface", s.inverseSurface},
                                     {"onInverseSurface", s.onInverseSurface},
                                     {"shadow", s.shadow},
                                     {"scrim", s.scrim}}),
                    SizedBox{.height = 8},
                    heading("Theme colours"),
                    swatches(theme, {{"scaffoldBackground", theme.scaffoldBackgroundColor},
                                     {"canvas", theme.canvasColor},
                                     {"card", theme.cardColor},
                                     {"divider", theme.dividerColor},
                                     {"hint", theme.hintColor},
                                     {"splash", theme.splashColor},
                                     {"highlight", theme.highlightColor},
                                     {"hover", theme.hoverColor},
                                     {"AppStyle::chipFill", AppStyle::chipFill(s)}}),
                }};
}

// A sample box with its name below.
ViewRef labelled(const std::string& name, ViewRef sample) {
  // The sample sits above its label, 10 apart.
  return Column{.mainAxisSize = MainAxisSize::min,
                .spacing = 10,
                .children = {std::move(sample), Text{.text = name, .style = {.fontSize = 12}}}};
}

// Radii, shadows and chip fill, each drawn on the current theme's colours.
ViewRef appStyle(BuildContext& context) {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& s = theme.colorScheme;
  // Every radius sample is the same 112 × 72 tertiary box, so only the corners differ. The labels
  // below, such as "borderS 8", are written by hand and do not change with AppStyle.
  const auto radius = [&](const BorderRadius& r) -> ViewRef {
    return SizedBox{
        .width = 112, .height = 72, .child = DecoratedBox{.decoration = {.color = s.tertiary, .borderRadius = r}}};
  };
  // On the fills that carry them: cards (tertiary) and floating surfaces
  // such as menus (tertiaryContainer).
  const auto shadowed = [&](Color fill, std::vector<BoxShadow> shadows) -> ViewRef {
    // The shadow lists come from AppStyle for the theme's brightness, so the light and dark themes
    // can differ.
    return SizedBox{
        .width = 140,
        .height = 88,
        .child = DecoratedBox{
            .decoration = {.color = fill, .borderRadius = AppStyle::borderL, .boxShadow = std::move(shadows)}}};
  };
  return Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::start,
      .spacing = 16,
      .children = {
          heading("Corner radii"),
          Wrap{.spacing = 24,
               .runSpacing = 16,
               .children = {labelled("borderS 8", radius(AppStyle::borderS)),
                            labelled("borderM 12", radius(AppStyle::borderM)),
                            labelled("borderL 16", radius(AppStyle::borderL))}},
          SizedBox{.height = 8},
          heading("Shadows"),
          Wrap{.spacing = 40,
               .runSpacing = 24,
               .children = {labelled("cardShadow", shadowed(s.tertiary, AppStyle::cardShadow(theme.brightness))),
                            labelled("floatingShadow",
                                     shadowed(s.tertiaryContainer, AppStyle::floatingShadow(theme.brightness)))}},
          SizedBox{.height = 8},
          heading("Chip fill"),
          labelled(
              "chipFill, stadium",
              DecoratedBox{.decoration = {.color = AppStyle::chipFill(s), .borderRadius = BorderRadius::circular(999)},
                           .child = Padding{.padding = EdgeInsets::symmetric(14, 8),
                                            .child = Text{.text = "#quibs", .style = {.fontSize = 13}}}}),
      }};
}

// Takes a plain function and calls it inside a Builder, so the content gets a context under the
// stage's theme. The result is framed with 16 padding.
ViewRef page(ViewRef (*content)(BuildContext&)) {
  return Builder{
      .builder = [content](BuildContext& context) { return pageFrame(content(context), EdgeInsets::all(16)); }};
}

// Two entries; only the style page is also shot at the second scale.
const GalleryRegistration kTheme{{
    {.name = "theme.colour_roles", .build = [](GalleryStage&) { return page(colourRoles); }},
    {.name = "theme.style", .build = [](GalleryStage&) { return page(appStyle); }, .scales = GalleryScales::oneAndTwo},
}};

}  // namespace
}  // namespace quibs::gallery
