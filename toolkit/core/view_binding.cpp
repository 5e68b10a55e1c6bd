/*
 * A view binding ties one platform view to the toolkit. It registers as the platform's delegate,
 * owns the scheduler, the build and pipeline owners, gestures and optional semantics, and mounts
 * the root under a RootView sized to the window. Each frame, a persistent callback runs drawFrame:
 * build dirty nodes, lay out, paint if needed, present, send semantics, and schedule another frame
 * while work remains. runApp mounts the tree on its first call and updates it afterwards. Only one
 * binding exists at a time, reachable through instance().
 */
#include "toolkit/core/view_binding.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>

#include "toolkit/core/node.h"
#include "toolkit/core/render_view.h"
#include "toolkit/layout/render_root.h"
#include "toolkit/theme/media_query.h"

namespace toolkit {

namespace {

// The single live binding, set by the constructor and cleared by the destructor.
ViewBinding* current = nullptr;

// Uses the event loop's time when a loop is current, and the clock's time otherwise.
engine::TimePoint now() {
  if (auto* loop = engine::EventLoop::currentOrNull()) return loop->now();
  return engine::Clock::now();
}

// The root of every tree: the window-sized RenderRoot.
struct RootView : RenderView {
  Size size;
  ViewRef child;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const { return std::make_unique<RenderRoot>(size); }
  void updateRenderBox(BuildContext&, RenderRoot& box) const { box.setRootSize(size); }
};

// Picture budget: four screens of 4-byte pixels, clamped between 8 MiB and 32 MiB.
constexpr double kScreensOfPictures = 4;
constexpr std::size_t kLeastPictureBytes = std::size_t(8) << 20;
constexpr std::size_t kMostPictureBytes = std::size_t(32) << 20;

}  // namespace

// For an 800x600 view at pixel ratio 2: 1,920,000 device pixels x 4 bytes x 4 screens = 30,720,000
// bytes, under 33,554,432, so that value is kept. At ratio 1 the result is 7,680,000 bytes, which
// is raised to 8 MiB. The negated comparison also sends NaN to the maximum.
std::size_t pictureBudget(const engine::ViewMetrics& metrics) {
  const double devicePixels = metrics.size.width * metrics.size.height * metrics.pixelRatio * metrics.pixelRatio;
  const double bytes = std::max(0.0, devicePixels) * 4 * kScreensOfPictures;
  if (!(bytes < double(kMostPictureBytes))) return kMostPictureBytes;
  return std::max(kLeastPictureBytes, static_cast<std::size_t>(bytes));
}

// Every owner's callback ends in a frame request: the build and pipeline owners ask the scheduler
// for a visual update, and the scheduler asks the platform. Gestures look up the current render
// root on each call.
ViewBinding::ViewBinding(engine::PlatformView& platform)
    : platform_(platform),
      scheduler_([this] { platform_.requestFrame(); }),
      buildOwner_([this] { scheduler_.ensureVisualUpdate(); }),
      pipelineOwner_([this] { scheduler_.ensureVisualUpdate(); }),
      gestures_([this] { return static_cast<RenderBox*>(renderRoot()); }),
      lifecycle_(toAppLifecycleState(platform.lifecycleState())) {
  assert(!current && "one ViewBinding at a time");
  current = this;
  scheduler_.addPersistentFrameCallback([this](engine::TimePoint) { drawFrame(); });
  platform_.setDelegate(this);
  // A platform that starts with semantics on gets a semantics owner at once, as if semantics had
  // just been enabled.
  if (platform_.semanticsEnabled()) onSemanticsEnabledChanged(true);
}

ViewBinding::~ViewBinding() {
  // Observers still mounted hear that the view goes before the tree does.
  handleAppLifecycleStateChanged(AppLifecycleState::detached);
  platform_.setDelegate(nullptr);
  // The pipeline owner lets go of the render root before the tree that holds the box is unmounted.
  if (root_) {
    pipelineOwner_.setRoot(nullptr);
    root_->unmount();
    root_.reset();
  }
  if (current == this) current = nullptr;
}

ViewBinding& ViewBinding::instance() {
  assert(current && "no ViewBinding: create one (or a ViewTester) first");
  return *current;
}

ViewBinding* ViewBinding::instanceOrNull() { return current; }

ViewBinding& ViewBinding::of(const BuildContext&) {
  // One binding runs at a time, so a context in a tree is in its tree.
  return instance();
}

// Null until runApp mounts the tree.
RenderRoot* ViewBinding::renderRoot() const { return root_ ? static_cast<RenderRoot*>(root_->renderBox()) : nullptr; }

// The app is wrapped in a MediaQuery whose data comes from the current metrics; with no app yet,
// the root has no child.
ViewRef ViewBinding::rootView() const {
  const engine::ViewMetrics metrics = platform_.metrics();
  return RootView{
      .size = metrics.size,
      .child = app_ ? ViewRef(MediaQuery{.data = MediaQueryData::fromMetrics(metrics), .child = app_}) : ViewRef()};
}

void ViewBinding::runApp(ViewRef app) {
  app_ = std::move(app);
  if (!root_) {
    root_ = Node::mountRoot(rootView(), buildOwner_);
    pipelineOwner_.setRoot(renderRoot());
  } else {
    root_->update(rootView());
  }
  scheduler_.scheduleFrame();
}

void ViewBinding::drawFrame() {
  engine::FrameTiming timing;
  timing.frameNumber = scheduler_.frameNumber();
  timing.buildStart = now();
  buildOwner_.buildScope();
  pipelineOwner_.flushLayout();
  RenderRoot* root = renderRoot();
  // Painting is skipped when nothing needs it, and the kept frame is presented again; while the
  // kept frame is empty, a root is always painted.
  if (root && (pipelineOwner_.needsPaint() || lastFrame_.isEmpty())) lastFrame_ = pipelineOwner_.paintFrame();
  timing.buildEnd = now();
  platform_.present(lastFrame_, timing);
  sendSemantics();
  // Regions may have moved under the mouse; hover callbacks may change state.
  gestures_.mouseTracker().updateAfterFrame();
  // Changes made after this frame's build (hover callbacks, layout
  // callbacks that dirtied more) need the next frame.
  if (buildOwner_.hasDirtyNodes() || pipelineOwner_.needsLayout() || (root && pipelineOwner_.needsPaint())) {
    scheduler_.scheduleFrame();
  }
}

engine::ImageCache& ViewBinding::imageCache() {
  // The cache is created on first use and sized from the view. A cache given through setImageCache
  // is never resized when the metrics change.
  if (!imageCache_) {
    engine::ImageCache::Config config;
    config.maxBytes = pictureBudget(platform_.metrics());
    imageCache_ = std::make_unique<engine::ImageCache>(std::move(config));
    imageCacheSizedByView_ = true;
  }
  return *imageCache_;
}

void ViewBinding::setImageCache(std::unique_ptr<engine::ImageCache> cache) {
  imageCache_ = std::move(cache);
  imageCacheSizedByView_ = false;
}

void ViewBinding::setKeyEventHandler(std::function<bool(const engine::KeyEvent&)> handler) {
  keyHandler_ = std::move(handler);
}

void ViewBinding::onMetricsChanged() {
  // The flag is only set together with a newly created cache, so the pointer is non-null here.
  if (imageCacheSizedByView_) imageCache_->setMaxBytes(pictureBudget(platform_.metrics()));
  if (root_) root_->update(rootView());
  scheduler_.scheduleFrame();
}

void ViewBinding::onBeginFrame(engine::TimePoint frameTime) { scheduler_.handleBeginFrame(frameTime); }

void ViewBinding::onPointerEvent(const engine::PointerEvent& event) { gestures_.handlePointerEvent(event); }

std::uint64_t ViewBinding::addUnhandledKeyHandler(std::function<bool(const engine::KeyEvent&)> handler) {
  // Ids come from a counter that only increases, so a removed id is not handed out again.
  const std::uint64_t id = nextKeyHandlerId_++;
  unhandledKeyHandlers_.emplace_back(id, std::move(handler));
  return id;
}

void ViewBinding::removeUnhandledKeyHandler(std::uint64_t id) {
  std::erase_if(unhandledKeyHandlers_, [id](const auto& entry) { return entry.first == id; });
}

// The handler set with setKeyEventHandler goes first. The unhandled-key handlers then run in the
// order they were added, until one returns true.
bool ViewBinding::onKeyEvent(const engine::KeyEvent& event) {
  if (keyHandler_ && keyHandler_(event)) return true;
  // A handler may add or remove handlers (closing a dialog disposes things).
  const auto handlers = unhandledKeyHandlers_;
  for (const auto& [id, handler] : handlers) {
    // A handler removed by an earlier handler during this event is skipped; one added during it
    // waits for the next event.
    const bool stillThere = std::any_of(unhandledKeyHandlers_.begin(), unhandledKeyHandlers_.end(),
                                        [id = id](const auto& entry) { return entry.first == id; });
    if (stillThere && handler(event)) return true;
  }
  return false;
}

void ViewBinding::setTextInputHandler(std::function<void(const engine::TextInputEvent&)> handler) {
  textInputHandler_ = std::move(handler);
}

void ViewBinding::onTextInput(const engine::TextInputEvent& event) {
  if (textInputHandler_) textInputHandler_(event);
}

void ViewBinding::sendSemantics() {
  RenderRoot* root = renderRoot();
  // Semantics go out only when enabled and when a laid-out root exists. takeSemanticsDirty is
  // checked last, so it is only called when an update can be sent.
  if (!semantics_ || !root || !root->hasSize() || !pipelineOwner_.takeSemanticsDirty()) return;
  engine::SemanticsUpdate update = semantics_->update(*root);
  if (!update.empty()) platform_.updateSemantics(update);
}

void ViewBinding::announce(std::string text, engine::TextDirection direction, engine::AnnouncementPriority priority) {
  if (!semantics_) return;
  semantics_->announce(std::move(text), direction, priority);
  // Marking semantics dirty lets the next frame's sendSemantics pass its dirty check and send the
  // announcement.
  pipelineOwner_.markSemanticsDirty();
}

void ViewBinding::onSemanticsEnabledChanged(bool enabled) {
  // A repeated notice of the same state does nothing.
  if (enabled == (semantics_ != nullptr)) return;
  // Off: the tree is dropped whole; on again, the first update holds every
  // node.
  semantics_ = enabled ? std::make_unique<SemanticsOwner>() : nullptr;
  pipelineOwner_.setSemanticsEnabled(enabled);
}

void ViewBinding::onSemanticsAction(std::int32_t id, engine::SemanticsAction action, std::string_view argument) {
  if (semantics_) semantics_->performAction(id, action, argument);
}

void ViewBinding::onFrameTiming(const engine::FrameTiming& timing) { scheduler_.handleTiming(timing); }

void ViewBinding::onLifecycleChanged(engine::AppLifecycleState state) {
  handleAppLifecycleStateChanged(toAppLifecycleState(state));
}

void ViewBinding::addLifecycleObserver(AppLifecycleObserver& observer) { lifecycleObservers_.push_back(&observer); }

void ViewBinding::removeLifecycleObserver(AppLifecycleObserver& observer) {
  std::erase(lifecycleObservers_, &observer);
}

void ViewBinding::handleAppLifecycleStateChanged(AppLifecycleState state) {
  // Repeated states are ignored, so the destructor's detached notice is not sent again if the
  // platform has already reported that state.
  if (state == lifecycle_) return;
  lifecycle_ = state;
  // An observer may remove itself or others while hearing it.
  const std::vector<AppLifecycleObserver*> observers = lifecycleObservers_;
  for (AppLifecycleObserver* observer : observers) {
    if (std::find(lifecycleObservers_.begin(), lifecycleObservers_.end(), observer) == lifecycleObservers_.end())
      continue;
    observer->didChangeAppLifecycleState(state);
  }
}

}  // namespace toolkit
