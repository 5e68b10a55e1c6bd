// BackgroundArtwork: the blurred, tinted copy of a quib's cover behind the
// player page, filling the space it is given.
//
//   BackgroundArtwork{.artworkUrl = coverPathOf(quib["artwork_url"])}
//
// The cover (the API base address followed by `artworkUrl`), or the
// default picture for the theme's brightness when there is no address, is
// decoded 160 pixels wide and blurred once (sigma 11, edges clamped) into a
// picture of that size, which is then drawn stretched to cover the space
// (cropped, low filter quality): nothing is blurred again per frame or on a
// resize. Until a blurred picture is ready the space is the page colour;
// over either lies a vertical gradient of the page colour from 0.35 at the
// top to 0.75 at the bottom.
//
// A cover that fails to load (an empty or wrong path included) falls back
// to the default picture once; a default picture that fails leaves what was
// shown. A new address, or a change of brightness while the default picture
// shows, loads again; the old picture stays until the new one is blurred,
// and a picture finished for an address that is no longer current is
// dropped. Nothing is reported. A picture already in the image cache (see
// preloadBackgroundArtwork) shows in the first frame.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "toolkit/core/view.h"
#include "toolkit/theme/color_scheme.h"

namespace quibs {

struct BackgroundArtwork : toolkit::StatefulView {
  // The record's artwork_url: a path relative to the API base address.
  std::optional<std::string> artworkUrl;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

// Starts loading into the image cache the picture a BackgroundArtwork with
// `artworkUrl` under the theme of `context` would load, so that one built
// later shows it at once. A failure is dropped (the view itself falls back).
void preloadBackgroundArtwork(toolkit::BuildContext& context, const std::optional<std::string>& artworkUrl);

}  // namespace quibs
