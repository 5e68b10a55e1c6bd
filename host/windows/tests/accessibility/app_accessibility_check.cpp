// The real application in quibs.exe as a screen reader reaches it: through
// UI Automation from another process, against the stand-in service
// (QUIBS_TEST_SERVICE), as the window test runs it. Stations → a station's
// page → its Play button, found by control type and name and pressed; the
// Profile tab → the sign-in page's buttons. Where IUIAutomation is missing
// (Wine 8), elements are found with the flat node functions and pressed by a
// click at their rectangle's centre; Wine gives no rectangles either, so
// there the side bar's tabs are clicked where the window test clicks them,
// and the station's card cannot be pressed (the check stops there).
//
// Not in the test set: it needs the toolkit's semantics of the app's
// controls. Run it by hand (see docs/accessibility.md).
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "build_path.h"
#include "patience.h"
#include "program_under_test.h"
#include "uia_client.h"
#include "win32_window.h"

namespace quibs_host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using quibs::testing::FoundElement;
using quibs::testing::kPatience;

constexpr int kButton = 50000;

class AppAccessibilityCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* service = std::getenv("QUIBS_TEST_SERVICE");
    if (service == nullptr || *service == '\0') GTEST_SKIP() << "no service (QUIBS_TEST_SERVICE)";
    ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const fs::path bundle = fs::u8path(quibs::testing::buildPath(QUIBS_BUILT_BUNDLE));
    const std::string base(service);
    ::SetEnvironmentVariableW(L"QUIBS_API_BASE", std::wstring(base.begin(), base.end()).c_str());
    ASSERT_TRUE(program_.start(L"\"" + (bundle / "quibs.exe").wstring() + L"\"", bundle));
    ::SetEnvironmentVariableW(L"QUIBS_API_BASE", nullptr);
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!window_ && std::chrono::steady_clock::now() < until) {
      window_ = program_.window(kWindowClassName, /*visibleOnly=*/true);
      std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(window_) << "no window";
    // The engine's view: the window UI Automation's provider answers for.
    view_ = ::FindWindowExW(window_, nullptr, L"QuibsView", nullptr);
    ASSERT_TRUE(view_) << "no view in the window";
  }

  void TearDown() override {
    if (window_) ::PostMessageW(window_, WM_CLOSE, 0, 0);
    program_.end();
    ::CoUninitialize();
  }

  // The element once it shows (the app builds its semantics a frame after
  // the first request), or none after the patience.
  std::optional<FoundElement> waitFor(int controlType, const std::wstring& name) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    do {
      if (auto found = quibs::testing::findElement(view_, controlType, name)) return found;
      std::this_thread::sleep_for(200ms);
    } while (std::chrono::steady_clock::now() < until && program_.running());
    return std::nullopt;
  }

  // Presses the element: its Invoke pattern where IUIAutomation is, else a
  // click at its centre; false when neither can be had.
  bool press(const FoundElement& element) {
    quibs::testing::UiaClient automation;
    if (automation.ready()) {
      quibs::testing::UiaElement found =
          automation.elementFromHandle(view_).findFirst(automation, element.controlType, element.name);
      return found && found.invoke() == S_OK;
    }
    if (::IsRectEmpty(&element.bounds)) return false;
    click((element.bounds.left + element.bounds.right) / 2, (element.bounds.top + element.bounds.bottom) / 2);
    return true;
  }

  // Presses a tab of the wide window's side bar (Feed 0, Search 1, Stations
  // 2, Profile 3), found by name; by its place there when the client cannot
  // press it.
  void pressTab(const std::wstring& name, int row) {
    auto tab = waitFor(0, name);
    ASSERT_TRUE(tab) << "no tab " << std::string(name.begin(), name.end());
    if (press(*tab)) return;
    POINT origin{0, 0};
    ::ClientToScreen(window_, &origin);
    click(origin.x + 100, origin.y + 115 + 55 * row);
  }

  static void click(int x, int y) {
    ::SetCursorPos(x, y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
  }

  // A seeded public station's name, from the service.
  static std::wstring aStationName() {
    const char* name = std::getenv("QUIBS_TEST_STATION");
    const std::string station = name ? name : "";
    return std::wstring(station.begin(), station.end());
  }

  quibs::testing::ProgramUnderTest program_;
  HWND window_ = nullptr;
  HWND view_ = nullptr;
};

TEST_F(AppAccessibilityCheck, TheStationPagesPlayButtonIsFoundAndPressed) {
  pressTab(L"Stations", 2);
  const std::wstring station = aStationName();
  ASSERT_FALSE(station.empty()) << "no station named (QUIBS_TEST_STATION)";
  auto card = waitFor(0, station);
  ASSERT_TRUE(card) << "no card of the station";
  if (!press(*card)) GTEST_SKIP() << "the client can neither invoke nor place the station's card (Wine 8)";
  auto play = waitFor(kButton, L"Play");
  ASSERT_TRUE(play) << "no Play button on the station's page";
  EXPECT_TRUE(play->isEnabled);
  ASSERT_TRUE(press(*play));
  // The station's player takes the page: its Play button goes.
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (quibs::testing::findElement(view_, kButton, L"Play") && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_FALSE(quibs::testing::findElement(view_, kButton, L"Play")) << "the station's page stayed";
}

TEST_F(AppAccessibilityCheck, TheSignInPageOffersItsButtons) {
  pressTab(L"Profile", 3);
  EXPECT_TRUE(waitFor(kButton, L"Sign in with Email or Phone")) << "no e-mail sign-in button";
  EXPECT_TRUE(waitFor(kButton, L"Sign in with Telegram")) << "no Telegram sign-in button";
}

}  // namespace
}  // namespace quibs_host
