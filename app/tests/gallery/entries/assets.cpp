// The app's pictures through the Image view, as the views show them: the
// marks (logo, app icon, sign-in bot icon) at the sizes the app uses, as
// drawn and tinted with the ink, and the two default covers.
#include <string>
#include <utility>
#include <vector>

#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_stage.h"
#include "kit/theme/style.h"
#include "toolkit/core/builder.h"
#include "toolkit/layout/flex.h"
#include "toolkit/layout/wrap.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;

// Each path gets its own column in marks(), with its path as the caption.
const char* const kMarks[] = {"assets/images/logo_new.svg", "assets/images/icon.svg", "assets/icons/telegram.svg"};
// Logical sizes drawn side by side, smallest first; every mark row draws all five.
const double kMarkSizes[] = {16, 18, 24, 50, 96};

ViewRef caption(BuildContext& context, const std::string& text) {
  return Text{.text = text, .style = {.color = Theme::of(context).colorScheme.onSurfaceVariant, .fontSize = 12}};
}

// One mark at every size; `tint` empty: as drawn.
ViewRef markRow(const char* asset, std::optional<Color> tint) {
  std::vector<ViewRef> sizes;
  for (double size : kMarkSizes) {
    // An SVG renders at the logical size asked for, sharp at any scale.
    sizes.push_back(Image{.source = engine::ImageSource::asset(asset),
                          .width = size,
                          .height = size,
                          .color = tint,
                          .cacheWidth = int(size),
                          .cacheHeight = int(size)});
  }
  return Row{.mainAxisSize = MainAxisSize::min,
             .crossAxisAlignment = CrossAxisAlignment::end,
             .spacing = 20,
             .children = std::move(sizes)};
}

// One column per mark: side by side in a wide window, stacked in a tall one.
ViewRef marks(BuildContext& context) {
  // Tinted rows use the theme's secondary colour, so light and dark themes give different tints.
  const Color ink = Theme::of(context).colorScheme.secondary;
  std::vector<ViewRef> columns;
  for (const char* asset : kMarks) {
    columns.push_back(Column{.mainAxisSize = MainAxisSize::min,
                             .crossAxisAlignment = CrossAxisAlignment::start,
                             .spacing = 12,
                             .children = {caption(context, asset), markRow(asset, std::nullopt), markRow(asset, ink)}});
  }
  // Wrap keeps the three columns side by side while they fit and moves the rest to a new run, 32
  // apart, when they don't.
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::start,
                .spacing = 24,
                .children = {caption(context, "Each mark as drawn, then tinted with the ink (as the views show it)"),
                             Wrap{.spacing = 48, .runSpacing = 32, .children = std::move(columns)}}};
}

ViewRef cover(BuildContext& context, const char* asset, double size, const BorderRadius& corners) {
  // The decode width is the logical size times the device pixel ratio, e.g. 160 at ratio 2 decodes
  // 320 pixels wide. With no cacheHeight, the picture keeps its proportions, and BoxFit::cover
  // fills the square, cropping any overflow.
  const double ratio = MediaQuery::of(context).devicePixelRatio;
  return ClipRRect{.borderRadius = corners,
                   .child = Image{.source = engine::ImageSource::asset(asset),
                                  .width = size,
                                  .height = size,
                                  .fit = BoxFit::cover,
                                  .cacheWidth = int(size * ratio)}};
}

ViewRef covers(BuildContext& context) {
  std::vector<ViewRef> columns;
  for (const char* asset : {"assets/images/default_artwork.jpg", "assets/images/default_artwork_inversed.jpg"}) {
    // Each cover shows at 160 with large corners, then 56 and 40 with medium and small ones. The
    // caption keeps only what follows the last '/', e.g. "default_artwork.jpg".
    columns.push_back(
        Column{.mainAxisSize = MainAxisSize::min,
               .crossAxisAlignment = CrossAxisAlignment::start,
               .spacing = 10,
               .children = {cover(context, asset, 160, AppStyle::borderL),
                            Row{.mainAxisSize = MainAxisSize::min,
                                .spacing = 10,
                                .children = {cover(context, asset, 56, AppStyle::borderM),
                                             cover(context, asset, 40, AppStyle::borderS)}},
                            caption(context, std::string(asset).substr(std::string(asset).rfind('/') + 1))}});
  }
  return Row{.mainAxisSize = MainAxisSize::min, .spacing = 32, .children = std::move(columns)};
}

ViewRef page(ViewRef (*content)(BuildContext&)) {
  // The Builder gives the content a context under the stage's theme and media query, which caption
  // and cover read.
  return Builder{.builder = [content](BuildContext& context) { return pageFrame(content(context)); }};
}

// Both entries render at scales one and two.
const GalleryRegistration kAssets{{
    {.name = "assets.marks", .build = [](GalleryStage&) { return page(marks); }, .scales = GalleryScales::oneAndTwo},
    {.name = "assets.default_artwork",
     .build = [](GalleryStage&) { return page(covers); },
     .scales = GalleryScales::oneAndTwo},
}};

}  // namespace
}  // namespace quibs::gallery
