#include "player/background_artwork.h"

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/image/image_cache.h"
#include "engine/image/image_request.h"
#include "engine/paint/image_blur.h"
#include "kit/cover_picture.h"
#include "kit/probe_key.h"
#include "services/settings/app_config.h"
#include "toolkit/core/provider.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/stack.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/raw_image.h"
#include "toolkit/theme/theme.h"

namespace quibs {

using namespace toolkit;

namespace {

// A blur needs few pixels: the cover is decoded this wide and blurred at
// that size, then stretched.
constexpr int kDecodeWidth = 160;
constexpr double kSigma = 11;

// What the backdrop loads for `source`: the default picture (an asset) or
// the cover at the API base address, decoded small.
engine::ImageRequest requestFor(const std::string& apiBaseUrl, const std::string& source, bool isDefault) {
  engine::ImageRequest request{
      isDefault ? engine::ImageSource::asset(source) : engine::ImageSource::network(apiBaseUrl + source), {}};
  request.options.targetWidth = kDecodeWidth;
  return request;
}

// The page colour laid over the picture, denser towards the bottom.
LinearGradient veil(Color page) {
  return {.begin = Alignment::topCenter(),
          .end = Alignment::bottomCenter(),
          .colors = {page.withOpacity(0.35), page.withOpacity(0.75)}};
}

class BackgroundArtworkState final : public ViewState<BackgroundArtwork> {
 public:
  // Also runs right after initState: the first load starts here.
  void didChangeDependencies() override {
    brightness_ = Theme::of(context()).brightness;
    resolve();
  }

  void didUpdateView(const BackgroundArtwork& old) override {
    if (old.artworkUrl != view().artworkUrl) resolve();
  }

  ViewRef build(BuildContext& context) override {
    const Color page = Theme::of(context).colorScheme.primary;
    ViewRef picture =
        blurred_.isEmpty()
            ? ViewRef(ColoredBox{.color = page})
            : ViewRef(RawImage{.image = blurred_,
                               .settings = {.fit = BoxFit::cover, .filterQuality = engine::FilterQuality::low},
                               .key = probeKey("player.background.picture")});
    return Stack{.fit = StackFit::expand,
                 .clipBehavior = Clip::hardEdge,
                 .children = {std::move(picture), DecoratedBox{.decoration = {.gradient = veil(page)}}},
                 .key = probeKey("player.background")};
  }

  void dispose() override {
    ++listener_;  // a load still on its way is not heard
    blurred_ = {};
  }

 private:
  // Starts loading the right picture when its source changed. A picture the
  // cache holds already (loaded ahead) is blurred at once, so that the page
  // shows it in its first frame.
  void resolve(bool fallbackToAsset = false) {
    const std::optional<std::string>& artworkUrl = view().artworkUrl;
    const bool useDefault = fallbackToAsset || !artworkUrl;
    std::string next = useDefault ? defaultArtworkAsset(brightness_) : *artworkUrl;
    if (source_ == next) return;
    source_ = next;
    engine::ImageRequest request = requestFor(read<AppConfig>(context()).apiBaseUrl(), next, useDefault);
    const std::uint64_t listener = ++listener_;
    if (std::optional<engine::Image> cached = ViewBinding::of(context()).imageCache().peek(request)) {
      // A fallback runs from a finished load; otherwise a build follows.
      if (fallbackToAsset) {
        renderBlur(std::move(*cached), next);
      } else {
        blurred_ = blurOf(std::move(*cached));
      }
      return;
    }
    engine::unawaited(load(std::move(request), std::move(next), useDefault, listener));
  }

  engine::Future<void> load(engine::ImageRequest request, std::string source, bool isDefault, std::uint64_t listener) {
    engine::Future<engine::Image> loading = ViewBinding::of(context()).imageCache().load(request);
    engine::Image image;
    try {
      image = co_await whileMounted(std::move(loading));
    } catch (...) {
      // Only the listener of the latest load hears its failure.
      if (listener == listener_ && !isDefault) resolve(/*fallbackToAsset=*/true);
      co_return;
    }
    if (listener != listener_) co_return;
    renderBlur(std::move(image), source);
  }

  // Blurs the decoded picture once; the decoded one is let go right after.
  static engine::Image blurOf(engine::Image image) {
    return engine::blurImage(image, kSigma, kSigma, engine::TileMode::clamp);
  }
  void renderBlur(engine::Image image, const std::string& source) {
    engine::Image blurred = blurOf(std::move(image));
    if (source != source_) return;  // a newer source was asked for meanwhile
    setState([&] { blurred_ = std::move(blurred); });
  }

  Brightness brightness_ = Brightness::light;
  // The source last asked for: an asset name or the cover path.
  std::optional<std::string> source_;
  // Bumped by every load and by dispose: a load whose number is not the
  // latest is no longer listened to.
  std::uint64_t listener_ = 0;
  engine::Image blurred_;
};

}  // namespace

void preloadBackgroundArtwork(BuildContext& context, const std::optional<std::string>& artworkUrl) {
  const bool useDefault = !artworkUrl;
  const std::string source = useDefault ? defaultArtworkAsset(Theme::of(context).brightness) : *artworkUrl;
  ViewBinding::of(context).imageCache().preload(requestFor(read<AppConfig>(context).apiBaseUrl(), source, useDefault));
}

std::shared_ptr<ViewStateBase> BackgroundArtwork::createState() const {
  return std::make_shared<BackgroundArtworkState>();
}

}  // namespace quibs
