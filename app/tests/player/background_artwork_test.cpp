/*
 * Tests BackgroundArtwork, the player's blurred cover backdrop, by installing an image cache whose
 * fetch answers from the fixture's maps. Addresses in `served` return bytes at once, addresses in
 * `held` deliver when a test completes them, and any other address fails with a 404 client error.
 * Each test shows the view, lets image loading finish with settleImages, and then reads what is
 * under "player.background": the RawImage keyed "player.background.picture" and its middle pixel,
 * or the plain ColoredBox and the gradient DecoratedBox. `fetched` records every address
 * requested, so tests can count requests across rebuilds, theme changes and fallbacks.
 */
#include "player/background_artwork.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/image_cache.h"
#include "engine/paint/png_encoder.h"
#include "kit/probe_key.h"
#include "support/screen_test.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/colored_box.h"
#include "toolkit/paint/decorated_box.h"
#include "toolkit/paint/raw_image.h"
#include "toolkit/theme/theme.h"

namespace quibs {
namespace {

using namespace toolkit;
using Bytes = std::vector<std::uint8_t>;

// Solid cover colours. Tests compare the middle pixel to them exactly, so blurring a one-colour
// picture must leave its centre unchanged.
constexpr Color kRed{0xFFE53935};
constexpr Color kBlue{0xFF1E88E5};

// What the cover addresses answer: a picture at once, a picture that comes
// when the test says, or (any other address) a 404.
class BackgroundArtworkTest : public testing::ScreenTest {
 protected:
  // The cache is installed before any test shows the view. The lambda captures `this`, so entries
  // a test adds to `served` or `held` later are still seen when the fetch happens.
  BackgroundArtworkTest() {
    tester.binding().setImageCache(std::make_unique<engine::ImageCache>(
        engine::ImageCache::Config{.fetch = [this](const std::string& url) -> engine::Future<Bytes> {
          // Every address is recorded, including failing ones, before it is answered. In
          // AFailingCoverFallsBackOnceToTheDefault only the failing address appears, so the
          // default picture never comes through this fetch.
          fetched.push_back(url);
          // `served` is checked first, so an address present in both maps is answered at once.
          if (auto it = served.find(url); it != served.end()) return engine::Future<Bytes>::ready(it->second);
          // The completer's future stays pending until the test calls complete or completeError.
          // Tests create the entry with `held[...]`, which default-constructs it.
          if (auto it = held.find(url); it != held.end()) return it->second.future();
          // Every other address, such as "covers/404.png", fails with a client-kind error whose
          // message ends with the address.
          return engine::Future<Bytes>::failed(std::make_exception_ptr(
              engine::Error("HTTP request failed, statusCode: 404, " + url, engine::Error::Kind::client)));
        }}));
  }

  // Encodes a square PNG of one colour, 320 px by default. The 640 px cover in
  // BlursTheCoverOnceAtTheSmallDecodedSize still comes out 160 px wide, so the view decodes at its
  // own size, not the file's.
  static Bytes picture(Color color, int size = 320) {
    return engine::encodePng(engine::Image::filled(size, size, color));
  }
  static std::string url(const std::string& path) { return "https://api.test/" + path; }
  static Finder background() { return find::byKey(probeKey("player.background")); }

  void showBackground(std::optional<std::string> artworkUrl) {
    show(BackgroundArtwork{.artworkUrl = std::move(artworkUrl)});
    settleImages();
  }
  // Lets decoding (worker threads) and the fallback after a failure finish;
  // the held pictures stay on their way.
  void settleImages() {
    // Each round waits until the only loads the cache still counts as pending are held pictures
    // that have not been completed, then pumps one frame. Four rounds give a failure time to start
    // the fallback load and let that load decode and show. If the condition never holds,
    // ASSERT_TRUE fails the test and returns from this helper only.
    engine::ImageCache& images = tester.binding().imageCache();
    const auto onTheirWay = [this] {
      std::size_t count = 0;
      // A completed completer no longer counts, so its load must have left the cache's pending set
      // before the wait ends.
      for (const auto& [address, completer] : held) count += completer.isCompleted() ? 0 : 1;
      return count;
    };
    for (int round = 0; round < 4; ++round) {
      ASSERT_TRUE(tester.runUntil([&] { return images.pendingCount() == onTheirWay(); }));
      tester.pump();
    }
  }
  // The blurred picture shown, or an empty image.
  engine::Image blurred() const {
    // Until a picture is ready the keyed RawImage does not exist, and a default-constructed Image
    // is returned; tests check that with isEmpty.
    auto found = tester.findAll(find::byKey(probeKey("player.background.picture")));
    return found.empty() ? engine::Image() : found.front()->view()->as<RawImage>()->image;
  }
  // The colour in the middle of the blurred picture.
  Color middle() const {
    const engine::Image image = blurred();
    return image.pixelAt(image.width() / 2, image.height() / 2);
  }
  // The mean of the three channels, scaled to 0..1. Tests use thresholds of 0.3 and 0.7 to tell
  // the dark and light default pictures apart without comparing their pixels.
  static double lightness(Color c) { return (c.red() + c.green() + c.blue()) / (3.0 * 255); }

  std::map<std::string, Bytes> served;
  std::map<std::string, engine::Completer<Bytes>> held;
  std::vector<std::string> fetched;
};

TEST_F(BackgroundArtworkTest, ShowsThePageColourUntilThePictureIsBlurred) {
  // Creates a pending entry, so the cover is still on its way when the view first builds. The view
  // is shown without settleImages because nothing can settle yet.
  held[url("covers/1.png")];
  show(BackgroundArtwork{.artworkUrl = "covers/1.png"});
  EXPECT_TRUE(blurred().isEmpty());
  // While no picture exists, the background is a ColoredBox filled with the light theme's primary
  // colour.
  const ColoredBox& plain = tester.viewOf<ColoredBox>(find::byType<ColoredBox>().within(background()));
  EXPECT_EQ(plain.color, lightTheme().colorScheme.primary);
  held[url("covers/1.png")].complete(picture(kRed));
  settleImages();
  EXPECT_FALSE(blurred().isEmpty());
  // Once the picture shows, the plain box is removed rather than kept underneath it.
  EXPECT_FALSE(tester.exists(find::byType<ColoredBox>().within(background())));
}

TEST_F(BackgroundArtworkTest, BlursTheCoverOnceAtTheSmallDecodedSize) {
  // A 640 px cover; the next checks expect a single fetch and a 160 × 160 result.
  served[url("covers/7.png")] = picture(kRed, 640);
  showBackground("covers/7.png");
  EXPECT_EQ(fetched, std::vector<std::string>{url("covers/7.png")});
  const engine::Image first = blurred();
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(first.width(), 160);
  EXPECT_EQ(first.height(), 160);
  EXPECT_EQ(middle(), kRed);
  // Drawn stretched over the page, cropped, with low filter quality.
  const RawImage& shown = tester.viewOf<RawImage>(find::byKey(probeKey("player.background.picture")));
  EXPECT_EQ(shown.settings.fit, BoxFit::cover);
  EXPECT_EQ(shown.settings.filterQuality, engine::FilterQuality::low);
  // The picture fills the whole test screen, 430 × 900, with its square image cropped by
  // BoxFit::cover.
  EXPECT_EQ(tester.sizeOf(find::byKey(probeKey("player.background.picture"))), (Size{430, 900}));
  // Rebuilds, a resize and a new scale keep the picture: nothing is blurred again.
  show(BackgroundArtwork{.artworkUrl = "covers/7.png"});
  tester.setWindowSize({1280, 720});
  tester.pump();
  tester.setPixelRatio(2);
  tester.pump();
  // sharesPixelsWith shows that the same image object survived the rebuild, the resize and the
  // pixel-ratio change. Together with one fetch, this means nothing was decoded or blurred again.
  EXPECT_TRUE(blurred().sharesPixelsWith(first));
  EXPECT_EQ(fetched.size(), 1u);
}

TEST_F(BackgroundArtworkTest, LaysTheGradientOfThePageColourOverIt) {
  // The same cover is shown in each brightness. The veil's gradient runs top to bottom, from 0.35
  // to 0.75 opacity of that theme's primary colour.
  for (const Brightness b : {Brightness::light, Brightness::dark}) {
    brightness = b;
    served[url("covers/7.png")] = picture(kRed);
    showBackground("covers/7.png");
    const Color page = (b == Brightness::dark ? darkTheme() : lightTheme()).colorScheme.primary;
    const DecoratedBox& veil = tester.viewOf<DecoratedBox>(find::byType<DecoratedBox>().within(background()));
    ASSERT_TRUE(veil.decoration.gradient);
    EXPECT_EQ(veil.decoration.gradient->begin, Alignment::topCenter());
    EXPECT_EQ(veil.decoration.gradient->end, Alignment::bottomCenter());
    EXPECT_EQ(veil.decoration.gradient->colors, (std::vector<Color>{page.withOpacity(0.35), page.withOpacity(0.75)}));
  }
}

// Given this cover path, the blurred picture is the cover or the default
// picture of the theme.
struct SourceCase {
  const char* name;
  // Empty means no cover was given. An empty string and a path that fails are separate cases, and
  // both must end on the default picture.
  std::optional<std::string> artworkUrl;
  Brightness brightness;
  // The cover's colour, or none: the default picture (light or dark).
  std::optional<Color> cover;
};

// Prints only the case name in gtest output, so a failure reads "missing_cover_dark" instead of a
// byte dump.
void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.name; }

class BackgroundArtworkSourceTest : public BackgroundArtworkTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(BackgroundArtworkSourceTest, BlursTheCoverOrTheDefaultPicture) {
  const SourceCase& c = GetParam();
  brightness = c.brightness;
  served[url("covers/blue.png")] = picture(kBlue);
  // Bytes that are not an image. The fetch succeeds but decoding fails, so the view must fall back
  // to the default picture just as it does for a 404.
  served[url("covers/text.png")] = Bytes{'o', 'o', 'p', 's'};
  showBackground(c.artworkUrl);
  ASSERT_FALSE(blurred().isEmpty());
  if (c.cover) {
    EXPECT_EQ(middle(), *c.cover);
  } else if (c.brightness == Brightness::dark) {
    EXPECT_LT(lightness(middle()), 0.3);  // the dark default
  } else {
    EXPECT_GT(lightness(middle()), 0.7);  // the light default
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BackgroundArtworkSourceTest,
    ::testing::Values(SourceCase{"cover", "covers/blue.png", Brightness::light, kBlue},
                      SourceCase{"no_cover_light", std::nullopt, Brightness::light, std::nullopt},
                      SourceCase{"no_cover_dark", std::nullopt, Brightness::dark, std::nullopt},
                      SourceCase{"missing_cover_light", "covers/404.png", Brightness::light, std::nullopt},
                      SourceCase{"missing_cover_dark", "covers/404.png", Brightness::dark, std::nullopt},
                      SourceCase{"empty_path", "", Brightness::light, std::nullopt},
                      SourceCase{"not_a_picture", "covers/text.png", Brightness::light, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackgroundArtworkTest, AFailingCoverFallsBackOnceToTheDefault) {
  // The failing address is requested only once, and the light default is shown after it without a
  // retry.
  showBackground("covers/404.png");
  EXPECT_EQ(fetched, std::vector<std::string>{url("covers/404.png")});
  EXPECT_GT(lightness(middle()), 0.7);
}

TEST_F(BackgroundArtworkTest, SwitchingTheThemeSwapsTheDefaultPicture) {
  // Showing the view again under each brightness swaps the default picture both ways: light, dark,
  // then light again.
  showBackground(std::nullopt);
  EXPECT_GT(lightness(middle()), 0.7);
  brightness = Brightness::dark;
  showBackground(std::nullopt);
  EXPECT_LT(lightness(middle()), 0.3);
  brightness = Brightness::light;
  showBackground(std::nullopt);
  EXPECT_GT(lightness(middle()), 0.7);
}

TEST_F(BackgroundArtworkTest, AThemeChangeKeepsACoverThatLoaded) {
  served[url("covers/blue.png")] = picture(kBlue);
  showBackground("covers/blue.png");
  const engine::Image first = blurred();
  brightness = Brightness::dark;
  showBackground("covers/blue.png");
  // A cover that loaded is kept across the theme change: same pixels and still one fetch. Only the
  // default picture depends on the theme.
  EXPECT_TRUE(blurred().sharesPixelsWith(first));
  EXPECT_EQ(fetched.size(), 1u);
}

TEST_F(BackgroundArtworkTest, KeepsTheOldPictureUntilTheNewCoverIsReady) {
  served[url("covers/red.png")] = picture(kRed);
  showBackground("covers/red.png");
  ASSERT_EQ(middle(), kRed);
  held[url("covers/blue.png")];
  showBackground("covers/blue.png");
  // While the blue cover is held, the red one stays on screen instead of the placeholder or the
  // default.
  EXPECT_EQ(middle(), kRed);
  held[url("covers/blue.png")].complete(picture(kBlue));
  settleImages();
  EXPECT_EQ(middle(), kBlue);
}

TEST_F(BackgroundArtworkTest, OfTwoQuickChangesOnlyTheLastIsKept) {
  held[url("covers/red.png")];
  held[url("covers/blue.png")];
  show(BackgroundArtwork{.artworkUrl = "covers/red.png"});
  show(BackgroundArtwork{.artworkUrl = "covers/blue.png"});
  // The later cover arrives first, the earlier one after it.
  held[url("covers/blue.png")].complete(picture(kBlue));
  settleImages();
  EXPECT_EQ(middle(), kBlue);
  held[url("covers/red.png")].complete(picture(kRed));
  settleImages();
  EXPECT_EQ(middle(), kBlue);
}

TEST_F(BackgroundArtworkTest, AnOldCoverThatFailsLateDoesNotReplaceTheNewOne) {
  held[url("covers/gone.png")];
  served[url("covers/blue.png")] = picture(kBlue);
  show(BackgroundArtwork{.artworkUrl = "covers/gone.png"});
  showBackground("covers/blue.png");
  // The abandoned address fails only after the new cover is showing. Its failure must not trigger
  // the default picture over the blue one.
  held[url("covers/gone.png")].completeError(
      std::make_exception_ptr(engine::Error("HTTP request failed, statusCode: 404", engine::Error::Kind::client)));
  settleImages();
  EXPECT_EQ(middle(), kBlue);
}

TEST_F(BackgroundArtworkTest, APictureArrivingAfterThePageClosedIsDropped) {
  held[url("covers/red.png")];
  show(BackgroundArtwork{.artworkUrl = "covers/red.png"});
  // Replaces the whole screen, so the background is disposed while its cover is still held.
  // Completing the cover afterwards must neither bring the view back nor break settleImages.
  tester.pumpView(SizedBox{});
  held[url("covers/red.png")].complete(picture(kRed));
  settleImages();
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("player.background"))));
}

}  // namespace
}  // namespace quibs
