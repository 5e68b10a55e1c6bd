/*
 * Starts and watches processes for the runner's tests: every spawn goes through posix_spawnp with
 * the argument strings turned into null-ended pointer arrays. A ChildProcess keeps its exit code
 * once reaped, so later waits and kills neither wait again nor signal a finished process. Waits on
 * a process, a file or the display poll against a steady_clock deadline. The display connection
 * watches the root window for maps, and the Xvfb server reports its display number through a pipe
 * before it is used.
 */
#include "runner_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

// The process's own environment, copied into children by environmentWith and passed as is by
// runTool and XvfbServer.
extern char** environ;

namespace quibs_host::testing {
namespace {

using Clock = std::chrono::steady_clock;
// A wait can end up to about one step after its timeout.
constexpr auto kPollStep = std::chrono::milliseconds(10);

// The pointers point into `strings`' buffers, so `strings` must outlive them and stay unchanged;
// the final nullptr ends the array as exec requires.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// This process's environment with `extra` ("NAME=value") added or replacing.
std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    // An entry without '=' has the whole entry as its name.
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    // Example: extra {"DISPLAY=:5"} drops the inherited "DISPLAY=:0"; the inherited entries come
    // first and the extras are appended last.
    for (const auto& x : extra) replaced = replaced || x.substr(0, x.find('=')) == name;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// Example: a child killed by SIGKILL (9) gives 137; a status that is neither an exit nor a signal
// gives -1.
int exitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

TestBundle::TestBundle(const std::filesystem::path& builtBundle, const std::filesystem::path& appLibrary) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quibs-bundle-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place; when it fails folder_ stays empty and the destructor
  // removes nothing.
  if (!mkdtemp(pattern.data())) return;
  folder_ = pattern;
  namespace fs = std::filesystem;
  // These calls take no error_code, so a failed copy or link throws
  // std::filesystem::filesystem_error out of the constructor.
  fs::copy_file(builtBundle / "quibs", folder_ / "quibs");
  fs::create_directory_symlink(builtBundle / "lib", folder_ / "lib");
  fs::create_directory(folder_ / "data");
  fs::create_directory_symlink(builtBundle / "data" / "assets", folder_ / "data" / "assets");
  if (!appLibrary.empty()) fs::copy_file(appLibrary, folder_ / "data" / "app.so");
}

TestBundle::~TestBundle() {
  std::error_code ec;
  // remove_all deletes the symlinks themselves, not the built bundle's lib/ and assets they point
  // to.
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                           const std::filesystem::path& stdoutFile, const std::filesystem::path& stderrFile) {
  // Copied because pointersTo needs writable strings, and they must live until posix_spawnp has
  // returned.
  std::vector<std::string> args = argv;
  std::vector<std::string> environment = environmentWith(env);
  auto argp = pointersTo(args);
  auto envp = pointersTo(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input is /dev/null; the output files are truncated, so each run's files hold only
  // that run's text.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // pid_ stays -1 when spawning fails, which makes started() false and waitExit and kill return at
  // once.
  if (posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() { kill(); }

std::optional<int> ChildProcess::waitExit(Seconds timeout) {
  if (exitCode_ || pid_ <= 0) return exitCode_;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout);
  for (;;) {
    int status = 0;
    // WNOHANG gives 0 while the child runs; only a result equal to pid_ counts as the exit.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exitCode_ = exitCodeOf(status);
      return exitCode_;
    }
    // With a zero timeout the process is checked exactly once.
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollStep);
  }
}

void ChildProcess::kill() {
  // Once the exit is recorded the pid is not signalled again.
  if (pid_ <= 0 || exitCode_) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  // The blocking wait reaps the killed child and records its code (137 unless it had exited
  // already).
  waitpid(pid_, &status, 0);
  exitCode_ = exitCodeOf(status);
}

ToolResult runTool(const std::vector<std::string>& argv) {
  ToolResult result;
  int fds[2];
  // When no pipe can be made the result keeps status -1 and empty output.
  if (pipe(fds) != 0) return result;
  std::vector<std::string> args = argv;
  auto argp = pointersTo(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only standard output goes into the pipe; standard error stays the test's own.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed, or read would never see end-of-file and the loop below
  // would block.
  close(fds[1]);
  if (spawned == 0) {
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = exitCodeOf(status);
  }
  close(fds[0]);
  return result;
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

namespace {

// The number after "<name>=" in xdotool's shell output, -1 when absent.
int shellValue(const std::string& text, const std::string& name) {
  const auto at = text.find(name + "=");
  // Example: in "X=10\nY=20" the name "Y" gives 20; text after "=" that is not a number gives 0.
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + name.size() + 1);
}

}  // namespace

WindowGeometry windowGeometry(const std::string& window) {
  // When xdotool fails its output is empty, and every field becomes -1.
  const std::string shell = runTool({"xdotool", "getwindowgeometry", "--shell", window}).output;
  return WindowGeometry{shellValue(shell, "X"), shellValue(shell, "Y"), shellValue(shell, "WIDTH"),
                        shellValue(shell, "HEIGHT")};
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool waitForText(const std::filesystem::path& file, const std::string& text, Seconds timeout) {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout);
  for (;;) {
    // The whole file is read again each step, so text written in several pieces is found once
    // complete.
    if (readFile(file).find(text) != std::string::npos) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollStep);
  }
}

DisplayConnection::DisplayConnection(const std::string& display) {
  display_ = XOpenDisplay(display.c_str());
  if (!display_) return;
  // SubstructureNotifyMask on the root delivers MapNotify for top-level windows; XSync puts the
  // selection in force before the constructor returns, so no later map is missed.
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  XSync(display_, False);
}

DisplayConnection::~DisplayConnection() {
  if (display_) XCloseDisplay(display_);
}

std::optional<Window> DisplayConnection::waitForMap(Seconds timeout) {
  if (!display_) return std::nullopt;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout);
  for (;;) {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      // Override-redirect windows (menus, tooltips) are skipped, and every other event read here
      // is dropped.
      if (event.type == MapNotify && !event.xmap.override_redirect) return event.xmap.window;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Less than one millisecond left counts as expired.
    if (left <= 0) return std::nullopt;
    pollfd p{ConnectionNumber(display_), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left));
  }
}

void DisplayConnection::closeWindow(Window window) {
  if (!display_) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  // A WM_PROTOCOLS message carrying WM_DELETE_WINDOW is the request a window manager sends for the
  // close button.
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  // XFlush sends the request without waiting for a round trip.
  XFlush(display_);
}

bool DisplayConnection::anyMapped() {
  if (!display_) return false;
  // The round trip puts maps already made by the server in the queue; the loop consumes them, so a
  // later call reports only newer maps.
  XSync(display_, False);
  bool mapped = false;
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    mapped = mapped || (event.type == MapNotify && !event.xmap.override_redirect);
  }
  return mapped;
}

XvfbServer::XvfbServer() {
  int fds[2];
  if (pipe(fds) != 0) return;
  std::vector<std::string> args = {
      "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"};
  auto argp = pointersTo(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, an Xvfb that exits without writing ends the read below
  // with end-of-file.
  close(fds[1]);
  if (spawned == 0) {
    pid_ = pid;
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    if (!number.empty()) display_ = ":" + number;
  }
  close(fds[0]);
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

}  // namespace quibs_host::testing
