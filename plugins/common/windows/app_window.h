// The window a plug-in's dialog belongs to, on Win32.
#pragma once

#include <windows.h>

namespace plugin_common {

// The app's window: this thread's active window, else the first visible
// top-level window of this thread that has no owner (the host's main
// window: the engine's UI thread is the host's). The plug-in is not told
// which window the engine draws in; the host has one. Null when there is
// none (the dialog then has no owner).
inline HWND appWindow() {
  HWND active = ::GetActiveWindow();
  if (active != nullptr) return active;
  HWND found = nullptr;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        if (!::IsWindowVisible(window) || ::GetWindow(window, GW_OWNER) != nullptr) return TRUE;
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace plugin_common
