// The Windows view: a Win32PlatformView whose child window the host embeds
// (SetParent), with the Windows clipboard installed while it exists.
#include <windows.h>

#include <shellscalingapi.h>

#include "embedder/view_impl.h"
#include "embedder/windows/direct2d_frames.h"
#include "embedder/windows/system_clipboard.h"
#include "embedder/windows/win32_platform_view.h"
#include "engine/platform/wide_text.h"

namespace engine {
namespace {

class Win32View final : public View::Impl {
 public:
  Win32View(int width, int height)
      : view_(nullptr, width, height), clipboard_(std::make_shared<SystemClipboard>(view_.window())) {
    setClipboard(clipboard_);
    view_.setRasterizer(direct2DFrames());
  }

  ~Win32View() override {
    // Unless something else took its place meanwhile.
    if (clipboard() == clipboard_) setClipboard(nullptr);
  }

  bool valid() const { return view_.window() != nullptr; }

  NativeWindow nativeWindow() const override { return view_.window(); }
  PlatformView& platformView() override { return view_; }
  void setFramePresentedHandler(std::function<void()> handler) override {
    view_.setFramePresentedHandler(std::move(handler));
  }
  void redraw() override {
    view_.requestFrame();
    view_.queueDraw();
  }
  std::optional<std::intptr_t> handleTopLevelWindowMessage(NativeWindow window, std::uint32_t message,
                                                           std::uintptr_t wparam, std::intptr_t lparam) override {
    return view_.handleTopLevelWindowMessage(static_cast<HWND>(window), message, wparam, lparam);
  }

 private:
  Win32PlatformView view_;
  std::shared_ptr<SystemClipboard> clipboard_;
};

}  // namespace

std::unique_ptr<View::Impl> View::Impl::create(int width, int height, std::string& error) {
  auto view = std::make_unique<Win32View>(width, height);
  if (view->valid()) return view;
  error = "cannot make the view's window: " + windows::errorText(::GetLastError());
  return nullptr;
}

double monitorScale(NativeMonitor monitor) {
  auto handle = static_cast<HMONITOR>(monitor);
  if (!handle) handle = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  UINT dpiX = 0;
  UINT dpiY = 0;
  if (FAILED(::GetDpiForMonitor(handle, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiX == 0) return 1;
  return dpiX / double(USER_DEFAULT_SCREEN_DPI);
}

void resyncOutputStreams() {
  // The engine writes through the C runtime's stdout and stderr, the same
  // DLL the host's are in: they already are whatever the host made them.
}

}  // namespace engine
