// The fixture of a plug-in's window tests: the built library loaded as the
// host loads it, the app's window on the test display (Xvfb under
// scripts/test; the tests are skipped without DISPLAY), GTK and the engine's
// loop turned the way the embedder turns them, and xdotool playing the user.
// No window manager runs there: xdotool gives a window the keyboard.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "built_plugin.h"
#include "display_lock.h"
#include "engine/async/event_loop.h"
#include "engine/channels/message_hub.h"
#include "engine/channels/plugin_registrar.h"
#include "patience.h"

namespace plugin_testing {

class PluginWindowFixture : public ::testing::Test {
 private:
  // First, so that it is let go after everything below has gone.
  std::unique_ptr<quibs::testing::DisplayLock> lock_;

 protected:
  explicit PluginWindowFixture(BuiltPlugin plugin);
  ~PluginWindowFixture() override;

  // Skipped without DISPLAY. Waits for the display (other window tests, in
  // other processes, hold it while they have windows up), starts GTK,
  // registers the plug-in and shows the app's window, titled "quibs". A
  // fixture that overrides it calls it first and stops when it skipped or
  // failed (IsSkipped(), HasFatalFailure()).
  void SetUp() override;
  // Takes the app's window down and lets GTK finish with it.
  void TearDown() override;

  // Turns GTK's main context and the engine's loop until `done()` holds;
  // false after `timeout`.
  bool turnUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = quibs::testing::kPatience);

  // Runs xdotool with `args` to its end while GTK keeps turning (the keys it
  // types reach the dialogs as they come); its standard output.
  std::string xdotool(std::vector<std::string> args);

  // This process's top-level window titled `title` that is on screen, if any.
  static GtkWindow* windowTitled(const std::string& title);
  // The button labelled `label` (as shown: "_Close" shows "Close") inside
  // `widget`, if any.
  static GtkWidget* buttonLabelled(GtkWidget* widget, const std::string& label);
  // Waits until the X server shows the window titled `title`; its id, empty
  // when it never did.
  std::string xWindowTitled(const std::string& title);

  // The user presses `keys` (xdotool's names: "Escape", "alt+o") in the
  // window titled `title`.
  void press(const std::string& title, std::vector<std::string> keys);
  // The user clicks the button labelled `label` of the window titled `title`.
  void click(const std::string& title, const std::string& label);

  engine::EventLoop loop{engine::ClockKind::real};
  engine::MessageHub hub;
  engine::PluginRegistry registry{hub.pluginMessenger()};
  GtkWindow* app = nullptr;

 private:
  BuiltPlugin plugin_;
};

}  // namespace plugin_testing
