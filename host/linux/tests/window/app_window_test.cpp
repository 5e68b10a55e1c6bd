// The real application in the runner, in a real X display (Xvfb, started by
// scripts/test), against the stand-in service on a free port: the window
// opens on the home feed with the first quib's title, the side bar's
// Stations and Search open their screens (a seeded station's card, the
// Discover heading), and closing the window ends the run with exit code 0
// and no process left behind; the gear opens the settings, where Arabic
// turns the window right to left, and the next start keeps it; a returning
// user signs in. Skipped when no DISPLAY is set.
//
// The test reads the screen only: a text is found by drawing it with the
// bundle's font at each candidate size and looking for that shape of ink on
// the screenshot.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "build_path.h"
#include "display_lock.h"
#include "engine/image/image_decoder.h"
#include "engine/value/json.h"
#include "patience.h"
#include "runner_process.h"
#include "screen_text.h"

namespace quibs_host::testing {
namespace {

namespace fs = std::filesystem;
using quibs::testing::findsShape;
using quibs::testing::inkMapOf;
using quibs::testing::luminance;
using quibs::testing::shapeOf;
using quibs::testing::TextShape;

quibs::testing::ScreenArea screenArea(const WindowGeometry& g) { return {g.x, g.y, g.width, g.height}; }

constexpr Seconds kStartTimeout = quibs::testing::kPatience;
constexpr Seconds kStepTimeout = quibs::testing::kPatience;

// The processes whose parent is this one, but for `known` (zombies count
// as gone: they are reaped here).
std::vector<int> childrenBut(const std::set<int>& known) {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  std::vector<int> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream status(entry.path() / "status");
    int parent = -1;
    char state = '?';
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("PPid:", 0) == 0) parent = std::atoi(line.c_str() + 5);
      if (line.rfind("State:", 0) == 0 && line.size() > 7) state = line[line.find_first_not_of(" \t", 6)];
    }
    const int pid = std::atoi(name.c_str());
    if (parent == ::getpid() && state != 'Z' && !known.count(pid)) found.push_back(pid);
  }
  return found;
}

class AppWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: the window tests run under scripts/test";
    lock_ = std::make_unique<quibs::testing::DisplayLock>(display);
    x_ = std::make_unique<DisplayConnection>(display);
    ASSERT_TRUE(x_->connected()) << "cannot open " << display;
    // What the runner leaves running once it has gone comes to this process.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);

    bundle_ = std::make_unique<TestBundle>(quibs::testing::buildPath(QUIBS_BUILT_BUNDLE),
                                           fs::path(quibs::testing::buildPath(QUIBS_BUILT_BUNDLE)) / "data" / "app.so");
    ASSERT_FALSE(bundle_->folder().empty());
    // The service's data lives in the bundle's folder and goes with it.
    service_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{quibs::testing::buildPath(QUIBS_SERVICE), "--port", "0", "--test", "--data",
                                 (folder() / "service").string()},
        std::vector<std::string>{}, folder() / "service.txt", folder() / "service-errors.txt");
    ASSERT_TRUE(service_->started());
    ASSERT_TRUE(waitForText(folder() / "service.txt", "listening on ", kStartTimeout))
        << readFile(folder() / "service-errors.txt");
    const std::string first = readFile(folder() / "service.txt");
    baseUrl_ = trimmed(first.substr(first.find("http"), first.find('\n') - first.find("http")));
  }

  void TearDown() override {
    runner_.reset();
    service_.reset();
  }

  fs::path folder() const { return bundle_->folder(); }
  fs::path out() const { return folder() / "stdout.txt"; }
  fs::path err() const { return folder() / "stderr.txt"; }

  void launch() {
    const fs::path home = folder() / "home";
    fs::create_directories(home);
    // A home of its own: the run stores its settings there, not in the
    // user's. No accessibility bus: the test session has none running.
    runner_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{bundle_->runner().string()},
        std::vector<std::string>{"NO_AT_BRIDGE=1", "QUIBS_API_BASE=" + baseUrl_, "HOME=" + home.string(),
                                 "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                 "XDG_DATA_HOME=" + (home / ".local/share").string(),
                                 "XDG_CACHE_HOME=" + (home / ".cache").string(), "LANGUAGE=", "LC_ALL=C.UTF-8"},
        out(), err());
    ASSERT_TRUE(runner_->started());
  }

  // The title of the first quib of the home feed, as the service gives it
  // to a signed-out English listener.
  std::string firstQuibTitle() {
    const auto reply = runTool({"curl", "-s", "-m", "20", baseUrl_ + "Quibs/Feed?limit=15&page=1&lang=en&mode=mixed"});
    const engine::Value feed = engine::parseJson(reply.output);
    return feed["data"][0]["title"].isString() ? feed["data"][0]["title"].asString() : std::string();
  }

  // The name of a seeded public station that the signed-out Stations tab
  // shows among its first cards, short enough to stand unshortened there.
  // The name of the station at `index` of the list the Stations tab shows.
  std::string stationName(std::size_t index) {
    const auto reply = runTool({"curl", "-s", "-m", "20", baseUrl_ + "Stations/Index?lang=en"});
    const engine::Value list = engine::parseJson(reply.output)["data"];
    if (!list.isList() || list.asList()->size() <= index) return {};
    const engine::Value& name = (*list.asList())[index]["name"];
    return name.isString() ? name.asString() : std::string();
  }

  std::string aStationName() {
    const auto reply = runTool({"curl", "-s", "-m", "20", baseUrl_ + "Stations/Index?lang=en"});
    const engine::Value list = engine::parseJson(reply.output)["data"];
    for (std::size_t i = 0; list.isList() && i < std::min<std::size_t>(4, list.asList()->size()); ++i) {
      const engine::Value& name = (*list.asList())[i]["name"];
      if (name.isString() && name.asString().size() <= 14) return name.asString();
    }
    return {};
  }

  engine::Image screenshot() {
    const fs::path shot = folder() / "shot.png";
    if (runTool({"import", "-window", "root", shot.string()}).status != 0) return {};
    std::ifstream in(shot, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::ImageDecoder::decode(bytes);
  }

  // Takes screenshots until `seen` holds for one (false after `timeout`). A
  // screen that has not changed is not read again.
  bool waitForScreen(const std::function<bool(const engine::Image&)>& seen, Seconds timeout = kStepTimeout) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(timeout);
    quibs::testing::ScreenChanges changes;
    do {
      const engine::Image shot = screenshot();
      if (shot.width() > 0 && changes.changed(shot) && seen(shot)) return true;
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  // Whether `text` is on the screen within `area`, in `weight` at any size
  // of the app's titles and cards' names.
  bool showsText(const engine::Image& shot, const WindowGeometry& area, const std::string& text,
                 engine::FontWeight weight = engine::FontWeight::w700) {
    return text_.shows(shot, screenArea(area), text, weight);
  }

  // Launches the app and waits for its window: its id ("" when none came).
  std::string openWindow() {
    launch();
    if (!x_->waitForMap(kStartTimeout)) return "";
    return trimmed(runTool({"xdotool", "search", "--all", "--onlyvisible", "--pid", std::to_string(runner_->pid()),
                            "--name", "^quibs$"})
                       .output);
  }
  static void click(const std::string& window, int x, int y) {
    runTool({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
  }

  // The wide window's side bar: the rows of the tabs (Feed 0, Search 1,
  // Stations 2, Profile 3); the selected one has a dark fill.
  static int rowY(int tab) { return 115 + kRowSpacing * tab; }
  // The Settings row, the last of the side bar, from the window's bottom.
  static constexpr int kSettingsRowFromBottom = 56;
  static constexpr int kRowSpacing = 55;
  static void clickRow(const std::string& window, int tab) { click(window, 100, rowY(tab)); }
  // The first click after the window opened, given again until `seen`
  // holds: on a first run the app rebuilds its tree once the glass probe has
  // chosen the look, and a click whose press and release fall on either side
  // of that is lost, as a user's would be. Later clicks are given once.
  bool clickUntil(const std::string& window, int x, int y, const std::function<bool(const engine::Image&)>& seen) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      click(window, x, y);
      if (waitForScreen(seen, Seconds(15))) return true;
    }
    click(window, x, y);
    return waitForScreen(seen);
  }
  static bool rowSelected(const engine::Image& shot, const WindowGeometry& g, int tab) {
    return luminance(shot.pixelAt(g.x + 200, g.y + rowY(tab))) < 110;
  }
  // Right to left, the side bar stands at the window's right edge.
  static bool mirroredRowSelected(const engine::Image& shot, const WindowGeometry& g, int tab) {
    return luminance(shot.pixelAt(g.x + g.width - 200, g.y + rowY(tab))) < 110 && !rowSelected(shot, g, tab);
  }

  std::unique_ptr<quibs::testing::DisplayLock> lock_;
  std::unique_ptr<DisplayConnection> x_;
  std::unique_ptr<TestBundle> bundle_;
  std::unique_ptr<ChildProcess> service_;
  std::unique_ptr<ChildProcess> runner_;
  std::string baseUrl_;
  quibs::testing::ScreenText text_{fs::path(quibs::testing::buildPath(QUIBS_BUILT_BUNDLE)) / "data" / "assets" /
                                   "fonts"};
};

TEST_F(AppWindowTest, OpensOnTheFeedChangesPageFromTheSideBarAndExitsCleanlyWhenClosed) {
  const std::string title = firstQuibTitle();
  ASSERT_FALSE(title.empty()) << "the service gave no feed";
  const std::string station = aStationName();
  ASSERT_FALSE(station.empty()) << "the service gave no short station name";
  const std::string window = openWindow();
  ASSERT_FALSE(window.empty()) << readFile(err());
  const WindowGeometry g = windowGeometry(window);
  ASSERT_EQ(g.width, 1280);
  ASSERT_EQ(g.height, 720);

  // Drawn: many colours, not one fill.
  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < g.height; y += 4) {
      for (int x = 0; x < g.width; x += 4) colours.insert(shot.pixelAt(g.x + x, g.y + y).value);
    }
    return colours.size() >= 16;
  })) << readFile(err());

  // The home feed, on its first quib: its title beside the side bar.
  const WindowGeometry page{g.x + 260, g.y, g.width - 260, g.height};
  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) { return showsText(shot, page, title); }))
      << "no \"" << title << "\" on the screen\n"
      << readFile(err());

  // The side bar's Feed entry is the selected one (a dark fill); Stations
  // takes the page with the seeded stations' cards, Search with its
  // Discover selection, then Profile (signed out: the sign-in page).
  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) { return rowSelected(shot, g, 0); }));
  EXPECT_TRUE(clickUntil(window, 100, rowY(2),
                         [&](const engine::Image& shot) {
                           return rowSelected(shot, g, 2) && !rowSelected(shot, g, 0) &&
                                  showsText(shot, page, station, engine::FontWeight::w600);
                         }))
      << "the Stations tab did not show \"" << station << "\"\n"
      << readFile(err());
  clickRow(window, 1);
  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) {
    return rowSelected(shot, g, 1) && !rowSelected(shot, g, 2) && showsText(shot, page, "Discover");
  })) << "the Search tab did not show Discover\n"
      << readFile(err());
  clickRow(window, 3);
  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) {
    return !rowSelected(shot, g, 1) && !rowSelected(shot, g, 0) && !showsText(shot, page, title);
  })) << "the page did not change";

  x_->closeWindow(std::stoul(window));
  EXPECT_EQ(runner_->waitExit(kStepTimeout), 0) << readFile(err());
  EXPECT_EQ(childrenBut({service_->pid()}), std::vector<int>{}) << "processes the run left behind";
}

TEST_F(AppWindowTest, TheGearOpensTheSettingsAndTheMouseBackButtonLeavesAStationPage) {
  const std::string title = firstQuibTitle();
  ASSERT_FALSE(title.empty()) << "the service gave no feed";
  const std::string second = stationName(1);
  ASSERT_FALSE(second.empty()) << "the service gave no second station";
  const std::string window = openWindow();
  ASSERT_FALSE(window.empty()) << readFile(err());
  const WindowGeometry g = windowGeometry(window);
  const WindowGeometry page{g.x + 260, g.y, g.width - 260, g.height};
  ASSERT_TRUE(waitForScreen([&](const engine::Image& shot) { return showsText(shot, page, title); }))
      << readFile(err());

  // The gear: the settings page beside the side bar, no tab selected.
  EXPECT_TRUE(clickUntil(window, 100, g.height - kSettingsRowFromBottom,
                         [&](const engine::Image& shot) {
                           return !rowSelected(shot, g, 0) &&
                                  showsText(shot, page, "Autoplay", engine::FontWeight::w400);
                         }))
      << "no settings page beside the side bar\n"
      << readFile(err());

  // A station's page, opened from the first card of the Stations tab; the
  // mouse's back button leads back to the list.
  clickRow(window, 2);
  ASSERT_TRUE(waitForScreen([&](const engine::Image& shot) {
    return rowSelected(shot, g, 2) && showsText(shot, page, second, engine::FontWeight::w600);
  })) << readFile(err());
  click(window, 520, 76);
  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) {
    return !showsText(shot, page, second, engine::FontWeight::w600);
  })) << "the card did not open the station's page";
  runTool({"xdotool", "mousemove", "--window", window, "700", "400", "click", "8"});
  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) {
    return rowSelected(shot, g, 2) && showsText(shot, page, second, engine::FontWeight::w600);
  })) << "the mouse's back button did not lead back to the stations";
}

// Arabic chosen in the settings turns the running window right to left at
// once (the side bar moves to the right edge), and the next start opens in
// it.
TEST_F(AppWindowTest, ArabicChosenInTheSettingsTurnsTheWindowRightToLeftAndStaysAfterARestart) {
  const std::string window = openWindow();
  ASSERT_FALSE(window.empty()) << readFile(err());
  const WindowGeometry g = windowGeometry(window);
  // Where the settings' Language row and the picker's Arabic row stand:
  // looking there only keeps each look short.
  const WindowGeometry languageRow{g.x + 456, g.y + 326, 400, 60};
  const WindowGeometry arabicRow{g.x + 404, g.y + 170, 472, 60};
  ASSERT_TRUE(waitForScreen([&](const engine::Image& shot) { return rowSelected(shot, g, 0); })) << readFile(err());

  ASSERT_TRUE(clickUntil(
      window, 100, g.height - kSettingsRowFromBottom,
      [&](const engine::Image& shot) { return showsText(shot, languageRow, "Language", engine::FontWeight::w400); }))
      << "no settings page\n"
      << readFile(err());
  click(window, 770, 356);  // the Language row, centred in the page
  ASSERT_TRUE(waitForScreen([&](const engine::Image& shot) {
    return showsText(shot, arabicRow, "Arabic", engine::FontWeight::w400);
  })) << "no language picker";
  click(window, 640, 200);  // Arabic, the picker's second row

  // The side bar's Feed row, now at the right edge, leads to the feed.
  ASSERT_TRUE(waitForScreen([&](const engine::Image& shot) {
    return !showsText(shot, arabicRow, "Arabic", engine::FontWeight::w400) &&
           !showsText(shot, languageRow, "Language", engine::FontWeight::w400);
  })) << "the picker did not close on an Arabic page";
  click(window, g.width - 100, rowY(0));
  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) { return mirroredRowSelected(shot, g, 0); }))
      << "the side bar did not move to the right edge\n"
      << readFile(err());

  x_->closeWindow(std::stoul(window));
  ASSERT_EQ(runner_->waitExit(kStepTimeout), 0) << readFile(err());
  runner_.reset();
  const std::string again = openWindow();
  ASSERT_FALSE(again.empty()) << readFile(err());
  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) { return mirroredRowSelected(shot, g, 0); }))
      << "the next start is not right to left\n"
      << readFile(err());
}

// A returning user signs in from the Profile tab: the sheet closes, the
// welcome shows, the profile opens; the bell's dot goes once its list is
// opened; Create Quib opens the create screen.
TEST_F(AppWindowTest, AReturningUserSignsInLandsOnTheProfileOpensTheNotificationsAndCreatesAQuib) {
  const std::string window = openWindow();
  ASSERT_FALSE(window.empty()) << readFile(err());
  const WindowGeometry g = windowGeometry(window);
  const WindowGeometry page{g.x + 260, g.y, g.width - 260, g.height};
  ASSERT_TRUE(waitForScreen([&](const engine::Image& shot) { return rowSelected(shot, g, 0); })) << readFile(err());

  ASSERT_TRUE(clickUntil(window, 100, rowY(3),
                         [&](const engine::Image& shot) { return showsText(shot, page, "Welcome to Quibs"); }))
      << "no sign-in page\n"
      << readFile(err());
  click(window, 772, 394);  // "Sign in with Email or Phone", centred in the page
  ASSERT_TRUE(waitForScreen([&](const engine::Image& shot) { return showsText(shot, page, "Enter your Email"); }))
      << "no sign-in sheet";
  // The field has the focus: typing goes there, a key every 120 ms so that
  // a loaded machine takes every one in order.
  runTool({"xdotool", "type", "--delay", "120", "demo@example.com"});
  runTool({"xdotool", "key", "Return"});
  ASSERT_TRUE(waitForScreen([&](const engine::Image& shot) { return showsText(shot, page, "Enter the 6-digit code"); }))
      << "no code page\n"
      << readFile(err());
  // The code field takes the focus a moment after its page came in: a
  // click gives it at once, once the page's move (350 ms) has ended.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  click(window, 640, 367);
  runTool({"xdotool", "type", "--delay", "120", "123456"});

  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) {
    return showsText(shot, page, "Demo Listener") && !showsText(shot, page, "Enter the 6-digit code");
  })) << "the profile did not open\n"
      << readFile(err());

  // The bell of the side bar, with the dot of the unread notifications.
  const int bellY = g.height - kSettingsRowFromBottom - kRowSpacing;
  auto dotShown = [&](const engine::Image& shot) {
    const engine::Color c = shot.pixelAt(g.x + 59, g.y + bellY - 9);
    return c.red() > 200 && c.green() < 110 && c.blue() < 110;
  };
  EXPECT_TRUE(waitForScreen(dotShown)) << "no unread notifications on the bell";
  click(window, 100, bellY);
  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) {
    return !dotShown(shot) && !showsText(shot, page, "Demo Listener");
  })) << "the notifications did not open";

  // "Create Quib", the row above the bell, opens the create menu; its
  // "Record" opens the create screen's recording stage.
  click(window, 100, bellY - kRowSpacing);
  std::optional<std::pair<int, int>> record;
  // The menu opens by the row, over the side bar: looking only there keeps
  // a "Recorded" of the notifications beside it out.
  const int menuTop = bellY - kRowSpacing;
  const WindowGeometry menu{g.x, g.y + menuTop, 320, g.height - menuTop};
  ASSERT_TRUE(waitForScreen([&](const engine::Image& shot) {
    record = text_.centreOf(shot, screenArea(menu), "Record",
                            {engine::FontWeight::w400, engine::FontWeight::w500, engine::FontWeight::w600});
    return record.has_value();
  })) << "no create menu\n"
      << readFile(err());
  click(window, record->first, menuTop + record->second);
  // The elapsed time of a take not started, as the recording stage draws
  // it: 36 px, tabular figures, a little spacing.
  engine::TextStyle clock;
  clock.letterSpacing = 0.5;
  clock.fontFeatures = {engine::FontFeature::tabularFigures()};
  const TextShape elapsed = shapeOf("00:00", 36, engine::FontWeight::w700, clock);
  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) {
    return findsShape(inkMapOf(shot, screenArea(page)), elapsed).has_value();
  })) << "Create Quib did not open the create screen\n"
      << readFile(err());
}

}  // namespace
}  // namespace quibs_host::testing
