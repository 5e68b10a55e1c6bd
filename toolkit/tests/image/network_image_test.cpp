// Image views loading from a local HTTP server: loading, shown, failed,
// replaced.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/paint/png_encoder.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/align.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/raw_image.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {
namespace {

constexpr Color kOrange{0xFFFF8800};

// Each test gets its own HTTP server on a free loopback port. SetUp starts it on a background
// thread and TearDown stops it, so one test's requests never reach another test's handlers.
class NetworkImageViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 64 × 32 picture in one colour, so any pixel inside the drawn box must equal kOrange at
    // whatever size it is decoded.
    png_ = engine::encodePng(engine::Image::filled(64, 32, kOrange));
    server_.Get("/cover.png", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(png_.begin(), png_.end()), "image/png");
    });
    // Serves bytes labelled as PNG that do not decode, so this load fails in decoding;
    // "/missing.png" has no handler, so httplib answers it with a 404.
    server_.Get("/broken.png",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("not a picture", "image/png"); });
    // One request per connection, so stopping never waits for an idle one.
    server_.set_keep_alive_max_count(1);
    // Binding before the thread starts fixes port_ before url() is ever called, so there is no
    // race with listening.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  void TearDown() override {
    // stop() must come first: listen_after_bind only returns once the server is stopped, so
    // joining before it would hang.
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // The image the view shows now (empty while loading).
  engine::Image shown(ViewTester& tester) {
    auto found = tester.findAll(find::byType<RawImage>());
    // Takes the first RawImage found; there is none while the loading or error view is shown.
    return found.empty() ? engine::Image() : found.front()->view()->as<RawImage>()->image;
  }
  void waitForImage(ViewTester& tester) {
    // Pumps until either a picture or the error text appears. On timeout the ASSERT ends only this
    // helper, so the caller's later checks still run and fail.
    ASSERT_TRUE(tester.runUntil([&] {
      tester.pump();
      return !shown(tester).isEmpty() || tester.exists(find::text("failed"));
    }));
  }

  std::vector<std::uint8_t> png_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Align puts the fixed 64 × 32 view at the top-left, so pixel (30, 15) lies inside the picture. A
// cacheWidth of 0 decodes at the picture's own width.
ViewRef cover(const std::string& url, int cacheWidth = 0) {
  return Align{.alignment = Alignment::topLeft(),
               .child = Image{.source = engine::ImageSource::network(url),
                              .width = 64,
                              .height = 32,
                              .cacheWidth = cacheWidth,
                              .loadingBuilder = [](BuildContext&) -> ViewRef { return Text{.text = "loading"}; },
                              .errorBuilder = [](BuildContext&, std::exception_ptr) -> ViewRef {
                                // "loading" and "failed" are the markers that waitForImage and the
                                // tests look for.
                                return Text{.text = "failed"};
                              }}};
}

TEST_F(NetworkImageViewTest, LoadsThenShowsTheServedPicture) {
  ViewTester tester;
  tester.pumpView(cover(url("/cover.png")));
  // The fetch has not completed by the first frame, so the loading view shows.
  EXPECT_TRUE(tester.exists(find::text("loading")));
  waitForImage(tester);
  EXPECT_FALSE(tester.exists(find::text("loading")));
  EXPECT_EQ(shown(tester).width(), 64);
  EXPECT_EQ(tester.captureImage().pixelAt(30, 15), kOrange);
}

TEST_F(NetworkImageViewTest, DecodesToTheRequestedWidth) {
  ViewTester tester;
  tester.pumpView(cover(url("/cover.png"), 16));
  waitForImage(tester);
  // Decoding 64 × 32 to width 16 keeps the 2:1 shape, so the picture is 16 × 8.
  EXPECT_EQ(shown(tester).width(), 16);
  EXPECT_EQ(shown(tester).height(), 8);
  // The smaller decode is still drawn over the whole 64 × 32 view, so (30, 15) is still orange.
  EXPECT_EQ(tester.captureImage().pixelAt(30, 15), kOrange) << "drawn at the view's size";
}

TEST_F(NetworkImageViewTest, FailuresShowTheErrorView) {
  for (const char* path : {"/broken.png", "/missing.png"}) {
    ViewTester tester;
    tester.pumpView(cover(url(path)));
    waitForImage(tester);
    // A decode failure and a 404 both end in the error view; each path gets a fresh tester.
    EXPECT_TRUE(tester.exists(find::text("failed"))) << path;
  }
}

TEST_F(NetworkImageViewTest, CachedPictureShowsInTheFirstFrame) {
  ViewTester tester;
  tester.pumpView(cover(url("/cover.png")));
  waitForImage(tester);
  // Removing the view and showing it again, with no wait in between, checks that the picture now
  // comes from the cache.
  tester.pumpView(SizedBox{});
  tester.pumpView(cover(url("/cover.png")));
  EXPECT_FALSE(shown(tester).isEmpty());
}

TEST_F(NetworkImageViewTest, ASourceChangeWhileLoadingShowsOnlyTheNewPicture) {
  ViewTester tester;
  tester.pumpView(cover(url("/broken.png")));
  // Replaces the source before the broken load has finished.
  tester.pumpView(cover(url("/cover.png")));
  waitForImage(tester);
  // Let the first (failing) load finish too: it must not replace the picture.
  tester.runUntil([&] { return tester.binding().imageCache().pendingCount() == 0; });
  // One more frame applies whatever the late failure might have changed.
  tester.pump();
  EXPECT_FALSE(tester.exists(find::text("failed")));
  EXPECT_FALSE(shown(tester).isEmpty());
}

}  // namespace
}  // namespace toolkit
