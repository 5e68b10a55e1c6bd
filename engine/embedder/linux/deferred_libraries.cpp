#include <cstdint>
#include <span>
#include <thread>

#include "engine/embedder.h"
#include "image/codecs.h"
#include "net/linux/curl_exchanges.h"

namespace engine {

namespace {

std::jthread& opener() {
  static std::jthread thread;
  return thread;
}

}  // namespace

void prepareLibrariesInBackground() {
  static bool started = false;
  if (started) return;
  started = true;
  // libcurl opened and initialised as the first request would; librsvg
  // opened and run once on an empty picture, as the first icon's decode
  // would.
  opener() = std::jthread([] {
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

void awaitLibraryPreparation() {
  if (opener().joinable()) opener().join();
}

}  // namespace engine
