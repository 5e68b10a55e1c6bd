// Network images through the engine's HTTP client, from a loopback server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/error.h"
#include "engine/image/image_cache.h"
#include "engine/paint/png_encoder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

class NetworkImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A uniform orange 64×32 PNG, so any reduced size keeps the same colour.
    png_ = encodePng(Image::filled(64, 32, Color(0xFFFF8800)));
    server_.Get("/cover.png", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(png_.begin(), png_.end()), "image/png");
    });
    server_.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
      // HTML served under an image type, so the fetch succeeds and only the decode fails.
      res.set_content("<html>not a picture</html>", "image/png");
    });
    // Bound and listening: connections queue until the thread accepts them.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  void TearDown() override {
    // stop makes listen_after_bind return, so the join does not block.
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void settle(const Future<Image>& f) {
    ASSERT_TRUE(loop.runUntil([&] { return f.isCompleted(); }, 10s));
  }

  EventLoop loop{ClockKind::manual};
  std::vector<std::uint8_t> png_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(NetworkImageTest, DecodesAServedPictureToWidth) {
  ImageCache cache;
  ImageRequest request{ImageSource::network(url("/cover.png")), {}};
  request.options.targetWidth = 16;
  Future<Image> image = cache.load(request);
  // The fetch and decode are asynchronous, so nothing is complete until the loop runs.
  EXPECT_FALSE(image.isCompleted());
  settle(image);
  ASSERT_FALSE(image.hasError()) << describeException(image.error());
  EXPECT_EQ(image.value().width(), 16);
  // 64×32 to width 16 keeps the aspect ratio, giving 16×8.
  EXPECT_EQ(image.value().height(), 8);
  EXPECT_EQ(image.value().pixelAt(8, 4), Color(0xFFFF8800));
}

TEST_F(NetworkImageTest, MissingBrokenAndUnreachableFail) {
  ImageCache cache;
  Future<Image> missing = cache.load({ImageSource::network(url("/nothing.png")), {}});
  Future<Image> broken = cache.load({ImageSource::network(url("/broken.png")), {}});
  // Nothing is expected to accept on this port, so the connection fails with Kind::socket.
  Future<Image> unreachable = cache.load({ImageSource::network("http://127.0.0.1:1/cover.png"), {}});
  settle(missing);
  settle(broken);
  settle(unreachable);
  // A failure that is not an engine::Error maps to plain.
  auto kindOf = [](const Future<Image>& f) {
    const Error* e = asError(f.error());
    return e ? e->kind() : Error::Kind::plain;
  };
  EXPECT_EQ(kindOf(missing), Error::Kind::client);
  // The described exception carries the HTTP status.
  EXPECT_NE(describeException(missing.error()).find("statusCode: 404"), std::string::npos);
  EXPECT_EQ(kindOf(broken), Error::Kind::format);
  EXPECT_TRUE(unreachable.hasError());
  EXPECT_EQ(kindOf(unreachable), Error::Kind::socket);
  // No failed load leaves an entry behind.
  EXPECT_EQ(cache.entryCount(), 0u);
}

}  // namespace
}  // namespace engine
