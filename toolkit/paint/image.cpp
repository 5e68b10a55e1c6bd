/*
 * Shows a picture loaded through the shared image cache and rebuilds as the load completes or
 * fails. `requestAt` turns the view's source and cache sizes plus a device pixel ratio into a
 * cache request. The state starts a load when the pixel ratio first becomes known or changes, and
 * again when the source or cache sizes change. A generation counter makes completions of
 * superseded loads, or loads finishing after dispose, do nothing.
 */
#include "toolkit/paint/image.h"

#include <optional>

#include "engine/async/future.h"
#include "engine/debug.h"
#include "engine/error.h"
#include "engine/image/image_request.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/raw_image.h"
#include "toolkit/theme/media_query.h"

namespace toolkit {

engine::ImageRequest Image::requestAt(double pixelRatio) const {
  engine::ImageRequest request{source, {}};
  request.options.targetWidth = cacheWidth;
  request.options.targetHeight = cacheHeight;
  request.options.pixelRatio = pixelRatio;
  return request;
}

namespace {

class ImageState final : public ViewState<Image> {
 public:
  // The first load waits for didChangeDependencies: it needs the pixel ratio.
  void didChangeDependencies() override {
    const double ratio = MediaQuery::of(context()).devicePixelRatio;
    // On the first call `pixelRatio_` is empty, so the comparison fails and the first load starts
    // here.
    if (pixelRatio_ == ratio) return;
    // On a change of ratio the picture shown stays until the new one comes.
    pixelRatio_ = ratio;
    load();
  }

  void didUpdateView(const Image& old) override {
    const Image& now = view();
    // Only the source and cache sizes decide a reload; other changes just rebuild with the current
    // picture.
    if (old.source == now.source && old.cacheWidth == now.cacheWidth && old.cacheHeight == now.cacheHeight) return;
    // Unlike a ratio change, a new source drops the old picture and error, so the loading builder
    // or an empty picture shows until the new one arrives.
    image_ = {};
    error_ = nullptr;
    load();
  }

  ViewRef build(BuildContext& context) override {
    const Image& v = view();
    // An error wins over any picture. Without an errorBuilder, an empty box of the view's width
    // and height keeps the layout.
    if (error_) {
      if (v.errorBuilder) return v.errorBuilder(context, error_);
      return SizedBox{.width = v.width, .height = v.height};
    }
    if (image_.isEmpty() && v.loadingBuilder) return v.loadingBuilder(context);
    return RawImage{.image = image_, .settings = v.settings()};
  }

  // Bumping the generation makes any pending completion return early.
  void dispose() override { ++generation_; }

 private:
  void load() {
    // Each load takes a new generation, and a completion acts only if it still matches. For
    // example, load 3 is in flight and the source changes, which starts load 4. When 3 finishes, 3
    // != 4 and it is ignored.
    const auto generation = ++generation_;
    const engine::ImageRequest request = view().requestAt(*pixelRatio_);
    engine::ImageCache& cache = ViewBinding::instance().imageCache();
    // A cache hit is taken at once, with no callback and no setState.
    if (auto cached = cache.peek(request)) {
      image_ = *cached;
      return;
    }
    // The callback holds only a weak reference; locking it first ensures the state still exists
    // before `this` is touched.
    std::weak_ptr<ViewStateBase> weak = shared_from_this();
    cache.load(request).onComplete([this, weak, generation](const engine::Future<engine::Image>& done) {
      auto keep = weak.lock();
      if (!keep || !mounted() || generation != generation_) return;
      if (auto error = done.error()) {
        if (!view().errorBuilder) {
          // The failure is logged only when no errorBuilder will show it.
          engine::debugPrint("image " + view().source.key() + " failed to load: " + engine::describeException(error));
        }
        setState([&] { error_ = error; });
        return;
      }
      setState([&] { image_ = done.value(); });
    });
  }

  engine::Image image_;
  // Vector pictures are rendered for it; none before the first load.
  std::optional<double> pixelRatio_;
  std::exception_ptr error_;
  // The current load's number. `load` and `dispose` increment it, and completions compare against
  // it.
  std::uint64_t generation_ = 0;
};

}  // namespace

std::shared_ptr<ViewStateBase> Image::createState() const { return std::make_shared<ImageState>(); }

}  // namespace toolkit
