// A fixture for tests of the GTK embedder: GTK on the display of DISPLAY
// (Xvfb under scripts/test; skipped without one) and held for the test's
// whole run (DisplayLock: windows, focus and clipboard), the plain input method
// (no IME daemon), GLib's main context turned until a condition holds, and
// the probe application's project.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display_lock.h"
#include "engine/embedder.h"
#include "patience.h"

namespace engine::testing {

class GtkFixture : public ::testing::Test {
 protected:
  void SetUp() override;

  // Turns GLib's default main context until `done()` holds; false after
  // `timeout` (real time: GTK and the engine's loop run for real).
  static bool runUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds timeout = quibs::testing::kPatience);
  // The probe application (tests/embedder/probe_app) with `arguments`.
  static EngineProject probeProject(std::vector<std::string> arguments = {});
  // One of the probe application's counters (probe_frames, probe_shutdowns).
  static int probeCounter(const char* name);

 private:
  std::unique_ptr<quibs::testing::DisplayLock> lock_;
};

}  // namespace engine::testing
