// engine::GtkPlatformView: the PlatformView of a GTK 3 widget (a drawing
// area the host puts into its window).
//
// Frames: a requested frame runs at the widget's frame clock (the display's
// refresh) once the widget is on screen, and on a 16 ms timer before (a
// window not shown yet has no running frame clock, yet its first frame must
// be drawn before it is shown). A widget taken off screen again waits for
// the frame clock: no frames while hidden. present() rasterizes the display list at
// once, at the widget's scale factor, redrawing only what changed
// (Rasterizer::renderFrame), and queues a draw of the changed areas only;
// the draw handler sends what was invalidated straight into the widget's own
// X window (direct_drawing.h; elsewhere it paints under GTK's clip); raster
// times go back through onFrameTiming().
//
// Input: mouse buttons, moves and leaving, wheel and smooth (trackpad)
// scrolling, touch sequences, keys (down, repeat, up; X11 keysyms with their
// text) and IME composing through a GtkIMContext while text input is on.
// Metrics: the allocation (logical pixels), the scale factor, the font DPI
// as text scale, the desktop's light or dark preference. Lifecycle: hidden
// until mapped, then resumed or inactive as the top-level window gains or
// loses the focus, hidden again when minimized or unmapped. Accessibility:
// the widget's accessible serves the app's semantics over ATK once a client
// asks for it (AtkSemantics).
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "embedder/linux/atk_semantics.h"
#include "embedder/linux/color_scheme_watcher.h"
#include "engine/embedder/platform_view.h"
#include "engine/image/image.h"
#include "engine/paint/rasterizer.h"

namespace engine {

class GtkPlatformView final : public PlatformView {
 public:
  // `width` × `height`: the size (logical pixels) until GTK allocates one.
  GtkPlatformView(int width, int height);
  ~GtkPlatformView() override;
  GtkPlatformView(const GtkPlatformView&) = delete;
  GtkPlatformView& operator=(const GtkPlatformView&) = delete;

  // The drawing area; the view holds a reference of its own.
  GtkWidget* widget() const { return area_; }
  // Runs after each present(); null stops.
  void setFramePresentedHandler(std::function<void()> handler) { framePresented_ = std::move(handler); }
  // Paints the last frame again.
  void queueDraw();

  // PlatformView:
  ViewMetrics metrics() const override { return metrics_; }
  void setDelegate(PlatformViewDelegate* delegate) override;
  void requestFrame() override;
  void present(const Picture& frame, FrameTiming timing) override;
  void showTextInput(const Rect& caret) override;
  void hideTextInput() override;
  AppLifecycleState lifecycleState() const override { return lifecycle_; }
  bool semanticsEnabled() const override { return semantics_->enabled(); }
  void updateSemantics(const SemanticsUpdate& update) override { semantics_->update(update); }

 private:
  struct Signals;
  friend struct Signals;

  void scheduleFrame();
  void cancelFrameSources();
  void runFrame(TimePoint frameTime);
  void setMetrics(const ViewMetrics& metrics);
  void updateLifecycle();
  void watchToplevel();
  void sendPointer(PointerEvent event);
  // The mouse's back button, pressed or released, as the Back key.
  void sendBackKey(bool press, guint state, std::uint32_t serverMs);
  void releaseHeldKeys();
  TimePoint eventTime(std::uint32_t serverMs);
  // Runs `task` on the loop after what runs now, unless the view is gone.
  void later(std::function<void()> task);
  // Tells the delegate that semantics are on, unless it was told.
  void tellSemanticsOn();
  Color background() const;
  // Has the heaps' free pages go back a while after this frame, unless
  // that is already on its way.
  void trimSoon();

  GtkWidget* area_ = nullptr;
  GtkWidget* toplevel_ = nullptr;
  GtkIMContext* im_ = nullptr;
  GtkSettings* settings_ = nullptr;
  PlatformViewDelegate* delegate_ = nullptr;
  std::function<void()> framePresented_;
  ViewMetrics metrics_;
  std::unique_ptr<ColorSchemeWatcher> colorScheme_;
  std::unique_ptr<AtkSemantics> semantics_;
  // The delegate last told that semantics are on.
  PlatformViewDelegate* toldSemanticsOn_ = nullptr;
  AppLifecycleState lifecycle_ = AppLifecycleState::hidden;
  bool iconified_ = false;

  bool frameRequested_ = false;
  guint tickId_ = 0;
  guint timeoutId_ = 0;
  TimePoint lastFrameAt_{};
  // Gives the heaps' free pages back a while after a frame (trimSoon).
  guint trimId_ = 0;

  Rasterizer rasterizer_;
  Image frameImage_;
  double frameScale_ = 1;
  // Frames go straight into the widget's own X window (direct_drawing.h).
  bool drawsDirectly_ = false;

  int buttons_ = 0;
  std::map<GdkEventSequence*, std::int32_t> touches_;
  std::int32_t nextTouchId_ = 1;
  // Keys whose down went to the delegate: hardware keycode → keysym.
  std::map<std::uint16_t, std::uint32_t> heldKeys_;
  bool textInput_ = false;

  bool clockAnchored_ = false;
  TimePoint clockAnchor_{};

  // Expires with the view: tasks it posted check it.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
