#include "embedder/linux/gtk_platform_view.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "embedder/linux/direct_drawing.h"
#include "platform/thread_cpu_clock.h"

namespace engine {
namespace {

using std::chrono::milliseconds;

// Logical pixels per wheel step (and per unit of smooth scrolling): what
// desktop browsers scroll for one notch.
constexpr double kScrollStep = 53;
// The pace of frames while the widget is not on screen.
constexpr Duration kOffscreenFrameInterval = milliseconds(16);
// How long after a frame the memory the frames freed goes back, and so how
// often at most while frames keep coming (a quib playing redraws its seek
// bar every frame).
constexpr guint kTrimAfterMs = 5000;

TimePoint nowOnLoop() {
  if (auto* loop = EventLoop::currentOrNull()) return loop->now();
  return Clock::now();
}

// GDK's frame times are g_get_monotonic_time() microseconds: CLOCK_MONOTONIC,
// the clock steady_clock reads on Linux.
TimePoint fromMonotonicMicros(gint64 us) { return TimePoint(std::chrono::microseconds(us)); }

// The mouse's back button (X's button 8): it goes back, as the keyboard's
// Back key does, and comes to the app as that key.
constexpr guint kBackMouseButton = 8;

int buttonBit(guint button) {
  switch (button) {
    case 1:
      return kPrimaryButton;
    case 2:
      return kMiddleButton;
    case 3:
      return kSecondaryButton;
    default:
      return 0;
  }
}

int modifiersOf(guint state) {
  int m = 0;
  if (state & GDK_SHIFT_MASK) m |= kShiftModifier;
  if (state & GDK_CONTROL_MASK) m |= kControlModifier;
  if (state & GDK_MOD1_MASK) m |= kAltModifier;
  if (state & (GDK_SUPER_MASK | GDK_META_MASK | GDK_MOD4_MASK)) m |= kMetaModifier;
  return m;
}

GdkInputSource sourceOf(GdkEvent* event) {
  GdkDevice* device = gdk_event_get_source_device(event);
  return device ? gdk_device_get_source(device) : GDK_SOURCE_MOUSE;
}

// Buttons and moves: pens are styluses, everything else (touchpads too)
// moves a mouse pointer. Touch screens send touch events of their own.
PointerDeviceKind pointerKindOf(GdkEvent* event) {
  switch (sourceOf(event)) {
    case GDK_SOURCE_PEN:
    case GDK_SOURCE_ERASER:
      return PointerDeviceKind::stylus;
    default:
      return PointerDeviceKind::mouse;
  }
}

std::string utf8Of(gunichar c) {
  char buffer[8] = {};
  const int n = g_unichar_to_utf8(c, buffer);
  return std::string(buffer, static_cast<std::size_t>(n));
}

// What a key types: its character, unless a command modifier is held or it
// is a control character.
std::string typedText(guint keyval, int modifiers) {
  if (modifiers & (kControlModifier | kAltModifier | kMetaModifier)) return {};
  const gunichar c = gdk_keyval_to_unicode(keyval);
  if (c < 0x20 || c == 0x7F) return {};
  return utf8Of(c);
}

double textScaleOf(GtkSettings* settings) {
  if (!settings) return 1;
  gint dpi = -1;
  g_object_get(settings, "gtk-xft-dpi", &dpi, nullptr);
  // 1024 × dots per inch; -1 when unset.
  return dpi > 0 ? dpi / 1024.0 / 96.0 : 1.0;
}

}  // namespace

// GTK's callbacks, reaching the view's members.
struct GtkPlatformView::Signals {
  static GtkPlatformView& of(gpointer data) { return *static_cast<GtkPlatformView*>(data); }

  static gboolean onTick(GtkWidget*, GdkFrameClock* clock, gpointer data) {
    auto& self = of(data);
    if (self.frameRequested_) self.runFrame(fromMonotonicMicros(gdk_frame_clock_get_frame_time(clock)));
    // A frame that asked for another keeps the callback for the next tick.
    if (self.frameRequested_) return G_SOURCE_CONTINUE;
    self.tickId_ = 0;
    return G_SOURCE_REMOVE;
  }

  static gboolean onTimeout(gpointer data) {
    auto& self = of(data);
    self.timeoutId_ = 0;
    if (self.frameRequested_) self.runFrame(Clock::now());
    return G_SOURCE_REMOVE;
  }

  static gboolean onTrim(gpointer data) {
    of(data).trimId_ = 0;
    // A page turn, a sheet or a scroll frees the blocks its frames used
    // (layers, paragraphs, display lists, the audio stack's buffers of a
    // quib closed meanwhile) on the heaps of several threads; glibc keeps
    // their pages. The pages no block uses go back, wherever they lie.
    malloc_trim(0);
    return G_SOURCE_REMOVE;
  }

  static gboolean onDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    auto& self = of(data);
    if (self.drawsDirectly_) {
      // The top-level window's own paint reaches the widget too, into a
      // buffer its window covers: nothing of it shows.
      if (!gtk_cairo_should_draw_window(cr, gtk_widget_get_window(widget))) return TRUE;
      if (drawsIntoWindow(widget, cr)) {
        // A frame of another scale than the window's (the scale changed,
        // and the next frame is not drawn yet) is scaled by cairo below.
        if (self.frameScale_ == gtk_widget_get_scale_factor(widget)) {
          drawInvalidated(widget, cr, self.frameImage_, self.frameScale_, self.background());
          return TRUE;
        }
        forgetInvalidated(widget);
      }
    }
    const Image& image = self.frameImage_;
    const double shownWidth = image.isEmpty() ? 0 : image.width() / self.frameScale_;
    const double shownHeight = image.isEmpty() ? 0 : image.height() / self.frameScale_;
    // The background shows only where the frame does not reach (a window
    // grown before its next frame, or none drawn yet).
    if (shownWidth < gtk_widget_get_allocated_width(widget) || shownHeight < gtk_widget_get_allocated_height(widget)) {
      const Color bg = self.background();
      cairo_set_source_rgb(cr, bg.red() / 255.0, bg.green() / 255.0, bg.blue() / 255.0);
      cairo_paint(cr);
    }
    if (image.isEmpty()) return TRUE;
    // Every pixel of a frame is opaque (the rasterizer lays the frame over
    // the background colour), so it is copied as it is rather than blended
    // over the window: one pass over the pixels instead of two.
    // Cairo only reads the pixels here; the Image keeps them alive.
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels()));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, image.width(),
                                                                   image.height(), image.width() * 4);
    cairo_surface_set_device_scale(surface, self.frameScale_, self.frameScale_);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_rectangle(cr, 0, 0, shownWidth, shownHeight);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
    return TRUE;
  }

  static void onSizeAllocate(GtkWidget*, GdkRectangle* allocation, gpointer data) {
    auto& self = of(data);
    ViewMetrics m = self.metrics_;
    m.size = Size{double(allocation->width), double(allocation->height)};
    self.setMetrics(m);
  }

  static void onScaleFactor(GObject*, GParamSpec*, gpointer data) {
    auto& self = of(data);
    ViewMetrics m = self.metrics_;
    m.pixelRatio = gtk_widget_get_scale_factor(self.area_);
    self.setMetrics(m);
    self.queueDraw();
  }

  static void onTextScale(GObject*, GParamSpec*, gpointer data) {
    auto& self = of(data);
    ViewMetrics m = self.metrics_;
    m.textScale = textScaleOf(self.settings_);
    self.setMetrics(m);
  }

  static void onRealize(GtkWidget* widget, gpointer data) {
    auto& self = of(data);
    self.drawsDirectly_ = drawDirectly(widget);
    gtk_im_context_set_client_window(self.im_, gtk_widget_get_window(widget));
  }

  static void onUnrealize(GtkWidget*, gpointer data) {
    auto& self = of(data);
    self.drawsDirectly_ = false;
    gtk_im_context_set_client_window(self.im_, nullptr);
  }

  static void onMapChanged(GtkWidget*, gpointer data) {
    auto& self = of(data);
    // A frame waiting on the timer moves to the frame clock. One waiting on
    // the frame clock stays there when the widget goes off screen: frames
    // pause until it is back (and GTK complains about a tick callback
    // removed from a window destroyed under it).
    if (self.timeoutId_ != 0 && gtk_widget_get_mapped(self.area_)) {
      self.cancelFrameSources();
      self.scheduleFrame();
    }
    self.updateLifecycle();
  }

  static void onHierarchyChanged(GtkWidget*, GtkWidget*, gpointer data) { of(data).watchToplevel(); }

  static void onToplevelActive(GObject*, GParamSpec*, gpointer data) { of(data).updateLifecycle(); }

  static gboolean onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    auto& self = of(data);
    self.iconified_ = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    self.updateLifecycle();
    return FALSE;
  }

  static gboolean onButton(GtkWidget* widget, GdkEventButton* event, gpointer data) {
    auto& self = of(data);
    auto* e = reinterpret_cast<GdkEvent*>(event);
    // Double and triple clicks repeat a press already sent; presses that
    // GDK makes up for a touch come as touch events themselves.
    if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE) return TRUE;
    if (gdk_event_get_pointer_emulated(e)) return TRUE;
    if (event->button == kBackMouseButton) {
      self.sendBackKey(event->type == GDK_BUTTON_PRESS, event->state, event->time);
      return TRUE;
    }
    const int bit = buttonBit(event->button);
    if (bit == 0) return FALSE;
    PointerEvent p;
    p.kind = pointerKindOf(e);
    p.position = Offset{event->x, event->y};
    p.timeStamp = self.eventTime(event->time);
    if (event->type == GDK_BUTTON_PRESS) {
      gtk_widget_grab_focus(widget);
      p.phase = self.buttons_ == 0 ? PointerPhase::down : PointerPhase::move;
      self.buttons_ |= bit;
    } else {
      if ((self.buttons_ & bit) == 0) return TRUE;
      self.buttons_ &= ~bit;
      p.phase = self.buttons_ == 0 ? PointerPhase::up : PointerPhase::move;
    }
    p.buttons = self.buttons_;
    self.sendPointer(p);
    return TRUE;
  }

  static gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
    auto& self = of(data);
    auto* e = reinterpret_cast<GdkEvent*>(event);
    if (gdk_event_get_pointer_emulated(e)) return TRUE;
    PointerEvent p;
    p.kind = pointerKindOf(e);
    p.phase = self.buttons_ == 0 ? PointerPhase::hover : PointerPhase::move;
    p.buttons = self.buttons_;
    p.position = Offset{event->x, event->y};
    p.timeStamp = self.eventTime(event->time);
    self.sendPointer(p);
    return TRUE;
  }

  static gboolean onLeave(GtkWidget*, GdkEventCrossing* event, gpointer data) {
    auto& self = of(data);
    // While a button is held the pointer stays ours (implicit grab).
    if (self.buttons_ != 0 || event->mode != GDK_CROSSING_NORMAL) return FALSE;
    PointerEvent p;
    p.phase = PointerPhase::exit;
    p.position = Offset{event->x, event->y};
    p.timeStamp = self.eventTime(event->time);
    self.sendPointer(p);
    return FALSE;
  }

  static gboolean onScroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
    auto& self = of(data);
    auto* e = reinterpret_cast<GdkEvent*>(event);
    double dx = 0;
    double dy = 0;
    if (event->direction == GDK_SCROLL_SMOOTH) {
      gdk_event_get_scroll_deltas(e, &dx, &dy);
    } else {
      // A step GDK made up alongside smooth scrolling would count twice.
      if (gdk_event_get_pointer_emulated(e)) return TRUE;
      switch (event->direction) {
        case GDK_SCROLL_UP:
          dy = -1;
          break;
        case GDK_SCROLL_DOWN:
          dy = 1;
          break;
        case GDK_SCROLL_LEFT:
          dx = -1;
          break;
        case GDK_SCROLL_RIGHT:
          dx = 1;
          break;
        default:
          break;
      }
    }
    if (dx == 0 && dy == 0) return TRUE;
    PointerEvent p;
    p.phase = PointerPhase::scroll;
    p.kind = sourceOf(e) == GDK_SOURCE_TOUCHPAD ? PointerDeviceKind::trackpad : PointerDeviceKind::mouse;
    p.buttons = self.buttons_;
    p.position = Offset{event->x, event->y};
    p.scrollDelta = Offset{dx * kScrollStep, dy * kScrollStep};
    p.timeStamp = self.eventTime(event->time);
    self.sendPointer(p);
    return TRUE;
  }

  static gboolean onTouch(GtkWidget* widget, GdkEventTouch* event, gpointer data) {
    auto& self = of(data);
    PointerEvent p;
    p.kind = PointerDeviceKind::touch;
    p.position = Offset{event->x, event->y};
    p.timeStamp = self.eventTime(event->time);
    auto it = self.touches_.find(event->sequence);
    switch (event->type) {
      case GDK_TOUCH_BEGIN:
        gtk_widget_grab_focus(widget);
        p.device = self.nextTouchId_++;
        self.touches_[event->sequence] = p.device;
        p.phase = PointerPhase::down;
        p.buttons = kPrimaryButton;
        break;
      case GDK_TOUCH_UPDATE:
        if (it == self.touches_.end()) return TRUE;
        p.device = it->second;
        p.phase = PointerPhase::move;
        p.buttons = kPrimaryButton;
        break;
      case GDK_TOUCH_END:
      case GDK_TOUCH_CANCEL:
        if (it == self.touches_.end()) return TRUE;
        p.device = it->second;
        p.phase = event->type == GDK_TOUCH_END ? PointerPhase::up : PointerPhase::cancel;
        self.touches_.erase(it);
        break;
      default:
        return FALSE;
    }
    self.sendPointer(p);
    return TRUE;
  }

  static gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto& self = of(data);
    // While a text field has the focus the input method sees keys first;
    // what it takes comes back as text input.
    if (self.textInput_ && gtk_im_context_filter_keypress(self.im_, event)) return TRUE;
    const bool press = event->type == GDK_KEY_PRESS;
    const std::uint16_t code = event->hardware_keycode;
    KeyEvent k;
    k.modifiers = modifiersOf(event->state);
    k.timeStamp = self.eventTime(event->time);
    if (press) {
      const bool held = self.heldKeys_.count(code) != 0;
      k.phase = held ? KeyPhase::repeat : KeyPhase::down;
      k.key = event->keyval;
      k.text = typedText(event->keyval, k.modifiers);
      self.heldKeys_[code] = event->keyval;
    } else {
      auto it = self.heldKeys_.find(code);
      // Its down went to the input method, or to another window.
      if (it == self.heldKeys_.end()) return FALSE;
      k.phase = KeyPhase::up;
      // The key that went down, even when a modifier changed since.
      k.key = it->second;
      self.heldKeys_.erase(it);
    }
    return self.delegate_ && self.delegate_->onKeyEvent(k);
  }

  static gboolean onFocusIn(GtkWidget*, GdkEventFocus*, gpointer data) {
    auto& self = of(data);
    if (self.textInput_) gtk_im_context_focus_in(self.im_);
    // After GTK has told clients of the view's focus.
    self.later([&self] { self.semantics_->viewFocusChanged(true); });
    return FALSE;
  }

  static gboolean onFocusOut(GtkWidget*, GdkEventFocus*, gpointer data) {
    auto& self = of(data);
    if (self.textInput_) gtk_im_context_focus_out(self.im_);
    // Releases happen elsewhere now: let go of what is held.
    self.releaseHeldKeys();
    return FALSE;
  }

  static void textInput(gpointer data, TextInputEvent event) {
    auto& self = of(data);
    if (self.delegate_) self.delegate_->onTextInput(event);
  }

  static void onCommit(GtkIMContext*, const gchar* text, gpointer data) {
    textInput(data, TextInputEvent{TextInputKind::commit, text ? text : "", 0});
  }

  static void onPreeditStart(GtkIMContext*, gpointer data) {
    textInput(data, TextInputEvent{TextInputKind::preeditStart, {}, 0});
  }

  static void onPreeditChanged(GtkIMContext* im, gpointer data) {
    gchar* text = nullptr;
    gint cursor = 0;
    gtk_im_context_get_preedit_string(im, &text, nullptr, &cursor);
    TextInputEvent event{TextInputKind::preeditUpdate, text ? text : "", 0};
    if (text) {
      // GTK counts characters; ours is a byte offset into the UTF-8.
      const glong length = g_utf8_strlen(text, -1);
      const gchar* at = g_utf8_offset_to_pointer(text, std::clamp<glong>(cursor, 0, length));
      event.cursor = static_cast<std::size_t>(at - text);
      g_free(text);
    }
    textInput(data, std::move(event));
  }

  static void onPreeditEnd(GtkIMContext*, gpointer data) {
    textInput(data, TextInputEvent{TextInputKind::preeditEnd, {}, 0});
  }
};

GtkPlatformView::GtkPlatformView(int width, int height) {
  area_ = newSemanticsArea();
  g_object_ref_sink(area_);
  semantics_ = std::make_unique<AtkSemantics>(
      area_, AtkSemantics::Hooks{[this] { later([this] { tellSemanticsOn(); }); },
                                 // Not while the client's request is answered:
                                 // the app may change the tree it reads.
                                 [this](std::int32_t id, SemanticsAction action, std::string argument) {
                                   later([this, id, action, argument = std::move(argument)] {
                                     if (delegate_) delegate_->onSemanticsAction(id, action, argument);
                                   });
                                 }});
  gtk_widget_set_can_focus(area_, TRUE);
  gtk_widget_add_events(area_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                   GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_TOUCH_MASK | GDK_KEY_PRESS_MASK |
                                   GDK_KEY_RELEASE_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_FOCUS_CHANGE_MASK);

  im_ = gtk_im_multicontext_new();
  settings_ = gtk_settings_get_default();
  if (settings_) g_object_ref(settings_);
  colorScheme_ = std::make_unique<ColorSchemeWatcher>([this] {
    ViewMetrics m = metrics_;
    m.brightness = colorScheme_->brightness();
    setMetrics(m);
  });

  metrics_.size = Size{double(std::max(width, 0)), double(std::max(height, 0))};
  metrics_.pixelRatio = gtk_widget_get_scale_factor(area_);
  metrics_.textScale = textScaleOf(settings_);
  metrics_.brightness = colorScheme_->brightness();

  g_signal_connect(area_, "draw", G_CALLBACK(Signals::onDraw), this);
  g_signal_connect(area_, "size-allocate", G_CALLBACK(Signals::onSizeAllocate), this);
  g_signal_connect(area_, "notify::scale-factor", G_CALLBACK(Signals::onScaleFactor), this);
  g_signal_connect(area_, "realize", G_CALLBACK(Signals::onRealize), this);
  g_signal_connect(area_, "unrealize", G_CALLBACK(Signals::onUnrealize), this);
  g_signal_connect(area_, "map", G_CALLBACK(Signals::onMapChanged), this);
  g_signal_connect(area_, "unmap", G_CALLBACK(Signals::onMapChanged), this);
  g_signal_connect(area_, "hierarchy-changed", G_CALLBACK(Signals::onHierarchyChanged), this);
  g_signal_connect(area_, "button-press-event", G_CALLBACK(Signals::onButton), this);
  g_signal_connect(area_, "button-release-event", G_CALLBACK(Signals::onButton), this);
  g_signal_connect(area_, "motion-notify-event", G_CALLBACK(Signals::onMotion), this);
  g_signal_connect(area_, "leave-notify-event", G_CALLBACK(Signals::onLeave), this);
  g_signal_connect(area_, "scroll-event", G_CALLBACK(Signals::onScroll), this);
  g_signal_connect(area_, "touch-event", G_CALLBACK(Signals::onTouch), this);
  g_signal_connect(area_, "key-press-event", G_CALLBACK(Signals::onKey), this);
  g_signal_connect(area_, "key-release-event", G_CALLBACK(Signals::onKey), this);
  g_signal_connect(area_, "focus-in-event", G_CALLBACK(Signals::onFocusIn), this);
  g_signal_connect(area_, "focus-out-event", G_CALLBACK(Signals::onFocusOut), this);
  if (settings_) g_signal_connect(settings_, "notify::gtk-xft-dpi", G_CALLBACK(Signals::onTextScale), this);
  g_signal_connect(im_, "commit", G_CALLBACK(Signals::onCommit), this);
  g_signal_connect(im_, "preedit-start", G_CALLBACK(Signals::onPreeditStart), this);
  g_signal_connect(im_, "preedit-changed", G_CALLBACK(Signals::onPreeditChanged), this);
  g_signal_connect(im_, "preedit-end", G_CALLBACK(Signals::onPreeditEnd), this);
}

GtkPlatformView::~GtkPlatformView() {
  delegate_ = nullptr;
  framePresented_ = nullptr;
  alive_.reset();
  cancelFrameSources();
  if (trimId_ != 0) g_source_remove(trimId_);
  colorScheme_.reset();
  semantics_.reset();
  if (toplevel_) {
    g_signal_handlers_disconnect_by_data(toplevel_, this);
    g_object_unref(toplevel_);
  }
  if (settings_) {
    g_signal_handlers_disconnect_by_data(settings_, this);
    g_object_unref(settings_);
  }
  g_signal_handlers_disconnect_by_data(im_, this);
  gtk_im_context_set_client_window(im_, nullptr);
  g_object_unref(im_);
  g_signal_handlers_disconnect_by_data(area_, this);
  gtk_widget_destroy(area_);
  g_object_unref(area_);
}

void GtkPlatformView::setDelegate(PlatformViewDelegate* delegate) {
  delegate_ = delegate;
  // A client may have asked before the app had a delegate here (a screen
  // reader reads a new app at once): the delegate that comes is told too.
  if (delegate_ && semantics_->enabled()) later([this] { tellSemanticsOn(); });
}

void GtkPlatformView::tellSemanticsOn() {
  if (!delegate_ || !semantics_->enabled() || toldSemanticsOn_ == delegate_) return;
  toldSemanticsOn_ = delegate_;
  delegate_->onSemanticsEnabledChanged(true);
}

void GtkPlatformView::queueDraw() { gtk_widget_queue_draw(area_); }

void GtkPlatformView::requestFrame() {
  frameRequested_ = true;
  scheduleFrame();
}

void GtkPlatformView::scheduleFrame() {
  if (!frameRequested_ || tickId_ != 0) return;
  if (gtk_widget_get_mapped(area_)) {
    tickId_ = gtk_widget_add_tick_callback(area_, Signals::onTick, this, nullptr);
    return;
  }
  if (timeoutId_ != 0) return;
  const auto wait = std::max(Duration::zero(), lastFrameAt_ + kOffscreenFrameInterval - Clock::now());
  const auto ms = std::chrono::ceil<milliseconds>(wait).count();
  timeoutId_ = g_timeout_add_full(GDK_PRIORITY_REDRAW, static_cast<guint>(ms), Signals::onTimeout, this, nullptr);
}

void GtkPlatformView::cancelFrameSources() {
  if (tickId_ != 0) {
    // Without a frame clock (its window was destroyed from outside) GTK
    // drops the callback with the widget.
    if (gtk_widget_get_frame_clock(area_)) gtk_widget_remove_tick_callback(area_, tickId_);
    tickId_ = 0;
  }
  if (timeoutId_ != 0) {
    g_source_remove(timeoutId_);
    timeoutId_ = 0;
  }
}

void GtkPlatformView::runFrame(TimePoint frameTime) {
  frameRequested_ = false;
  lastFrameAt_ = Clock::now();
  if (delegate_) delegate_->onBeginFrame(frameTime);
}

void GtkPlatformView::present(const Picture& frame, FrameTiming timing) {
  timing.rasterStart = nowOnLoop();
  const ThreadCpuStopwatch cpu;
  // Dropped first, so the rasterizer can reuse its buffer.
  frameImage_ = Image();
  RasterFrame raster = rasterizer_.renderFrame(frame, metrics_.size, metrics_.pixelRatio, background());
  frameImage_ = std::move(raster.image);
  const bool rescaled = frameScale_ != metrics_.pixelRatio;
  frameScale_ = metrics_.pixelRatio;
  timing.rasterEnd = nowOnLoop();
  timing.rasterCpu = cpu.elapsed();
  // Only what changed goes to the screen; the rest shows the same pixels.
  if (rescaled || raster.stats.fullRedraw) {
    gtk_widget_queue_draw(area_);
  } else {
    for (const PixelRect& device : raster.damage) {
      const PixelRect r = toLogicalPixels(device, frameScale_);
      gtk_widget_queue_draw_area(area_, r.left, r.top, r.width(), r.height());
    }
  }
  trimSoon();
  // Reported as a task, never inside the frame that presented it.
  later([this, timing] {
    if (delegate_) delegate_->onFrameTiming(timing);
  });
  if (framePresented_) framePresented_();
}

void GtkPlatformView::trimSoon() {
  // Below the frames' priority: it runs between two frames, not in one.
  if (trimId_ == 0) trimId_ = g_timeout_add_full(G_PRIORITY_LOW, kTrimAfterMs, Signals::onTrim, this, nullptr);
}

void GtkPlatformView::showTextInput(const Rect& caret) {
  if (!textInput_) {
    textInput_ = true;
    if (gtk_widget_has_focus(area_)) gtk_im_context_focus_in(im_);
  }
  GdkRectangle r;
  r.x = static_cast<int>(std::floor(caret.left));
  r.y = static_cast<int>(std::floor(caret.top));
  r.width = std::max(1, static_cast<int>(std::ceil(caret.right)) - r.x);
  r.height = std::max(1, static_cast<int>(std::ceil(caret.bottom)) - r.y);
  gtk_im_context_set_cursor_location(im_, &r);
}

void GtkPlatformView::hideTextInput() {
  if (!textInput_) return;
  textInput_ = false;
  gtk_im_context_reset(im_);
  gtk_im_context_focus_out(im_);
}

void GtkPlatformView::setMetrics(const ViewMetrics& metrics) {
  if (metrics == metrics_) return;
  metrics_ = metrics;
  if (delegate_) delegate_->onMetricsChanged();
}

void GtkPlatformView::updateLifecycle() {
  AppLifecycleState next = AppLifecycleState::hidden;
  if (gtk_widget_get_mapped(area_) && !iconified_) {
    const bool active = toplevel_ && GTK_IS_WINDOW(toplevel_) && gtk_window_is_active(GTK_WINDOW(toplevel_));
    next = active ? AppLifecycleState::resumed : AppLifecycleState::inactive;
  }
  if (next == lifecycle_) return;
  lifecycle_ = next;
  if (delegate_) delegate_->onLifecycleChanged(next);
}

void GtkPlatformView::watchToplevel() {
  GtkWidget* top = gtk_widget_get_toplevel(area_);
  if (!gtk_widget_is_toplevel(top)) top = nullptr;
  if (top == toplevel_) return;
  if (toplevel_) {
    g_signal_handlers_disconnect_by_data(toplevel_, this);
    g_object_unref(toplevel_);
  }
  toplevel_ = top;
  iconified_ = false;
  if (toplevel_) {
    g_object_ref(toplevel_);
    g_signal_connect(toplevel_, "notify::is-active", G_CALLBACK(Signals::onToplevelActive), this);
    g_signal_connect(toplevel_, "window-state-event", G_CALLBACK(Signals::onWindowState), this);
  }
  updateLifecycle();
}

void GtkPlatformView::sendPointer(PointerEvent event) {
  if (delegate_) delegate_->onPointerEvent(event);
}

void GtkPlatformView::sendBackKey(bool press, guint state, std::uint32_t serverMs) {
  if (!delegate_) return;
  KeyEvent k;
  k.phase = press ? KeyPhase::down : KeyPhase::up;
  k.key = GDK_KEY_Back;
  k.modifiers = modifiersOf(state);
  k.timeStamp = eventTime(serverMs);
  delegate_->onKeyEvent(k);
}

void GtkPlatformView::releaseHeldKeys() {
  auto held = std::move(heldKeys_);
  heldKeys_.clear();
  if (!delegate_) return;
  for (const auto& [code, key] : held) {
    KeyEvent k;
    k.phase = KeyPhase::up;
    k.key = key;
    k.timeStamp = Clock::now();
    delegate_->onKeyEvent(k);
  }
}

TimePoint GtkPlatformView::eventTime(std::uint32_t serverMs) {
  const TimePoint now = Clock::now();
  // Made-up events carry no time.
  if (serverMs == GDK_CURRENT_TIME) return now;
  // X server times are milliseconds from an arbitrary start: anchored once
  // to our clock, so that the time between two events stays exact.
  const auto server = milliseconds(serverMs);
  const TimePoint t = clockAnchor_ + server;
  if (!clockAnchored_ || t > now + std::chrono::seconds(1) || t < now - std::chrono::seconds(60)) {
    clockAnchor_ = now - server;
    clockAnchored_ = true;
    return now;
  }
  return t;
}

void GtkPlatformView::later(std::function<void()> task) {
  auto* loop = EventLoop::currentOrNull();
  if (loop == nullptr) return;
  std::weak_ptr<int> alive = alive_;
  loop->post([alive, task = std::move(task)] {
    if (!alive.expired()) task();
  });
}

Color GtkPlatformView::background() const {
  return metrics_.brightness == Brightness::dark ? Color(0xFF000000) : Color(0xFFFFFFFF);
}

}  // namespace engine
