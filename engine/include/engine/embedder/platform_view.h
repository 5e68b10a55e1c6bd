// engine::PlatformView: the surface the toolkit draws into and gets input
// from. One implementation per platform (the GTK window, the Win32 window)
// and a headless one for tests and tools (HeadlessPlatformView).
//
// The conversation, all on the UI thread:
//   toolkit → view: requestFrame() when something changed; present() with
//                   the frame's display list once it is painted.
//   view → toolkit (through the delegate): onBeginFrame() when the platform
//                   is ready for the requested frame; onMetricsChanged(),
//                   onPointerEvent(), onKeyEvent() as things happen;
//                   onFrameTiming() when a presented frame was rasterized;
//                   onTextInput() while text input is on (IME);
//                   onLifecycleChanged() when the window is shown, hidden,
//                   focused or unfocused.
//
// Accessibility (engine/embedder/semantics.h):
//   view → toolkit: onSemanticsEnabledChanged(true) when an assistive
//                   technology starts listening (false when it stops);
//                   onSemanticsAction() when it asks a node to act.
//   toolkit → view: updateSemantics() with what changed, after the frame
//                   that changed it, while semantics are enabled.
//
// The text-input, lifecycle and semantics members have defaults (ignored,
// "resumed", off), so views and delegates without them need not spell them
// out.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/embedder/app_lifecycle.h"
#include "engine/embedder/frame_timing.h"
#include "engine/embedder/key_event.h"
#include "engine/embedder/pointer_event.h"
#include "engine/embedder/semantics.h"
#include "engine/embedder/text_input_event.h"
#include "engine/embedder/view_metrics.h"
#include "engine/export.h"
#include "engine/paint/picture.h"
#include "engine/paint/rect.h"

namespace engine {

class PlatformViewDelegate {
 public:
  // metrics() changed (size, pixel ratio, text scale, brightness, insets).
  virtual void onMetricsChanged() = 0;
  // Build, lay out and paint the requested frame now; `frameTime` is the
  // time animations should show.
  virtual void onBeginFrame(TimePoint frameTime) = 0;
  virtual void onPointerEvent(const PointerEvent& event) = 0;
  // True when the app used the key (the platform then does nothing more).
  virtual bool onKeyEvent(const KeyEvent& event) = 0;
  // `timing` of a presented frame, with its raster times filled in.
  virtual void onFrameTiming(const FrameTiming& timing) = 0;
  // Composing and committed text from the input method (see
  // PlatformView::showTextInput).
  virtual void onTextInput(const TextInputEvent& event) { (void)event; }
  // PlatformView::lifecycleState() changed.
  virtual void onLifecycleChanged(AppLifecycleState state) { (void)state; }
  // PlatformView::semanticsEnabled() changed.
  virtual void onSemanticsEnabledChanged(bool enabled) { (void)enabled; }
  // The system asks node `id` to do `action` (one SemanticsAction bit);
  // `argument` is the text or number some actions carry, else empty.
  virtual void onSemanticsAction(std::int32_t id, SemanticsAction action, std::string_view argument) {
    (void)id;
    (void)action;
    (void)argument;
  }

 protected:
  ~PlatformViewDelegate() = default;
};

class ENGINE_API PlatformView {
 public:
  virtual ~PlatformView();

  virtual ViewMetrics metrics() const = 0;
  // The delegate gets every later call; null detaches. Not owned.
  virtual void setDelegate(PlatformViewDelegate* delegate) = 0;
  // Asks for one onBeginFrame(); several requests before it come are one.
  virtual void requestFrame() = 0;
  // Shows `frame` (logical coordinates, drawn at the view's pixel ratio).
  // `timing` carries the build times; the view adds the raster times and
  // reports it back through onFrameTiming().
  virtual void present(const Picture& frame, FrameTiming timing) = 0;

  // Text input: a text field has the focus and its caret is at `caret`
  // (logical pixels; the input method's candidate window opens there). Call
  // again when the caret moves. Until hideTextInput(), keys the input method
  // takes arrive as onTextInput() instead of onKeyEvent().
  virtual void showTextInput(const Rect& caret) { (void)caret; }
  // No text field has the focus: composing is cancelled, keys are keys.
  virtual void hideTextInput() {}
  virtual AppLifecycleState lifecycleState() const { return AppLifecycleState::resumed; }

  // True while an assistive technology listens: the toolkit then keeps its
  // semantics tree and sends what changes.
  virtual bool semanticsEnabled() const { return false; }
  virtual void updateSemantics(const SemanticsUpdate& update) { (void)update; }
};

}  // namespace engine
