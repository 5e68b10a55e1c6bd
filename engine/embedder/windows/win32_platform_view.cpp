/*
 * Implements the Win32 child window behind the engine's platform view. The static window procedure
 * finds the view in the window's user data and hands each message to handleMessage. handleMessage
 * first offers the message to the UI Automation side, then turns paint, size, DPI, focus, mouse,
 * wheel, key, character and input-method messages into delegate calls, using the helpers of
 * win32_input.h. Frames are paced by frameRequested_ and frameScheduled_: requestFrame posts a
 * message or sets a timer, and its handler first drains queued input and then runs the frame,
 * while present rasterizes into frame_ and paints it at once. heldKeys_ pairs each key down sent
 * to the delegate with its up, and textInput_ decides whether typed characters and the composition
 * become text input.
 */
#include "embedder/windows/win32_platform_view.h"

#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "embedder/windows/engine_module.h"
#include "engine/platform/wide_text.h"

namespace engine {
namespace {

using std::chrono::milliseconds;
using windows::engineModule;

constexpr const wchar_t* kClassName = L"QuibsView";
// The pace of frames.
constexpr Duration kFrameInterval = milliseconds(16);
// Posted instead of the timer when the frame's wait is already over; WM_APP and above is the
// application's own message range.
constexpr UINT kFrameMessage = WM_APP + 1;
// Timer id checked in WM_TIMER so that timers with other ids fall through to DefWindowProc.
constexpr UINT_PTR kFrameTimer = 1;

// Uses the loop's clock when there is a current loop, so frame pacing and event times agree with
// what the engine sees; otherwise it falls back to Clock::now.
TimePoint nowOnLoop() {
  if (auto* loop = EventLoop::currentOrNull()) return loop->now();
  return Clock::now();
}

// The input method's current text of one kind, or nothing.
std::optional<std::wstring> compositionString(HIMC context, DWORD which) {
  // With no buffer the call returns the size in bytes, and a negative value is an error (nothing).
  // For example, 6 bytes become 3 UTF-16 units; 0 bytes give an empty string rather than nothing.
  const LONG bytes = ::ImmGetCompositionStringW(context, which, nullptr, 0);
  if (bytes < 0) return std::nullopt;
  std::wstring text(static_cast<std::size_t>(bytes) / sizeof(wchar_t), L'\0');
  if (bytes > 0) ::ImmGetCompositionStringW(context, which, text.data(), static_cast<DWORD>(bytes));
  return text;
}

// A logical rectangle in device pixels, covering it.
RECT deviceRect(const Rect& r, double scale) {
  // The near edges are floored and the far edges ceiled so the device rectangle covers the logical
  // one: at scale 1.5, a caret {10, 20, 11, 38} becomes {15, 30, 17, 57}.
  return RECT{static_cast<LONG>(std::floor(r.left * scale)), static_cast<LONG>(std::floor(r.top * scale)),
              static_cast<LONG>(std::ceil(r.right * scale)), static_cast<LONG>(std::ceil(r.bottom * scale))};
}

}  // namespace

Win32PlatformView::Win32PlatformView(HWND parent, int width, int height) {
  // No CS_DBLCLKS: a second click is a second press, as on Linux.
  windows::registerWindowClass(kClassName, &Win32PlatformView::windowProc, ::LoadCursorW(nullptr, IDC_ARROW));
  // Made before the window: window_ is already set at WM_NCCREATE, so messages sent during
  // CreateWindowExW can reach updateMetrics, which reads colorScheme_. `this` travels as
  // lpCreateParams, and a null parent makes a message-only window.
  colorScheme_ = std::make_unique<ColorSchemeWatcher>([this] { updateMetrics(); });
  window_ = ::CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, std::max(width, 0),
                              std::max(height, 0), parent ? parent : HWND_MESSAGE, nullptr, engineModule(), this);
  // On failure window_ stays null and the view has no semantics; each later call that needs the
  // window checks window_ first.
  if (!window_) return;
  // No input method until a text field asks for one.
  ::ImmAssociateContextEx(window_, nullptr, 0);
  // The lambda reads delegate_ when called, so a delegate set later is seen.
  semantics_ = std::make_unique<UiaSemantics>(window_, [this] { return delegate_; });
  updateMetrics();
  updateLifecycle();
}

// The delegate, the present handler and alive_ go first so that nothing reaches them while the
// window is torn down. Clearing the user data before DestroyWindow sends the messages of
// destruction to DefWindowProc rather than into this object.
Win32PlatformView::~Win32PlatformView() {
  delegate_ = nullptr;
  framePresented_ = nullptr;
  alive_.reset();
  if (!window_) return;
  // While the window is there to tell UI Automation.
  semantics_.reset();
  ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  ::DestroyWindow(window_);
}

LRESULT CALLBACK Win32PlatformView::windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    // The view was passed to CreateWindowExW; it is stored so every later message finds it.
    auto* self = static_cast<Win32PlatformView*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32PlatformView*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages before WM_NCCREATE, or after the destructor cleared the user data, find no view.
  if (!self) return ::DefWindowProcW(window, message, wparam, lparam);
  return self->handleMessage(message, wparam, lparam);
}

LRESULT Win32PlatformView::handleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (semantics_) {
    // A message the UI Automation side answers goes no further.
    if (auto answer = semantics_->handleMessage(message, wparam, lparam)) return *answer;
  }
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(window_, &ps);
      paint(dc);
      ::EndPaint(window_, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      paint(reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_ERASEBKGND:
      // WM_PAINT covers every pixel.
      return 1;
    // Breaks rather than returning, so DefWindowProc still turns this message into WM_SIZE and
    // WM_MOVE.
    case WM_WINDOWPOSCHANGED:
      updateMetrics();
      updateLifecycle();
      break;
    case WM_DPICHANGED_AFTERPARENT:
      updateMetrics();
      queueDraw();
      return 0;
    case kFrameMessage:
    case WM_TIMER:
      // The posted message and the timer both land here. Killing the timer is harmless when it was
      // never set. Clearing frameScheduled_ before the frame lets a request made during it
      // schedule the next one, and input runs first so the frame sees it.
      if (message == WM_TIMER && wparam != kFrameTimer) break;
      ::KillTimer(window_, kFrameTimer);
      frameScheduled_ = false;
      deliverQueuedInput();
      if (frameRequested_) runFrame();
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSELEAVE:
      onMouse(message, wparam, lparam);
      return 0;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
      onMouse(message, wparam, lparam);
      // TRUE is the documented answer for a handled X-button message.
      return TRUE;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      onWheel(message, wparam, lparam);
      return 0;
    case WM_CAPTURECHANGED:
      // lparam is the window that gains capture; when that is this window, nothing was lost.
      if (reinterpret_cast<HWND>(lparam) != window_) onCaptureLost();
      return 0;
    case WM_SETFOCUS:
      active_ = true;
      updateLifecycle();
      return 0;
    case WM_KILLFOCUS:
      // Releases happen elsewhere now: let go of what is held.
      releaseHeldKeys();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (onKeyDown(message, wparam, lparam)) return 0;
      // Unused system keys go on to DefWindowProc, so Alt combinations and F10 keep their window
      // behaviour.
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (onKeyUp(lparam)) return 0;
      break;
    case WM_CHAR:
      onChar(static_cast<wchar_t>(wparam));
      return 0;
    case WM_IME_SETCONTEXT:
      // The preedit shows inside the text field, not in a window of the
      // input method's.
      lparam &= ~static_cast<LPARAM>(ISC_SHOWUICOMPOSITIONWINDOW);
      // The break passes the changed lparam on to DefWindowProc.
      break;
    case WM_IME_STARTCOMPOSITION:
      // The windows are placed before the composition starts, so the candidates first appear at
      // the caret.
      placeImeWindows();
      sendTextInput(composer_.start());
      return 0;
    case WM_IME_COMPOSITION:
      onComposition(lparam);
      return 0;
    case WM_IME_ENDCOMPOSITION:
      sendTextInput(composer_.end());
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wparam, lparam);
}

std::optional<LRESULT> Win32PlatformView::handleTopLevelWindowMessage(HWND, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_ACTIVATE:
      // The low word of wparam is WA_ACTIVE, WA_CLICKACTIVE or WA_INACTIVE.
      active_ = LOWORD(wparam) != WA_INACTIVE;
      updateLifecycle();
      break;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
      updateLifecycle();
      break;
    case WM_DPICHANGED:
      updateMetrics();
      queueDraw();
      break;
    default:
      break;
  }
  // Every path returns nothing, so the host always goes on with the message.
  return std::nullopt;
}

void Win32PlatformView::queueDraw() {
  // FALSE: no erase, since paint fills every pixel.
  if (window_) ::InvalidateRect(window_, nullptr, FALSE);
}

// --- frames -------------------------------------------------------------------

void Win32PlatformView::requestFrame() {
  frameRequested_ = true;
  scheduleFrame();
}

void Win32PlatformView::scheduleFrame() {
  // Only one frame is scheduled at a time. A pending request is kept and scheduled again by
  // updateLifecycle.
  if (!frameRequested_ || frameScheduled_ || !window_) return;
  // A window not shown yet needs its first frame before it shows; one
  // hidden again waits until it is back.
  if (shownOnce_ && lifecycle_ == AppLifecycleState::hidden) return;
  frameScheduled_ = true;
  // Rounded up so that the timer never fires early. With the last frame at 100 ms and now at 110
  // ms, the wait is 6 ms and a timer is set; at 120 ms it is −4 and a message is posted.
  const auto wait = std::chrono::ceil<milliseconds>(lastFrameAt_ + kFrameInterval - nowOnLoop()).count();
  if (wait <= 0) {
    ::PostMessageW(window_, kFrameMessage, 0, 0);
  } else {
    ::SetTimer(window_, kFrameTimer, static_cast<UINT>(wait), nullptr);
  }
}

void Win32PlatformView::deliverQueuedInput() {
  // A window holding the mouse (a menu, the window being moved) reads the
  // input in a loop of its own.
  HWND capture = ::GetCapture();
  // GetCapture sees only this thread's capture; input for the window holding it is left to that
  // window's loop.
  if (capture && capture != window_) return;
  MSG message;
  // PM_QS_INPUT takes only input messages, and only this window's. TranslateMessage queues the
  // WM_CHAR that a key produces.
  while (::PeekMessageW(&message, window_, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

void Win32PlatformView::runFrame() {
  // Cleared before onBeginFrame, so the delegate can request the next frame from inside it.
  frameRequested_ = false;
  lastFrameAt_ = nowOnLoop();
  if (delegate_) delegate_->onBeginFrame(nowOnLoop());
}

void Win32PlatformView::present(const Picture& frame, FrameTiming timing) {
  timing.rasterStart = nowOnLoop();
  // The rasterizer sizes and fills frame_ itself; without one, frame_ keeps its last contents.
  if (rasterizer_) rasterizer_(frame, metrics_.size, metrics_.pixelRatio, background(), frame_);
  timing.rasterEnd = nowOnLoop();
  // Painted now: WM_PAINT comes only when no posted message waits, and
  // frames back to back always have one.
  queueDraw();
  // UpdateWindow sends WM_PAINT straight away when the window has an update region.
  if (window_) ::UpdateWindow(window_);
  // Reported as a task, never inside the frame that presented it.
  if (auto* loop = EventLoop::currentOrNull()) {
    std::weak_ptr<int> alive = alive_;
    // The weak pointer expires with alive_ in the destructor, so a task running after the view is
    // gone does not touch it.
    loop->post([this, alive, timing] {
      if (!alive.expired() && delegate_) delegate_->onFrameTiming(timing);
    });
  }
  // Called synchronously, after the paint.
  if (framePresented_) framePresented_();
}

void Win32PlatformView::paint(HDC dc) {
  RECT client;
  ::GetClientRect(window_, &client);
  const std::size_t pixelCount = static_cast<std::size_t>(std::max(frame_.width, 0)) * std::max(frame_.height, 0);
  // The blit happens only when the buffer holds width × height pixels (800 × 600 needs 480000); a
  // negative size counts as zero.
  if (pixelCount > 0 && frame_.pixels.size() >= pixelCount) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = frame_.width;
    // Negative: rows top-down.
    info.bmiHeader.biHeight = -frame_.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(frame_.width), static_cast<DWORD>(frame_.height), 0, 0, 0,
                        static_cast<UINT>(frame_.height), frame_.pixels.data(), &info, DIB_RGB_COLORS);
    // What the frame does not cover (the window grew since) shows the
    // background.
    ::ExcludeClipRect(dc, 0, 0, frame_.width, frame_.height);
  }
  // Fills the whole client area; the frame is already excluded from the clip, so only the rest is
  // covered. Without a frame, the whole area shows the background.
  const Color bg = background();
  HBRUSH brush = ::CreateSolidBrush(RGB(bg.red(), bg.green(), bg.blue()));
  ::FillRect(dc, &client, brush);
  ::DeleteObject(brush);
}

// --- metrics and lifecycle ------------------------------------------------------

void Win32PlatformView::updateMetrics() {
  if (!window_) return;
  RECT client;
  ::GetClientRect(window_, &client);
  const UINT dpi = ::GetDpiForWindow(window_);
  ViewMetrics m = metrics_;
  // A DPI of 0 counts as 96. At 144 DPI the ratio is 1.5, and a 1500 × 900 client area becomes
  // 1000 × 600 logical pixels.
  m.pixelRatio = dpi > 0 ? dpi / double(USER_DEFAULT_SCREEN_DPI) : 1.0;
  m.size = Size{(client.right - client.left) / m.pixelRatio, (client.bottom - client.top) / m.pixelRatio};
  m.brightness = colorScheme_->brightness();
  // The delegate hears only real changes.
  if (m == metrics_) return;
  metrics_ = m;
  if (delegate_) delegate_->onMetricsChanged();
}

void Win32PlatformView::updateLifecycle() {
  HWND root = ::GetAncestor(window_, GA_ROOT);
  // A detached view is nowhere on screen.
  const bool shown = root && root != window_ && ::IsWindowVisible(window_) && !::IsIconic(root);
  AppLifecycleState next = AppLifecycleState::hidden;
  // Not shown means hidden; when shown, the view is resumed while the top-level window is active
  // and inactive otherwise.
  if (shown) next = active_ ? AppLifecycleState::resumed : AppLifecycleState::inactive;
  if (next == lifecycle_) return;
  lifecycle_ = next;
  if (next != AppLifecycleState::hidden) {
    shownOnce_ = true;
    // A frame held back while hidden is scheduled now.
    scheduleFrame();
  }
  if (delegate_) delegate_->onLifecycleChanged(next);
}

// --- pointer --------------------------------------------------------------------

Offset Win32PlatformView::logicalPoint(POINT p) const {
  // At ratio 1.5, the device point (300, 150) becomes (200, 100).
  return Offset{p.x / metrics_.pixelRatio, p.y / metrics_.pixelRatio};
}

void Win32PlatformView::onMouse(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_MOUSELEAVE) trackingLeave_ = false;
  // Leave tracking ends with each WM_MOUSELEAVE, so the first move after one arms it again.
  if (message == WM_MOUSEMOVE && !trackingLeave_) trackLeave();
  const bool pressing = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  // A press takes the keyboard focus, so the keys that follow come here.
  if (pressing && ::GetFocus() != window_) ::SetFocus(window_);
  const POINT device{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  const int before = mouse_.buttons();
  const auto events = mouse_.onMessage(message, wparam, logicalPoint(device), windows::currentModifiers(), nowOnLoop());
  // The mouse stays ours while a button is held, wherever it goes.
  if (before == 0 && mouse_.buttons() != 0) ::SetCapture(window_);
  if (events.pointer) sendPointer(*events.pointer);
  if (events.key) sendKey(*events.key);
  // After the last button comes up, capture is released. When the cursor is outside by then, the
  // pending leave tracking is cancelled and a leave is sent at once through the same path; that
  // call finds no buttons held, so it does not recurse again. Otherwise tracking is armed again.
  if (before != 0 && mouse_.buttons() == 0) {
    if (::GetCapture() == window_) ::ReleaseCapture();
    // Let go outside, the mouse has left while it was ours.
    POINT cursor;
    if (::GetCursorPos(&cursor) && ::WindowFromPoint(cursor) != window_) {
      TRACKMOUSEEVENT track{sizeof track, TME_CANCEL | TME_LEAVE, window_, 0};
      if (trackingLeave_) ::TrackMouseEvent(&track);
      onMouse(WM_MOUSELEAVE, 0, 0);
    } else {
      trackLeave();
    }
  }
}

void Win32PlatformView::trackLeave() {
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
  // A failed call leaves the flag false, so the next move tries again.
  trackingLeave_ = ::TrackMouseEvent(&track) != FALSE;
}

void Win32PlatformView::onWheel(UINT message, WPARAM wparam, LPARAM lparam) {
  // The wheel's position is on the screen.
  POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  ::ScreenToClient(window_, &p);
  // The held buttons go with the scroll.
  if (auto event = windows::wheelEvent(message, wparam, logicalPoint(p), mouse_.buttons(), nowOnLoop())) {
    sendPointer(*event);
  }
}

void Win32PlatformView::onCaptureLost() {
  if (auto event = mouse_.cancel(nowOnLoop())) sendPointer(*event);
}

void Win32PlatformView::sendPointer(const PointerEvent& event) {
  if (delegate_) delegate_->onPointerEvent(event);
}

// --- keys and text ----------------------------------------------------------------

bool Win32PlatformView::onKeyDown(UINT message, WPARAM wparam, LPARAM lparam) {
  // The input method took the key: what it makes comes as composition.
  if (wparam == VK_PROCESSKEY) return true;
  // What the key types was queued right behind it (TranslateMessage).
  std::wstring units;
  MSG next;
  // Each WM_CHAR or WM_DEADCHAR queued behind the key is removed. A dead key's own character is
  // dropped, and its combined character comes with a later key.
  while (::PeekMessageW(&next, window_, WM_CHAR, WM_DEADCHAR, PM_NOREMOVE) &&
         (next.message == WM_CHAR || next.message == WM_DEADCHAR)) {
    ::PeekMessageW(&next, window_, next.message, next.message, PM_REMOVE);
    if (next.message == WM_CHAR) units.push_back(static_cast<wchar_t>(next.wParam));
  }
  // Units that isTypedCharacter rejects are dropped; when none are left, the key goes on as a key
  // event below.
  std::erase_if(units, [](wchar_t c) { return !windows::isTypedCharacter(c); });
  std::string text = windows::narrow(units);
  // With text input on, a key that types text becomes only a commit. It enters no heldKeys_ entry,
  // so its up goes to DefWindowProc.
  if (textInput_ && !text.empty()) {
    sendTextInput({TextInputEvent{TextInputKind::commit, std::move(text), 0}});
    return true;
  }
  // Bits 16–23 of lparam are the scan code and bit 24 the extended flag, so left Ctrl (0x01D) and
  // right Ctrl (0x11D) are separate entries.
  const UINT scanCode = (static_cast<UINT>(lparam) >> 16) & 0x1ff;
  KeyEvent k;
  k.phase = heldKeys_.count(scanCode) ? KeyPhase::repeat : KeyPhase::down;
  k.key = windows::logicalKey(wparam, lparam, ::MapVirtualKeyW(static_cast<UINT>(wparam), MAPVK_VK_TO_CHAR));
  k.text = std::move(text);
  k.modifiers = windows::currentModifiers();
  k.timeStamp = nowOnLoop();
  // Recorded before the delegate answers, so the up is sent whether or not the down was used.
  heldKeys_[scanCode] = k.key;
  const bool used = delegate_ && delegate_->onKeyEvent(k);
  // An Alt combination the app used does not also open the window menu.
  if (used && message == WM_SYSKEYDOWN) ::PeekMessageW(&next, window_, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE);
  return used;
}

bool Win32PlatformView::onKeyUp(LPARAM lparam) {
  // The same scan code as in onKeyDown.
  auto it = heldKeys_.find((static_cast<UINT>(lparam) >> 16) & 0x1ff);
  // Its down went to the input method, or to another window.
  if (it == heldKeys_.end()) return false;
  KeyEvent k;
  k.phase = KeyPhase::up;
  // The key that went down, even when a modifier changed since.
  k.key = it->second;
  k.modifiers = windows::currentModifiers();
  k.timeStamp = nowOnLoop();
  // Erased before the delegate call.
  heldKeys_.erase(it);
  return delegate_ && delegate_->onKeyEvent(k);
}

void Win32PlatformView::onChar(wchar_t unit) {
  // Characters without a key of their own (from another program, or the
  // input method's): text only while a text field has the focus.
  std::string text = typed_.push(unit);
  if (!textInput_ || text.empty()) return;
  const std::wstring units = windows::widen(text);
  // Every unit is checked, not just the first, so a character with any unit isTypedCharacter
  // rejects is not committed.
  if (!std::all_of(units.begin(), units.end(), [](wchar_t c) { return windows::isTypedCharacter(c); })) return;
  sendTextInput({TextInputEvent{TextInputKind::commit, std::move(text), 0}});
}

void Win32PlatformView::onComposition(LPARAM lparam) {
  HIMC context = ::ImmGetContext(window_);
  windows::ImeComposer::Update update;
  // Only the parts whose GCS flags lparam carries are read. GCS_CURSORPOS returns the caret's
  // index directly, with no buffer.
  if (context) {
    if (lparam & GCS_RESULTSTR) update.result = compositionString(context, GCS_RESULTSTR);
    if (lparam & GCS_COMPSTR) update.preedit = compositionString(context, GCS_COMPSTR);
    if (lparam & GCS_CURSORPOS) update.cursor = ::ImmGetCompositionStringW(context, GCS_CURSORPOS, nullptr, 0);
    ::ImmReleaseContext(window_, context);
  }
  // Nothing at all: the composition was emptied.
  if (lparam == 0) update.preedit = std::wstring();
  sendTextInput(composer_.update(update));
}

void Win32PlatformView::releaseHeldKeys() {
  // The map is taken out before sending, so keys recorded while the ups go out are not sent up as
  // well. Each up carries no modifiers.
  auto held = std::move(heldKeys_);
  heldKeys_.clear();
  for (const auto& [code, key] : held) {
    KeyEvent k;
    k.phase = KeyPhase::up;
    k.key = key;
    k.timeStamp = nowOnLoop();
    sendKey(k);
  }
}

void Win32PlatformView::sendKey(const KeyEvent& event) {
  if (delegate_) delegate_->onKeyEvent(event);
}

void Win32PlatformView::sendTextInput(const std::vector<TextInputEvent>& events) {
  for (const TextInputEvent& event : events) {
    if (delegate_) delegate_->onTextInput(event);
  }
}

void Win32PlatformView::showTextInput(const Rect& caret) {
  caret_ = caret;
  // The input-method context is attached only when text input turns on; the caret is stored and
  // the windows are moved on every call.
  if (!textInput_ && window_) {
    textInput_ = true;
    ::ImmAssociateContextEx(window_, nullptr, IACE_DEFAULT);
  }
  placeImeWindows();
}

void Win32PlatformView::hideTextInput() {
  if (!textInput_) return;
  textInput_ = false;
  // The composition is cancelled before the context is detached. composer_.end() then closes any
  // preedit the engine still shows.
  if (HIMC context = ::ImmGetContext(window_)) {
    ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
    ::ImmReleaseContext(window_, context);
  }
  sendTextInput(composer_.end());
  ::ImmAssociateContextEx(window_, nullptr, 0);
}

void Win32PlatformView::placeImeWindows() {
  if (!textInput_) return;
  HIMC context = ::ImmGetContext(window_);
  if (!context) return;
  const RECT caret = deviceRect(caret_, metrics_.pixelRatio);
  // The candidates open below the caret and never cover it.
  CANDIDATEFORM candidates{0, CFS_EXCLUDE, POINT{caret.left, caret.bottom}, caret};
  ::ImmSetCandidateWindow(context, &candidates);
  COMPOSITIONFORM composition{CFS_POINT, POINT{caret.left, caret.top}, RECT{}};
  ::ImmSetCompositionWindow(context, &composition);
  ::ImmReleaseContext(window_, context);
}

Color Win32PlatformView::background() const {
  // Opaque black for dark, opaque white otherwise; used both by paint and by the rasterizer.
  return metrics_.brightness == Brightness::dark ? Color(0xFF000000) : Color(0xFFFFFFFF);
}

}  // namespace engine
