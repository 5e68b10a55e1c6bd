/*
 * Chooses the cover picture shown in lists: a network image at the API base address plus a
 * relative path, or the bundled default artwork for the theme's brightness, clipped to a rounded
 * square. coverPathOf turns a record's value into that relative path or into nothing.
 */
#include "kit/cover_picture.h"

#include <cmath>

#include "engine/value/readers.h"
#include "services/settings/app_config.h"
#include "toolkit/core/provider.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/clip_rrect.h"
#include "toolkit/paint/image.h"
#include "toolkit/theme/media_query.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

std::string defaultArtworkAsset(Brightness brightness) {
  return brightness == Brightness::dark ? "assets/images/default_artwork_inversed.jpg"
                                        : "assets/images/default_artwork.jpg";
}

std::optional<std::string> coverPathOf(const engine::Value& path) {
  std::optional<std::string> text = engine::optionalText(path);
  // A whitespace-only path counts as absent, so a value like "  " gives nothing rather than an
  // address that is the base followed by spaces.
  if (text && engine::isBlank(*text)) return std::nullopt;
  return text;
}

ViewRef CoverPicture::build(BuildContext& context) const {
  // Decode width in physical pixels, rounded up. A side of 56 at a ratio of 2.75 gives 154, so the
  // image is decoded no wider than it is drawn.
  const int pixels = static_cast<int>(std::ceil(side * MediaQuery::of(context).devicePixelRatio));
  const double size = side;
  // Captures copies of the asset, size and pixel width, so the same builder can serve as the
  // loading and error view of the network image.
  const auto fallback = [asset = defaultArtworkAsset(Theme::of(context).brightness), size,
                         pixels](BuildContext&) -> ViewRef {
    return Image{.source = engine::ImageSource::asset(asset),
                 .width = size,
                 .height = size,
                 .fit = BoxFit::cover,
                 .cacheWidth = pixels};
  };
  ViewRef picture;
  // An empty string also goes to the default artwork, as well as an absent path.
  if (artworkUrl && !artworkUrl->empty()) {
    picture = Image{.source = engine::ImageSource::network(read<AppConfig>(context).apiBaseUrl() + *artworkUrl),
                    .width = side,
                    .height = side,
                    .fit = BoxFit::cover,
                    .cacheWidth = pixels,
                    .loadingBuilder = fallback,
                    .errorBuilder = [fallback](BuildContext& c, std::exception_ptr) { return fallback(c); }};
  } else {
    picture = fallback(context);
  }
  return SizedBox{
      .width = side, .height = side, .child = ClipRRect{.borderRadius = borderRadius, .child = std::move(picture)}};
}

}  // namespace quibs
