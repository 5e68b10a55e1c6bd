// toolkit::BlurredImage: a picture blurred once into pixels, then drawn as
// a plain image: for large, heavily blurred backgrounds (a cover behind a
// player page) that an image filter would blur again in every frame.
//
//   BlurredImage{.source = engine::ImageSource::network(coverUrl), .sigma = 40,
//                .overlay = Color(0x66000000)}
//
// Once the picture is decoded and the box laid out, the part of the
// picture that `fit` and `alignment` place inside the box is rendered at
// the box's size × the media query's pixel ratio and blurred with `sigma`
// logical pixels (edges clamped, so the picture stays opaque to its
// borders). The result is kept and drawn until the source, sigma, fit,
// alignment, the box's size or the pixel ratio change; a rebuild or a
// repaint does not blur again.
//
// Its size: the given width/height, else the picture's own size, kept in
// proportion within the constraints (as Image); the smallest allowed size
// while it loads or when it failed (a failure also prints a debug line).
// `overlay` is painted over the whole box, loaded or not.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/image/image_request.h"
#include "engine/image/image_source.h"
#include "toolkit/core/view.h"
#include "toolkit/layout/alignment.h"
#include "toolkit/layout/box_fit.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

struct BlurredImage : StatefulView {
  engine::ImageSource source = engine::ImageSource::asset("");
  // The blur's standard deviation in logical pixels.
  double sigma = 11;
  std::optional<double> width;
  std::optional<double> height;
  BoxFit fit = BoxFit::cover;
  Alignment alignment = Alignment::center();
  // A colour over the blurred picture (a dimming veil); none when unset.
  std::optional<Color> overlay;
  // Decode to this many pixels across (or down) before blurring; 0 = the
  // picture's own size. A blur needs few pixels: a cover decoded small is
  // as good and cheaper.
  int cacheWidth = 0;
  int cacheHeight = 0;
  Key key;

  // What it asks the image cache for (precacheImage asks the same).
  engine::ImageRequest request() const;
  std::shared_ptr<ViewStateBase> createState() const;

  // Tests: how many blurred pictures BlurredImage views have made in this
  // process.
  static std::uint64_t debugBlurCount();
};

}  // namespace toolkit
