#include "host_window.h"

#include <utility>

#include "native_plugins.h"

namespace quibs_host {

HostWindow::HostWindow(engine::EngineProject project) : engineProject_(std::move(project)) {}

HostWindow::~HostWindow() {
  // A controller whose view could not be made stays until here; it goes
  // before the base destroys the hidden window.
  viewController_.reset();
}

bool HostWindow::afterCreate() {
  if (!Win32Window::afterCreate()) return false;
  const RECT client = clientBounds();
  viewController_ =
      engine::ViewController::create(client.right - client.left, client.bottom - client.top, engineProject_);
  if (!viewController_->engine() || !viewController_->view()) return false;

  engine::Engine& engine = *viewController_->engine();
  registerNativePlugins(engine);
  embedChild(static_cast<HWND>(viewController_->view()->nativeWindow()));
  // Shown with the engine's first frame, not before.
  engine.setNextFrameCallback([this] { (void)reveal(); });
  viewController_->forceRedraw();
  return true;
}

LRESULT HostWindow::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (viewController_) {
    const auto handled = viewController_->handleTopLevelWindowMessage(window, message, wparam, lparam);
    if (handled) return *handled;
  }
  if (message == WM_FONTCHANGE && viewController_ && viewController_->engine()) {
    viewController_->engine()->reloadSystemFonts();
  }
  return Win32Window::handleMessage(window, message, wparam, lparam);
}

void HostWindow::beforeDestroy() {
  // Cleared before the delete: nothing reaches a half-deleted controller.
  auto controller = std::move(viewController_);
  controller.reset();
}

}  // namespace quibs_host
