// A fixture for tests of the GTK embedder: GTK on the display of DISPLAY
// (Xvfb under scripts/test; skipped without one), the plain input method
// (no IME daemon), GLib's main context turned until a condition holds, and
// the probe application's project.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/embedder.h"

namespace engine::testing {

class GtkFixture : public ::testing::Test {
 protected:
  void SetUp() override;

  // Turns GLib's default main context until `done()` holds; false after
  // `timeout` (real time: GTK and the engine's loop run for real).
  static bool runUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // The probe application (tests/embedder/probe_app) with `arguments`.
  static EngineProject probeProject(std::vector<std::string> arguments = {});
  // One of the probe application's counters (probe_frames, probe_shutdowns).
  static int probeCounter(const char* name);
};

}  // namespace engine::testing
