#include <cstdint>
#include <span>
#include <thread>

#include "engine/embedder.h"
#include "image/codecs.h"
#include "net/linux/curl_exchanges.h"

namespace engine {

void prepareLibrariesInBackground() {
  // libcurl opened and initialised as the first request would; librsvg
  // opened and run once on an empty picture, as the first icon's decode
  // would. Joined at exit should the program end first.
  static std::jthread opener([] {
    net::initCurlOnce();
    static constexpr char kEmptySvg[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>";
    double width = 0;
    double height = 0;
    try {
      codecs::svgSize(std::span(reinterpret_cast<const std::uint8_t*>(kEmptySvg), sizeof kEmptySvg - 1), width, height);
    } catch (...) {
      // Not a picture after all: the first icon reports its own failure.
    }
  });
}

}  // namespace engine
