// quibs_host::HostWindow: the runner's main window.
//
// open() creates the GTK window hidden, creates the engine's view controller
// at the window's size (which starts the engine on the application),
// registers the native plug-ins, puts the engine's view in and asks for a
// frame; the window shows itself when the engine has drawn that frame. When
// the window is closed the view controller is deleted, so the engine has
// ended before the main loop stops. Every event of the window goes to the
// engine's top-level hook first; a change of the system's fonts makes the
// engine read them again.
#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "engine/embedder.h"

namespace quibs_host {

enum class EndLoopOnClose { no, yes };

class HostWindow {
 public:
  explicit HostWindow(engine::EngineProject project);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // Opens the hidden window of `width` × `height` logical pixels. False when
  // the engine's view cannot be created: no plug-in is registered and the
  // window is never shown (the destructor destroys it).
  [[nodiscard]] bool open(const char* title, int width, int height);
  // With yes, closing the window quits the GTK main loop.
  void setEndLoopOnClose(EndLoopOnClose end) { endLoopOnClose_ = end; }

  GtkWidget* window() const { return window_; }
  engine::ViewController* viewController() const { return viewController_.get(); }

 private:
  struct Signals;

  // Tears the current window down: the view controller first.
  void teardown();
  void beforeDestroy();
  void reveal();

  engine::EngineProject engineProject_;
  std::unique_ptr<engine::ViewController> viewController_;
  GtkWidget* window_ = nullptr;
  GtkSettings* settings_ = nullptr;
  EndLoopOnClose endLoopOnClose_ = EndLoopOnClose::no;
};

}  // namespace quibs_host
