// quibs_host::HostWindow: the host's main window.
//
// As soon as its native window exists (hidden), it creates the engine's view
// controller at the client size (which starts the engine on the
// application), registers the native plug-ins, embeds the engine's view as
// the child that fills it and asks for a frame; the window shows itself
// when the engine has drawn that frame. Every message goes to the engine's
// top-level hook first; a change of the system's fonts makes the engine
// read them again. On WM_DESTROY the view controller is deleted, so the
// engine has ended before the quit message ends the message loop.
#pragma once

#include <memory>

#include "engine/embedder.h"
#include "win32_window.h"

namespace quibs_host {

class HostWindow : public Win32Window {
 public:
  explicit HostWindow(engine::EngineProject project);
  ~HostWindow() override;

  [[nodiscard]] engine::ViewController* viewController() const { return viewController_.get(); }

 protected:
  // Win32Window:
  LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  // False when the engine's view cannot be created: no plug-in is
  // registered and the window is never shown.
  bool afterCreate() override;
  void beforeDestroy() override;

 private:
  engine::EngineProject engineProject_;
  std::unique_ptr<engine::ViewController> viewController_;
};

}  // namespace quibs_host
