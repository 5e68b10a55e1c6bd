/*
 * Tracks whether apps should use a light or dark theme. It reads the per-user AppsUseLightTheme
 * value and keeps a hidden window that rereads it on an ImmersiveColorSet settings broadcast. The
 * handler is called only when the brightness really changed.
 */
#include "embedder/windows/color_scheme_watcher.h"

#include <string_view>

#include "embedder/windows/engine_module.h"

namespace engine {
namespace {

constexpr const wchar_t* kClassName = L"QuibsColorSchemeWatcher";

Brightness readBrightness() {
  // Starts at light, so a missing or unreadable value reads as light; only a stored 0 means dark.
  DWORD light = 1;
  DWORD size = sizeof light;
  const LSTATUS status =
      ::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
  return status == ERROR_SUCCESS && light == 0 ? Brightness::dark : Brightness::light;
}

}  // namespace

ColorSchemeWatcher::ColorSchemeWatcher(std::function<void()> changed)
    : changed_(std::move(changed)), brightness_(readBrightness()) {
  windows::registerWindowClass(kClassName, &ColorSchemeWatcher::windowProc);
  // Top-level and never shown: a message-only window would miss the
  // broadcast.
  window_ = ::CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              windows::engineModule(), nullptr);
  // windowProc finds the watcher through GWLP_USERDATA; messages arriving before this line see
  // null and take the default path.
  if (window_) ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ColorSchemeWatcher::~ColorSchemeWatcher() {
  // The user data is cleared before DestroyWindow, so messages sent during destruction no longer
  // reach this object.
  if (!window_) return;
  ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  ::DestroyWindow(window_);
}

LRESULT CALLBACK ColorSchemeWatcher::windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<ColorSchemeWatcher*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && message == WM_SETTINGCHANGE && lparam &&
      std::wstring_view(reinterpret_cast<const wchar_t*>(lparam)) == L"ImmersiveColorSet") {
    self->reread();
    return 0;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

void ColorSchemeWatcher::reread() {
  const Brightness now = readBrightness();
  if (now == brightness_) return;
  brightness_ = now;
  if (changed_) changed_();
}

}  // namespace engine
