// ViewController: makes the engine, then the view that starts it.
#include <string>

#include "embedder/engine_impl.h"
#include "embedder/view_impl.h"
#include "engine/debug.h"
#include "engine/embedder.h"

namespace engine {

std::unique_ptr<ViewController> ViewController::create(int width, int height, const EngineProject& project) {
  std::unique_ptr<ViewController> controller(new ViewController());
  controller->engine_.reset(new Engine(std::make_unique<Engine::Impl>(project)));
  std::string error;
  auto viewImpl = View::Impl::create(width, height, error);
  if (!viewImpl) {
    debugPrint("quibs_engine: cannot create the view: " + error);
    return controller;
  }
  std::unique_ptr<View> view(new View(std::move(viewImpl)));
  if (!controller->engine_->impl_->start(*view->impl_, error)) {
    debugPrint("quibs_engine: " + error);
    return controller;
  }
  controller->view_ = std::move(view);
  return controller;
}

ViewController::~ViewController() {
  // The app lets go of the view, then the engine ends (plug-ins, channels,
  // the loop with whatever is still queued) while the view exists, and the
  // view goes last.
  if (engine_) engine_->impl_->shutdown();
  engine_.reset();
  view_.reset();
}

Engine* ViewController::engine() const { return engine_.get(); }

View* ViewController::view() const { return view_.get(); }

std::optional<std::intptr_t> ViewController::handleTopLevelWindowMessage(NativeWindow window, std::uint32_t message,
                                                                         std::uintptr_t wparam, std::intptr_t lparam) {
  if (!view_) return std::nullopt;
  return view_->impl_->handleTopLevelWindowMessage(window, message, wparam, lparam);
}

void ViewController::forceRedraw() {
  if (view_) view_->impl_->redraw();
}

}  // namespace engine
