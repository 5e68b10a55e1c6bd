// toolkit::precacheImage: loads a picture into the binding's image cache
// before it is shown, asked for exactly as an Image or BlurredImage view
// with the same source and decode size asks for it (an Image at the media
// query's pixel ratio of `context`), so that such a view finds it in the
// cache and draws it in its first frame (a share card captured right after
// it opens).
//
//   engine::Future<void> ready = precacheImage(
//       context, Image{.source = engine::ImageSource::network(url), .cacheWidth = 756});
//
// The future completes once the picture is in the cache and fails as the
// load fails (unreachable, not a picture); a caller that only warms the
// cache observes the failure and drops it. Loads of the same request share
// one fetch and decode, whoever starts them.
#pragma once

#include "engine/async/future.h"
#include "toolkit/core/build_context.h"
#include "toolkit/paint/blurred_image.h"
#include "toolkit/paint/image.h"

namespace toolkit {

[[nodiscard]] engine::Future<void> precacheImage(BuildContext& context, const Image& image);
// For an Image shown under a media query of `pixelRatio` (one that sets its
// own, as a picture rendered for a capture).
[[nodiscard]] engine::Future<void> precacheImage(const Image& image, double pixelRatio);
[[nodiscard]] engine::Future<void> precacheImage(const BlurredImage& image);

}  // namespace toolkit
