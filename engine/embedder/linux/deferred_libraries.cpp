#include <thread>

#include "engine/embedder.h"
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
  // libcurl opened and initialised as the first request would.
  opener() = std::jthread([] { net::initCurlOnce(); });
}

void awaitLibraryPreparation() {
  if (opener().joinable()) opener().join();
}

}  // namespace engine
