// The GTK view's translation of GDK's events and settings into the
// platform view's: pointer phases and buttons, scrolling, touch, keys with
// their text and repeats, the input method, metrics; and what it presents
// and draws. Events are made up and emitted on the (realized, not shown)
// widget's event signals: GTK itself drops events of windows that are not on
// screen.
#include <gtk/gtk.h>

#include "engine/embedder/platform_view.h"
#include "engine/paint/canvas.h"
#include "engine/paint/layer.h"
#include "gtk_fixture.h"

// Last: Xlib's macros (None) would break gtest's headers.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace engine::testing {
namespace {

struct Recorder final : PlatformViewDelegate {
  std::vector<PointerEvent> pointers;
  std::vector<KeyEvent> keys;
  std::vector<TextInputEvent> texts;
  int metricsChanges = 0;

  void onMetricsChanged() override { ++metricsChanges; }
  void onBeginFrame(TimePoint) override {}
  void onPointerEvent(const PointerEvent& event) override { pointers.push_back(event); }
  bool onKeyEvent(const KeyEvent& event) override {
    keys.push_back(event);
    return true;
  }
  void onFrameTiming(const FrameTiming&) override {}
  void onTextInput(const TextInputEvent& event) override { texts.push_back(event); }
};

class GtkPlatformViewTest : public GtkFixture {
 protected:
  void SetUp() override {
    GtkFixture::SetUp();
    if (IsSkipped()) return;
    controller_ = ViewController::create(400, 300, probeProject());
    ASSERT_NE(controller_->view(), nullptr);
    // The probe app's entry never runs (the main loop is not turned before
    // the recorder takes its place).
    view().setDelegate(&recorder_);
    area_ = static_cast<GtkWidget*>(controller_->view()->nativeWindow());
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window_), 400, 300);
    gtk_container_add(GTK_CONTAINER(window_), area_);
    gtk_widget_show(area_);
    gtk_widget_realize(area_);
  }

  void TearDown() override {
    controller_.reset();
    if (window_) gtk_widget_destroy(window_);
  }

  PlatformView& view() { return controller_->view()->platformView(); }

  // A frame of a dark ground (0x202020) with an opaque red shape
  // (0xE53935) at 10…30 × 10…20.
  void presentGroundWithShape() {
    Canvas frame;
    frame.drawRect(Rect::fromLTWH(0, 0, 400, 300), Paint::fill(Color(0xFF202020)));
    frame.drawRect(Rect::fromLTWH(10, 10, 20, 10), Paint::fill(Color(0xFFE53935)));
    view().present(frame.finishRecording(), {});
  }

  // The colour the server holds for the window's pixel at (x, y).
  static std::uint32_t windowPixel(GdkWindow* window, int x, int y) {
    XImage* shot = XGetImage(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!shot) return 0;
    const auto p = static_cast<std::uint32_t>(XGetPixel(shot, 0, 0)) & 0xFFFFFF;
    XDestroyImage(shot);
    return p;
  }

  GdkEvent* make(GdkEventType type) {
    GdkEvent* e = gdk_event_new(type);
    e->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(area_)));
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    gdk_event_set_device(
        e, type == GDK_KEY_PRESS || type == GDK_KEY_RELEASE ? gdk_seat_get_keyboard(seat) : gdk_seat_get_pointer(seat));
    return e;
  }

  void send(GdkEvent* e) {
    const char* signal = nullptr;
    switch (e->type) {
      case GDK_BUTTON_PRESS:
      case GDK_2BUTTON_PRESS:
        signal = "button-press-event";
        break;
      case GDK_BUTTON_RELEASE:
        signal = "button-release-event";
        break;
      case GDK_MOTION_NOTIFY:
        signal = "motion-notify-event";
        break;
      case GDK_SCROLL:
        signal = "scroll-event";
        break;
      case GDK_KEY_PRESS:
        signal = "key-press-event";
        break;
      case GDK_KEY_RELEASE:
        signal = "key-release-event";
        break;
      case GDK_FOCUS_CHANGE:
        signal = e->focus_change.in ? "focus-in-event" : "focus-out-event";
        break;
      default:
        signal = "touch-event";
        break;
    }
    gboolean handled = FALSE;
    g_signal_emit_by_name(area_, signal, e, &handled);
    gdk_event_free(e);
  }

  void button(GdkEventType type, guint number, double x, double y) {
    GdkEvent* e = make(type);
    e->button.button = number;
    e->button.x = x;
    e->button.y = y;
    e->button.time = ++time_;
    send(e);
  }

  void key(GdkEventType type, guint keyval, guint16 code, guint state = 0) {
    GdkEvent* e = make(type);
    e->key.keyval = keyval;
    e->key.hardware_keycode = code;
    e->key.state = state;
    e->key.time = ++time_;
    e->key.string = g_strdup("");
    send(e);
  }

  std::unique_ptr<ViewController> controller_;
  Recorder recorder_;
  GtkWidget* area_ = nullptr;
  GtkWidget* window_ = nullptr;
  guint32 time_ = 5000;
};

TEST_F(GtkPlatformViewTest, ButtonsBecomeDownMoveAndUpWithTheHeldButtons) {
  button(GDK_BUTTON_PRESS, 1, 10.5, 20.25);
  button(GDK_2BUTTON_PRESS, 1, 10.5, 20.25);  // a double click repeats the press
  button(GDK_BUTTON_PRESS, 3, 11, 21);
  button(GDK_BUTTON_RELEASE, 1, 12, 22);
  button(GDK_BUTTON_RELEASE, 3, 13, 23);
  button(GDK_BUTTON_RELEASE, 3, 13, 23);  // nothing held any more
  const auto& p = recorder_.pointers;
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].phase, PointerPhase::down);
  EXPECT_EQ(p[0].buttons, kPrimaryButton);
  EXPECT_EQ(p[0].position, (Offset{10.5, 20.25}));
  EXPECT_EQ(p[0].kind, PointerDeviceKind::mouse);
  EXPECT_EQ(p[1].phase, PointerPhase::move);
  EXPECT_EQ(p[1].buttons, kPrimaryButton | kSecondaryButton);
  EXPECT_EQ(p[2].phase, PointerPhase::move);
  EXPECT_EQ(p[2].buttons, kSecondaryButton);
  EXPECT_EQ(p[3].phase, PointerPhase::up);
  EXPECT_EQ(p[3].buttons, 0);
  // Event times keep their spacing (1 ms apart here).
  EXPECT_EQ(p[3].timeStamp - p[2].timeStamp, std::chrono::milliseconds(1));
}

TEST_F(GtkPlatformViewTest, TheMouseBackButtonComesAsTheBackKey) {
  button(GDK_BUTTON_PRESS, 8, 3, 4);
  button(GDK_BUTTON_RELEASE, 8, 3, 4);
  EXPECT_TRUE(recorder_.pointers.empty());
  const auto& k = recorder_.keys;
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[0].phase, KeyPhase::down);
  EXPECT_EQ(k[0].key, std::uint32_t(GDK_KEY_Back));
  EXPECT_EQ(k[1].phase, KeyPhase::up);
  EXPECT_EQ(k[1].key, std::uint32_t(GDK_KEY_Back));
}

TEST_F(GtkPlatformViewTest, MovesHoverWithoutButtonsAndMoveWithThem) {
  auto motion = [&](double x) {
    GdkEvent* e = make(GDK_MOTION_NOTIFY);
    e->motion.x = x;
    e->motion.y = 5;
    send(e);
  };
  motion(1);
  button(GDK_BUTTON_PRESS, 2, 2, 5);
  motion(3);
  const auto& p = recorder_.pointers;
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].phase, PointerPhase::hover);
  EXPECT_EQ(p[1].buttons, kMiddleButton);
  EXPECT_EQ(p[2].phase, PointerPhase::move);
  EXPECT_EQ(p[2].buttons, kMiddleButton);
}

TEST_F(GtkPlatformViewTest, ScrollingGivesLogicalPixelsWithTheWheelsSign) {
  struct Scroll {
    GdkScrollDirection direction;
    double dx, dy;
    Offset expected;
  };
  const Scroll cases[] = {
      {GDK_SCROLL_DOWN, 0, 0, {0, 53}},  // towards the user: content up
      {GDK_SCROLL_UP, 0, 0, {0, -53}},
      {GDK_SCROLL_RIGHT, 0, 0, {53, 0}},
      {GDK_SCROLL_SMOOTH, 0.5, -1.5, {26.5, -79.5}},
  };
  for (const auto& c : cases) {
    GdkEvent* e = make(GDK_SCROLL);
    e->scroll.direction = c.direction;
    e->scroll.delta_x = c.dx;
    e->scroll.delta_y = c.dy;
    e->scroll.x = 7;
    e->scroll.y = 8;
    send(e);
  }
  // A smooth event that moves nothing (the end of a trackpad swipe).
  GdkEvent* stop = make(GDK_SCROLL);
  stop->scroll.direction = GDK_SCROLL_SMOOTH;
  send(stop);
  const auto& p = recorder_.pointers;
  ASSERT_EQ(p.size(), std::size(cases));
  for (std::size_t i = 0; i < p.size(); ++i) {
    EXPECT_EQ(p[i].phase, PointerPhase::scroll);
    EXPECT_EQ(p[i].scrollDelta, cases[i].expected) << i;
    EXPECT_EQ(p[i].position, (Offset{7, 8}));
  }
}

TEST_F(GtkPlatformViewTest, TouchSequencesAreDevicesOfTheirOwn) {
  auto touch = [&](GdkEventType type, gpointer sequence, double x) {
    GdkEvent* e = make(type);
    e->touch.sequence = static_cast<GdkEventSequence*>(sequence);
    e->touch.x = x;
    e->touch.y = 1;
    send(e);
  };
  int one = 0;
  int two = 0;
  touch(GDK_TOUCH_BEGIN, &one, 1);
  touch(GDK_TOUCH_BEGIN, &two, 2);
  touch(GDK_TOUCH_UPDATE, &one, 3);
  touch(GDK_TOUCH_END, &one, 4);
  touch(GDK_TOUCH_CANCEL, &two, 5);
  touch(GDK_TOUCH_UPDATE, &one, 6);  // ended already
  const auto& p = recorder_.pointers;
  ASSERT_EQ(p.size(), 5u);
  for (const auto& e : p) EXPECT_EQ(e.kind, PointerDeviceKind::touch);
  EXPECT_EQ(p[0].phase, PointerPhase::down);
  EXPECT_NE(p[0].device, p[1].device);
  EXPECT_EQ(p[2].device, p[0].device);
  EXPECT_EQ(p[2].phase, PointerPhase::move);
  EXPECT_EQ(p[3].phase, PointerPhase::up);
  EXPECT_EQ(p[4].phase, PointerPhase::cancel);
  EXPECT_EQ(p[4].device, p[1].device);
}

TEST_F(GtkPlatformViewTest, KeysComeDownRepeatAndUpWithWhatTheyType) {
  key(GDK_KEY_PRESS, GDK_KEY_a, 38);
  key(GDK_KEY_PRESS, GDK_KEY_a, 38);  // held: the keyboard repeats
  key(GDK_KEY_RELEASE, GDK_KEY_a, 38);
  key(GDK_KEY_PRESS, GDK_KEY_A, 38, GDK_SHIFT_MASK);
  key(GDK_KEY_RELEASE, GDK_KEY_a, 38);  // shift let go first: still the key that went down
  key(GDK_KEY_PRESS, GDK_KEY_c, 54, GDK_CONTROL_MASK);
  key(GDK_KEY_PRESS, GDK_KEY_Return, 36);
  key(GDK_KEY_RELEASE, GDK_KEY_x, 53);  // its down went elsewhere
  const auto& k = recorder_.keys;
  ASSERT_EQ(k.size(), 7u);
  EXPECT_EQ(k[0].phase, KeyPhase::down);
  EXPECT_EQ(k[0].key, GDK_KEY_a);
  EXPECT_EQ(k[0].text, "a");
  EXPECT_EQ(k[1].phase, KeyPhase::repeat);
  EXPECT_EQ(k[2].phase, KeyPhase::up);
  EXPECT_EQ(k[2].text, "");
  EXPECT_EQ(k[3].text, "A");
  EXPECT_EQ(k[3].modifiers, kShiftModifier);
  EXPECT_EQ(k[4].phase, KeyPhase::up);
  EXPECT_EQ(k[4].key, GDK_KEY_A);
  EXPECT_EQ(k[5].modifiers, kControlModifier);
  EXPECT_EQ(k[5].text, "");  // a shortcut types nothing
  EXPECT_EQ(k[6].key, GDK_KEY_Return);
  EXPECT_EQ(k[6].text, "");
}

TEST_F(GtkPlatformViewTest, LosingTheFocusReleasesHeldKeys) {
  key(GDK_KEY_PRESS, GDK_KEY_Shift_L, 50);
  GdkEvent* focus = make(GDK_FOCUS_CHANGE);
  focus->focus_change.in = FALSE;
  send(focus);
  const auto& k = recorder_.keys;
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[1].phase, KeyPhase::up);
  EXPECT_EQ(k[1].key, GDK_KEY_Shift_L);
}

TEST_F(GtkPlatformViewTest, WhileTextInputIsOnTheInputMethodTurnsKeysIntoText) {
  view().showTextInput(Rect{10, 10, 12, 30});
  key(GDK_KEY_PRESS, GDK_KEY_a, 38);
  key(GDK_KEY_RELEASE, GDK_KEY_a, 38);
  // A dead key composes with the next one.
  key(GDK_KEY_PRESS, GDK_KEY_dead_acute, 48);
  key(GDK_KEY_RELEASE, GDK_KEY_dead_acute, 48);
  key(GDK_KEY_PRESS, GDK_KEY_e, 26);
  key(GDK_KEY_RELEASE, GDK_KEY_e, 26);
  // Keys the input method leaves alone are keys.
  key(GDK_KEY_PRESS, GDK_KEY_BackSpace, 22);

  std::vector<std::string> commits;
  for (const auto& t : recorder_.texts) {
    if (t.kind == TextInputKind::commit) commits.push_back(t.text);
  }
  EXPECT_EQ(commits, (std::vector<std::string>{"a", "\xC3\xA9"}));
  ASSERT_EQ(recorder_.keys.size(), 1u);
  EXPECT_EQ(recorder_.keys[0].key, GDK_KEY_BackSpace);

  view().hideTextInput();
  key(GDK_KEY_PRESS, GDK_KEY_b, 56);
  ASSERT_EQ(recorder_.keys.size(), 2u);
  EXPECT_EQ(recorder_.keys[1].text, "b");
}

TEST_F(GtkPlatformViewTest, MetricsFollowTheAllocationAndTheSettings) {
  EXPECT_EQ(view().metrics().size, (Size{400, 300}));
  EXPECT_EQ(view().metrics().pixelRatio, gtk_widget_get_scale_factor(area_));
  EXPECT_EQ(view().lifecycleState(), AppLifecycleState::hidden);

  const int changes = recorder_.metricsChanges;
  GtkAllocation allocation{0, 0, 640, 480};
  gtk_widget_size_allocate(area_, &allocation);
  EXPECT_EQ(view().metrics().size, (Size{640, 480}));
  EXPECT_EQ(recorder_.metricsChanges, changes + 1);

  GtkSettings* settings = gtk_settings_get_default();
  g_object_set(settings, "gtk-xft-dpi", 120 * 1024, nullptr);
  EXPECT_DOUBLE_EQ(view().metrics().textScale, 1.25);
  g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
  EXPECT_EQ(view().metrics().brightness, Brightness::dark);
  g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, nullptr);
  EXPECT_EQ(view().metrics().brightness, Brightness::light);
  EXPECT_EQ(recorder_.metricsChanges, changes + 4);
  gtk_settings_reset_property(settings, "gtk-xft-dpi");
  gtk_settings_reset_property(settings, "gtk-application-prefer-dark-theme");
}

// A presented frame invalidates only the part of the widget that changed,
// and nothing when nothing did.
TEST_F(GtkPlatformViewTest, PresentingInvalidatesOnlyWhatChanged) {
  gtk_widget_show_all(window_);
  ASSERT_TRUE(runUntil([&] { return gtk_widget_get_mapped(area_) && view().metrics().size == Size{400, 300}; }));
  GdkWindow* window = gtk_widget_get_window(area_);
  auto takeInvalid = [&]() -> cairo_rectangle_int_t {
    cairo_rectangle_int_t extents{0, 0, 0, 0};
    if (cairo_region_t* region = gdk_window_get_update_area(window)) {
      cairo_region_get_extents(region, &extents);
      cairo_region_destroy(region);
    }
    return extents;
  };
  auto dot = Layer::create();
  auto paintDot = [&](double x, double y) {
    Canvas c;
    c.drawRect(Rect::fromLTWH(x, y, 20, 10), Paint::fill(Color(0xFFE53935)));
    dot->setPicture(c.finishRecording());
  };
  paintDot(10, 10);
  Canvas frame;
  frame.drawRect(Rect::fromLTWH(0, 0, 400, 300), Paint::fill(Color(0xFF202020)));
  frame.drawLayer(dot);
  const Picture picture = frame.finishRecording();
  (void)takeInvalid();

  view().present(picture, {});
  const cairo_rectangle_int_t first = takeInvalid();
  EXPECT_GE(first.width, 400);
  EXPECT_GE(first.height, 300);

  view().present(picture, {});
  const cairo_rectangle_int_t same = takeInvalid();
  EXPECT_EQ(same.width * same.height, 0) << "an unchanged frame invalidated the widget";

  paintDot(100, 200);
  view().present(picture, {});
  const cairo_rectangle_int_t moved = takeInvalid();
  // Both places of the dot (a pixel of antialiasing around each), not more
  // than the box around them.
  EXPECT_LE(moved.x, 10);
  EXPECT_LE(moved.y, 10);
  EXPECT_GE(moved.x + moved.width, 120);
  EXPECT_GE(moved.y + moved.height, 210);
  EXPECT_LE(moved.width * moved.height, 114 * 204);
}

// What the widget draws: the last frame's pixels as they are (the frame is
// opaque: the rasterizer lays it over the background colour), and the
// background where the frame does not reach, as after the window grew and
// before the next frame.
TEST_F(GtkPlatformViewTest, DrawsTheFrameAsItIsAndTheBackgroundBeyondIt) {
  gtk_widget_show_all(window_);
  ASSERT_TRUE(runUntil([&] { return gtk_widget_get_mapped(area_) && view().metrics().size == Size{400, 300}; }));
  Canvas frame;
  frame.drawRect(Rect::fromLTWH(0, 0, 400, 300), Paint::fill(Color(0xFF202020)));
  frame.drawRect(Rect::fromLTWH(10, 10, 20, 10), Paint::fill(Color(0xFFE53935)));
  // Half of a white over the dark ground: blended by the rasterizer.
  frame.drawRect(Rect::fromLTWH(100, 100, 20, 10), Paint::fill(Color(0x80FFFFFF)));
  view().present(frame.finishRecording(), {});

  // The widget given more room, and drawn before the loop turns again (the
  // probe app would draw a frame of its own at the new size).
  GtkAllocation larger{0, 0, 500, 400};
  gtk_widget_size_allocate(area_, &larger);
  ASSERT_EQ(gtk_widget_get_allocated_width(area_), 500);
  ASSERT_EQ(gtk_widget_get_allocated_height(area_), 400);
  cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 500, 400);
  cairo_t* cr = cairo_create(shot);
  gtk_widget_draw(area_, cr);
  cairo_destroy(cr);
  cairo_surface_flush(shot);
  const std::uint32_t background = view().metrics().brightness == Brightness::dark ? 0xFF000000 : 0xFFFFFFFF;
  auto pixel = [&](int x, int y) {
    const auto* row = cairo_image_surface_get_data(shot) + y * cairo_image_surface_get_stride(shot);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  };
  const struct {
    int x, y;
    std::uint32_t argb;
    const char* what;
  } cases[] = {
      {5, 5, 0xFF202020, "the frame's ground"},
      {15, 12, 0xFFE53935, "an opaque shape"},
      {105, 105, 0xFF909090, "a translucent shape as the rasterizer blended it"},
      {399, 299, 0xFF202020, "the frame's last pixel"},
      {450, 100, background, "the background right of the frame"},
      {100, 350, background, "the background below the frame"},
  };
  for (const auto& c : cases) {
    const std::uint32_t got = pixel(c.x, c.y);
    // Each channel, within a level: the translucent shape's may round
    // either way.
    for (int shift = 0; shift < 32; shift += 8) {
      EXPECT_NEAR(double((got >> shift) & 0xFF), double((c.argb >> shift) & 0xFF), 1) << c.what;
    }
  }
  cairo_surface_destroy(shot);
}

// On X11 the frames go straight into the widget's own window: what the
// window shows is read back from the server. A frame's pixels land as they
// are; after the window's pixels are spoilt and the server exposes it, they
// are drawn again; a grown window shows the background beyond the frame.
TEST_F(GtkPlatformViewTest, DrawsStraightIntoTheWindowAndAgainAfterAnExpose) {
  const int probed = probeCounter("probe_frames");
  gtk_widget_show_all(window_);
  ASSERT_TRUE(runUntil([&] { return gtk_widget_get_mapped(area_) && view().metrics().size == Size{400, 300}; }));
  GdkWindow* window = gtk_widget_get_window(area_);
  if (!GDK_IS_X11_WINDOW(window)) GTEST_SKIP() << "not an X11 display";
  ASSERT_TRUE(gdk_window_has_native(window));
  Display* display = GDK_WINDOW_XDISPLAY(window);
  const Window xid = GDK_WINDOW_XID(window);
  auto pixel = [&](int x, int y) { return windowPixel(window, x, y); };
  // Drawn once the loop has run GDK's paint.
  auto shows = [&](int x, int y, std::uint32_t rgb) { return runUntil([&] { return pixel(x, y) == rgb; }); };
  const std::uint32_t background = view().metrics().brightness == Brightness::dark ? 0x000000 : 0xFFFFFF;
  // The probe app starts once the loop runs and draws frames of its own
  // until the recorder takes its place again (the count is the process's:
  // other tests may have started it before).
  ASSERT_TRUE(runUntil([&] { return probeCounter("probe_frames") > probed; }));
  view().setDelegate(&recorder_);

  presentGroundWithShape();
  EXPECT_TRUE(shows(15, 12, 0xE53935)) << "an opaque shape";
  EXPECT_TRUE(shows(399, 299, 0x202020)) << "the frame's last pixel";

  // Spoilt behind GDK's back, then exposed by the server (the window's
  // background is none: clearing it only sends the expose).
  XSetForeground(display, DefaultGC(display, DefaultScreen(display)), 0x00FF00);
  XFillRectangle(display, xid, DefaultGC(display, DefaultScreen(display)), 0, 0, 400, 300);
  XSync(display, False);
  ASSERT_EQ(pixel(200, 150), 0x00FF00u);
  XClearArea(display, xid, 0, 0, 0, 0, True);
  EXPECT_TRUE(shows(200, 150, 0x202020)) << "the frame drawn again after the expose";
  EXPECT_TRUE(shows(15, 12, 0xE53935));

  gtk_window_resize(GTK_WINDOW(window_), 500, 400);
  ASSERT_TRUE(runUntil([&] { return gtk_widget_get_allocated_width(area_) == 500; }));
  EXPECT_TRUE(shows(450, 100, background)) << "the background right of the frame";
  EXPECT_TRUE(shows(100, 350, background)) << "the background below the frame";
  EXPECT_TRUE(shows(200, 150, 0x202020)) << "the frame kept until the next one";
}

// After the window's scale changed, the frame drawn at the old scale is
// scaled to the window until the next one comes, never put 1:1.
TEST_F(GtkPlatformViewTest, AFrameOfTheOldScaleIsScaledToTheWindow) {
  const int probed = probeCounter("probe_frames");
  gtk_widget_show_all(window_);
  ASSERT_TRUE(runUntil([&] { return gtk_widget_get_mapped(area_) && view().metrics().size == Size{400, 300}; }));
  GdkWindow* window = gtk_widget_get_window(area_);
  if (!GDK_IS_X11_WINDOW(window)) GTEST_SKIP() << "not an X11 display";
  if (gtk_widget_get_scale_factor(area_) != 1) GTEST_SKIP() << "the display's scale is not 1";
  ASSERT_TRUE(runUntil([&] { return probeCounter("probe_frames") > probed; }));
  view().setDelegate(&recorder_);
  presentGroundWithShape();
  auto pixel = [&](int x, int y) { return windowPixel(window, x, y); };
  ASSERT_TRUE(runUntil([&] { return pixel(15, 12) == 0xE53935 && pixel(50, 30) == 0x202020; }));

  // The window is drawn again at the new scale; the recorder draws no
  // frame of its own.
  gdk_x11_display_set_window_scale(gtk_widget_get_display(area_), 2);
  EXPECT_TRUE(runUntil([&] { return pixel(50, 30) == 0xE53935; })) << "the shape at 20…60 × 20…40 device pixels";
  gdk_x11_display_set_window_scale(gtk_widget_get_display(area_), 1);
  EXPECT_TRUE(runUntil([&] { return gtk_widget_get_scale_factor(area_) == 1 && pixel(15, 12) == 0xE53935; }));
}

// A window of a 32-bit visual (a top-level with an alpha channel, as
// client-side decorations give it) is drawn into straight as well, with a
// graphics context of its own depth.
TEST_F(GtkPlatformViewTest, DrawsStraightIntoAWindowOfA32BitVisual) {
  GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window_));
  if (!rgba || !GDK_IS_X11_DISPLAY(gtk_widget_get_display(window_))) GTEST_SKIP() << "no 32-bit visual on X11";
  // The probe app draws frames of its own again once the loop runs (the
  // count is the process's: other tests may have started it before).
  const int probed = probeCounter("probe_frames");
  gtk_widget_unrealize(area_);
  gtk_widget_set_visual(window_, rgba);
  gtk_widget_set_visual(area_, rgba);
  gtk_widget_show_all(window_);
  ASSERT_TRUE(runUntil([&] { return gtk_widget_get_mapped(area_) && view().metrics().size == Size{400, 300}; }));
  GdkWindow* window = gtk_widget_get_window(area_);
  ASSERT_EQ(gdk_visual_get_depth(gdk_window_get_visual(window)), 32);
  ASSERT_TRUE(gdk_window_has_native(window));
  ASSERT_TRUE(runUntil([&] { return probeCounter("probe_frames") > probed; }));
  view().setDelegate(&recorder_);

  presentGroundWithShape();
  auto pixel = [&](int x, int y) { return windowPixel(window, x, y); };
  EXPECT_TRUE(runUntil([&] { return pixel(15, 12) == 0xE53935; })) << "an opaque shape";
  EXPECT_TRUE(runUntil([&] { return pixel(399, 299) == 0x202020; })) << "the frame's last pixel";
}

}  // namespace
}  // namespace engine::testing
