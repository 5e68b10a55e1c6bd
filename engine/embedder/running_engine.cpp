#include "engine/embedder/running_engine.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/debug.h"

namespace engine {
namespace {

// Read and written on the UI thread only.
struct Running {
  PlatformView* view = nullptr;
  std::filesystem::path assets;
  std::vector<std::function<void()>> onShutdown;
};

Running& running() {
  static Running state;
  return state;
}

}  // namespace

PlatformView* runningPlatformView() { return running().view; }

std::filesystem::path runningAssetsPath() { return running().assets; }

void addEngineShutdownCallback(std::function<void()> callback) {
  if (!running().view || !callback) return;
  running().onShutdown.push_back(std::move(callback));
}

void setRunningEngine(PlatformView* view, std::filesystem::path assetsPath) {
  running().view = view;
  running().assets = std::move(assetsPath);
}

void shutDownRunningEngine() {
  // A callback may add another (or shut down again): take them one by one.
  auto& state = running();
  while (!state.onShutdown.empty()) {
    auto callback = std::move(state.onShutdown.back());
    state.onShutdown.pop_back();
    try {
      callback();
    } catch (...) {
      // Shutdown goes on whatever one callback did.
      if (auto* loop = EventLoop::currentOrNull()) {
        loop->reportUncaught(std::current_exception());
      } else {
        debugPrint("Engine shutdown callback failed");
      }
    }
  }
  state.view = nullptr;
  state.assets.clear();
}

}  // namespace engine
