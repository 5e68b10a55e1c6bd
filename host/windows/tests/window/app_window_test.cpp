// The real application in quibs.exe, under Wine in a private X display
// (scripts/test-windows), against the stand-in service running natively
// (QUIBS_TEST_SERVICE, its address): the window opens on the home feed with
// the first quib's title where the Linux window shows it, with a sound server
// (PULSE_SERVER) the feed plays, the side bar's Stations row opens the
// stations, and closing the window ends the program with 0. Skipped when no
// service is given.
//
// A wait for the screen fails only once the screen has stood still for the
// whole patience without what it waits for, so a slow machine is waited for.
//
// The test reads the screen only (the screen's pixels through GDI), and
// finds texts as the Linux window test does (testing/screen_text).
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "build_path.h"
#include "engine/net/http_transport.h"
#include "engine/value/json.h"
#include "patience.h"
#include "program_under_test.h"
#include "screen_text.h"
#include "win32_window.h"

namespace quibs_host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using quibs::testing::kPatience;
using quibs::testing::luminance;
using quibs::testing::ScreenArea;

// The body of a GET, or "" when it failed.
std::string fetch(const std::string& url) {
  struct Collect : engine::HttpResponseSink {
    std::string body;
    std::promise<bool> done;
    engine::SinkAnswer onHead(int status, engine::HttpHeaders) override {
      return status == 200 ? engine::SinkAnswer::proceed : engine::SinkAnswer::stop;
    }
    engine::SinkAnswer onBody(std::string_view bytes) override {
      body += bytes;
      return engine::SinkAnswer::proceed;
    }
    void onEnd(std::optional<engine::Error> failure) override { done.set_value(!failure); }
  };
  auto sink = std::make_shared<Collect>();
  auto ended = sink->done.get_future();
  engine::OutgoingRequest request;
  request.url = url;
  engine::systemHttpTransport()->start(std::move(request), sink);
  if (ended.wait_for(kPatience) != std::future_status::ready || !ended.get()) return {};
  return sink->body;
}

// The whole screen, as the display shows it.
engine::Image screenshot() {
  const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<std::uint32_t> pixels;
  if (bitmap != nullptr) {
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    if (::BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY)) {
      const auto* from = static_cast<const std::uint32_t*>(bits);
      pixels.assign(from, from + std::size_t(width) * std::size_t(height));
      for (std::uint32_t& p : pixels) p |= 0xFF000000u;  // GDI leaves the alpha byte empty
    }
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
  }
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  if (pixels.empty()) return {};
  return engine::Image::fromPixels(width, height, std::move(pixels));
}

class WindowsAppWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* service = std::getenv("QUIBS_TEST_SERVICE");
    if (service == nullptr || *service == '\0')
      GTEST_SKIP() << "no service: the window test runs under scripts/test-windows";
    service_ = service;
  }

  void TearDown() override { program_.end(); }

  // The title of the first quib of the home feed, as the service gives it to
  // a signed-out English listener.
  std::string firstQuibTitle() {
    const engine::Value feed = engine::parseJson(fetch(service_ + "Quibs/Feed?limit=15&page=1&lang=en&mode=mixed"));
    return feed["data"][0]["title"].isString() ? feed["data"][0]["title"].asString() : std::string();
  }

  // The name of a seeded public station among the Stations tab's first
  // cards, short enough to stand unshortened there.
  std::string aStationName() {
    const engine::Value list = engine::parseJson(fetch(service_ + "Stations/Index?lang=en"))["data"];
    for (std::size_t i = 0; list.isList() && i < std::min<std::size_t>(4, list.asList()->size()); ++i) {
      const engine::Value& name = (*list.asList())[i]["name"];
      if (name.isString() && name.asString().size() <= 14) return name.asString();
    }
    return {};
  }

  // Starts the built bundle's quibs.exe against the service.
  void start() {
    const fs::path bundle = fs::u8path(quibs::testing::buildPath(QUIBS_BUILT_BUNDLE));
    std::wstring commandLine = L"\"" + (bundle / "quibs.exe").wstring() + L"\"";
    const std::wstring base(service_.begin(), service_.end());
    ::SetEnvironmentVariableW(L"QUIBS_API_BASE", base.c_str());
    ASSERT_TRUE(program_.start(std::move(commandLine), bundle));
    ::SetEnvironmentVariableW(L"QUIBS_API_BASE", nullptr);
  }

  // The program's main window once it shows, or none after kPatience.
  HWND waitForWindow() {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < until) {
      if (HWND window = program_.window(kWindowClassName, /*visibleOnly=*/true)) return window;
      std::this_thread::sleep_for(50ms);
    }
    return nullptr;
  }

  // The window's client area on the screen.
  static ScreenArea clientArea(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    return {int(origin.x), int(origin.y), int(client.right), int(client.bottom)};
  }

  // Takes screenshots until `seen` holds for one. The app may draw slowly
  // (under Wine on a loaded machine a frame has taken seconds), so the
  // patience runs from the screen's last change: false once the screen has
  // stood still that long without it, or when the program has ended. A
  // screen that has not changed is not read again.
  bool waitForScreen(const std::function<bool(const engine::Image&)>& seen) const {
    auto until = std::chrono::steady_clock::now() + kPatience;
    quibs::testing::ScreenChanges changes;
    do {
      const engine::Image shot = screenshot();
      if (shot.width() > 0 && changes.changed(shot)) {
        if (seen(shot)) return true;
        until = std::chrono::steady_clock::now() + kPatience;
      }
      if (!program_.running()) return false;
      std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < until);
    return false;
  }

  // A click of the left button at a point of the client area, as the mouse
  // gives it.
  static void click(const ScreenArea& area, int x, int y) {
    ::SetCursorPos(area.x + x, area.y + y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
  }

  // The wide window's side bar, as on Linux: the rows of the tabs (Feed 0,
  // Search 1, Stations 2, Profile 3); the selected one has a dark fill.
  static int rowY(int tab) { return 115 + 55 * tab; }
  static bool rowSelected(const engine::Image& shot, const ScreenArea& g, int tab) {
    return luminance(shot.pixelAt(g.x + 200, g.y + rowY(tab))) < 110;
  }

  // The seek bar's elapsed time in seconds (0:01 to 2:59), where it stands
  // in `area`; none when no such time shows there. Its size, 12 px at the
  // page's scale (which the window's size sets, 0.8 to 1.6), is found from
  // the time's first three characters (the minute and the tens of seconds),
  // and the whole time is looked for at the sizes they match: under Wine,
  // drawing a shape costs far more than looking for it.
  std::optional<int> elapsedShown(const engine::Image& shot, const ScreenArea& area) {
    constexpr int kLast = 179;
    auto timeText = [](int second) {
      const int s = second % 60;
      return std::to_string(second / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
    };
    auto shape = [](const std::string& text, double size) {
      return quibs::testing::shapeOf(text, size, engine::FontWeight::w600);
    };
    if (elapsedStarts_.empty()) {
      for (double size = 10; size <= 19.5; size += 0.5) {
        for (int tens = 0; tens <= kLast / 10; ++tens) {
          elapsedStarts_.push_back({size, shape(timeText(tens * 10 + 1).substr(0, 3), size)});
        }
      }
    }
    const auto ink = quibs::testing::inkMapOf(shot, area);
    auto timeAt = [&](double size) -> std::optional<int> {
      std::vector<quibs::testing::TextShape>& times = elapsedShapes_[size];
      if (times.empty()) {
        for (int second = 1; second <= kLast; ++second) times.push_back(shape(timeText(second), size));
      }
      for (int second = 1; second <= kLast; ++second) {
        if (quibs::testing::findsShape(ink, times[std::size_t(second - 1)])) return second;
      }
      return std::nullopt;
    };
    if (elapsedSize_) return timeAt(*elapsedSize_);
    for (const auto& [size, start] : elapsedStarts_) {
      if (!quibs::testing::findsShape(ink, start)) continue;
      if (const auto second = timeAt(size)) {
        elapsedSize_ = size;
        return second;
      }
    }
    return std::nullopt;
  }

  std::string service_;
  // The starts of the elapsed times by size, the times at the sizes tried,
  // and the size found.
  std::vector<std::pair<double, quibs::testing::TextShape>> elapsedStarts_;
  std::map<double, std::vector<quibs::testing::TextShape>> elapsedShapes_;
  std::optional<double> elapsedSize_;
  quibs::testing::ProgramUnderTest program_;
  quibs::testing::ScreenText text_{fs::u8path(quibs::testing::buildPath(QUIBS_BUILT_BUNDLE)) / "data" / "assets" /
                                   "fonts"};
};

// One start of the program (each costs a minute or more under Wine on a
// loaded machine) walks what a new user sees: the window at its size, the
// home feed on its first quib; with a sound device, the feed playing from it
// (the seek bar's elapsed time comes up and moves on; Media Foundation
// decodes the quibs under Wine, the sound goes to the run's PulseAudio null
// sink); the side bar's Stations row opening the stations; and closing the
// window ending the program with 0.
TEST_F(WindowsAppWindowTest, OpensOnTheFeedPlaysItOpensTheStationsAndExitsWithZeroWhenClosed) {
  const std::string title = firstQuibTitle();
  ASSERT_FALSE(title.empty()) << "the service gave no feed";
  const std::string station = aStationName();
  ASSERT_FALSE(station.empty()) << "the service gave no short station name";
  start();
  HWND window = waitForWindow();
  ASSERT_NE(window, nullptr) << "no window";
  // 1280 × 720 at 96 DPI, its frame and title bar included.
  RECT outer{};
  ::GetWindowRect(window, &outer);
  ASSERT_EQ(outer.right - outer.left, 1280);
  ASSERT_EQ(outer.bottom - outer.top, 720);
  const ScreenArea g = clientArea(window);

  // Drawn: many colours, not one fill.
  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < g.height; y += 4) {
      for (int x = 0; x < g.width; x += 4) colours.insert(shot.pixelAt(g.x + x, g.y + y).value);
    }
    return colours.size() >= 16;
  }));

  // The home feed on its first quib, its title beside the side bar, and the
  // side bar's Feed row selected: where the Linux window has them.
  const ScreenArea page{g.x + 260, g.y, g.width - 260, g.height};
  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) {
    return rowSelected(shot, g, 0) && text_.shows(shot, page, title);
  })) << "no \""
      << title << "\" beside a side bar with Feed selected";

  // The elapsed time stands at the bar's left end, below the cover's top
  // and left of the total time.
  const char* sound = std::getenv("PULSE_SERVER");
  if (sound != nullptr && *sound != '\0') {
    const ScreenArea elapsed{g.x + 700, g.y + 360, 240, 180};
    std::optional<int> first;
    EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) {
      return (first = elapsedShown(shot, elapsed)).has_value();
    })) << "no elapsed time came up";
    if (first) {
      EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) {
        const auto now = elapsedShown(shot, elapsed);
        return now && *now != *first;
      })) << "the elapsed time stayed at "
          << *first << " s";
    }
  } else {
    std::cout << "[ note ] no sound server: the feed's playing is not checked (scripts/test-windows starts one)\n";
  }

  // Stations takes the page with the seeded stations' cards.
  click(g, 100, rowY(2));
  EXPECT_TRUE(waitForScreen([&](const engine::Image& shot) {
    return rowSelected(shot, g, 2) && !rowSelected(shot, g, 0) &&
           text_.shows(shot, page, station, engine::FontWeight::w600);
  })) << "the Stations row did not show \""
      << station << "\"";

  ::PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program_.exitCode(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace quibs_host
