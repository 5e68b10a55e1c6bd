// The window base on the system's own windows (Wine's under the tests).
#include "win32_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/embedder.h"

namespace quibs_host {
namespace {

// Compares all four fields, so each row of the table below is checked in one expectation; the
// failure message prints the fields itself, since WindowGeometry has no printer here.
bool operator==(const WindowGeometry& a, const WindowGeometry& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Each value is scaled by dpi / 96 and the fraction dropped: at 120 DPI, 10 × 1.25 = 12.5 gives 12
// and 1280 × 1.25 gives 1600; at 168 DPI, 10 × 1.75 = 17.5 gives 17.
TEST(ScaleForDpiTest, ScalesAndTruncates) {
  const struct {
    unsigned dpi;
    WindowGeometry expected;
  } cases[] = {
      {96, {10, 10, 1280, 720}},
      // 12.5 is truncated to 12.
      {120, {12, 12, 1600, 900}},
      {144, {15, 15, 1920, 1080}},
      {168, {17, 17, 2240, 1260}},
  };
  for (const auto& c : cases) {
    const WindowGeometry scaled = scaleForDpi({10, 10, 1280, 720}, c.dpi);
    EXPECT_TRUE(scaled == c.expected) << c.dpi << " DPI: " << scaled.x << "," << scaled.y << " " << scaled.width << "x"
                                      << scaled.height;
  }
}

// A window that notes its hooks and messages.
class ProbeWindow : public Win32Window {
 public:
  // How many times the beforeDestroy hook has run, counted across every teardown of this object.
  int beforeDestroyCalls = 0;
  // What afterCreate answers, so a test can make open() fail after the window exists.
  bool afterCreateResult = true;
  // Every message the handler received, in arrival order.
  std::vector<UINT> seen;

 protected:
  // Records the message, then leaves its handling to the base, so the window acts as the unprobed
  // one would.
  LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override {
    seen.push_back(message);
    return Win32Window::handleMessage(window, message, wparam, lparam);
  }
  bool afterCreate() override { return afterCreateResult; }
  void beforeDestroy() override { ++beforeDestroyCalls; }
};

// The quit message waiting on this thread, if any: its exit code.
std::optional<WPARAM> takeQuit() {
  MSG message;
  // Messages ahead of the quit are dispatched rather than dropped, so the windows they are for
  // still get them; the loop stops at the first WM_QUIT.
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) return message.wParam;
    ::DispatchMessageW(&message);
  }
  return std::nullopt;
}

TEST(Win32WindowTest, OpensHiddenAtTheScaledGeometryUntilRevealed) {
  // A size that fits any screen (the system makes a larger window no larger
  // than the screen): the test display's may be small.
  ProbeWindow window;
  ASSERT_TRUE(window.open(L"quibs", 10, 10, 400, 300));
  HWND handle = window.handle();
  ASSERT_NE(handle, nullptr);
  EXPECT_FALSE(::IsWindowVisible(handle));
  EXPECT_EQ(::FindWindowW(kWindowClassName, L"quibs"), handle);

  HMONITOR monitor = ::MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST);
  // The monitor's scale turned back into a DPI for scaleForDpi: a scale of 1.25 gives 120.
  const auto dpi = static_cast<unsigned>(std::lround(engine::monitorScale(monitor) * 96));
  const WindowGeometry expected = scaleForDpi({10, 10, 400, 300}, dpi);
  RECT bounds;
  ASSERT_TRUE(::GetWindowRect(handle, &bounds));
  EXPECT_EQ(bounds.left, expected.x);
  EXPECT_EQ(bounds.top, expected.y);
  EXPECT_EQ(bounds.right - bounds.left, expected.width);
  EXPECT_EQ(bounds.bottom - bounds.top, expected.height);
  // The size is the whole window's: the client area is smaller.
  const RECT client = window.clientBounds();
  EXPECT_LT(client.right - client.left, expected.width);

  // The first reveal() shows the window and answers false; once it is visible, reveal() answers
  // true.
  EXPECT_FALSE(window.reveal());
  EXPECT_TRUE(::IsWindowVisible(handle));
  EXPECT_TRUE(window.reveal());
}

TEST(Win32WindowTest, OpeningAgainDestroysTheFirstWindow) {
  ProbeWindow window;
  ASSERT_TRUE(window.open(L"first", 10, 10, 400, 300));
  HWND first = window.handle();
  const int before = window.beforeDestroyCalls;
  ASSERT_TRUE(window.open(L"second", 10, 10, 400, 300));
  EXPECT_FALSE(::IsWindow(first));
  EXPECT_NE(window.handle(), first);
  // Once from the second open()'s teardown, once from WM_DESTROY.
  EXPECT_EQ(window.beforeDestroyCalls, before + 2);
}

// open() reports the failed hook but keeps the window, hidden; only teardown() destroys it and
// clears the handle.
TEST(Win32WindowTest, AFailedAfterCreateFailsOpenAndLeavesTheWindowToTeardown) {
  ProbeWindow window;
  window.afterCreateResult = false;
  EXPECT_FALSE(window.open(L"quibs", 10, 10, 400, 300));
  HWND handle = window.handle();
  ASSERT_NE(handle, nullptr);
  EXPECT_FALSE(::IsWindowVisible(handle));
  window.teardown();
  EXPECT_FALSE(::IsWindow(handle));
  EXPECT_EQ(window.handle(), nullptr);
}

TEST(Win32WindowTest, ClosingPostsTheQuitMessageOnlyWhenAsked) {
  for (const bool end : {false, true}) {
    ProbeWindow window;
    ASSERT_TRUE(window.open(L"quibs", 10, 10, 400, 300));
    // Each pass uses a fresh window; the takeQuit just after drains any quit left from earlier, so
    // only this close's WM_QUIT is counted.
    window.setEndLoopOnClose(end);
    (void)takeQuit();
    ::SendMessageW(window.handle(), WM_CLOSE, 0, 0);
    // SendMessageW handles the close before returning, so the window is already gone and its
    // handle cleared.
    EXPECT_EQ(window.handle(), nullptr);
    const auto quit = takeQuit();
    EXPECT_EQ(quit.has_value(), end);
    if (quit) {
      EXPECT_EQ(*quit, 0U);
    }
  }
}

TEST(Win32WindowTest, TheEmbeddedChildFillsTheClientAreaAndFollowsIt) {
  ProbeWindow window;
  ASSERT_TRUE(window.open(L"quibs", 10, 10, 400, 300));
  // Before a child: handled, nothing happens.
  EXPECT_EQ(::SendMessageW(window.handle(), WM_SIZE, 0, 0), 0);
  EXPECT_EQ(::SendMessageW(window.handle(), WM_ACTIVATE, WA_ACTIVE, 0), 0);

  // A message-only child, unseen until embedChild makes it a child of the window.
  HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(child, nullptr);
  window.embedChild(child);
  EXPECT_EQ(::GetParent(child), window.handle());
  const auto childSize = [&] {
    RECT r;
    ::GetClientRect(child, &r);
    return r;
  };
  RECT client = window.clientBounds();
  EXPECT_EQ(childSize().right, client.right);
  EXPECT_EQ(childSize().bottom, client.bottom);

  ::SetWindowPos(window.handle(), nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The resize's WM_SIZE has resized the child to the new client area by the time SetWindowPos
  // returns.
  client = window.clientBounds();
  EXPECT_EQ(childSize().right, client.right);
  EXPECT_EQ(childSize().bottom, client.bottom);
}

TEST(Win32WindowTest, TakesTheRectangleThatADpiChangeSuggests) {
  ProbeWindow window;
  ASSERT_TRUE(window.open(L"quibs", 10, 10, 400, 300));
  // The rectangle a move to 120 DPI would suggest: 400 × 300 scaled by 1.25 is 500 × 375, placed
  // at 30, 40.
  RECT suggested{30, 40, 30 + 500, 40 + 375};
  EXPECT_EQ(::SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested)),
            0);
  RECT bounds;
  ASSERT_TRUE(::GetWindowRect(window.handle(), &bounds));
  EXPECT_EQ(bounds.left, 30);
  EXPECT_EQ(bounds.top, 40);
  EXPECT_EQ(bounds.right - bounds.left, 500);
  EXPECT_EQ(bounds.bottom - bounds.top, 375);
}

TEST(Win32WindowTest, TheHandlerSeesNoWmNcCreate) {
  ProbeWindow window;
  ASSERT_TRUE(window.open(L"quibs", 10, 10, 400, 300));
  // The override is expected to be reached only from WM_CREATE on, exactly once for that message.
  EXPECT_EQ(std::count(window.seen.begin(), window.seen.end(), UINT{WM_NCCREATE}), 0);
  // WM_CREATE follows WM_NCCREATE and reaches it.
  EXPECT_EQ(std::count(window.seen.begin(), window.seen.end(), UINT{WM_CREATE}), 1);
}

TEST(Win32WindowTest, TheClassGoesWithTheLastWindowObject) {
  WNDCLASSW found;
  {
    ProbeWindow window;
    ASSERT_TRUE(window.open(L"quibs", 10, 10, 400, 300));
    EXPECT_TRUE(::GetClassInfoW(::GetModuleHandleW(nullptr), kWindowClassName, &found));
    ::SendMessageW(window.handle(), WM_CLOSE, 0, 0);
    // The object still counts: the class stays.
    EXPECT_TRUE(::GetClassInfoW(::GetModuleHandleW(nullptr), kWindowClassName, &found));
  }
  // The class stays registered while any window object lives, even after its window closed, and
  // goes with the last object's destruction.
  EXPECT_FALSE(::GetClassInfoW(::GetModuleHandleW(nullptr), kWindowClassName, &found));
}

}  // namespace
}  // namespace quibs_host
