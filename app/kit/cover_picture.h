// The covers of quibs and stations in lists: the theme's default artwork and
// a small square cover that falls back to it.
//
//   CoverPicture{.artworkUrl = engine::optionalText(quib["artwork_url"]),
//                .key = probeKey("quib.cover", id)}
//
// CoverPicture is `side` square with the corners `borderRadius`: the
// picture at the API base address followed by `artworkUrl` when that is
// present and not empty, cropped to fill the square; the theme's default
// artwork while it loads, when it fails, and when there is no address.
#pragma once

#include <optional>
#include <string>

#include "engine/value/value.h"
#include "kit/theme/style.h"
#include "toolkit/core/view.h"
#include "toolkit/paint/border_radius.h"
#include "toolkit/theme/color_scheme.h"

namespace quibs {

// The asset of the default cover: "assets/images/default_artwork_inversed.jpg"
// in a dark theme, "assets/images/default_artwork.jpg" otherwise.
[[nodiscard]] std::string defaultArtworkAsset(toolkit::Brightness brightness);

// A record's cover path ("artwork_url"): its text when present and not
// blank; nothing when the quib has no cover of its own and shows the
// default artwork.
[[nodiscard]] std::optional<std::string> coverPathOf(const engine::Value& path);

struct CoverPicture : toolkit::StatelessView {
  // A path relative to the API base address.
  std::optional<std::string> artworkUrl;
  double side = 56;
  toolkit::BorderRadius borderRadius = AppStyle::borderM;
  toolkit::Key key;

  toolkit::ViewRef build(toolkit::BuildContext& context) const;
};

}  // namespace quibs
