// Engine::Impl: the engine's parts and its start and shutdown.
//
// Made with the project; start() brings the application up on a view:
// loads the application library, sets the app's messenger and the running
// engine, and posts the app's entry to the UI loop. shutdown() undoes that
// while the view still exists. The members are declared so that the event
// loop goes last: plug-ins and channels are torn down while it still runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "embedder/app_library.h"
#include "embedder/loop_driver.h"
#include "engine/async/event_loop.h"
#include "engine/channels/message_hub.h"
#include "engine/channels/plugin_registrar.h"
#include "engine/embedder.h"

namespace engine {

struct Engine::Impl {
  // Takes the thread's event loop, or makes one (owned) when there is none.
  explicit Impl(const EngineProject& project);
  ~Impl();

  // False with `error` set (one line) when the application cannot be loaded.
  [[nodiscard]] bool start(View::Impl& view, std::string& error);
  // The app's shutdown callbacks run; the app's globals are cleared.
  void shutdown();
  void onFramePresented();

  EngineProject project;
  std::unique_ptr<EventLoop> ownedLoop;
  EventLoop* loop = nullptr;
  std::unique_ptr<LoopDriver> driver;
  std::unique_ptr<MessageHub> hub;
  std::unique_ptr<PluginRegistry> registry;
  std::function<void()> nextFrameCallback;
  std::unique_ptr<AppLibrary> library;
  View::Impl* view = nullptr;
  // The entry's arguments, kept for the life of the engine.
  std::vector<std::string> arguments;
  std::vector<const char*> argv;
  // Expires with the engine: tasks posted to a loop the engine does not own
  // check it before they touch the engine or call the host.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace engine
