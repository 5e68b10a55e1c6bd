// engine::Win32PlatformView: the PlatformView of a Win32 child window, which
// the host puts into its top-level window (SetParent) and keeps at the size
// of its client area.
//
// Made detached (a child of the message-only parent) or inside `parent`.
// Sizes in messages are device pixels; the engine gets logical pixels, at
// the window's DPI (GetDpiForWindow / 96, followed per monitor through
// WM_DPICHANGED_AFTERPARENT and the top-level's WM_DPICHANGED).
//
// Frames: a requested frame runs at most every 16 ms of the loop's clock
// from the window's messages, before the window is first shown too (its
// first frame must exist by then); while a shown window is hidden again,
// frames wait. Input queued for the view is delivered before each frame.
// present() hands the display list to the rasterizer set with
// setRasterizer(), which fills the frame's pixels, and paints them on the
// window at once (until a rasterizer is set, frames show the background
// only).
//
// Input: mouse buttons (captured while held), moves and leaving
// (TrackMouseEvent), the back button as the Back key, wheel and touch-pad
// scrolling; keys (down, repeat, up) with what they type; while text input
// is on, typed characters and the input method's composition (IMM32) as
// text input, its candidate window at the caret. Metrics: the client size,
// the DPI's scale, the user's light or dark choice for apps. Lifecycle:
// hidden until shown inside a visible top-level window, then resumed or
// inactive as that window is active or not, hidden while it is minimised.
// The top-level window's messages reach the view through
// handleTopLevelWindowMessage(), as the host routes them. Semantics: UI
// Automation (UiaSemantics), enabled by the first client that asks.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "embedder/windows/color_scheme_watcher.h"
#include "embedder/windows/uia_semantics.h"
#include "embedder/windows/win32_input.h"
#include "engine/embedder/platform_view.h"
#include "engine/paint/color.h"

namespace engine {

// A frame's pixels: premultiplied BGRA, rows top-down, no padding.
struct FrameBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Draws `frame` (logical coordinates) at `pixelRatio` into `buffer`, sized
// by the rasterizer to `size` × `pixelRatio` device pixels. The Direct2D
// rasterizer fills this seam.
using FrameRasterizer =
    std::function<void(const Picture& frame, Size size, double pixelRatio, Color background, FrameBuffer& buffer)>;

class Win32PlatformView final : public PlatformView {
 public:
  // `width` × `height` device pixels; `parent` null makes it detached.
  Win32PlatformView(HWND parent, int width, int height);
  ~Win32PlatformView() override;
  Win32PlatformView(const Win32PlatformView&) = delete;
  Win32PlatformView& operator=(const Win32PlatformView&) = delete;

  // Null when the window could not be made.
  HWND window() const { return window_; }
  void setRasterizer(FrameRasterizer rasterizer) { rasterizer_ = std::move(rasterizer); }
  // Runs after each present(); null stops.
  void setFramePresentedHandler(std::function<void()> handler) { framePresented_ = std::move(handler); }
  // Paints the last frame again.
  void queueDraw();
  // A message of the top-level window around the view (activation,
  // showing, minimising, DPI). Never handled here: the host goes on.
  std::optional<LRESULT> handleTopLevelWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // The view's UI Automation side (null without a window).
  UiaSemantics* semantics() { return semantics_.get(); }

  // PlatformView:
  ViewMetrics metrics() const override { return metrics_; }
  void setDelegate(PlatformViewDelegate* delegate) override { delegate_ = delegate; }
  void requestFrame() override;
  void present(const Picture& frame, FrameTiming timing) override;
  void showTextInput(const Rect& caret) override;
  void hideTextInput() override;
  AppLifecycleState lifecycleState() const override { return lifecycle_; }
  bool semanticsEnabled() const override { return semantics_ && semantics_->enabled(); }
  void updateSemantics(const SemanticsUpdate& update) override {
    if (semantics_) semantics_->update(update);
  }

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handleMessage(UINT message, WPARAM wparam, LPARAM lparam);

  void scheduleFrame();
  // Runs the input queued for the view. Posted messages (the next frame's,
  // the loop's) come before input in the queue: frames back to back would
  // hold input back until they stop.
  void deliverQueuedInput();
  void runFrame();
  void paint(HDC dc);
  void updateMetrics();
  void updateLifecycle();
  Offset logicalPoint(POINT devicePoint) const;
  void onMouse(UINT message, WPARAM wparam, LPARAM lparam);
  void onWheel(UINT message, WPARAM wparam, LPARAM lparam);
  void onCaptureLost();
  void trackLeave();
  bool onKeyDown(UINT message, WPARAM wparam, LPARAM lparam);
  bool onKeyUp(LPARAM lparam);
  void onChar(wchar_t unit);
  void onComposition(LPARAM lparam);
  void releaseHeldKeys();
  void placeImeWindows();
  void sendPointer(const PointerEvent& event);
  void sendKey(const KeyEvent& event);
  void sendTextInput(const std::vector<TextInputEvent>& events);
  Color background() const;

  HWND window_ = nullptr;
  PlatformViewDelegate* delegate_ = nullptr;
  FrameRasterizer rasterizer_;
  std::function<void()> framePresented_;
  ViewMetrics metrics_;
  std::unique_ptr<ColorSchemeWatcher> colorScheme_;
  AppLifecycleState lifecycle_ = AppLifecycleState::hidden;
  // Whether the top-level window around the view is the active one.
  bool active_ = false;

  bool frameRequested_ = false;
  bool frameScheduled_ = false;
  bool shownOnce_ = false;
  TimePoint lastFrameAt_{};
  FrameBuffer frame_;

  windows::MouseTracker mouse_;
  bool trackingLeave_ = false;
  // Keys whose down went to the delegate: scan code → logical key.
  std::map<UINT, std::uint32_t> heldKeys_;
  bool textInput_ = false;
  Rect caret_;
  windows::Utf16Decoder typed_;
  windows::ImeComposer composer_;
  std::unique_ptr<UiaSemantics> semantics_;

  // Expires with the view: tasks it posted check it.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
