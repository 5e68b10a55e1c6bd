// engine::ImageCache: loads, decodes and keeps images.
//
// load() reads the bytes (asset, file, memory, or network through the fetch
// function), decodes them to the requested size on a small pool of worker
// threads, and completes its Future on the UI loop (EventLoop::poster()).
// The Future is the load's state: pending = loading, a value = ready, an
// error (engine::Error) = failed. Two loads of one request while the first is
// in flight share its Future. A smaller untinted size of a PNG or JPEG whose
// natural-size load is cached or in flight is reduced from that decode (no
// second fetch or decode; for JPEG the pixels may differ from a decode at
// that size by a level or so). Decoded images are kept, least recently used
// first out, while their total size stays within maxBytes; failures are not
// kept, so a later load tries again.
//
// UI thread only (the loop that made it). Destroying the cache drops loads in
// flight: their Futures never complete.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/export.h"
#include "engine/image/asset_bundle.h"
#include "engine/image/image.h"
#include "engine/image/image_request.h"

namespace engine {

// Fetches the body of an http(s) URL; fails with an engine::Error on a
// connection failure or a status other than 2xx (kind client, "HTTP request
// failed, statusCode: 404, <url>"). It must end: a fetch that never
// completes holds every load of that picture.
using NetworkFetcher = std::function<Future<std::vector<std::uint8_t>>(const std::string& url)>;

// Bounds of the engine's own fetcher, so that no server can hold a picture's
// load for ever or fill memory with it. Failing one fails the load (and, as
// with any failure, a later load fetches again).
struct NetworkImageLimits {
  // The most bytes a picture may have.
  std::int64_t maxBytes = std::int64_t(32) << 20;
  // How long a fetch may go without a byte arriving.
  std::chrono::milliseconds idle = std::chrono::seconds(20);
  // How long a fetch may take in all, headers included (a slow trickle).
  std::chrono::milliseconds total = std::chrono::seconds(60);
};

class ENGINE_API ImageCache {
 public:
  struct Config {
    std::filesystem::path assetRoot = AssetBundle::defaultRoot();
    // Decoded pictures kept; a page's cover, avatar and backdrop take about
    // 1.3 MB at 1280 × 720. A view's cache is sized by what its screen shows
    // (toolkit::pictureBudget); a picture further back is fetched and
    // decoded again.
    std::size_t maxBytes = std::size_t(32) << 20;
    int workerThreads = 2;
    // Empty: network images go through the engine's HTTP client, within
    // `networkLimits`.
    NetworkFetcher fetch;
    NetworkImageLimits networkLimits;
  };

  ImageCache();
  explicit ImageCache(Config config);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  [[nodiscard]] Future<Image> load(const ImageRequest& request);
  // The decoded image when it is already cached (draw it in the first frame
  // without waiting); counts as a use.
  std::optional<Image> peek(const ImageRequest& request);
  // Starts a load and forgets about its result (preloading).
  void preload(const ImageRequest& request);

  bool evict(const ImageRequest& request);
  void clear();
  void setMaxBytes(std::size_t maxBytes);

  std::size_t maxBytes() const;
  std::size_t currentBytes() const;
  std::size_t entryCount() const;
  std::size_t pendingCount() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
