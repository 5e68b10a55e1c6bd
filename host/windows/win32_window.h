// quibs_host::Win32Window: the host's top-level window, the base of
// HostWindow (host_window.h).
//
// open() registers the window class once, creates an overlapped window,
// hidden, whose origin and size (96-DPI units) are scaled for the DPI of the
// monitor it opens on, gives its title bar the dark look when the user's
// apps use the dark theme, and runs afterCreate(). Messages go to the
// virtual handleMessage(); one embedded child fills the client area and
// gets the focus on activation. The window shows only through reveal(): the
// derived class decides when. Everything runs on the thread of the message
// loop.
#pragma once

#include <windows.h>

namespace quibs_host {

// The window class of the host's windows.
inline constexpr const wchar_t* kWindowClassName = L"HOST_WIN32_WINDOW";

// The window's origin and size at `dpi` (96 is 100 %): each 96-DPI value
// times dpi / 96, truncated toward zero (at 120 DPI the origin 10 is 12).
struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
[[nodiscard]] WindowGeometry scaleForDpi(const WindowGeometry& geometry, unsigned dpi);

// Sets the dark-mode attribute of `window`'s frame from the current user's
// "AppsUseLightTheme" (0: dark, anything else: light). When the value cannot
// be read nothing is written.
void applySystemTheme(HWND window);

class Win32Window {
 public:
  Win32Window();
  // Tears the window down; the class goes when no Win32Window is left.
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the hidden window with `title` at (x, y), `width` × `height`
  // (the whole window with its frame; 96-DPI units). A window opened before
  // is destroyed first. False when the window cannot be created or
  // afterCreate() fails (the window then exists, hidden, until teardown()).
  [[nodiscard]] bool open(const wchar_t* title, int x, int y, int width, int height);
  // beforeDestroy(), then destroys the window when there is one; unregisters
  // the class when no Win32Window is left.
  void teardown();
  // The client rectangle (empty without a window).
  [[nodiscard]] RECT clientBounds() const;
  // Makes `child` the child window that fills the client area, and focuses it.
  void embedChild(HWND child);
  // With true, destroying the window posts the quit message (exit code 0).
  void setEndLoopOnClose(bool end) { endLoopOnClose_ = end; }
  // Shows the window (SW_SHOWNORMAL); true when it was visible before.
  bool reveal();

  [[nodiscard]] HWND handle() const { return handle_; }

  // The window class's procedure.
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 protected:
  // Every message but WM_NCCREATE, once the window knows its object.
  virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // Runs once the window exists (hidden) and its theme is applied; false
  // makes open() fail.
  virtual bool afterCreate() { return true; }
  // Runs before the window is destroyed: on WM_DESTROY, at the start of
  // every open() and from teardown(), so also with no window: an override
  // must be safe to repeat.
  virtual void beforeDestroy() {}

 private:
  // Keeps the embedded child at the client area.
  void fitChild();

  bool endLoopOnClose_ = false;
  HWND handle_ = nullptr;
  HWND embeddedChild_ = nullptr;
};

}  // namespace quibs_host
