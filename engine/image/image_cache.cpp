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
#include "image/codecs.h"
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
  // The load of a source at its natural size, untinted, cached or on its
  // way: a smaller size of a raster is made from its decode.
  struct Natural {
    std::string key;
    bool raster = false;  // known once decoded
  };

  Config config;
  AssetBundle assets;
  TaskPoster poster;
  std::unordered_map<std::string, Entry> entries;
  std::list<std::string> uses;  // most recent first
  std::size_t bytes = 0;
  std::unordered_map<std::string, Completer<Image>> pending;
  std::unordered_map<std::string, Natural> naturals;  // by source key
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
    if (image.byteSize() > config.maxBytes) {
      forgetNatural(key);
      return;
    }
    uses.push_front(key);
    entries[key] = Entry{image, uses.begin()};
    bytes += image.byteSize();
    trim();
  }

  void trim() {
    while (bytes > config.maxBytes && !uses.empty()) {
      auto it = entries.find(uses.back());
      bytes -= it->second.image.byteSize();
      forgetNatural(it->first);
      entries.erase(it);
      uses.pop_back();
    }
  }

  // The natural-size load whose request key is `key`, if it is one. A key
  // is its source's key followed by "|w=…" (ImageRequest::key).
  std::unordered_map<std::string, Natural>::iterator naturalLoadOf(const std::string& key) {
    const auto found = naturals.find(key.substr(0, key.rfind("|w=")));
    return found != naturals.end() && found->second.key == key ? found : naturals.end();
  }
  void forgetNatural(const std::string& key) {
    if (auto natural = naturalLoadOf(key); natural != naturals.end()) naturals.erase(natural);
  }

  // UI thread: the end of a load. `raster`: decoded from PNG or JPEG data.
  void finish(const std::string& key, Image image, std::exception_ptr error, bool raster = false) {
    auto it = pending.find(key);
    if (it == pending.end()) return;
    Completer<Image> completer = std::move(it->second);
    pending.erase(it);
    if (auto natural = naturalLoadOf(key); natural != naturals.end()) {
      if (error) {
        naturals.erase(natural);
      } else {
        natural->second.raster = raster;
      }
    }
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
      bool raster = false;
      try {
        auto bytes = read();
        const auto format = ImageDecoder::sniff(bytes);
        raster = format == ImageDecoder::Format::png || format == ImageDecoder::Format::jpeg;
        image = ImageDecoder::decode(bytes, options);
      } catch (...) {
        error = std::current_exception();
      }
      (void)poster.post([weak, key, image = std::move(image), error, raster]() mutable {
        if (auto self = weak.lock()) self->finish(key, std::move(image), error, raster);
      });
    });
  }

  // Shrinks a natural-size raster decode on a worker, as a decode at that
  // size reduces the rows it reads (JPEG's scaled decoding aside).
  void reduceOffThread(const std::string& key, Image natural, DecodeOptions options) {
    pool.submit([weak = weak_from_this(), poster = poster, key, natural = std::move(natural), options]() {
      const codecs::PixelSize size = codecs::rasterTargetSize(natural.width(), natural.height(), options);
      Image image = ImageDecoder::resize(natural, size.width, size.height);
      (void)poster.post([weak, key, image = std::move(image)]() mutable {
        if (auto self = weak.lock()) self->finish(key, std::move(image), nullptr, true);
      });
    });
  }

  static bool isNatural(const DecodeOptions& options) {
    return options.targetWidth <= 0 && options.targetHeight <= 0 && !options.tint;
  }

  // A smaller untinted size of a source whose natural-size raster decode is
  // cached or on its way is made from that decode: one fetch and one decode
  // for a cover and its backdrop. False when there is none (or it turns out
  // not to be a raster, or fails: then this load starts on its own).
  bool startFromNatural(const ImageRequest& request, const std::string& key) {
    if (request.options.tint || isNatural(request.options)) return false;
    const auto found = naturals.find(request.source.key());
    if (found == naturals.end()) return false;
    const Natural natural = found->second;
    if (auto cached = entries.find(natural.key); cached != entries.end()) {
      if (!natural.raster) return false;
      touch(cached->second);
      reduceOffThread(key, cached->second.image, request.options);
      return true;
    }
    const auto loading = pending.find(natural.key);
    if (loading == pending.end()) return false;  // too large to keep
    loading->second.future().onComplete([weak = weak_from_this(), request, key](const Future<Image>& done) {
      auto self = weak.lock();
      if (!self || !self->pending.contains(key)) return;
      const auto now = self->naturals.find(request.source.key());
      if (!done.hasError() && now != self->naturals.end() && now->second.raster) {
        self->reduceOffThread(key, done.value(), request.options);
      } else {
        self->start(request, key);
      }
    });
    return true;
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
  if (state_->startFromNatural(request, key)) return future;
  if (State::isNatural(request.options)) state_->naturals[request.source.key()] = {.key = key};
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
  state_->forgetNatural(it->first);
  state_->bytes -= it->second.image.byteSize();
  state_->uses.erase(it->second.use);
  state_->entries.erase(it);
  return true;
}

void ImageCache::clear() {
  for (auto it = state_->naturals.begin(); it != state_->naturals.end();) {
    it = state_->pending.contains(it->second.key) ? std::next(it) : state_->naturals.erase(it);
  }
  state_->entries.clear();
  state_->uses.clear();
  state_->bytes = 0;
}

void ImageCache::setMaxBytes(std::size_t maxBytes) {
  state_->config.maxBytes = maxBytes;
  state_->trim();
}

std::size_t ImageCache::maxBytes() const { return state_->config.maxBytes; }
std::size_t ImageCache::currentBytes() const { return state_->bytes; }
std::size_t ImageCache::entryCount() const { return state_->entries.size(); }
std::size_t ImageCache::pendingCount() const { return state_->pending.size(); }

}  // namespace engine
