// ImageCache: bytes read and decoded on worker threads, results completed
// on the UI loop, decoded images kept in LRU order within a byte budget.
#include "engine/image/image_cache.h"

#include <fstream>
#include <iterator>
#include <list>
#include <unordered_map>

#include "engine/error.h"
#include "engine/image/image_decoder.h"
#include "engine/net/http_client.h"
#include "image/decode_pool.h"

namespace engine {
namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error("Cannot open file: " + path.string());
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw Error("Cannot read file: " + path.string());
  return bytes;
}

// A free coroutine (not a lambda): its client and address live in its own
// frame while it waits.
Future<std::vector<std::uint8_t>> fetchOverHttp(std::shared_ptr<HttpClient> client, std::string url,
                                                NetworkImageLimits limits) {
  HttpRequest request;
  request.url = url;
  request.timeout = HttpTimeout{limits.total, TimeoutScope::wholeRequest};
  request.idleTimeout = limits.idle;
  request.maxBodyBytes = limits.maxBytes;
  HttpReply reply = co_await client->send(std::move(request));
  if (!reply.isSuccess()) {
    throw Error("HTTP request failed, statusCode: " + std::to_string(reply.status) + ", " + url, Error::Kind::client);
  }
  co_return std::vector<std::uint8_t>(reply.body.begin(), reply.body.end());
}

NetworkFetcher defaultFetcher(NetworkImageLimits limits) {
  // The client is made on first use, on the loop of the cache.
  auto client = std::make_shared<std::shared_ptr<HttpClient>>();
  return [client, limits](const std::string& url) {
    if (!*client) *client = std::make_shared<HttpClient>();
    return fetchOverHttp(*client, url, limits);
  };
}

}  // namespace

struct ImageCache::State : std::enable_shared_from_this<State> {
  struct Entry {
    Image image;
    std::list<std::string>::iterator use;
  };

  Config config;
  AssetBundle assets;
  TaskPoster poster;
  std::unordered_map<std::string, Entry> entries;
  std::list<std::string> uses;  // most recent first
  std::size_t bytes = 0;
  std::unordered_map<std::string, Completer<Image>> pending;
  // Last, so it is destroyed (and its threads joined) first.
  DecodePool pool;

  explicit State(Config c)
      : config(std::move(c)),
        assets(config.assetRoot),
        poster(EventLoop::current().poster()),
        pool(config.workerThreads) {
    if (!config.fetch) config.fetch = defaultFetcher(config.networkLimits);
  }

  void touch(Entry& e) { uses.splice(uses.begin(), uses, e.use); }

  void insert(const std::string& key, const Image& image) {
    if (image.byteSize() > config.maxBytes) return;
    uses.push_front(key);
    entries[key] = Entry{image, uses.begin()};
    bytes += image.byteSize();
    trim();
  }

  void trim() {
    while (bytes > config.maxBytes && !uses.empty()) {
      auto it = entries.find(uses.back());
      bytes -= it->second.image.byteSize();
      entries.erase(it);
      uses.pop_back();
    }
  }

  // UI thread: the end of a load.
  void finish(const std::string& key, Image image, std::exception_ptr error) {
    auto it = pending.find(key);
    if (it == pending.end()) return;
    Completer<Image> completer = std::move(it->second);
    pending.erase(it);
    if (error) {
      completer.completeError(error);
      return;
    }
    insert(key, image);
    completer.complete(std::move(image));
  }

  // Decodes on a worker; `read` produces the bytes there too (file I/O).
  void decodeOffThread(const std::string& key, std::function<std::vector<std::uint8_t>()> read, DecodeOptions options) {
    pool.submit([weak = weak_from_this(), poster = poster, key, read = std::move(read), options]() {
      Image image;
      std::exception_ptr error;
      try {
        auto bytes = read();
        image = ImageDecoder::decode(bytes, options);
      } catch (...) {
        error = std::current_exception();
      }
      (void)poster.post([weak, key, image = std::move(image), error]() mutable {
        if (auto self = weak.lock()) self->finish(key, std::move(image), error);
      });
    });
  }

  void start(const ImageRequest& request, const std::string& key) {
    const ImageSource& source = request.source;
    switch (source.kind()) {
      case ImageSource::Kind::asset: {
        std::filesystem::path file;
        try {
          file = assets.resolve(source.location());
        } catch (...) {
          finish(key, {}, std::current_exception());
          return;
        }
        std::string name = source.location();
        decodeOffThread(
            key,
            [file, name] {
              try {
                return readFile(file);
              } catch (const Error&) {
                throw Error("Unable to load asset: " + name);
              }
            },
            request.options);
        return;
      }
      case ImageSource::Kind::file: {
        std::filesystem::path file = source.location();
        decodeOffThread(
            key, [file] { return readFile(file); }, request.options);
        return;
      }
      case ImageSource::Kind::memory: {
        auto bytes = source.bytes();
        decodeOffThread(
            key, [bytes] { return bytes ? *bytes : std::vector<std::uint8_t>{}; }, request.options);
        return;
      }
      case ImageSource::Kind::network: {
        Future<std::vector<std::uint8_t>> body = config.fetch(source.location());
        body.onComplete([weak = weak_from_this(), key, options = request.options](Future<std::vector<std::uint8_t>> f) {
          auto self = weak.lock();
          if (!self) return;
          if (f.hasError()) {
            self->finish(key, {}, f.error());
            return;
          }
          auto shared = std::make_shared<std::vector<std::uint8_t>>(f.value());
          self->decodeOffThread(
              key, [shared] { return std::move(*shared); }, options);
        });
        return;
      }
    }
  }
};

ImageCache::ImageCache() : ImageCache(Config{}) {}
ImageCache::ImageCache(Config config) : state_(std::make_shared<State>(std::move(config))) {}
ImageCache::~ImageCache() = default;

Future<Image> ImageCache::load(const ImageRequest& request) {
  std::string key = request.key();
  if (auto it = state_->entries.find(key); it != state_->entries.end()) {
    state_->touch(it->second);
    return Future<Image>::ready(it->second.image);
  }
  if (auto it = state_->pending.find(key); it != state_->pending.end()) return it->second.future();
  Completer<Image> completer;
  Future<Image> future = completer.future();
  state_->pending.emplace(key, std::move(completer));
  state_->start(request, key);
  return future;
}

std::optional<Image> ImageCache::peek(const ImageRequest& request) {
  auto it = state_->entries.find(request.key());
  if (it == state_->entries.end()) return std::nullopt;
  state_->touch(it->second);
  return it->second.image;
}

void ImageCache::preload(const ImageRequest& request) {
  // The cache keeps the result; a failure is simply not kept.
  load(request).onComplete([](const Future<Image>&) {});
}

bool ImageCache::evict(const ImageRequest& request) {
  auto it = state_->entries.find(request.key());
  if (it == state_->entries.end()) return false;
  state_->bytes -= it->second.image.byteSize();
  state_->uses.erase(it->second.use);
  state_->entries.erase(it);
  return true;
}

void ImageCache::clear() {
  state_->entries.clear();
  state_->uses.clear();
  state_->bytes = 0;
}

void ImageCache::setMaxBytes(std::size_t maxBytes) {
  state_->config.maxBytes = maxBytes;
  state_->trim();
}

std::size_t ImageCache::currentBytes() const { return state_->bytes; }
std::size_t ImageCache::entryCount() const { return state_->entries.size(); }
std::size_t ImageCache::pendingCount() const { return state_->pending.size(); }

}  // namespace engine
