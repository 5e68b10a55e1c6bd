// toolkit::ViewTester: runs a view tree on a headless platform view with
// the manual clock, for tests.
//
//   ViewTester tester;                       // 800 × 600, ratio 1, light
//   tester.pumpView(MyScreen{});             // build + first frame
//   tester.tap(find::text("Save"));          // pointer events only...
//   tester.pump();                           // ...a frame shows their effect
//   tester.pumpAndSettle();                  // frames until none is scheduled
//   EXPECT_TRUE(tester.exists(find::text("Saved")));
//
// Time moves only through pump(duration) (timers fire on the way). Input
// is touch unless told otherwise; drags move in steps, flings carry
// time stamps that give the asked-for speed. An exception that escapes a
// task or a build is kept; take it with takeException(), or the test fails
// when the tester goes away.
#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/embedder/headless_platform_view.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/core/view_state.h"
#include "toolkit/layout/edge_insets.h"
#include "toolkit/layout/geometry.h"
#include "toolkit/testing/finder.h"

namespace toolkit {

struct TesterOptions {
  Size windowSize{800, 600};
  double pixelRatio = 1;
  double textScale = 1;
  engine::Brightness brightness = engine::Brightness::light;
};

class ViewTester {
 public:
  explicit ViewTester(TesterOptions options = {});
  ~ViewTester();
  ViewTester(const ViewTester&) = delete;
  ViewTester& operator=(const ViewTester&) = delete;

  engine::EventLoop& loop() const { return *loop_; }
  ViewBinding& binding() const { return *binding_; }
  engine::HeadlessPlatformView& platform() const { return *platform_; }

  // --- building and time ------------------------------------------------------
  // Shows `view` and pumps a frame after `duration`.
  void pumpView(ViewRef view, engine::Duration duration = {});
  // Lets `duration` pass (timers fire), then runs a frame.
  void pump(engine::Duration duration = {});
  // Pumps frames `step` apart until none is scheduled; returns how many.
  // Fails the test when frames keep coming past `timeout`.
  int pumpAndSettle(engine::Duration step = std::chrono::milliseconds(100),
                    engine::Duration timeout = std::chrono::minutes(10));
  // Runs ready tasks and microtasks without a frame or time passing.
  void runUntilIdle();
  // Waits in real time (at most `realTimeout`) for work of other threads
  // (image decoding, HTTP) until `done()`; the manual clock stays. Pump
  // afterwards to see the result. Returns done().
  bool runUntil(const std::function<bool()>& done, engine::Duration realTimeout = std::chrono::seconds(10));

  // --- finding ----------------------------------------------------------------
  std::vector<Node*> findAll(const Finder& finder) const;
  std::size_t count(const Finder& finder) const { return findAll(finder).size(); }
  bool exists(const Finder& finder) const { return count(finder) > 0; }
  // Exactly one match; fails the test otherwise (and throws to stop it).
  Node& findOne(const Finder& finder) const;
  RenderBox& renderBoxOf(const Finder& finder) const;
  // The bounding box in window coordinates.
  Rect rectOf(const Finder& finder) const;
  Offset centerOf(const Finder& finder) const { return rectOf(finder).center(); }
  Size sizeOf(const Finder& finder) const;
  template <class S>
  S& stateOf(const Finder& finder) const {
    auto* state = dynamic_cast<S*>(findOne(finder).stateOrNull());
    if (!state) failFinding(finder, "has no state of the asked-for type");
    return *state;
  }
  template <class T>
  const T& viewOf(const Finder& finder) const {
    const T* view = findOne(finder).view()->template as<T>();
    if (!view) failFinding(finder, "is not a view of the asked-for type");
    return *view;
  }

  // --- layout -------------------------------------------------------------------
  // The rows and columns of the last layout whose children overflow them
  // (by more than the half pixel their debug line lets pass), each told
  // with its overflow and where it is; empty when everything fits.
  [[nodiscard]] std::vector<std::string> layoutOverflows() const;

  // --- input --------------------------------------------------------------------
  void tap(const Finder& finder, PointerDeviceKind kind = PointerDeviceKind::touch);
  void tapAt(Offset position, PointerDeviceKind kind = PointerDeviceKind::touch);
  void drag(const Finder& finder, Offset by, PointerDeviceKind kind = PointerDeviceKind::touch);
  void dragFrom(Offset start, Offset by, PointerDeviceKind kind = PointerDeviceKind::touch, int steps = 5);
  // A drag of `by` at `speed` logical pixels per second, released moving.
  void fling(const Finder& finder, Offset by, double speed, PointerDeviceKind kind = PointerDeviceKind::touch);
  void flingFrom(Offset start, Offset by, double speed, PointerDeviceKind kind = PointerDeviceKind::touch);
  // Mouse moves without a button.
  void hoverAt(Offset position);
  void mouseExit();
  // A wheel turn at `position`.
  void scrollAt(Offset position, Offset delta);
  void sendPointer(engine::PointerEvent event);

  // A gesture driven step by step.
  class Gesture {
   public:
    void moveBy(Offset delta);
    void moveTo(Offset position);
    void up();
    void cancel();
    Offset position() const { return position_; }

   private:
    friend class ViewTester;
    Gesture(ViewTester& tester, std::int32_t device, PointerDeviceKind kind, Offset position)
        : tester_(&tester), device_(device), kind_(kind), position_(position) {}
    void send(PointerPhase phase, int buttons);
    ViewTester* tester_;
    std::int32_t device_;
    PointerDeviceKind kind_;
    Offset position_;
  };
  [[nodiscard]] Gesture startGesture(Offset position, PointerDeviceKind kind = PointerDeviceKind::touch);

  // --- keys and text input ---------------------------------------------------
  // A raw key event (time-stamped now when it has no time); true when the
  // app used it.
  bool sendKeyEvent(engine::KeyEvent event);
  // A key pressed and released (down, up); `text` is what it types.
  bool sendKey(std::uint32_t key, int modifiers = 0, std::string text = {});
  bool sendKeyDown(std::uint32_t key, int modifiers = 0, std::string text = {});
  bool sendKeyRepeat(std::uint32_t key, int modifiers = 0, std::string text = {});
  bool sendKeyUp(std::uint32_t key, int modifiers = 0);
  // What the input method sends while a text field has the focus.
  void sendTextInput(const engine::TextInputEvent& event);
  // Focuses the text field `finder` finds (a tap), selects all its text and
  // replaces it with `text`, as the input method would commit it.
  void enterText(const Finder& finder, const std::string& text);

  // --- the window -------------------------------------------------------------
  void setWindowSize(Size size);
  void setPixelRatio(double ratio);
  void setTextScale(double scale);
  void setBrightness(engine::Brightness brightness);
  void setPadding(const EdgeInsets& padding);

  // --- output -------------------------------------------------------------------
  // The last frame at the window's size and pixel ratio.
  [[nodiscard]] engine::Image captureImage(Color background = Color(0xFFFFFFFF)) const;
  void capturePng(const std::filesystem::path& path, Color background = Color(0xFFFFFFFF)) const;

  // --- errors -------------------------------------------------------------------
  // The first exception caught since the last call (null when none).
  std::exception_ptr takeException();
  std::size_t pendingExceptionCount() const { return exceptions_.size(); }

 private:
  [[noreturn]] void failFinding(const Finder& finder, const std::string& problem) const;
  std::int32_t deviceFor(PointerDeviceKind kind);
  void warnIfMissed(const Finder& finder, Offset position) const;

  std::unique_ptr<engine::EventLoop> ownLoop_;
  engine::EventLoop* loop_ = nullptr;
  std::unique_ptr<engine::HeadlessPlatformView> platform_;
  std::unique_ptr<ViewBinding> binding_;
  std::vector<std::exception_ptr> exceptions_;
  std::int32_t nextTouchDevice_ = 1;
};

}  // namespace toolkit
