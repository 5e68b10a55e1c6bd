// The runner in a real X display (Xvfb, started by scripts/test): the window
// and its least size, its first frame, taps, keys, closing, and the exit
// codes. Skipped when no DISPLAY is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "build_path.h"
#include "display_lock.h"
#include "engine/image/image_decoder.h"
#include "patience.h"
#include "runner_process.h"

namespace quibs_host::testing {
namespace {

namespace fs = std::filesystem;

// What the test application draws (tests/test_app/test_app.cpp).
constexpr engine::Color kBackground(0xFF204080);
constexpr engine::Color kBoxBefore(0xFFDC2828);
constexpr engine::Color kBoxAfter(0xFF28C850);

constexpr Seconds kStartTimeout = quibs::testing::kPatience;
constexpr Seconds kStepTimeout = quibs::testing::kPatience;

class RunnerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: the window tests run under scripts/test";
    lock_ = std::make_unique<quibs::testing::DisplayLock>(display);
    x_ = std::make_unique<DisplayConnection>(display);
    ASSERT_TRUE(x_->connected()) << "cannot open " << display;
  }

  void launch(const fs::path& appLibrary, std::vector<std::string> args = {}) {
    bundle_ = std::make_unique<TestBundle>(quibs::testing::buildPath(QUIBS_BUILT_BUNDLE), appLibrary);
    ASSERT_FALSE(bundle_->folder().empty());
    args.insert(args.begin(), bundle_->runner().string());
    // No accessibility bus: the test session has none running, and starting
    // one would outlive the test.
    runner_ = std::make_unique<ChildProcess>(args, std::vector<std::string>{"NO_AT_BRIDGE=1"}, out(), err());
    ASSERT_TRUE(runner_->started());
  }

  fs::path out() const { return bundle_->folder() / "stdout.txt"; }
  fs::path err() const { return bundle_->folder() / "stderr.txt"; }

  // The runner's window, once it is shown.
  std::string waitForWindow() {
    auto mapped = x_->waitForMap(kStartTimeout);
    if (!mapped) return {};
    // Shown only after the first frame: the app said so before the runner
    // asked for the window to be mapped.
    EXPECT_NE(readFile(out()).find("frame 1"), std::string::npos) << "mapped before the first frame";
    auto found = runTool(
        {"xdotool", "search", "--all", "--onlyvisible", "--pid", std::to_string(runner_->pid()), "--name", "^quibs$"});
    return trimmed(found.output);
  }

  engine::Image screenshot() {
    const fs::path shot = bundle_->folder() / "shot.png";
    if (runTool({"import", "-window", "root", shot.string()}).status != 0) return {};
    std::ifstream in(shot, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::ImageDecoder::decode(bytes);
  }

  // Waits until the screen shows `color` at (x, y) of the window.
  bool waitForPixel(const WindowGeometry& g, int x, int y, engine::Color color, engine::Color* seen) {
    const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
    do {
      engine::Image shot = screenshot();
      *seen = shot.pixelAt(g.x + x, g.y + y);
      if (*seen == color) return true;
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  std::unique_ptr<quibs::testing::DisplayLock> lock_;
  std::unique_ptr<DisplayConnection> x_;
  std::unique_ptr<TestBundle> bundle_;
  std::unique_ptr<ChildProcess> runner_;
};

TEST_F(RunnerWindowTest, ShowsTheFirstFrameTakesATapAndExitsWithZeroWhenClosed) {
  launch(quibs::testing::buildPath(QUIBS_TEST_APP), {"a", "b c", "", "\xC3\xA9"});
  const std::string window = waitForWindow();
  ASSERT_FALSE(window.empty()) << readFile(err());
  EXPECT_EQ(trimmed(runTool({"xdotool", "getwindowname", window}).output), "quibs");
  const WindowGeometry g = windowGeometry(window);
  EXPECT_EQ(g.width, 1280);
  EXPECT_EQ(g.height, 720);
  // The window manager keeps it no smaller than the app lays out for.
  const std::string hints = runTool({"xprop", "-id", window, "WM_NORMAL_HINTS"}).output;
  EXPECT_NE(hints.find("minimum size: 360 by 600"), std::string::npos) << hints;

  engine::Color seen;
  EXPECT_TRUE(waitForPixel(g, 40, 40, kBackground, &seen)) << std::hex << seen.value;
  EXPECT_TRUE(waitForPixel(g, 200, 175, kBoxBefore, &seen)) << std::hex << seen.value;

  runTool({"xdotool", "mousemove", "--window", window, "200", "175", "click", "1"});
  EXPECT_TRUE(waitForText(out(), "tap 200 175", kStepTimeout)) << readFile(out());
  EXPECT_TRUE(waitForPixel(g, 200, 175, kBoxAfter, &seen)) << std::hex << seen.value;
  EXPECT_TRUE(waitForPixel(g, 40, 40, kBackground, &seen)) << std::hex << seen.value;

  x_->closeWindow(std::stoul(window));
  EXPECT_EQ(runner_->waitExit(kStepTimeout), 0) << readFile(err());

  const std::string said = readFile(out());
  EXPECT_NE(said.find("args 4 [a] [b c] [] [\xC3\xA9]"), std::string::npos) << said;
  EXPECT_NE(said.find("metrics 1280x720 ratio=1"), std::string::npos) << said;
  for (const char* plugin : {"file_picker", "secure_storage", "audio_recorder", "share"}) {
    EXPECT_NE(said.find(std::string("plugin ") + plugin + " registered"), std::string::npos) << said;
  }
  // The app let go of the view before the engine went.
  EXPECT_NE(said.find("shutdown"), std::string::npos) << said;
}

// GDK opens OpenGL to choose its visuals when it is the first client of a
// display to do so (it leaves its choice on the root window for the
// others); the runner, which never draws with it, loads no driver even
// then.
TEST_F(RunnerWindowTest, LoadsNoOpenGlDriverAsTheDisplaysFirstGtkClient) {
  runTool({"xprop", "-root", "-remove", "GDK_VISUALS"});
  launch(quibs::testing::buildPath(QUIBS_TEST_APP));
  const std::string window = waitForWindow();
  ASSERT_FALSE(window.empty()) << readFile(err());
  const std::string maps = readFile(fs::path("/proc") / std::to_string(runner_->pid()) / "maps");
  for (const char* driver : {"libGLX_mesa", "_dri.so", "libLLVM"}) {
    EXPECT_EQ(maps.find(driver), std::string::npos) << driver << " is loaded";
  }
  x_->closeWindow(std::stoul(window));
  EXPECT_EQ(runner_->waitExit(kStepTimeout), 0) << readFile(err());
}

TEST_F(RunnerWindowTest, KeysReachTheAppWithTheirTextAndTheClipboardAndDarkModeWork) {
  launch(quibs::testing::buildPath(QUIBS_TEST_APP));
  const std::string window = waitForWindow();
  ASSERT_FALSE(window.empty()) << readFile(err());
  // Keys go to the window under the pointer (no window manager), which
  // makes it the active window.
  runTool({"xdotool", "mousemove", "--window", window, "600", "400"});
  EXPECT_TRUE(waitForText(out(), "lifecycle resumed", kStepTimeout)) << readFile(out());
  runTool({"xdotool", "key", "c"});
  EXPECT_TRUE(waitForText(out(), "key down 63 c", kStepTimeout)) << readFile(out());
  EXPECT_TRUE(waitForText(out(), "key up 63", kStepTimeout)) << readFile(out());
  EXPECT_TRUE(waitForText(out(), "clipboard quibs clipboard \xE2\x9C\x93", kStepTimeout)) << readFile(out());

  runTool({"xdotool", "key", "d"});
  EXPECT_TRUE(waitForText(out(), "brightness=dark", kStepTimeout)) << readFile(out());

  x_->closeWindow(std::stoul(window));
  EXPECT_EQ(runner_->waitExit(kStepTimeout), 0) << readFile(err());
  const std::string said = readFile(out());
  // Hidden until shown, and hidden again when the window went.
  EXPECT_EQ(said.find("lifecycle hidden"), said.find("lifecycle "));
  EXPECT_NE(said.find("shutdown"), std::string::npos) << said;
}

struct BrokenApp {
  const char* name;
  // Makes the bundle's app library (none when it returns an empty path).
  fs::path (*make)(const fs::path& scratch);
  const char* diagnostic;
};

// Names the case in test listings.
void PrintTo(const BrokenApp& app, std::ostream* os) { *os << app.name; }

class RunnerWithoutAppTest : public RunnerWindowTest, public ::testing::WithParamInterface<BrokenApp> {};

TEST_P(RunnerWithoutAppTest, ExitsWithOneAndShowsNoWindow) {
  const fs::path scratch = fs::temp_directory_path() / ("quibs-broken-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  launch(GetParam().make(scratch));
  EXPECT_EQ(runner_->waitExit(kStartTimeout), 1);
  EXPECT_FALSE(x_->anyMapped());
  const std::string said = readFile(err());
  EXPECT_NE(said.find(GetParam().diagnostic), std::string::npos) << said;
  std::istringstream lines(said);
  int engineLines = 0;
  for (std::string line; std::getline(lines, line);) engineLines += line.rfind("quibs_engine:", 0) == 0;
  EXPECT_EQ(engineLines, 1) << said;
  std::error_code ec;
  fs::remove_all(scratch, ec);
}

INSTANTIATE_TEST_SUITE_P(Apps, RunnerWithoutAppTest,
                         ::testing::Values(BrokenApp{"missing", [](const fs::path&) { return fs::path(); },
                                                     "quibs_engine: cannot load the application library"},
                                           BrokenApp{"not_a_library",
                                                     [](const fs::path& scratch) {
                                                       std::ofstream(scratch / "app.so") << "not a library\n";
                                                       return scratch / "app.so";
                                                     },
                                                     "quibs_engine: cannot load the application library"},
                                           BrokenApp{"without_the_entry",
                                                     [](const fs::path&) {
                                                       return fs::path(quibs::testing::buildPath(QUIBS_BUILT_BUNDLE)) /
                                                              "lib" / "libsecure_storage_plugin.so";
                                                     },
                                                     "has no entry quibs_app_main"}),
                         [](const ::testing::TestParamInfo<BrokenApp>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quibs_host::testing
