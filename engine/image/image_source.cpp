// ImageSource and ImageRequest keys.
#include "engine/image/image_source.h"

#include <cstdio>

#include "engine/image/image_request.h"

namespace engine {

ImageSource ImageSource::asset(std::string name) {
  // A leading "assets/" is stripped (rfind at position 0 only matches a prefix; 7 is its length),
  // so "assets/icon.png" and "icon.png" give the same source and key.
  if (name.rfind("assets/", 0) == 0) name.erase(0, 7);
  return ImageSource(Kind::asset, std::move(name));
}

ImageSource ImageSource::file(std::filesystem::path path) { return ImageSource(Kind::file, path.string()); }

ImageSource ImageSource::memory(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string id) {
  if (id.empty()) {
    char buf[32];
    // With no id, the buffer's address becomes the id after "@", so sources built from the same
    // shared buffer share a key.
    std::snprintf(buf, sizeof buf, "@%p", static_cast<const void*>(bytes.get()));
    id = buf;
  }
  ImageSource s(Kind::memory, std::move(id));
  s.bytes_ = std::move(bytes);
  return s;
}

ImageSource ImageSource::network(std::string url) { return ImageSource(Kind::network, std::move(url)); }

// The kind prefix keeps equal locations of different kinds apart, e.g. "asset:a.png" versus
// "file:a.png".
std::string ImageSource::key() const {
  switch (kind_) {
    case Kind::asset:
      return "asset:" + location_;
    case Kind::file:
      return "file:" + location_;
    case Kind::memory:
      return "memory:" + location_;
    case Kind::network:
      return "network:" + location_;
  }
  return location_;
}

// For an asset "a.png" at 64×32 the key is "asset:a.png|w=64|h=32". A tint adds eight hex digits,
// and a ratio is added only when it is not 1.
std::string ImageRequest::key() const {
  std::string k = source.key();
  k += "|w=" + std::to_string(options.targetWidth) + "|h=" + std::to_string(options.targetHeight);
  if (options.tint) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", options.tint->value);
    k += "|tint=";
    k += buf;
  }
  if (options.pixelRatio != 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "|r=%g", options.pixelRatio);
    k += buf;
  }
  return k;
}

}  // namespace engine
