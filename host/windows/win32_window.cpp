#include "win32_window.h"

#include <dwmapi.h>

#include <cmath>

#include "engine/embedder.h"

namespace quibs_host {
namespace {

// Win32Window objects alive, and whether the class is registered: plain
// values, touched only on the thread of the message loop.
int openWindowCount = 0;
bool windowClassRegistered = false;

constexpr int kAppIconResource = 101;
// DWMWA_USE_IMMERSIVE_DARK_MODE, which older SDK headers lack.
constexpr DWORD kUseImmersiveDarkMode = 20;

void registerWindowClass() {
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = Win32Window::windowProcedure;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kAppIconResource));
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kWindowClassName;
  // A failure shows as CreateWindowExW's.
  ::RegisterClassW(&windowClass);
}

// The frame follows the monitor's DPI too, where the system can do that for
// a window that is not per-monitor aware in its manifest (older Windows 10).
void enableNonClientDpiScaling(HWND window) {
  HMODULE user32 = ::LoadLibraryA("User32.dll");
  if (user32 == nullptr) return;
  using EnableNonClientDpiScalingProc = BOOL(WINAPI*)(HWND);
  auto enable = reinterpret_cast<EnableNonClientDpiScalingProc>(
      reinterpret_cast<void*>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable != nullptr) enable(window);
  ::FreeLibrary(user32);
}

unsigned dpiOf(HMONITOR monitor) {
  return static_cast<unsigned>(std::lround(engine::monitorScale(monitor) * USER_DEFAULT_SCREEN_DPI));
}

}  // namespace

WindowGeometry scaleForDpi(const WindowGeometry& geometry, unsigned dpi) {
  const double factor = dpi / 96.0;
  const auto scale = [factor](int value) { return static_cast<int>(value * factor); };
  return {scale(geometry.x), scale(geometry.y), scale(geometry.width), scale(geometry.height)};
}

void applySystemTheme(HWND window) {
  DWORD lightTheme = 0;
  DWORD size = sizeof lightTheme;
  const LSTATUS read =
      ::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightTheme, &size);
  if (read != ERROR_SUCCESS) return;
  // Written whichever way the value points, so that going back to the light
  // theme turns the dark frame off again.
  BOOL dark = lightTheme == 0 ? TRUE : FALSE;
  ::DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof dark);
}

Win32Window::Win32Window() { ++openWindowCount; }

Win32Window::~Win32Window() {
  --openWindowCount;
  // Only the base's beforeDestroy() runs here: the derived part is gone.
  teardown();
}

bool Win32Window::open(const wchar_t* title, int x, int y, int width, int height) {
  teardown();
  if (!windowClassRegistered) {
    registerWindowClass();
    windowClassRegistered = true;
  }
  HMONITOR monitor = ::MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST);
  const WindowGeometry scaled = scaleForDpi({x, y, width, height}, dpiOf(monitor));
  // Without WS_VISIBLE: the window shows only through reveal().
  HWND window = ::CreateWindowExW(0, kWindowClassName, title, WS_OVERLAPPEDWINDOW, scaled.x, scaled.y, scaled.width,
                                  scaled.height, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
  if (window == nullptr) return false;
  applySystemTheme(window);
  return afterCreate();
}

void Win32Window::teardown() {
  beforeDestroy();
  if (handle_ != nullptr) {
    HWND window = handle_;
    ::DestroyWindow(window);
    handle_ = nullptr;
  }
  if (openWindowCount == 0) {
    ::UnregisterClassW(kWindowClassName, nullptr);
    windowClassRegistered = false;
  }
}

RECT Win32Window::clientBounds() const {
  RECT bounds{};
  if (handle_ != nullptr) ::GetClientRect(handle_, &bounds);
  return bounds;
}

void Win32Window::embedChild(HWND child) {
  embeddedChild_ = child;
  ::SetParent(child, handle_);
  fitChild();
  ::SetFocus(child);
}

bool Win32Window::reveal() { return ::ShowWindow(handle_, SW_SHOWNORMAL) != FALSE; }

void Win32Window::fitChild() {
  RECT client{};
  ::GetClientRect(handle_, &client);
  ::MoveWindow(embeddedChild_, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Win32Window*>(create->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    enableNonClientDpiScaling(window);
    self->handle_ = window;
    return ::DefWindowProcW(window, message, wparam, lparam);
  }
  // Messages before WM_NCCREATE (WM_GETMINMAXINFO) find no object yet.
  auto* self = reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcW(window, message, wparam, lparam);
  return self->handleMessage(window, message, wparam, lparam);
}

LRESULT Win32Window::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      // Cleared first, so that teardown() does not destroy it again.
      handle_ = nullptr;
      teardown();
      if (endLoopOnClose_) ::PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      if (embeddedChild_ != nullptr) fitChild();
      return 0;
    case WM_ACTIVATE:
      if (embeddedChild_ != nullptr) ::SetFocus(embeddedChild_);
      return 0;
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      ::SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      applySystemTheme(window);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace quibs_host
