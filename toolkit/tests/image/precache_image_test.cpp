// precacheImage: a picture loaded ahead is drawn in the first frame of the
// view that shows it, one fetch serves both, and a failure reaches the
// caller.
#include "toolkit/paint/precache_image.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/error.h"
#include "engine/image/image_cache.h"
#include "engine/paint/png_encoder.h"
#include "toolkit/core/builder.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/raw_image.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

constexpr Color kGreen{0xFF00AA00};
// kCover is in the served table from the start; kMissing only gets an entry in the last test.
const std::string kCover = "https://pictures.test/cover.png";
const std::string kMissing = "https://pictures.test/missing.png";

// A binding whose image cache fetches from a table, counting fetches per
// address; an address not in the table fails as a 404 would.
class PrecacheImageTest : public ::testing::Test {
 protected:
  PrecacheImageTest() {
    served_[kCover] = engine::encodePng(engine::Image::filled(40, 20, kGreen));
    // The fetch answers at once from served_, without any network. Every call is counted, failed
    // ones too, so fetch counts show whether the cache reused bytes.
    tester.binding().setImageCache(std::make_unique<engine::ImageCache>(engine::ImageCache::Config{
        .fetch = [this](const std::string& url) -> engine::Future<std::vector<std::uint8_t>> {
          ++fetches_[url];
          auto it = served_.find(url);
          if (it == served_.end()) {
            // An unknown address yields a failed future carrying a client-kind engine::Error that
            // names status 404.
            return engine::Future<std::vector<std::uint8_t>>::failed(std::make_exception_ptr(
                engine::Error("HTTP request failed, statusCode: 404, " + url, engine::Error::Kind::client)));
          }
          return engine::Future<std::vector<std::uint8_t>>::ready(it->second);
        }}));
  }

  // Runs `start` with a context of the shown tree (the media query's
  // pixel ratio is the window's) and waits for the future it returns.
  engine::Future<void> precacheFrom(std::function<engine::Future<void>(BuildContext&)> start) {
    // Shared so that the builder, which may run on more than one build, and this function see one
    // future; valid() starts the precache only on the first build.
    auto started = std::make_shared<engine::Future<void>>();
    tester.pumpView(Builder{.builder = [start, started](BuildContext& context) -> ViewRef {
      if (!started->valid()) *started = start(context);
      return SizedBox{};
    }});
    // Runs queued work until the future completes. On timeout the EXPECT fails and the
    // still-pending future is returned.
    EXPECT_TRUE(tester.runUntil([&] {
      tester.runUntilIdle();
      return started->isCompleted();
    }));
    return *started;
  }

  // The pixels drawn now (empty: still loading).
  engine::Image shown() const {
    auto found = tester.findAll(find::byType<RawImage>());
    return found.empty() ? engine::Image() : found.front()->view()->as<RawImage>()->image;
  }
  // The pixels the first frame of `view` draws.
  engine::Image firstFrameOf(ViewRef view) {
    // A single pump with no waiting, so the picture shows only if it was already in the cache.
    tester.pumpView(Align{.alignment = Alignment::topLeft(), .child = std::move(view)});
    return shown();
  }

  int fetchesOf(const std::string& url) const {
    auto it = fetches_.find(url);
    // An address never fetched counts as 0.
    return it == fetches_.end() ? 0 : it->second;
  }

  // A 200 × 200 window, large enough for every view these tests place at its top-left.
  ViewTester tester{{.windowSize = {200, 200}}};
  std::map<std::string, std::vector<std::uint8_t>> served_;
  std::map<std::string, int> fetches_;
};

// 40 × 20 logical pixels, matching the served picture; a cacheWidth of 0 keeps its own width.
Image cover(int cacheWidth) {
  return Image{.source = engine::ImageSource::network(kCover), .width = 40, .height = 20, .cacheWidth = cacheWidth};
}

// Given this pixel ratio and decode size, a precached Image draws in its
// first frame, from the one fetch.
struct RatioCase {
  const char* name;
  double pixelRatio;
  int cacheWidth;
};

// Makes gtest print the case name instead of the struct's raw bytes.
void PrintTo(const RatioCase& c, std::ostream* out) { *out << c.name; }

class PrecacheImageRatioTest : public PrecacheImageTest, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(PrecacheImageRatioTest, APrecachedImageShowsInItsFirstFrame) {
  // The ratio is set before precaching, so the context's media query and the later view agree on
  // it.
  tester.setPixelRatio(GetParam().pixelRatio);
  const int cacheWidth = GetParam().cacheWidth;
  auto ready = precacheFrom([cacheWidth](BuildContext& context) { return precacheImage(context, cover(cacheWidth)); });
  ASSERT_TRUE(ready.isCompleted());
  EXPECT_FALSE(ready.hasError());

  const engine::Image shown = firstFrameOf(cover(cacheWidth));
  ASSERT_FALSE(shown.isEmpty()) << "drawn without waiting for a load";
  // The raster picture keeps its own 40-pixel width at every ratio; only cacheWidth changes it,
  // for example to 20 at ratio 2.
  EXPECT_EQ(shown.width(), cacheWidth == 0 ? 40 : cacheWidth);
  // The precache and the view asked for the same picture, so one fetch served both.
  EXPECT_EQ(fetchesOf(kCover), 1);
}

INSTANTIATE_TEST_SUITE_P(Ratios, PrecacheImageRatioTest,
                         ::testing::Values(RatioCase{"ratio_1_own_size", 1, 0}, RatioCase{"ratio_2_own_size", 2, 0},
                                           RatioCase{"ratio_2_decoded_smaller", 2, 20},
                                           RatioCase{"ratio_1_5_decoded_smaller", 1.5, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrecacheImageTest, ADifferentDecodeSizeIsNotTheSamePicture) {
  auto ready = precacheFrom([](BuildContext& context) { return precacheImage(context, cover(0)); });
  ASSERT_TRUE(ready.isCompleted());
  // A view with cacheWidth 20 asks for something other than the natural-size precache, so the loop
  // pumps until it shows.
  tester.pumpView(Align{.alignment = Alignment::topLeft(), .child = cover(20)});
  ASSERT_TRUE(tester.runUntil([&] {
    tester.pump();
    return !shown().isEmpty();
  }));
  EXPECT_EQ(shown().width(), 20) << "another request: another picture";
  EXPECT_EQ(fetchesOf(kCover), 1) << "reduced from the natural-size decode, not fetched again";
}

TEST_F(PrecacheImageTest, APrecachedBlurredImageIsBlurredInItsFirstFrame) {
  const BlurredImage background{.source = engine::ImageSource::network(kCover), .sigma = 4, .cacheWidth = 20};
  // This overload takes no context; the lambda ignores the one it is given.
  auto ready = precacheFrom([background](BuildContext&) { return precacheImage(background); });
  ASSERT_TRUE(ready.isCompleted());
  EXPECT_FALSE(ready.hasError());

  const engine::Image shown = firstFrameOf(SizedBox{.width = 80, .height = 40, .child = background});
  ASSERT_FALSE(shown.isEmpty());
  // (40, 20) is the centre of the 80 × 40 box; the blurred result must be exactly kGreen there.
  EXPECT_EQ(tester.captureImage().pixelAt(40, 20), kGreen) << "a one-colour picture stays that colour blurred";
  EXPECT_EQ(fetchesOf(kCover), 1);
}

TEST_F(PrecacheImageTest, AViewShownWhilePrecachingSharesTheFetch) {
  engine::Future<void> ready;
  tester.pumpView(Builder{.builder = [&ready](BuildContext& context) -> ViewRef {
    // Starts the precache in the same build that first shows the view, so both request the picture
    // before the fetch completes.
    if (!ready.valid()) ready = precacheImage(context, cover(0));
    return Align{.alignment = Alignment::topLeft(), .child = cover(0)};
  }});
  ASSERT_TRUE(tester.runUntil([&] {
    tester.pump();
    return ready.isCompleted() && !shown().isEmpty();
  }));
  EXPECT_EQ(fetchesOf(kCover), 1);
}

TEST_F(PrecacheImageTest, AFailedLoadFailsTheFutureAndIsTriedAgainLater) {
  auto ready = precacheFrom([](BuildContext& context) {
    return precacheImage(context, Image{.source = engine::ImageSource::network(kMissing)});
  });
  ASSERT_TRUE(ready.isCompleted());
  ASSERT_TRUE(ready.hasError());
  EXPECT_THROW(std::rethrow_exception(ready.error()), engine::Error);

  // Serving the cover bytes at kMissing lets the second attempt succeed.
  served_[kMissing] = served_[kCover];
  auto again = precacheFrom([](BuildContext& context) {
    return precacheImage(context, Image{.source = engine::ImageSource::network(kMissing)});
  });
  EXPECT_FALSE(again.hasError()) << "failures are not kept";
  // Two fetches: the failed result was not kept, so the second precache fetched again.
  EXPECT_EQ(fetchesOf(kMissing), 2);
}

}  // namespace
}  // namespace toolkit
