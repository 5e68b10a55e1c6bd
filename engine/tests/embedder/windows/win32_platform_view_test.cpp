// The Win32 view's window, for real under Wine: inside a top-level window
// that treats it as the host does (fills its client area with it, routes
// its messages through the view first), driven by messages sent to the real
// windows.
#include "embedder/windows/win32_platform_view.h"

#include <windowsx.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "embedder/loop_driver.h"
#include "embedder/windows/direct2d_frames.h"
#include "engine/async/event_loop.h"
#include "engine/error.h"
#include "engine/paint/canvas.h"
#include "engine/paint/rasterizer.h"

namespace engine {
namespace {

// Keeps a copy of every event and a count of every other callback, so the tests can check what
// reached the delegate and in what order.
struct RecordingDelegate final : PlatformViewDelegate {
  std::vector<PointerEvent> pointers;
  std::vector<KeyEvent> keys;
  std::vector<TextInputEvent> texts;
  std::vector<AppLifecycleState> lifecycle;
  int metricsChanges = 0;
  int frames = 0;
  int timings = 0;
  // What onKeyEvent answers for each key it is given.
  bool usesKeys = true;

  void onMetricsChanged() override { ++metricsChanges; }
  void onBeginFrame(TimePoint) override { ++frames; }
  void onPointerEvent(const PointerEvent& event) override { pointers.push_back(event); }
  bool onKeyEvent(const KeyEvent& event) override {
    keys.push_back(event);
    return usesKeys;
  }
  void onFrameTiming(const FrameTiming&) override { ++timings; }
  void onTextInput(const TextInputEvent& event) override { texts.push_back(event); }
  void onLifecycleChanged(AppLifecycleState state) override { lifecycle.push_back(state); }
};

// A top-level window as the host makes it: every message goes to the view
// first, and the view fills the client area.
class HostLikeWindow {
 public:
  // The window class is registered once per process, so the second HostLikeWindow in the lifecycle
  // test reuses it; `this` goes in as the creation parameter so windowProc can find the object
  // from WM_NCCREATE on.
  HostLikeWindow() {
    static const bool registered = [] {
      WNDCLASSEXW windowClass{};
      windowClass.cbSize = sizeof windowClass;
      windowClass.lpfnWndProc = &HostLikeWindow::windowProc;
      windowClass.hInstance = ::GetModuleHandleW(nullptr);
      windowClass.lpszClassName = L"QuibsTestHost";
      return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    // The same 400 × 300 as the view SetUp makes; the client area is smaller by the frame.
    window = ::CreateWindowExW(0, L"QuibsTestHost", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                               ::GetModuleHandleW(nullptr), this);
  }
  ~HostLikeWindow() { ::DestroyWindow(window); }

  // view is set before fillClientArea, which reads it; the focus makes the view the target of
  // keyboard messages.
  void embed(Win32PlatformView& child) {
    view = &child;
    ::SetParent(child.window(), window);
    fillClientArea();
    ::SetFocus(child.window());
  }

  HWND window = nullptr;
  Win32PlatformView* view = nullptr;

 private:
  void fillClientArea() {
    RECT client;
    ::GetClientRect(window, &client);
    ::MoveWindow(view->window(), 0, 0, client.right, client.bottom, TRUE);
  }

  // Until WM_NCCREATE has stored the object, and while no view is embedded (before embed, after
  // TearDown), every message goes straight to DefWindowProcW.
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
      auto* self = reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams;
      ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<HostLikeWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && self->view) {
      // The view sees every message first; an engaged result means it handled the message and that
      // value is what the host returns.
      if (auto result = self->view->handleTopLevelWindowMessage(window, message, wparam, lparam)) return *result;
      // This keeps the view filling the client area after each resize, which is how
      // FillsTheHostAndFollowsItsSize sees the view's size follow the host.
      if (message == WM_SIZE) {
        self->fillClientArea();
        return 0;
      }
      // Focus goes back to the view on activation, and the message still falls through to
      // DefWindowProcW.
      if (message == WM_ACTIVATE) ::SetFocus(self->view->window());
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
  }
};

// Runs what is queued for this thread's windows.
void pumpMessages() {
  // Never blocks: it returns as soon as this thread's queue is empty, and TranslateMessage turns
  // queued key messages into character messages.
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// Changes only this thread's keyboard state, with no key messages sent, so modifiers read from it
// change while nothing else does.
void setKeyDown(int vk, bool down) {
  BYTE state[256];
  ::GetKeyboardState(state);
  state[vk] = down ? 0x80 : 0;
  ::SetKeyboardState(state);
}

class Win32PlatformViewTest : public testing::Test {
 protected:
  // The clock kind is a parameter so the slow-frames fixture can use a manual clock.
  explicit Win32PlatformViewTest(ClockKind clock = ClockKind::real) : loop(clock) {}

  void SetUp() override {
    ASSERT_TRUE(host.window);
    view = std::make_unique<Win32PlatformView>(nullptr, 400, 300);
    ASSERT_TRUE(view->window());
    host.embed(*view);
    view->setDelegate(&delegate);
  }
  // Clearing host.view stops windowProc routing to the view; view is declared last, so it is
  // destroyed before host's DestroyWindow.
  void TearDown() override {
    if (view) view->setDelegate(nullptr);
    host.view = nullptr;
  }

  LRESULT send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    // Synchronous: it returns after the view's window procedure has handled the message.
    return ::SendMessageW(view->window(), message, wparam, lparam);
  }
  // A key press as the message loop delivers it: the characters it types
  // queued behind it.
  void press(WPARAM vk, std::wstring_view typed, UINT scanCode) {
    // The characters are posted, so they wait in the queue when the key-down is sent; lparam 1 is
    // a repeat count of one.
    for (wchar_t unit : typed) ::PostMessageW(view->window(), WM_CHAR, unit, 1);
    // The scan code goes in bits 16 to 23 with a repeat count of one; for 0x14b the 0x100 lands on
    // bit 24, the extended-key flag.
    send(WM_KEYDOWN, vk, LPARAM(scanCode) << 16 | 1);
  }
  // 0xC0000001 sets bit 31 (transition to up) and bit 30 (previously down) with a repeat count of
  // one.
  void release(WPARAM vk, UINT scanCode) { send(WM_KEYUP, vk, LPARAM(scanCode) << 16 | LPARAM(0xC0000001)); }
  // The colours the window paints (into a bitmap of ours) at `points`.
  std::vector<COLORREF> painted(std::initializer_list<POINT> points) {
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    send(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    std::vector<COLORREF> colors;
    for (POINT p : points) colors.push_back(::GetPixel(dc, p.x, p.y));
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return colors;
  }

  EventLoop loop;
  // Built from loop, which is declared before it and so constructed first.
  LoopDriver driver{loop};
  HostLikeWindow host;
  RecordingDelegate delegate;
  std::unique_ptr<Win32PlatformView> view;
};

TEST_F(Win32PlatformViewTest, FillsTheHostAndFollowsItsSize) {
  EXPECT_EQ(::GetParent(view->window()), host.window);
  RECT client;
  ::GetClientRect(host.window, &client);
  // Logical size is the client size over DPI / 96: at 144 DPI a client of 384 × 261 is expected as
  // 256 × 174.
  const double scale = ::GetDpiForWindow(view->window()) / 96.0;
  EXPECT_EQ(view->metrics().pixelRatio, scale);
  EXPECT_EQ(view->metrics().size, (Size{client.right / scale, client.bottom / scale}));
  const int before = delegate.metricsChanges;
  ::SetWindowPos(host.window, nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
  ::GetClientRect(host.window, &client);
  EXPECT_EQ(view->metrics().size, (Size{client.right / scale, client.bottom / scale}));
  // Greater rather than equal: the resize may report more than one change.
  EXPECT_GT(delegate.metricsChanges, before);
}

TEST_F(Win32PlatformViewTest, LifecycleAndFramesFollowTheTopLevelWindow) {
  // The host has not been shown yet.
  EXPECT_EQ(view->lifecycleState(), AppLifecycleState::hidden);
  ::ShowWindow(host.window, SW_SHOWNORMAL);
  ::SetActiveWindow(host.window);
  EXPECT_EQ(view->lifecycleState(), AppLifecycleState::resumed);
  // Activating another top-level window takes activation from the host.
  HostLikeWindow other;
  ::ShowWindow(other.window, SW_SHOWNORMAL);
  ::SetActiveWindow(other.window);
  EXPECT_EQ(view->lifecycleState(), AppLifecycleState::inactive);
  ::ShowWindow(host.window, SW_MINIMIZE);
  EXPECT_EQ(view->lifecycleState(), AppLifecycleState::hidden);
  // No frames while minimised; the one asked for comes when it is back.
  view->requestFrame();
  // The request made while minimised is held back: no frame begins however much is pumped.
  pumpMessages();
  EXPECT_EQ(delegate.frames, 0);
  ::ShowWindow(host.window, SW_RESTORE);
  ::SetActiveWindow(host.window);
  EXPECT_EQ(view->lifecycleState(), AppLifecycleState::resumed);
  pumpMessages();
  // Exactly one frame: the held request is run once the window is back.
  EXPECT_EQ(delegate.frames, 1);
  // Each transition is reported once, and the initial hidden state is not reported.
  EXPECT_EQ(delegate.lifecycle,
            (std::vector<AppLifecycleState>{AppLifecycleState::resumed, AppLifecycleState::inactive,
                                            AppLifecycleState::hidden, AppLifecycleState::resumed}));
}

TEST_F(Win32PlatformViewTest, APressCapturesTheMouseUntilReleasedAndLosingItCancels) {
  ::ShowWindow(host.window, SW_SHOWNORMAL);
  const double scale = view->metrics().pixelRatio;
  // Client device pixels, x in the low word.
  send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 40));
  EXPECT_EQ(::GetCapture(), view->window());
  send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-5, 50));  // outside, still ours
  // Let go outside: the mouse has left.
  POINT outside{-5, 50};
  ::ClientToScreen(view->window(), &outside);
  ::SetCursorPos(outside.x, outside.y);
  // The cursor is outside when the button goes up, so an exit is expected after the up.
  send(WM_LBUTTONUP, 0, MAKELPARAM(-5, 50));
  EXPECT_EQ(::GetCapture(), nullptr);
  // Down, move, up and exit, in that order.
  ASSERT_EQ(delegate.pointers.size(), 4u);
  EXPECT_EQ(delegate.pointers[3].phase, PointerPhase::exit);
  EXPECT_EQ(delegate.pointers[0].phase, PointerPhase::down);
  // Positions are in logical pixels: device pixels over the pixel ratio.
  EXPECT_EQ(delegate.pointers[0].position, (Offset{20 / scale, 40 / scale}));
  EXPECT_EQ(delegate.pointers[1].position, (Offset{-5 / scale, 50 / scale}));
  EXPECT_EQ(delegate.pointers[2].phase, PointerPhase::up);

  send(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 1));
  ::ReleaseCapture();  // taken away (another window, a menu)
  // The right-button down and then a cancel when the capture is taken away.
  ASSERT_EQ(delegate.pointers.size(), 6u);
  EXPECT_EQ(delegate.pointers[5].phase, PointerPhase::cancel);
}

TEST_F(Win32PlatformViewTest, WheelPositionsComeFromTheScreen) {
  POINT onScreen{30, 60};
  ::ClientToScreen(view->window(), &onScreen);
  // WM_MOUSEWHEEL carries screen coordinates, so the view must map them back to its client area to
  // get (30, 60).
  send(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(onScreen.x, onScreen.y));
  ASSERT_EQ(delegate.pointers.size(), 1u);
  const double scale = view->metrics().pixelRatio;
  EXPECT_EQ(delegate.pointers[0].position, (Offset{30 / scale, 60 / scale}));
  // A negative wheel delta is expected as a positive vertical scroll.
  EXPECT_EQ(delegate.pointers[0].scrollDelta, (Offset{0, 53}));
}

TEST_F(Win32PlatformViewTest, KeysCarryWhatTheyTypeAndTheirModifiers) {
  setKeyDown(VK_SHIFT, true);
  // Shift is held only in the keyboard state, so it arrives as a modifier and not as a key of its
  // own.
  press('A', L"A", 0x1e);
  // The same key again without a release is expected as a repeat.
  press('A', L"A", 0x1e);
  // Shift goes before A's release, so the up is expected with no modifiers: modifiers are read at
  // each event.
  setKeyDown(VK_SHIFT, false);
  release('A', 0x1e);
  press(VK_RETURN, L"\r", 0x1c);
  ASSERT_EQ(delegate.keys.size(), 4u);
  EXPECT_EQ(delegate.keys[0].phase, KeyPhase::down);
  // The key is lower case though the virtual key is 'A' and Shift is held; the typed text keeps
  // the capital.
  EXPECT_EQ(delegate.keys[0].key, std::uint32_t('a'));
  EXPECT_EQ(delegate.keys[0].text, "A");
  EXPECT_EQ(delegate.keys[0].modifiers, kShiftModifier);
  EXPECT_EQ(delegate.keys[1].phase, KeyPhase::repeat);
  EXPECT_EQ(delegate.keys[2].phase, KeyPhase::up);
  EXPECT_EQ(delegate.keys[2].modifiers, 0);
  // A control character is no text.
  EXPECT_EQ(delegate.keys[3].key, 0xff0du);
  EXPECT_EQ(delegate.keys[3].text, "");
  // The characters went with their keys, none left to come twice.
  pumpMessages();
  EXPECT_EQ(delegate.keys.size(), 4u);
  EXPECT_TRUE(delegate.texts.empty());
}

TEST_F(Win32PlatformViewTest, KeysStillHeldAreReleasedWhenTheFocusGoes) {
  // 0x14b sets the extended-key bit, as Left arrow has.
  press(VK_LEFT, L"", 0x14b);
  press(VK_CONTROL, L"", 0x1d);
  send(WM_KILLFOCUS);
  // The two downs and then one synthetic up for each key still held.
  ASSERT_EQ(delegate.keys.size(), 4u);
  EXPECT_EQ(delegate.keys[2].phase, KeyPhase::up);
  EXPECT_EQ(delegate.keys[3].phase, KeyPhase::up);
  // Their real releases come to nobody.
  release(VK_LEFT, 0x14b);
  // The view no longer counts Left as held, so its late release is dropped.
  EXPECT_EQ(delegate.keys.size(), 4u);
}

TEST_F(Win32PlatformViewTest, WhileTextInputIsOnTypedCharactersAreTextOnly) {
  // A caret rectangle in logical pixels.
  view->showTextInput(Rect::fromLTWH(10, 10, 2, 16));
  press('Q', L"q", 0x10);
  release('Q', 0x10);
  // A character beyond the first plane comes in two messages.
  send(WM_CHAR, 0xD83D);
  // The high surrogate alone yields nothing; with the low one it becomes a single commit, four
  // bytes of UTF-8.
  send(WM_CHAR, 0xDE00);
  // Backspace still goes as a key, and its character is not text.
  press(VK_BACK, L"\b", 0x0e);
  ASSERT_EQ(delegate.texts.size(), 2u);
  EXPECT_EQ(delegate.texts[0].text, "q");
  EXPECT_EQ(delegate.texts[1].text, "\xF0\x9F\x98\x80");
  EXPECT_EQ(delegate.texts[1].kind, TextInputKind::commit);
  ASSERT_EQ(delegate.keys.size(), 1u);
  EXPECT_EQ(delegate.keys[0].key, 0xff08u);

  view->hideTextInput();
  // Text input is off, so the character no longer reaches onTextInput.
  send(WM_CHAR, L'x');
  EXPECT_EQ(delegate.texts.size(), 2u);
}

TEST_F(Win32PlatformViewTest, FramesRunOnRequestAndPresentedPixelsAreWhatIsPainted) {
  // Fills a buffer at device resolution with one opaque colour; 256 logical pixels at ratio 1.5
  // give 384.
  view->setRasterizer([](const Picture&, Size size, double ratio, Color, FrameBuffer& buffer) {
    buffer.width = static_cast<int>(size.width * ratio);
    buffer.height = static_cast<int>(size.height * ratio);
    buffer.pixels.assign(static_cast<std::size_t>(buffer.width) * buffer.height, 0xFF2040C0);
  });
  int presented = 0;
  view->setFramePresentedHandler([&] { ++presented; });
  view->requestFrame();
  // The second request joins the first: one frame begins.
  view->requestFrame();
  pumpMessages();
  EXPECT_EQ(delegate.frames, 1);
  view->present(Picture(), FrameTiming{});
  // The presented handler runs within present.
  EXPECT_EQ(presented, 1);

  // The window paints into a bitmap of ours.
  EXPECT_EQ(painted({{3, 3}}).at(0), RGB(0x20, 0x40, 0xC0));

  // Frame timing is reported only once queued work is pumped, not within present.
  pumpMessages();
  EXPECT_EQ(delegate.timings, 1);
}

// The view's frames from the engine's Direct2D rasterizer: what a picture
// draws is what the window paints.
TEST_F(Win32PlatformViewTest, TheRasterizerDrawsWhatTheWindowPaints) {
  // Rendering an empty 1 × 1 recording shows whether Direct2D works here; if it throws, the test
  // is skipped rather than failed.
  try {
    Canvas probe;
    (void)Rasterizer::toImage(probe.finishRecording(), {1, 1}, 1);
  } catch (const Error& e) {
    GTEST_SKIP() << "Direct2D cannot draw here (" << e.what() << ")";
  }
  view->setRasterizer(direct2DFrames());
  Canvas canvas;
  // Logical units: the first square covers 0 to 4, the second 4 to 8 on each axis.
  canvas.drawRect(Rect::fromLTWH(0, 0, 4, 4), Paint::fill(Color(0xFFC02040)));
  canvas.drawRect(Rect::fromLTWH(4, 4, 4, 4), Paint::fill(Color(0xFF20C040)));
  view->present(canvas.finishRecording(), FrameTiming{});

  // At the view's pixel ratio: the first square covers device pixel (1, 1)
  // at any ratio, the second (ratio × 5) on its diagonal.
  const double ratio = double(::GetDpiForWindow(view->window())) / 96;
  // At ratio 1.5 this is 7, inside the second square's device pixels 6 to 12; at ratio 1 it is 5,
  // inside 4 to 8.
  const LONG inSecond = LONG(5 * ratio);
  const std::vector<COLORREF> colors = painted({{1, 1}, {inSecond, inSecond}});
  // COLORREF is red, green, blue from the low byte up, so 0xFFC02040 reads back as RGB(0xC0, 0x20,
  // 0x40).
  EXPECT_EQ(colors.at(0), RGB(0xC0, 0x20, 0x40));
  EXPECT_EQ(colors.at(1), RGB(0x20, 0xC0, 0x40));
}

// Frames asked for back to back, each taking 100 ms of the loop's clock
// (the rasterizer's seam moves it on): a slow machine's frames, which are
// due again as soon as they end.
class Win32PlatformViewSlowFramesTest : public Win32PlatformViewTest {
 protected:
  static constexpr int kFrames = 4;

  struct Delivered {
    std::string what;
    // The frame that had begun last when it came.
    int afterFrame = 0;
    Offset position;
  };

  // Each frame presents and asks for the next until kFrames have begun, so the frames run back to
  // back.
  struct BackToBackFrames final : PlatformViewDelegate {
    Win32PlatformView* view = nullptr;
    int frames = 0;
    int framesNotOnTheWindow = 0;
    std::vector<Delivered> input;

    void onMetricsChanged() override {}
    void onFrameTiming(const FrameTiming&) override {}
    void onBeginFrame(TimePoint) override {
      ++frames;
      // The frame before is on the window already.
      if (::GetUpdateRect(view->window(), nullptr, FALSE)) ++framesNotOnTheWindow;
      view->present(Picture(), FrameTiming{});
      if (frames < kFrames) view->requestFrame();
    }
    void onPointerEvent(const PointerEvent& event) override {
      if (event.phase == PointerPhase::down || event.phase == PointerPhase::up) {
        input.push_back({event.phase == PointerPhase::down ? "down" : "up", frames, event.position});
      }
    }
    bool onKeyEvent(const KeyEvent& event) override {
      // The virtual keys are 'A' and 'B', so the keys arrive as 'a' and 'b', as in the expected
      // order.
      const char* phase = event.phase == KeyPhase::down ? "down " : event.phase == KeyPhase::up ? "up " : "repeat ";
      input.push_back({std::string("key ") + phase + char(event.key), frames, {}});
      return true;
    }
  };

  // A manual clock, so loop.advance in the rasterizer is what moves time on.
  Win32PlatformViewSlowFramesTest() : Win32PlatformViewTest(ClockKind::manual) {}

  // A click of the left button at `at` (client device pixels), as the mouse
  // gives it.
  static std::vector<INPUT> click(HWND window, POINT at) {
    ::ClientToScreen(window, &at);
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT move{};
    move.type = INPUT_MOUSE;
    // Absolute coordinates span the primary screen as 0 to 65535, rounded to nearest: x = 100 on a
    // 1920-wide screen gives (6553600 + 960) / 1920 = 3413.
    move.mi.dx = LONG((at.x * 65536 + width / 2) / width);
    move.mi.dy = LONG((at.y * 65536 + height / 2) / height);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // The down and the up repeat the absolute move, so both land on the same point.
    INPUT down = move, up = move;
    down.mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    up.mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    return {move, down, up};
  }
  static std::vector<INPUT> type(WORD vk) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = vk;
    // The scan code the keyboard layout gives for the key.
    down.ki.wScan = WORD(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    INPUT up = down;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    return {down, up};
  }
};

TEST_F(Win32PlatformViewSlowFramesTest, InputThatComesWhileAFrameIsDrawnIsDeliveredInOrderBeforeTheNext) {
  ::ShowWindow(host.window, SW_SHOWNORMAL);
  ::SetForegroundWindow(host.window);
  ::SetFocus(view->window());
  pumpMessages();
  // Injected keys go to the focused window, so without focus the key events would not reach the
  // view.
  ASSERT_EQ(::GetFocus(), view->window());

  const POINT points[] = {{40, 30}, {120, 60}, {200, 100}};
  std::vector<INPUT> burst;
  // Thirteen inputs: three clicks of move, down and up, and two keys of down and up.
  for (const std::vector<INPUT>& part : {click(view->window(), points[0]), type('A'), click(view->window(), points[1]),
                                         type('B'), click(view->window(), points[2])}) {
    burst.insert(burst.end(), part.begin(), part.end());
  }
  int rastered = 0;
  view->setRasterizer([&](const Picture&, Size size, double ratio, Color, FrameBuffer& buffer) {
    buffer.width = static_cast<int>(size.width * ratio);
    buffer.height = static_cast<int>(size.height * ratio);
    buffer.pixels.assign(static_cast<std::size_t>(buffer.width) * buffer.height, 0xFF2040C0);
    // Each frame takes 100 ms of the loop's clock; the burst is injected only while the first
    // frame is being drawn.
    loop.advance(std::chrono::milliseconds(100));
    // The mouse and the keyboard, while the first frame is drawn.
    if (++rastered == 1) ::SendInput(UINT(burst.size()), burst.data(), sizeof(INPUT));
  });
  BackToBackFrames frames;
  frames.view = view.get();
  view->setDelegate(&frames);
  view->requestFrame();
  // The down and up of three clicks and of two keys.
  constexpr std::size_t kExpected = 10;
  // A 20 s limit on real time, so a failure ends the test rather than hanging it.
  const DWORD until = ::GetTickCount() + 20000;
  while ((frames.frames < kFrames || frames.input.size() < kExpected) && ::GetTickCount() < until) {
    pumpMessages();
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  // frames is about to go out of scope, so the view must not keep it as its delegate.
  view->setDelegate(&delegate);

  EXPECT_EQ(frames.frames, kFrames);
  EXPECT_EQ(frames.framesNotOnTheWindow, 0);
  std::vector<std::string> order;
  for (const Delivered& d : frames.input) order.push_back(d.what);
  EXPECT_EQ(order, (std::vector<std::string>{"down", "up", "key down a", "key up a", "down", "up", "key down b",
                                             "key up b", "down", "up"}));
  // afterFrame is the count of frames begun when the input came, so 1 means every input came
  // between the first frame and the second.
  for (const Delivered& d : frames.input) EXPECT_EQ(d.afterFrame, 1) << d.what << " came after later frames";
  const double scale = view->metrics().pixelRatio;
  const POINT clicked[] = {points[0], points[0], points[1], points[1], points[2], points[2]};
  std::size_t n = 0;
  for (const Delivered& d : frames.input) {
    if (d.what != "down" && d.what != "up") continue;
    ASSERT_LT(n, std::size(clicked));
    // One device pixel of slack for rounding through normalised coordinates and back.
    EXPECT_LE(std::abs(d.position.x * scale - clicked[n].x), 1) << d.what;
    EXPECT_LE(std::abs(d.position.y * scale - clicked[n].y), 1) << d.what;
    ++n;
  }
}

}  // namespace
}  // namespace engine
