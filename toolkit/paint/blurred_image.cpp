/*
 * Shows an image blurred to fill its box. The state loads the image through the shared image
 * cache: it peeks first, and otherwise awaits the load. During layout, a LayoutBuilder sizes the
 * box and blurs only the part of the fitted picture that lies inside it, at the display's pixel
 * ratio. The result is keyed by a BlurKey and reused until the image, sigma, fit, alignment, size
 * or ratio changes. A generation counter lets each load drop its result once a newer load starts
 * or the state is disposed. An optional overlay colour is painted in front.
 */
#include "toolkit/paint/blurred_image.h"

#include <exception>

#include "engine/async/future.h"
#include "engine/debug.h"
#include "engine/error.h"
#include "engine/image/image_request.h"
#include "engine/paint/canvas.h"
#include "engine/paint/image_blur.h"
#include "engine/paint/rasterizer.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/layout_builder.h"
#include "toolkit/layout/padding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/raw_image.h"
#include "toolkit/theme/media_query.h"

namespace toolkit {

engine::ImageRequest BlurredImage::request() const {
  // cacheWidth and cacheHeight become the request's target size; didUpdateView reloads when either
  // of them changes.
  engine::ImageRequest request{source, {}};
  request.options.targetWidth = cacheWidth;
  request.options.targetHeight = cacheHeight;
  return request;
}

namespace {

// Counts calls of blur() across all BlurredImage states; debugBlurCount reads it.
std::uint64_t blurCount = 0;

// What the blurred pixels depend on; a change of any of it blurs again.
struct BlurKey {
  engine::Image source;
  double sigma = 0;
  BoxFit fit = BoxFit::cover;
  Alignment alignment;
  Size size;
  double pixelRatio = 1;

  bool sameAs(const BlurKey& other) const {
    return source.sharesPixelsWith(other.source) && source.scale() == other.source.scale() && sigma == other.sigma &&
           fit == other.fit && alignment == other.alignment && size == other.size && pixelRatio == other.pixelRatio;
  }
};

// The blurred picture and where it sits in the box (the part of the box
// the fitted picture covers).
struct Blurred {
  engine::Image image;
  Rect area;
};

Blurred blur(const BlurKey& key) {
  const Rect box = Rect::fromOffsetSize({}, key.size);
  const double scale = key.source.scale();
  // Content size is in logical pixels: a 400×300 image at scale 2 counts as 200×150.
  const Size content{key.source.width() / scale, key.source.height() / scale};
  const FitRects rects = fitRects(key.fit, key.alignment, content, box);
  const Rect area = rects.destination.intersect(box);
  // Nothing of the fitted picture falls inside the box, so an empty result is returned and sized()
  // draws no picture.
  if (area.isEmpty()) return {};
  // Only the visible part, at the display's pixels: the blur then works on
  // exactly what is shown.
  engine::Canvas canvas;
  // Moving the area's corner to the origin makes the recording, rasterised at area.size(), hold
  // exactly that area.
  canvas.translate(-area.left, -area.top);
  engine::Paint paint;
  paint.filterQuality = engine::FilterQuality::medium;
  // fitRects works in logical units, so the source rectangle is scaled back to the image's own
  // pixels before drawing.
  const Rect source{rects.source.left * scale, rects.source.top * scale, rects.source.right * scale,
                    rects.source.bottom * scale};
  canvas.drawImageRect(key.source, source, rects.destination, paint);
  const engine::Image fitted =
      engine::Rasterizer::toImage(canvas.finishRecording(), area.size(), key.pixelRatio, Color::transparent());
  // Sigma is given in logical pixels and scaled to the rasterised image: sigma 4 at ratio 3 blurs
  // by 12 device pixels.
  const double sigma = key.sigma * key.pixelRatio;
  ++blurCount;
  return {engine::blurImage(fitted, sigma, sigma, engine::TileMode::clamp).withScale(key.pixelRatio), area};
}

class BlurredImageState final : public ViewState<BlurredImage> {
 public:
  void initState() override { engine::unawaited(load()); }

  void didUpdateView(const BlurredImage& old) override {
    const BlurredImage& now = view();
    // Only a new source or cache size reloads; changes to sigma, fit or alignment are caught by
    // the key in sized().
    if (old.source == now.source && old.cacheWidth == now.cacheWidth && old.cacheHeight == now.cacheHeight) return;
    // Clearing the old image keeps it from being blurred at the new settings while the new one
    // loads.
    source_ = {};
    engine::unawaited(load());
  }

  ViewRef build(BuildContext& context) override {
    const double ratio = MediaQuery::of(context).devicePixelRatio;
    ViewRef content = LayoutBuilder{.builder = [this, ratio](BuildContext&, const BoxConstraints& constraints) {
      return sized(constraints, ratio);
    }};
    if (!view().overlay) return content;
    return DecoratedBox{.decoration = {.color = view().overlay},
                        .position = DecorationPosition::foreground,
                        .child = std::move(content)};
  }

  // Bumping the generation makes a load still in flight drop its result.
  void dispose() override { ++generation_; }

 private:
  engine::Future<void> load() {
    const auto generation = ++generation_;
    const engine::ImageRequest request = view().request();
    engine::ImageCache& cache = ViewBinding::instance().imageCache();
    // A cached image is stored before the coroutine first suspends, so it is already in place when
    // load() returns to initState or didUpdateView.
    if (auto cached = cache.peek(request)) {
      source_ = *cached;
      co_return;
    }
    engine::Future<engine::Image> loading = cache.load(request);
    try {
      engine::Image image = co_await whileMounted(std::move(loading));
      // A newer load or dispose has changed generation_, so this image is stale.
      if (generation != generation_) co_return;
      setState([&] { source_ = std::move(image); });
    } catch (...) {
      if (generation != generation_) co_return;
      // A failure is only logged; the box keeps the smallest size its constraints allow.
      engine::debugPrint("blurred image " + view().source.key() +
                         " failed to load: " + engine::describeException(std::current_exception()));
    }
  }

  // Runs during layout: blurs when what the pixels depend on changed.
  ViewRef sized(const BoxConstraints& constraints, double ratio) {
    const BlurredImage& v = view();
    const BoxConstraints c = constraints.tighten(v.width, v.height);
    // With no image yet, the box takes the smallest size the constraints allow.
    if (source_.isEmpty()) return SizedBox{.width = c.smallest().width, .height = c.smallest().height};
    const double scale = source_.scale();
    // The size follows the constraints while trying to keep the image's aspect ratio.
    const Size size =
        c.constrainSizeAndAttemptToPreserveAspectRatio({source_.width() / scale, source_.height() / scale});
    BlurKey key{source_, v.sigma, v.fit, v.alignment, size, ratio};
    // Blurs again only when something the pixels depend on differs from the last blur.
    if (!key.sameAs(key_)) {
      blurred_ = blur(key);
      key_ = std::move(key);
    }
    ViewRef picture;
    if (!blurred_.image.isEmpty()) {
      const Rect& area = blurred_.area;
      // The padding puts the blurred area where it sits in the box: in a 300×200 box with area (0,
      // 25, 300, 175), it is 25 at the top and 25 at the bottom.
      picture = Padding{.padding = EdgeInsets{area.left, area.top, size.width - area.right, size.height - area.bottom},
                        .child = RawImage{.image = blurred_.image,
                                          .settings = {.width = area.width(),
                                                       .height = area.height(),
                                                       .fit = BoxFit::fill,
                                                       .filterQuality = engine::FilterQuality::low}}};
    }
    return SizedBox{.width = size.width, .height = size.height, .child = std::move(picture)};
  }

  engine::Image source_;
  BlurKey key_;
  Blurred blurred_;
  std::uint64_t generation_ = 0;
};

}  // namespace

std::shared_ptr<ViewStateBase> BlurredImage::createState() const { return std::make_shared<BlurredImageState>(); }

std::uint64_t BlurredImage::debugBlurCount() { return blurCount; }

}  // namespace toolkit
