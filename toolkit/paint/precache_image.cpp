/*
 * Starts image loads ahead of time, so a later Image with an identical request finds the result in
 * the cache. Requests are built with the same `requestAt` an Image state uses, so the pixel ratio
 * and cache sizes must match for the entry to be reused.
 */
#include "toolkit/paint/precache_image.h"

#include "engine/image/image_cache.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/theme/media_query.h"

namespace toolkit {
namespace {

// The coroutine's future completes once the cache load does; the loaded image itself is discarded
// here.
engine::Future<void> load(engine::ImageRequest request) {
  engine::Future<engine::Image> loading = ViewBinding::instance().imageCache().load(request);
  co_await loading;
}

}  // namespace

// Uses the context's device pixel ratio, the same ratio an Image state reads from MediaQuery.
engine::Future<void> precacheImage(BuildContext& context, const Image& image) {
  return precacheImage(image, MediaQuery::of(context).devicePixelRatio);
}

engine::Future<void> precacheImage(const Image& image, double pixelRatio) { return load(image.requestAt(pixelRatio)); }

engine::Future<void> precacheImage(const BlurredImage& image) { return load(image.request()); }

}  // namespace toolkit
