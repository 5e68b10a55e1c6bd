// ImageCache: loads on workers completed on the loop, sharing, errors, the
// size bound, and every kind of source.
#include "engine/image/image_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "build_path.h"
#include "engine/error.h"
#include "engine/paint/png_encoder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

const std::filesystem::path kInputs =
    std::filesystem::path(quibs::testing::buildPath(QUIBS_SOURCE_DIR)) / "engine/tests/image/inputs";

// A width of 0 leaves the decode at its natural size.
ImageRequest fileRequest(const std::string& name, int width = 0) {
  ImageRequest r{ImageSource::file(kInputs / name), {}};
  r.options.targetWidth = width;
  return r;
}

class ImageCacheTest : public ::testing::Test {
 protected:
  ImageCache::Config config() {
    ImageCache::Config c;
    // Asset sources are resolved under this root, so "assets/…" maps to the inputs directory.
    c.assetRoot = kInputs;
    return c;
  }
  // Waits (in real time: decoding runs on worker threads) for `f`.
  template <class T>
  void settle(const Future<T>& f) {
    // Drives the loop until the future completes. If 10 seconds pass first, the assertion fails
    // the test.
    ASSERT_TRUE(loop.runUntil([&] { return f.isCompleted(); }, 10s));
  }
  // Returns the kind of the Error that value() throws. If value() returns normally, the test is
  // marked failed and plain is returned; an exception of any other type escapes.
  Error::Kind errorKind(const Future<Image>& f) {
    try {
      (void)f.value();
    } catch (const Error& e) {
      return e.kind();
    }
    ADD_FAILURE() << "no engine::Error";
    return Error::Kind::plain;
  }

  EventLoop loop{ClockKind::manual};
};

TEST_F(ImageCacheTest, LoadsOffThreadThenServesFromTheCache) {
  ImageCache cache(config());
  Future<Image> first = cache.load(fileRequest("green_40x20.png", 20));
  // Decoding happens on a worker, so the future cannot be complete on return.
  EXPECT_FALSE(first.isCompleted());  // loading
  EXPECT_EQ(cache.pendingCount(), 1u);
  settle(first);
  ASSERT_FALSE(first.hasError());
  EXPECT_EQ(first.value().width(), 20);
  EXPECT_EQ(cache.pendingCount(), 0u);
  EXPECT_EQ(cache.entryCount(), 1u);

  Future<Image> again = cache.load(fileRequest("green_40x20.png", 20));
  EXPECT_TRUE(again.isCompleted());  // a hit completes at once
  // A hit hands out the cached pixel buffer itself rather than a fresh decode.
  EXPECT_TRUE(again.value().sharesPixelsWith(first.value()));
  // peek only looks up the cache and starts no load.
  auto peeked = cache.peek(fileRequest("green_40x20.png", 20));
  ASSERT_TRUE(peeked.has_value());
  EXPECT_TRUE(peeked->sharesPixelsWith(first.value()));
  // Another width is another entry.
  EXPECT_FALSE(cache.peek(fileRequest("green_40x20.png", 10)).has_value());
}

TEST_F(ImageCacheTest, ConcurrentLoadsOfOneRequestShareTheDecode) {
  ImageCache cache(config());
  Future<Image> a = cache.load(fileRequest("gradient_64x32.jpg"));
  Future<Image> b = cache.load(fileRequest("gradient_64x32.jpg"));
  // The second load joins the first one, so only one decode is pending.
  EXPECT_EQ(cache.pendingCount(), 1u);
  settle(a);
  settle(b);
  EXPECT_TRUE(a.value().sharesPixelsWith(b.value()));
}

TEST_F(ImageCacheTest, BrokenOrMissingFilesFailAndAreNotKept) {
  ImageCache cache(config());
  Future<Image> broken = cache.load(fileRequest("truncated.png"));
  Future<Image> garbage = cache.load(fileRequest("not_an_image.png"));
  Future<Image> missing = cache.load(fileRequest("no_such_file.png"));
  settle(broken);
  settle(garbage);
  settle(missing);
  EXPECT_EQ(errorKind(broken), Error::Kind::format);
  EXPECT_EQ(errorKind(garbage), Error::Kind::format);
  // A missing file fails with the plain kind, while undecodable bytes fail with format.
  EXPECT_EQ(errorKind(missing), Error::Kind::plain);
  EXPECT_EQ(cache.entryCount(), 0u);
  // A later load tries again (and fails again).
  Future<Image> retry = cache.load(fileRequest("truncated.png"));
  // Not complete at once: the failure was not cached, so a new load starts.
  EXPECT_FALSE(retry.isCompleted());
  settle(retry);
  EXPECT_EQ(errorKind(retry), Error::Kind::format);
}

TEST_F(ImageCacheTest, AssetsResolveUnderTheRootAndRefuseEscapes) {
  ImageCache cache(config());
  Future<Image> ok = cache.load({ImageSource::asset("assets/green_40x20.png"), {}});
  // This path would lead back to the inputs directory, where the file exists, so the failure comes
  // from refusing to leave the root, not from a missing file.
  Future<Image> escape = cache.load({ImageSource::asset("../inputs/green_40x20.png"), {}});
  Future<Image> absolute = cache.load({ImageSource::asset("/etc/passwd"), {}});
  settle(ok);
  settle(escape);
  settle(absolute);
  EXPECT_EQ(ok.value().width(), 40);
  EXPECT_TRUE(escape.hasError());
  EXPECT_TRUE(absolute.hasError());
  (void)escape.error();
  (void)absolute.error();
}

TEST_F(ImageCacheTest, LeastRecentlyUsedLeaveFirstWithinTheBound) {
  ImageCache::Config c = config();
  // 40×20×4 = 3200 bytes plus 10×5×4 = 200 bytes is 3400; with the 100 spare bytes the bound is
  // 3500. A third entry of 32×16×4 = 2048 bytes does not fit until the 3200-byte green entry
  // leaves, which brings the total to 2248.
  c.maxBytes = (40 * 20 + 10 * 5) * 4 + 100;  // the first two, not a third
  ImageCache cache(c);
  Future<Image> green = cache.load(fileRequest("green_40x20.png"));
  settle(green);
  Future<Image> small = cache.load(fileRequest("gradient_64x32.jpg", 10));  // 10×5
  settle(small);
  EXPECT_EQ(cache.entryCount(), 2u);
  Future<Image> jpeg = cache.load(fileRequest("gradient_64x32.jpg", 32));  // 32×16
  settle(jpeg);
  // The green picture was the least recently used: it went.
  EXPECT_FALSE(cache.peek(fileRequest("green_40x20.png")).has_value());
  EXPECT_TRUE(cache.peek(fileRequest("gradient_64x32.jpg", 32)).has_value());
  EXPECT_LE(cache.currentBytes(), c.maxBytes);
  // evict reports true when the entry was present and has been removed.
  EXPECT_TRUE(cache.evict(fileRequest("gradient_64x32.jpg", 32)));
  cache.clear();
  EXPECT_EQ(cache.currentBytes(), 0u);
}

TEST_F(ImageCacheTest, MemoryAndNetworkSources) {
  ImageCache::Config c = config();
  auto png = std::make_shared<std::vector<std::uint8_t>>(encodePng(Image::filled(8, 8, Color(0xFF0000FF))));
  std::vector<std::string> fetched;
  // Replaces network access: it records each URL and answers at once, with a failed future when
  // the URL contains "missing".
  c.fetch = [&fetched, png](const std::string& url) -> Future<std::vector<std::uint8_t>> {
    fetched.push_back(url);
    if (url.find("missing") != std::string::npos) {
      return Future<std::vector<std::uint8_t>>::failed(std::make_exception_ptr(Error("HTTP 404", Error::Kind::client)));
    }
    return Future<std::vector<std::uint8_t>>::ready(*png);
  };
  ImageCache cache(c);
  // A memory source is decoded from the shared bytes, labelled "blue", without calling fetch.
  Future<Image> memory = cache.load({ImageSource::memory(png, "blue"), {}});
  Future<Image> network = cache.load({ImageSource::network("http://127.0.0.1/cover.png"), {}});
  Future<Image> failed = cache.load({ImageSource::network("http://127.0.0.1/missing.png"), {}});
  settle(memory);
  settle(network);
  settle(failed);
  EXPECT_EQ(memory.value().pixelAt(4, 4), Color(0xFF0000FF));
  EXPECT_EQ(network.value().width(), 8);
  // The fetch failure reaches the image future with its kind unchanged.
  EXPECT_EQ(errorKind(failed), Error::Kind::client);
  // Only the two network loads called fetch.
  EXPECT_EQ(fetched.size(), 2u);
}

// A cover and its small copy (a blurred backdrop's): the small one is made
// from the natural-size decode, cached or still on its way, with the pixels
// a decode at that size gives a PNG; fetched once. An SVG is rendered at
// each size, and a natural load that fails leaves the small one to load on
// its own.
TEST_F(ImageCacheTest, ASmallerSizeOfAPictureLoadingAtItsNaturalSizeIsReducedFromItsDecode) {
  std::vector<std::uint32_t> pixels;
  // Opaque pixels whose colour bits vary with their index, so an exact comparison would show a
  // reduction that differs from a direct decode.
  for (int i = 0; i < 50 * 30; ++i) pixels.push_back(0xFF000000u | std::uint32_t(i * 2654435761u >> 8));
  const auto png = std::make_shared<std::vector<std::uint8_t>>(encodePng(Image::fromPixels(50, 30, pixels)));
  const std::string svgText =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
  const auto svg = std::make_shared<std::vector<std::uint8_t>>(svgText.begin(), svgText.end());
  // A separate cache decodes the same PNG straight to width 16, which gives the pixels the reduced
  // network load must match.
  ImageRequest small{ImageSource::memory(png, "reference"), {}};
  small.options.targetWidth = 16;
  ImageCache reference(config());
  Future<Image> expected = reference.load(small);
  settle(expected);

  struct Case {
    const char* name;
    bool naturalFirstDone;  // the natural decode is cached before the small load
    const char* url;
    int fetches;
  };
  for (const Case& c : {Case{"on its way", false, "http://host/a.png", 1}, Case{"cached", true, "http://host/a.png", 1},
                        Case{"svg", false, "http://host/a.svg", 2}, Case{"failed", false, "http://host/missing", 2}}) {
    SCOPED_TRACE(c.name);
    ImageCache::Config cc = config();
    int fetches = 0;
    cc.fetch = [&fetches, png, svg](const std::string& url) -> Future<std::vector<std::uint8_t>> {
      ++fetches;
      if (url.ends_with("missing")) {
        return Future<std::vector<std::uint8_t>>::failed(
            std::make_exception_ptr(Error("HTTP 404", Error::Kind::client)));
      }
      return Future<std::vector<std::uint8_t>>::ready(url.ends_with(".svg") ? *svg : *png);
    };
    ImageCache cache(cc);
    // The natural request asks for no target width, only a pixel ratio of 2.
    const ImageRequest natural{ImageSource::network(c.url), {.pixelRatio = 2}};
    ImageRequest reduced{ImageSource::network(c.url), {}};
    reduced.options.targetWidth = 16;
    Future<Image> whole = cache.load(natural);
    // Only the "cached" case lets the natural load finish before the small load starts; the others
    // request the small size while the natural decode is still running.
    if (c.naturalFirstDone) settle(whole);
    Future<Image> part = cache.load(reduced);
    settle(whole);
    settle(part);
    EXPECT_EQ(fetches, c.fetches);
    if (std::string(c.name) == "failed") {
      EXPECT_TRUE(part.hasError());
      continue;
    }
    ASSERT_FALSE(part.hasError());
    EXPECT_EQ(part.value().width(), 16);
    if (std::string(c.name) == "svg") continue;
    ASSERT_EQ(part.value().height(), expected.value().height());
    // Compares the reduced picture's pixels, 16 × height of them, exactly with the direct decode.
    EXPECT_TRUE(std::equal(part.value().pixels(), part.value().pixels() + 16 * part.value().height(),
                           expected.value().pixels()));
    // The reduced result is stored under its own request, so it can be found without a new load.
    EXPECT_TRUE(cache.peek(reduced).has_value());
  }
}

// Same bytes and width with two tints: each tint becomes its own entry, and the default black fill
// takes the tint colour.
TEST_F(ImageCacheTest, SvgAssetsAreCachedPerTint) {
  ImageCache cache(config());
  auto svg = std::make_shared<std::vector<std::uint8_t>>();
  std::string text =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
  svg->assign(text.begin(), text.end());
  ImageRequest white{ImageSource::memory(svg, "logo"), {}};
  white.options.targetWidth = 16;
  white.options.tint = Color(0xFFFFFFFF);
  ImageRequest red = white;
  red.options.tint = Color(0xFFFF0000);
  Future<Image> w = cache.load(white);
  Future<Image> r = cache.load(red);
  settle(w);
  settle(r);
  EXPECT_EQ(w.value().pixelAt(8, 8), Color(0xFFFFFFFF));
  EXPECT_EQ(r.value().pixelAt(8, 8), Color(0xFFFF0000));
  EXPECT_EQ(cache.entryCount(), 2u);
}

TEST_F(ImageCacheTest, DestroyingTheCacheDropsLoadsInFlight) {
  Future<Image> orphan;
  {
    ImageCache cache(config());
    orphan = cache.load(fileRequest("gradient_64x32.jpg"));
  }
  // The predicate never holds, so the loop runs its full 50 ms, which gives a worker time to
  // finish before the check.
  loop.runUntil([] { return false; }, 50ms);
  // The future stays incomplete because the destroyed cache never completes its loads.
  EXPECT_FALSE(orphan.isCompleted());
}

}  // namespace
}  // namespace engine
