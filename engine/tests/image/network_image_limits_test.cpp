// Network pictures from servers that never finish: each load ends within
// the cache's network limits, and a later load of the same picture fetches
// it again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/error.h"
#include "engine/image/image_cache.h"
#include "engine/paint/png_encoder.h"
#include "net/net_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using nettest::RawConnection;
using nettest::RawRequest;
using nettest::RawServer;

enum class Misbehaviour { silent, slowHeaders, trickle, endless, none };

void drip(RawConnection& c, std::string_view bytes) {
  for (int i = 0; i < 500 && c.write(bytes); ++i) std::this_thread::sleep_for(20ms);
}

// Serves a picture, or misbehaves as `mode` says.
class PictureServer {
 public:
  PictureServer()
      : png_(encodePng(Image::filled(8, 4, Color(0xFF0088FF)))),
        server_([this](RawConnection& c) { serve(c); }, RawServer::Serving::concurrently) {}
  std::atomic<Misbehaviour> mode{Misbehaviour::none};
  std::string url() const { return server_.url("/cover.png"); }

 private:
  void serve(RawConnection& c) {
    RawRequest request;
    if (!c.readRequest(request)) return;
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n";
    switch (mode.load()) {
      case Misbehaviour::silent:
        c.holdOpen();
        return;
      case Misbehaviour::slowHeaders:
        c.write(head);
        drip(c, "X-Pad: 1\r\n");
        return;
      case Misbehaviour::trickle:
        c.write(head + "\r\n");
        drip(c, "\x89");
        return;
      case Misbehaviour::endless: {
        c.write(head + "\r\n");
        const std::string chunk(64 * 1024, 'p');
        for (int i = 0; i < 4096 && c.write(chunk); ++i) {
        }
        return;
      }
      case Misbehaviour::none:
        c.write(head + "Content-Length: " + std::to_string(png_.size()) + "\r\n\r\n");
        c.write(std::string(png_.begin(), png_.end()));
        return;
    }
  }

  std::vector<std::uint8_t> png_;
  RawServer server_;
};

TEST(NetworkImageLimitsTest, StuckFetchesFailAndTheNextLoadFetchesAgain) {
  EventLoop loop{ClockKind::manual};
  ImageCache::Config config;
  // Limits wide enough that a loaded machine's pauses between the server's
  // writes (the endless body) or before a prompt answer (the last load)
  // reach none of them; the stuck servers reach theirs however slow it is.
  config.networkLimits = {.maxBytes = 256 * 1024, .idle = 1s, .total = 2500ms};
  ImageCache cache(config);
  PictureServer server;
  const ImageRequest request{ImageSource::network(server.url()), {}};
  const struct {
    Misbehaviour mode;
    Error::Kind kind;
  } cases[] = {
      {Misbehaviour::silent, Error::Kind::timeout},
      {Misbehaviour::slowHeaders, Error::Kind::timeout},
      {Misbehaviour::trickle, Error::Kind::timeout},
      {Misbehaviour::endless, Error::Kind::plain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    server.mode = c.mode;
    Future<Image> image = cache.load(request);
    // A second load while the first is stuck shares it, and ends with it.
    Future<Image> shared = cache.load(request);
    ASSERT_TRUE(loop.runUntil([&] { return image.isCompleted() && shared.isCompleted(); }, 10s));
    const Error* error = asError(image.error());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->kind(), c.kind) << error->message();
    EXPECT_TRUE(shared.hasError());
    EXPECT_EQ(cache.pendingCount(), 0u);
    EXPECT_EQ(cache.entryCount(), 0u);
  }

  server.mode = Misbehaviour::none;
  Future<Image> image = cache.load(request);
  ASSERT_TRUE(loop.runUntil([&] { return image.isCompleted(); }, 10s));
  ASSERT_FALSE(image.hasError()) << describeException(image.error());
  EXPECT_EQ(image.value().width(), 8);
  EXPECT_EQ(cache.entryCount(), 1u);
}

}  // namespace
}  // namespace engine
