// toolkit::ViewBinding: ties a view tree to a PlatformView: the root of the
// tree, the frame pipeline (build → layout → paint → present), input, and
// the services views share (frame scheduler, image cache).
//
// One binding exists at a time (the app's, or a ViewTester's). Views reach
// the one that shows them through their context (ViewBinding::of); the
// toolkit's own code and code outside any tree use instance(). The tree's root is wrapped in a MediaQuery made from the
// platform's metrics, updated when they change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/embedder/platform_view.h"
#include "engine/image/image_cache.h"
#include "toolkit/core/app_lifecycle.h"
#include "toolkit/core/build_context.h"
#include "toolkit/core/build_owner.h"
#include "toolkit/core/frame_scheduler.h"
#include "toolkit/core/view.h"
#include "toolkit/input/gesture_binding.h"
#include "toolkit/layout/pipeline_owner.h"
#include "toolkit/semantics/semantics_owner.h"

namespace toolkit {

class Node;
class RenderRoot;

// The decoded pictures the binding's cache keeps: four screens' worth of
// the view's device pixels (a screen's pictures cover about its own pixels:
// the page's cover and its reduced backdrop, a grid's thumbnails, a list's
// avatars), so that the screen shown, the neighbours asked for ahead and
// the last ones gone back to stay decoded; 8 MiB at least, 32 MiB at most.
// Pictures still drawn stay alive in their views beyond it.
[[nodiscard]] std::size_t pictureBudget(const engine::ViewMetrics& metrics);

class ViewBinding final : public engine::PlatformViewDelegate {
 public:
  // `platform` must outlive the binding.
  explicit ViewBinding(engine::PlatformView& platform);
  ~ViewBinding();
  ViewBinding(const ViewBinding&) = delete;
  ViewBinding& operator=(const ViewBinding&) = delete;

  static ViewBinding& instance();
  static ViewBinding* instanceOrNull();
  // The binding whose tree holds `context`: its frame
  // scheduler for a post-frame step, its image cache.
  static ViewBinding& of(const BuildContext& context);

  // Shows `app` (replacing what was shown) and schedules a frame.
  void runApp(ViewRef app);
  // Builds, lays out, paints and presents now (a frame normally runs this).
  void drawFrame();

  engine::PlatformView& platform() const { return platform_; }
  FrameScheduler& scheduler() { return scheduler_; }
  BuildOwner& buildOwner() { return buildOwner_; }
  PipelineOwner& pipelineOwner() { return pipelineOwner_; }
  GestureBinding& gestures() { return gestures_; }
  // Made on first use unless set before, its budget sized by the view
  // (pictureBudget) and kept so as the view's size or pixel ratio change.
  engine::ImageCache& imageCache();
  void setImageCache(std::unique_ptr<engine::ImageCache> cache);
  // Handles key events until the focus system takes over; false = unused.
  void setKeyEventHandler(std::function<bool(const engine::KeyEvent&)> handler);
  // Keys the key handler leaves unused go to these, oldest first, until one
  // uses it (navigators close their top dialog or sheet on Escape).
  [[nodiscard]] std::uint64_t addUnhandledKeyHandler(std::function<bool(const engine::KeyEvent&)> handler);
  void removeUnhandledKeyHandler(std::uint64_t id);
  // Handles the input method's text (IME) while text input is on.
  void setTextInputHandler(std::function<void(const engine::TextInputEvent&)> handler);

  // A service that lives as long as this binding (the focus manager, the
  // text input), made with `T(ViewBinding&)` on first use. Services go
  // after the tree.
  template <class T>
  T& service() {
    std::shared_ptr<void>& slot = services_[typeid(T)];
    if (!slot) slot = std::make_shared<T>(*this);
    return *static_cast<T*>(slot.get());
  }

  // The platform's lifecycle as observers last heard it.
  AppLifecycleState lifecycleState() const { return lifecycle_; }
  // Not owned; remove before it goes (AppLifecycleListener does both).
  void addLifecycleObserver(AppLifecycleObserver& observer);
  void removeLifecycleObserver(AppLifecycleObserver& observer);
  // Tells the observers (nothing when unchanged). The platform's changes
  // come here; tests may drive any state.
  void handleAppLifecycleStateChanged(AppLifecycleState state);

  // Semantics (toolkit/semantics/): the owner exists only while the
  // platform view's semantics are enabled; each frame that changed
  // something then sends the platform what changed.
  SemanticsOwner* semanticsOwner() const { return semantics_.get(); }
  // Reads `text` out with the next semantics update (an alert, a banner);
  // nothing while semantics are off.
  void announce(std::string text, engine::TextDirection direction,
                engine::AnnouncementPriority priority = engine::AnnouncementPriority::polite);

  Node* rootNode() const { return root_.get(); }
  RenderRoot* renderRoot() const;
  const engine::Picture& lastFrame() const { return lastFrame_; }

  // engine::PlatformViewDelegate:
  void onMetricsChanged() override;
  void onBeginFrame(engine::TimePoint frameTime) override;
  void onPointerEvent(const engine::PointerEvent& event) override;
  bool onKeyEvent(const engine::KeyEvent& event) override;
  void onFrameTiming(const engine::FrameTiming& timing) override;
  void onLifecycleChanged(engine::AppLifecycleState state) override;
  void onTextInput(const engine::TextInputEvent& event) override;
  void onSemanticsEnabledChanged(bool enabled) override;
  void onSemanticsAction(std::int32_t id, engine::SemanticsAction action, std::string_view argument) override;

 private:
  ViewRef rootView() const;
  void sendSemantics();

  engine::PlatformView& platform_;
  FrameScheduler scheduler_;
  BuildOwner buildOwner_;
  PipelineOwner pipelineOwner_;
  GestureBinding gestures_;
  std::unique_ptr<engine::ImageCache> imageCache_;
  // The binding made the cache itself: its budget follows the view's size.
  bool imageCacheSizedByView_ = false;
  std::function<bool(const engine::KeyEvent&)> keyHandler_;
  std::vector<std::pair<std::uint64_t, std::function<bool(const engine::KeyEvent&)>>> unhandledKeyHandlers_;
  std::uint64_t nextKeyHandlerId_ = 1;
  ViewRef app_;
  std::unique_ptr<Node> root_;
  engine::Picture lastFrame_;
  AppLifecycleState lifecycle_;
  std::vector<AppLifecycleObserver*> lifecycleObservers_;
  std::function<void(const engine::TextInputEvent&)> textInputHandler_;
  std::unique_ptr<SemanticsOwner> semantics_;
  // Last, so that they are destroyed first, after the tree is gone.
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace toolkit
