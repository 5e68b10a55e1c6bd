// The embedding API: everything a host program needs of the engine.
//
// The host opens a window, creates a ViewController for an EngineProject at
// the window's size, registers its plug-ins with the controller's engine,
// puts the view's native window into its own, sets a next-frame callback
// (to show the window) and forces a redraw:
//
//   auto controller = engine::ViewController::create(1280, 720, project);
//   if (!controller->engine() || !controller->view()) return false;
//   Registrant(controller->engine()->registrarForPlugin("Name"));
//   gtk_container_add(window, GTK_WIDGET(controller->view()->nativeWindow()));
//   controller->engine()->setNextFrameCallback([=] { gtk_widget_show(window); });
//   controller->forceRedraw();
//
// Creating the view starts the engine: it loads the project's application
// library, looks up its entry (engine/app_entry.h) and runs it on the UI
// loop once the host's main loop runs (GLib's on Linux, driven by gtk_main;
// the Win32 message loop on Windows). Everything here is called on that
// thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/channels/binary_messenger.h"
#include "engine/channels/plugin_registrar.h"
#include "engine/export.h"

namespace engine {

class PlatformView;

// A window of the window system: GtkWidget* on Linux, HWND on Windows.
using NativeWindow = void*;
// A monitor: GdkMonitor* on Linux, HMONITOR on Windows.
using NativeMonitor = void*;

// What the host hands the engine: where the application lives. Relative
// paths are taken from the running program's folder (not the working
// directory), so the bundle can be started from anywhere.
struct ENGINE_API EngineProject {
  // The assets folder (fonts, icons, pictures): "data/assets".
  std::filesystem::path assetsPath;
  // Accepted for hosts that pass one; our engine needs no ICU data, and a
  // missing file is fine.
  std::filesystem::path icuDataPath;
  // The application library: "data/app.so".
  std::filesystem::path aotLibraryPath;
  // Handed to the application's entry (UTF-8, the program name left out).
  std::vector<std::string> entrypointArguments;

  // `path` made absolute against the running program's folder.
  [[nodiscard]] static std::filesystem::path resolve(const std::filesystem::path& path);
};

// The running engine: the application's loop, channels and plug-ins.
class ENGINE_API Engine {
 public:
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The project with its paths resolved.
  const EngineProject& project() const;
  // The registrar of the plug-in registered under `name`: the same one each
  // time. Owned by the engine; hand it to the plug-in's registration entry.
  [[nodiscard]] PluginRegistrar* registrarForPlugin(std::string_view name);
  // The plug-ins' end of the engine's message channels.
  [[nodiscard]] const std::shared_ptr<BinaryMessenger>& messenger() const;
  // Called once, on the UI thread, after the engine has produced its next
  // frame; then released. A callback set earlier and not yet called is
  // replaced (and released unseen); null clears it.
  void setNextFrameCallback(std::function<void()> callback);
  // Reads the system's fonts again (fonts installed while running) and
  // schedules a frame.
  void reloadSystemFonts();

  struct Impl;

 private:
  friend class ViewController;
  explicit Engine(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The view the engine draws into, with the window that shows it.
class ENGINE_API View {
 public:
  ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // The view's own window, to be put into the host's: a GtkWidget* on Linux
  // (the host's container takes its own reference).
  [[nodiscard]] NativeWindow nativeWindow() const;
  // What the toolkit draws through (the application reaches it through
  // engine/embedder/running_engine.h).
  [[nodiscard]] PlatformView& platformView() const;

  struct Impl;

 private:
  friend class ViewController;
  explicit View(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Owns the engine and its view. Deleting it shuts the application down (its
// shutdown callbacks run), ends the engine and destroys the view. One runs
// at a time in a process: what the app reaches of it (the running view, the
// app's messenger, the clipboard) is process-wide.
class ENGINE_API ViewController {
 public:
  // Creates the engine for `project` and a view of `width` × `height` (the
  // window system's units: logical pixels on Linux, device pixels on
  // Windows), which starts the engine. Never null. When the view cannot be
  // made or the application library cannot be loaded (missing, broken, no
  // entry), view() is null and one line on standard error says why.
  [[nodiscard]] static std::unique_ptr<ViewController> create(int width, int height, const EngineProject& project);
  ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  [[nodiscard]] Engine* engine() const;
  [[nodiscard]] View* view() const;

  // The host's top-level window hook: every message of the host's window
  // goes here first; a result means the engine handled it and the host
  // returns that result without handling it further. On Windows the engine
  // uses it for the messages the top-level window receives for the whole
  // window. On Linux GTK already hands the view its own events (input,
  // focus, scale, size), so nothing is handled here: always "not handled".
  [[nodiscard]] std::optional<std::intptr_t> handleTopLevelWindowMessage(NativeWindow window, std::uint32_t message,
                                                                         std::uintptr_t wparam, std::intptr_t lparam);
  // Schedules a frame and shows the last one again.
  void forceRedraw();

 private:
  ViewController() = default;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<View> view_;
};

// Device pixels per logical pixel of `monitor` (null: the primary monitor);
// 1 when unknown. On Windows the monitor's DPI is this times 96.
[[nodiscard]] ENGINE_API double monitorScale(NativeMonitor monitor);

// After the host re-opened its standard output and error (a new console on
// Windows), points the engine's own output at them again. Nothing to do on
// Linux, where the engine writes through the C library's stdout and stderr
// and so follows whatever they are.
ENGINE_API void resyncOutputStreams();

// Opens, on a thread of its own, the system's libraries the engine loads on
// first use and an app's first screen asks for soon: the HTTP library (its
// first requests). Its loading holds the process's loader lock, which GTK's
// start-up and the opening of the app's library wait for; a host calls it
// once its window is on screen. Linux only (Windows loads nothing on first
// use).
ENGINE_API void prepareLibrariesInBackground();

// Waits until the libraries prepareLibrariesInBackground() opens are ready,
// if it was called. A host calls it before it returns from main: a program
// that ends while they are being set up (a window closed as soon as it
// showed) would run their exit handlers under the thread still setting
// them up.
ENGINE_API void awaitLibraryPreparation();

}  // namespace engine
