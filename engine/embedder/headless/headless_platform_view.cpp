/*
 * A window-less platform view for running the engine without a display. It records what the engine
 * presents, can rasterize each presented picture, and lets a host drive frames, pointer and key
 * input, metrics, lifecycle and semantics into the engine's delegate. The host polls
 * frameRequested(), then calls beginFrame(), which clears the flag and calls the delegate; the
 * engine later calls present(). All state lives in one shared State, so frame-timing tasks posted
 * to the loop hold only a weak pointer and do nothing once the view is gone. Setters that notify
 * the delegate do so only when the value actually changes.
 */
#include "engine/embedder/headless_platform_view.h"

#include "engine/paint/rasterizer.h"
#include "platform/thread_cpu_clock.h"

namespace engine {

namespace {

// Uses the current loop's clock when there is one, so raster timings share a time base with the
// loop's tasks; otherwise the global clock.
TimePoint nowOnLoop() {
  if (auto* loop = EventLoop::currentOrNull()) return loop->now();
  return Clock::now();
}

}  // namespace

// Held by shared_ptr only so that tasks posted in present() can tell, through a weak_ptr, whether
// the view still exists.
struct HeadlessPlatformView::State {
  ViewMetrics metrics;
  Rasterize rasterize = Rasterize::onDemand;
  PlatformViewDelegate* delegate = nullptr;
  // Set by requestFrame() and cleared by beginFrame(); nothing else reads or resets it.
  bool frameRequested = false;
  // Counts every present() call, whether or not the frame is rasterized.
  std::uint64_t presented = 0;
  Picture lastFrame;
  Rasterizer rasterizer;
  RasterFrame lastRaster;
  AppLifecycleState lifecycle = AppLifecycleState::resumed;
  bool semanticsEnabled = false;
  SemanticsTree semantics;
  std::uint64_t semanticsUpdates = 0;
  SemanticsUpdate lastSemanticsUpdate;
};

HeadlessPlatformView::HeadlessPlatformView(ViewMetrics metrics, Rasterize rasterize)
    : state_(std::make_shared<State>()) {
  state_->metrics = metrics;
  state_->rasterize = rasterize;
}

HeadlessPlatformView::~HeadlessPlatformView() = default;

ViewMetrics HeadlessPlatformView::defaultMetrics() {
  ViewMetrics m;
  // Only the size is set; every other field keeps ViewMetrics' defaults.
  m.size = Size{800, 600};
  return m;
}

ViewMetrics HeadlessPlatformView::metrics() const { return state_->metrics; }

void HeadlessPlatformView::setDelegate(PlatformViewDelegate* delegate) { state_->delegate = delegate; }

void HeadlessPlatformView::requestFrame() { state_->frameRequested = true; }

void HeadlessPlatformView::present(const Picture& frame, FrameTiming timing) {
  state_->lastFrame = frame;
  ++state_->presented;
  timing.rasterStart = nowOnLoop();
  // Measures this thread's CPU time from here on, so rasterCpu covers only the optional
  // rasterization below.
  const ThreadCpuStopwatch cpu;
  // With onDemand nothing is drawn here and lastRaster keeps its old content; rasterizeLastFrame()
  // renders on request instead.
  if (state_->rasterize == Rasterize::eachFrame) {
    const auto& m = state_->metrics;
    // Let go first, so the rasterizer draws over its own pixels.
    state_->lastRaster = {};
    state_->lastRaster = state_->rasterizer.renderFrame(frame, m.size, m.pixelRatio, Color(0xFFFFFFFF));
  }
  timing.rasterEnd = nowOnLoop();
  timing.rasterCpu = cpu.elapsed();
  // Reported as a task, as a real rasterizer reports from its own thread:
  // never inside the frame that presented it.
  auto* loop = EventLoop::currentOrNull();
  // Without a current loop the timing is dropped and the delegate never hears of this frame.
  if (!loop) return;
  std::weak_ptr<State> weak = state_;
  loop->post([weak, timing] {
    auto state = weak.lock();
    if (state && state->delegate) state->delegate->onFrameTiming(timing);
  });
}

void HeadlessPlatformView::setMetrics(const ViewMetrics& metrics) {
  // Equal metrics return early, so onMetricsChanged fires only on a real change.
  if (state_->metrics == metrics) return;
  state_->metrics = metrics;
  if (state_->delegate) state_->delegate->onMetricsChanged();
}

bool HeadlessPlatformView::frameRequested() const { return state_->frameRequested; }

void HeadlessPlatformView::beginFrame(TimePoint frameTime) {
  // Cleared before the delegate runs, so a requestFrame() made inside onBeginFrame stays set for
  // the next frame.
  state_->frameRequested = false;
  if (state_->delegate) state_->delegate->onBeginFrame(frameTime);
}

void HeadlessPlatformView::sendPointer(const PointerEvent& event) {
  if (state_->delegate) state_->delegate->onPointerEvent(event);
}

bool HeadlessPlatformView::sendKey(const KeyEvent& event) {
  // False when no delegate is set; otherwise whatever the delegate reports.
  return state_->delegate && state_->delegate->onKeyEvent(event);
}

AppLifecycleState HeadlessPlatformView::lifecycleState() const { return state_->lifecycle; }

void HeadlessPlatformView::setLifecycleState(AppLifecycleState state) {
  if (state_->lifecycle == state) return;
  state_->lifecycle = state;
  if (state_->delegate) state_->delegate->onLifecycleChanged(state);
}

void HeadlessPlatformView::setRasterize(Rasterize rasterize) { state_->rasterize = rasterize; }

void HeadlessPlatformView::setRedraw(Redraw redraw) { state_->rasterizer.setRedraw(redraw); }

const RasterFrame& HeadlessPlatformView::lastRaster() const { return state_->lastRaster; }

std::uint64_t HeadlessPlatformView::presentedFrames() const { return state_->presented; }

const Picture& HeadlessPlatformView::lastFrame() const { return state_->lastFrame; }

// Renders anew on every call with the current metrics, not those in effect when the frame was
// presented, and leaves lastRaster untouched.
Image HeadlessPlatformView::rasterizeLastFrame(Color background) const {
  const auto& m = state_->metrics;
  return Rasterizer::toImage(state_->lastFrame, m.size, m.pixelRatio, background);
}

bool HeadlessPlatformView::semanticsEnabled() const { return state_->semanticsEnabled; }

void HeadlessPlatformView::updateSemantics(const SemanticsUpdate& update) {
  // The tree is patched regardless of semanticsEnabled; the counter and the copy of the last
  // update record every call.
  state_->semantics.apply(update);
  ++state_->semanticsUpdates;
  state_->lastSemanticsUpdate = update;
}

void HeadlessPlatformView::setSemanticsEnabled(bool enabled) {
  if (state_->semanticsEnabled == enabled) return;
  state_->semanticsEnabled = enabled;
  // Disabling drops the tree, so after re-enabling it is empty until the next update arrives.
  if (!enabled) state_->semantics.clear();
  if (state_->delegate) state_->delegate->onSemanticsEnabledChanged(enabled);
}

const SemanticsTree& HeadlessPlatformView::semanticsTree() const { return state_->semantics; }

std::uint64_t HeadlessPlatformView::semanticsUpdates() const { return state_->semanticsUpdates; }

const SemanticsUpdate& HeadlessPlatformView::lastSemanticsUpdate() const { return state_->lastSemanticsUpdate; }

void HeadlessPlatformView::sendSemanticsAction(std::int32_t id, SemanticsAction action, std::string_view argument) {
  if (state_->delegate) state_->delegate->onSemanticsAction(id, action, argument);
}

}  // namespace engine
