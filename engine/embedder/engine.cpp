// Engine: the application's loop, channels and plug-ins, and its start on a
// view.
#include <exception>
#include <utility>

#include "embedder/engine_impl.h"
#include "embedder/program_folder.h"
#include "embedder/view_impl.h"
#include "engine/channels/app_messenger.h"
#include "engine/debug.h"
#include "engine/embedder/platform_view.h"
#include "engine/embedder/running_engine.h"
#include "engine/image/asset_bundle.h"
#include "engine/text/font_collection.h"

namespace engine {
namespace {

EngineProject resolved(EngineProject project) {
  project.assetsPath = EngineProject::resolve(project.assetsPath);
  project.icuDataPath = EngineProject::resolve(project.icuDataPath);
  project.aotLibraryPath = EngineProject::resolve(project.aotLibraryPath);
  return project;
}

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

std::filesystem::path EngineProject::resolve(const std::filesystem::path& path) {
  if (path.empty() || path.is_absolute()) return path;
  return (programFolder() / path).lexically_normal();
}

Engine::Impl::Impl(const EngineProject& p) : project(resolved(p)) {
  loop = EventLoop::currentOrNull();
  if (!loop) {
    ownedLoop = std::make_unique<EventLoop>(ClockKind::real);
    loop = ownedLoop.get();
  }
  driver = std::make_unique<LoopDriver>(*loop);
  hub = std::make_unique<MessageHub>();
  registry = std::make_unique<PluginRegistry>(hub->pluginMessenger());
}

Engine::Impl::~Impl() {
  shutdown();
  alive.reset();
}

bool Engine::Impl::start(View::Impl& v, std::string& error) {
  library = AppLibrary::open(project.aotLibraryPath, error);
  if (!library) return false;
  view = &v;

  // The bundle's own fonts are found by the text engine itself; a project
  // with its assets elsewhere brings its fonts from there.
  const auto fonts = project.assetsPath / "fonts";
  if (!project.assetsPath.empty() && !sameFolder(project.assetsPath, AssetBundle::defaultRoot())) {
    FontCollection::registerFolder(fonts);
  }

  setAppMessenger(hub->appMessenger());
  setRunningEngine(&view->platformView(), project.assetsPath);
  view->setFramePresentedHandler([this] { onFramePresented(); });

  arguments = project.entrypointArguments;
  argv.clear();
  for (const auto& a : arguments) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  // Inside the running loop, as the entry's contract says: once the host's
  // main loop turns.
  std::weak_ptr<int> token = alive;
  loop->post([this, token, entry = library->entry()] {
    if (token.expired()) return;
    try {
      entry(static_cast<int>(arguments.size()), argv.data());
    } catch (...) {
      // The entry is a C boundary and should not throw; if it does, the
      // engine goes on without whatever the app did not finish.
      loop->reportUncaught(std::current_exception());
    }
  });
  return true;
}

void Engine::Impl::shutdown() {
  if (!view) return;
  view->setFramePresentedHandler(nullptr);
  // The app lets go of the view first, while the view and the loop exist.
  shutDownRunningEngine();
  view->platformView().setDelegate(nullptr);
  setAppMessenger(nullptr);
  view = nullptr;
}

void Engine::Impl::onFramePresented() {
  if (!nextFrameCallback) return;
  auto callback = std::move(nextFrameCallback);
  nextFrameCallback = nullptr;
  // Not inside the frame: the host may show its window, which lays it out
  // and changes the view's metrics.
  std::weak_ptr<int> token = alive;
  loop->post([token, callback = std::move(callback)] {
    if (!token.expired()) callback();
  });
}

Engine::Engine(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Engine::~Engine() = default;

const EngineProject& Engine::project() const { return impl_->project; }

PluginRegistrar* Engine::registrarForPlugin(std::string_view name) { return &impl_->registry->registrarFor(name); }

const std::shared_ptr<BinaryMessenger>& Engine::messenger() const { return impl_->hub->pluginMessenger(); }

void Engine::setNextFrameCallback(std::function<void()> callback) { impl_->nextFrameCallback = std::move(callback); }

void Engine::reloadSystemFonts() {
  FontCollection::reloadSystemFonts();
  if (impl_->view) impl_->view->redraw();
}

}  // namespace engine
