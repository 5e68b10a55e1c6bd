/*
 * Drives a view under test without a real window. The tester owns a headless platform view and a
 * binding to it, and runs everything on a manual-clock event loop, reusing the current loop when
 * one exists. Each input helper builds a pointer, key or text event, stamps it with the loop's
 * time when it has none, hands it to the platform or the binding, and then drains the loop, so its
 * effects are in place on return. pump steps time and begins a frame, finders are evaluated
 * against the binding's root node, and each window setter writes back the metrics with one field
 * changed. Uncaught loop errors are queued for takeException and reported as failures on
 * destruction.
 */
#include "toolkit/testing/view_tester.h"

#include <gtest/gtest.h>

#include <cassert>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "engine/debug.h"
#include "engine/error.h"
#include "engine/paint/png_encoder.h"
#include "toolkit/core/node.h"
#include "toolkit/layout/render_box.h"
#include "toolkit/layout/render_flex.h"
#include "toolkit/layout/render_root.h"

namespace toolkit {

namespace {

// The one device id that every mouse event shares.
constexpr std::int32_t kMouseDevice = 0;

engine::ViewMetrics metricsOf(const TesterOptions& o) {
  engine::ViewMetrics m;
  m.size = o.windowSize;
  m.pixelRatio = o.pixelRatio;
  m.textScale = o.textScale;
  m.brightness = o.brightness;
  return m;
}

}  // namespace

ViewTester::ViewTester(TesterOptions options) {
  loop_ = engine::EventLoop::currentOrNull();
  // A loop that already exists is borrowed; only one made here is owned and freed with the tester.
  if (!loop_) {
    ownLoop_ = std::make_unique<engine::EventLoop>(engine::ClockKind::manual);
    loop_ = ownLoop_.get();
  }
  // Time must be stepped explicitly by pump, so any loop that is not on the manual clock trips
  // this assert.
  assert(loop_->clockKind() == engine::ClockKind::manual && "ViewTester needs the manual clock");
  // The handler captures this, so the destructor clears it again before the tester goes away.
  loop_->setUncaughtErrorHandler([this](std::exception_ptr e) { exceptions_.push_back(std::move(e)); });
  platform_ = std::make_unique<engine::HeadlessPlatformView>(metricsOf(options));
  binding_ = std::make_unique<ViewBinding>(*platform_);
}

// The binding is released first, and the loop is then drained so that work queued by teardown
// still runs and its errors are still collected. Every exception left unclaimed becomes a failure,
// and the handler that captures this is removed last.
ViewTester::~ViewTester() {
  binding_.reset();
  loop_->runUntilIdle();
  for (const auto& e : exceptions_) ADD_FAILURE() << "uncaught exception: " << engine::describeException(e);
  loop_->setUncaughtErrorHandler({});
}

// --- building and time --------------------------------------------------------

void ViewTester::pumpView(ViewRef view, engine::Duration duration) {
  binding_->runApp(std::move(view));
  pump(duration);
}

// A positive duration moves the manual clock forward by that amount; zero or less only runs
// pending work. Either way a frame then begins at the loop's current time, and the loop is drained
// again so that work scheduled by the frame finishes.
void ViewTester::pump(engine::Duration duration) {
  if (duration > engine::Duration::zero()) {
    loop_->advance(duration);
  } else {
    loop_->runUntilIdle();
  }
  platform_->beginFrame(loop_->now());
  loop_->runUntilIdle();
}

// Pumps at least once and repeats while a frame is still scheduled, counting frames. For example,
// with a step of 100 ms and a timeout of 1 s, ten pumps give waited = 1000 ms, which does not
// exceed the timeout; the eleventh gives 1100 ms and fails. The returned count includes that last
// frame.
int ViewTester::pumpAndSettle(engine::Duration step, engine::Duration timeout) {
  int frames = 0;
  engine::Duration waited{};
  do {
    pump(step);
    ++frames;
    waited += step;
    if (waited > timeout) {
      ADD_FAILURE() << "pumpAndSettle timed out: frames were still being scheduled";
      break;
    }
  } while (binding_->scheduler().hasScheduledFrame());
  return frames;
}

void ViewTester::runUntilIdle() { loop_->runUntilIdle(); }

bool ViewTester::runUntil(const std::function<bool()>& done, engine::Duration realTimeout) {
  return loop_->runUntil(done, realTimeout);
}

// --- finding ------------------------------------------------------------------

std::vector<Node*> ViewTester::findAll(const Finder& finder) const {
  Node* root = binding_->rootNode();
  // With no root node the result is empty, so findOne then fails with "matched 0 nodes".
  return root ? finder.evaluate(*root) : std::vector<Node*>{};
}

// Both records a nonfatal gtest failure and throws, so the calling helper never goes on with a bad
// result; the throw ends the test body unless something catches it.
void ViewTester::failFinding(const Finder& finder, const std::string& problem) const {
  ADD_FAILURE() << "finder " << finder.description() << " " << problem;
  throw std::logic_error("finder " + finder.description() + " " + problem);
}

Node& ViewTester::findOne(const Finder& finder) const {
  auto found = findAll(finder);
  if (found.size() != 1) {
    failFinding(finder, "matched " + std::to_string(found.size()) + " nodes, not exactly one");
  }
  // Only reached with exactly one match, because failFinding throws in every other case.
  return *found.front();
}

RenderBox& ViewTester::renderBoxOf(const Finder& finder) const {
  RenderBox* box = findOne(finder).renderBox();
  if (!box) failFinding(finder, "has no render box");
  return *box;
}

Rect ViewTester::rectOf(const Finder& finder) const {
  const RenderBox& box = renderBoxOf(finder);
  // The box's own rectangle, from its origin with its size, is mapped through transformTo(nullptr)
  // rather than left in local coordinates.
  return box.transformTo(nullptr).mapRect(Rect::fromOffsetSize({}, box.size()));
}

Size ViewTester::sizeOf(const Finder& finder) const { return renderBoxOf(finder).size(); }

// --- layout -------------------------------------------------------------------

std::vector<std::string> ViewTester::layoutOverflows() const {
  std::vector<std::string> found;
  const std::function<void(RenderBox&)> visit = [&](RenderBox& box) {
    // Only RenderFlex boxes are checked, and an overflow of 0.5 or less is not reported; for
    // example, 0.3 is skipped and 0.6 is listed as "0.6".
    if (const auto* flex = dynamic_cast<const RenderFlex*>(&box); flex && flex->overflow() > 0.5) {
      const Rect at = box.transformTo(nullptr).mapRect(Rect::fromOffsetSize({}, box.size()));
      // snprintf cuts a line longer than 160 bytes short; it never writes past the buffer.
      char line[160];
      std::snprintf(line, sizeof line, "a flex overflowed by %.1f at (%.1f, %.1f), %.1f x %.1f", flex->overflow(),
                    at.left, at.top, at.width(), at.height());
      found.emplace_back(line);
    }
    // visit refers to itself through the std::function, so the whole render tree under the root is
    // walked depth-first.
    box.visitChildren(visit);
  };
  if (RenderRoot* root = binding_->renderRoot()) visit(*root);
  return found;
}

// --- input --------------------------------------------------------------------

std::int32_t ViewTester::deviceFor(PointerDeviceKind kind) {
  // All mouse input shares device 0, so hovers, scrolls and mouse gestures act as one pointer.
  // Each touch gets a new id from nextTouchDevice_, which keeps overlapping touches apart.
  return kind == PointerDeviceKind::mouse ? kMouseDevice : nextTouchDevice_++;
}

void ViewTester::sendPointer(engine::PointerEvent event) {
  // A default-constructed time point counts as unset, and it is replaced with the manual clock's
  // current time.
  if (event.timeStamp == engine::TimePoint{}) event.timeStamp = loop_->now();
  platform_->sendPointer(event);
  loop_->runUntilIdle();
}

// Sends the gesture's current position with an unset time stamp, so sendPointer stamps it.
void ViewTester::Gesture::send(PointerPhase phase, int buttons) {
  engine::PointerEvent e;
  e.phase = phase;
  e.kind = kind_;
  e.device = device_;
  e.position = position_;
  e.buttons = buttons;
  tester_->sendPointer(e);
}

ViewTester::Gesture ViewTester::startGesture(Offset position, PointerDeviceKind kind) {
  Gesture gesture(*this, deviceFor(kind), kind, position);
  // The down event, with the primary button held, goes out as soon as the gesture is created.
  gesture.send(PointerPhase::down, kPrimaryButton);
  return gesture;
}

void ViewTester::Gesture::moveBy(Offset delta) { moveTo(position_ + delta); }

void ViewTester::Gesture::moveTo(Offset position) {
  position_ = position;
  send(PointerPhase::move, kPrimaryButton);
}

// up and cancel report no buttons held.
void ViewTester::Gesture::up() { send(PointerPhase::up, 0); }

void ViewTester::Gesture::cancel() { send(PointerPhase::cancel, 0); }

// This only prints a debug message; the caller still sends the tap or drag. findOne throws first
// if the finder does not match exactly one node.
void ViewTester::warnIfMissed(const Finder& finder, Offset position) const {
  RenderBox* box = findOne(finder).renderBox();
  if (box && binding_->gestures().hitTest(position).contains(*box)) return;
  engine::debugPrint("ViewTester: a pointer at the centre of " + finder.description() +
                     " does not hit it (covered, outside the window or ignoring pointers)");
}

void ViewTester::tap(const Finder& finder, PointerDeviceKind kind) {
  const Offset at = centerOf(finder);
  warnIfMissed(finder, at);
  tapAt(at, kind);
}

void ViewTester::tapAt(Offset position, PointerDeviceKind kind) {
  Gesture gesture = startGesture(position, kind);
  gesture.up();
}

void ViewTester::drag(const Finder& finder, Offset by, PointerDeviceKind kind) {
  const Offset at = centerOf(finder);
  warnIfMissed(finder, at);
  dragFrom(at, by, kind);
}

void ViewTester::dragFrom(Offset start, Offset by, PointerDeviceKind kind, int steps) {
  Gesture gesture = startGesture(start, kind);
  steps = std::max(1, steps);
  // Move i lands at i/steps of the way; for example, 3 steps with by = (30, 0) go to (10, 0), (20,
  // 0) and (30, 0). The last move always lands exactly on start + by, and the clamp makes a
  // non-positive steps count into one move.
  for (int i = 1; i <= steps; ++i) gesture.moveTo(start + by * (double(i) / steps));
  gesture.up();
}

void ViewTester::fling(const Finder& finder, Offset by, double speed, PointerDeviceKind kind) {
  const Offset at = centerOf(finder);
  warnIfMissed(finder, at);
  flingFrom(at, by, speed, kind);
}

// Splits the path into 10 moves spread evenly in time. For example, by = (300, 400) at speed 1000
// is 500 units long and takes 0.5 s, so the moves are stamped 50 ms apart, at 50 to 500 ms after
// base. The time stamps are set explicitly, so the manual clock itself does not move. The up event
// keeps the last move's stamp, and the assert protects the division by speed.
void ViewTester::flingFrom(Offset start, Offset by, double speed, PointerDeviceKind kind) {
  assert(speed > 0);
  constexpr int kSteps = 10;
  const double seconds = std::hypot(by.x, by.y) / speed;
  const auto stepTime = std::chrono::duration_cast<engine::Duration>(std::chrono::duration<double>(seconds / kSteps));
  const std::int32_t device = deviceFor(kind);
  const engine::TimePoint base = loop_->now();
  engine::PointerEvent e;
  e.kind = kind;
  e.device = device;
  e.phase = PointerPhase::down;
  e.position = start;
  e.buttons = kPrimaryButton;
  e.timeStamp = base;
  sendPointer(e);
  for (int i = 1; i <= kSteps; ++i) {
    e.phase = PointerPhase::move;
    e.position = start + by * (double(i) / kSteps);
    e.timeStamp = base + stepTime * i;
    sendPointer(e);
  }
  e.phase = PointerPhase::up;
  e.buttons = 0;
  sendPointer(e);
}

void ViewTester::hoverAt(Offset position) {
  engine::PointerEvent e;
  e.phase = PointerPhase::hover;
  e.kind = PointerDeviceKind::mouse;
  e.device = kMouseDevice;
  e.position = position;
  sendPointer(e);
}

void ViewTester::mouseExit() {
  engine::PointerEvent e;
  e.phase = PointerPhase::exit;
  e.kind = PointerDeviceKind::mouse;
  e.device = kMouseDevice;
  // No position is set, so the exit event carries the default position.
  sendPointer(e);
}

void ViewTester::scrollAt(Offset position, Offset delta) {
  engine::PointerEvent e;
  e.phase = PointerPhase::scroll;
  e.kind = PointerDeviceKind::mouse;
  e.device = kMouseDevice;
  e.position = position;
  e.scrollDelta = delta;
  sendPointer(e);
}

// --- keys and text input -------------------------------------------------------

bool ViewTester::sendKeyEvent(engine::KeyEvent event) {
  if (event.timeStamp == engine::TimePoint{}) event.timeStamp = loop_->now();
  // The result is whether the platform reports the key as handled.
  const bool used = platform_->sendKey(event);
  loop_->runUntilIdle();
  return used;
}

namespace {
engine::KeyEvent keyEvent(engine::KeyPhase phase, std::uint32_t key, int modifiers, std::string text) {
  engine::KeyEvent e;
  e.phase = phase;
  e.key = key;
  e.modifiers = modifiers;
  e.text = std::move(text);
  return e;
}
}  // namespace

// Only the down event's result is returned; the up event is always sent after it.
bool ViewTester::sendKey(std::uint32_t key, int modifiers, std::string text) {
  const bool used = sendKeyDown(key, modifiers, std::move(text));
  sendKeyUp(key, modifiers);
  return used;
}

bool ViewTester::sendKeyDown(std::uint32_t key, int modifiers, std::string text) {
  return sendKeyEvent(keyEvent(engine::KeyPhase::down, key, modifiers, std::move(text)));
}

bool ViewTester::sendKeyRepeat(std::uint32_t key, int modifiers, std::string text) {
  return sendKeyEvent(keyEvent(engine::KeyPhase::repeat, key, modifiers, std::move(text)));
}

bool ViewTester::sendKeyUp(std::uint32_t key, int modifiers) {
  return sendKeyEvent(keyEvent(engine::KeyPhase::up, key, modifiers, {}));
}

void ViewTester::sendTextInput(const engine::TextInputEvent& event) {
  binding_->onTextInput(event);
  loop_->runUntilIdle();
}

// Taps the field, then pumps one frame before any key goes out. Then Control with key 'a' is sent,
// and finally the whole text arrives as a single commit event.
void ViewTester::enterText(const Finder& finder, const std::string& text) {
  tap(finder);
  pump();
  constexpr std::uint32_t kKeyA = 'a';
  sendKey(kKeyA, engine::kControlModifier);
  sendTextInput(engine::TextInputEvent{.kind = engine::TextInputKind::commit, .text = text});
}

// --- the window ---------------------------------------------------------------

void ViewTester::setWindowSize(Size size) {
  // Each setter starts from the current metrics, so a change made earlier to another field is
  // kept.
  auto m = platform_->metrics();
  m.size = size;
  platform_->setMetrics(m);
}

void ViewTester::setPixelRatio(double ratio) {
  auto m = platform_->metrics();
  m.pixelRatio = ratio;
  platform_->setMetrics(m);
}

void ViewTester::setTextScale(double scale) {
  auto m = platform_->metrics();
  m.textScale = scale;
  platform_->setMetrics(m);
}

void ViewTester::setBrightness(engine::Brightness brightness) {
  auto m = platform_->metrics();
  m.brightness = brightness;
  platform_->setMetrics(m);
}

void ViewTester::setPadding(const EdgeInsets& padding) {
  auto m = platform_->metrics();
  // Copied field by field in left, top, right, bottom order.
  m.padding = engine::ViewInsets{padding.left, padding.top, padding.right, padding.bottom};
  platform_->setMetrics(m);
}

// --- output -------------------------------------------------------------------

engine::Image ViewTester::captureImage(Color background) const { return platform_->rasterizeLastFrame(background); }

void ViewTester::capturePng(const std::filesystem::path& path, Color background) const {
  engine::writePngFile(captureImage(background), path);
}

// Hands back the oldest exception first, or null when none is queued; any exception taken here is
// no longer reported by the destructor.
std::exception_ptr ViewTester::takeException() {
  if (exceptions_.empty()) return nullptr;
  auto first = exceptions_.front();
  exceptions_.erase(exceptions_.begin());
  return first;
}

}  // namespace toolkit
