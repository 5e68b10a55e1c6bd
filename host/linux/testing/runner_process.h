// Tools for running the `quibs` runner from tests and benchmarks: a bundle
// copy with a chosen application library, child processes with their output
// in files, external tools (xdotool, import), a connection to the X display that
// sees windows being mapped and closes them, a private Xvfb, and a lock that keeps window tests
// on one display from running at the same time.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quibs_host::testing {

using Seconds = std::chrono::duration<double>;

// A throw-away bundle: a copy of the runner (so that it finds "data" beside
// itself), the built bundle's lib/ and data/assets/ linked in, and
// data/app.so copied from `appLibrary` (none when empty).
class TestBundle {
 public:
  TestBundle(const std::filesystem::path& builtBundle, const std::filesystem::path& appLibrary);
  ~TestBundle();
  TestBundle(const TestBundle&) = delete;
  TestBundle& operator=(const TestBundle&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path runner() const { return folder_ / "quibs"; }

 private:
  std::filesystem::path folder_;
};

// A child process with standard output and error going to files.
class ChildProcess {
 public:
  // `env` entries ("NAME=value") are added to this process's environment.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::filesystem::path& stdoutFile, const std::filesystem::path& stderrFile);
  // Kills the process if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  int pid() const { return pid_; }
  bool started() const { return pid_ > 0; }
  // The exit code, or nothing when it is still running after `timeout`. A
  // process ended by a signal gives 128 + the signal.
  std::optional<int> waitExit(Seconds timeout);
  void kill();

 private:
  int pid_ = -1;
  std::optional<int> exitCode_;
};

struct ToolResult {
  int status = -1;
  std::string output;
};

// Runs a tool to its end and gives its exit status and standard output.
ToolResult runTool(const std::vector<std::string>& argv);

// The text without its trailing blanks and line ends (a tool's output).
std::string trimmed(std::string s);

// A top-level window's place and size on the screen.
struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
// The geometry of the window with this id (as xdotool writes it); -1 for
// what the tool did not say.
WindowGeometry windowGeometry(const std::string& window);

// The whole of a text file ("" when missing).
std::string readFile(const std::filesystem::path& file);
// Waits until `file` holds `text`; false after `timeout`.
bool waitForText(const std::filesystem::path& file, const std::string& text, Seconds timeout);

// The test's own connection to the display: sees every top-level window
// mapped from its construction on, and closes windows the way a window
// manager does when the user clicks the close button.
class DisplayConnection {
 public:
  explicit DisplayConnection(const std::string& display);
  ~DisplayConnection();
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;

  bool connected() const { return display_ != nullptr; }
  // The next window mapped, waiting at most `timeout`.
  std::optional<Window> waitForMap(Seconds timeout);
  // Whether a window was mapped so far (after a round trip to the server).
  bool anyMapped();
  // Asks `window` to close (WM_DELETE_WINDOW).
  void closeWindow(Window window);

 private:
  Display* display_ = nullptr;
};

// A private X server, for running where no display is set.
class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":N", or empty when Xvfb could not start.
  const std::string& display() const { return display_; }

 private:
  int pid_ = -1;
  std::string display_;
};

}  // namespace quibs_host::testing
