// engine::HeadlessPlatformView: a PlatformView without a window, for tests,
// benchmarks and tools.
//
// Nothing happens by itself: the owner decides when a requested frame runs
// (beginFrame), feeds input (sendPointer, sendKey) and changes the metrics.
// Presented frames are kept as display lists; they are rasterized on demand
// (rasterizeLastFrame) unless each frame is to be rasterized as it comes,
// as a window does (Rasterizer::renderFrame: only what changed is redrawn),
// which gives real raster times in the frame timings (benchmarks) and lets
// tests check the window's pixels and damage frame by frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/embedder/platform_view.h"
#include "engine/embedder/semantics_tree.h"
#include "engine/export.h"
#include "engine/image/image.h"
#include "engine/paint/rasterizer.h"

namespace engine {

class ENGINE_API HeadlessPlatformView final : public PlatformView {
 public:
  enum class Rasterize { onDemand, eachFrame };

  explicit HeadlessPlatformView(ViewMetrics metrics = defaultMetrics(), Rasterize rasterize = Rasterize::onDemand);
  ~HeadlessPlatformView() override;

  // 800 × 600 logical pixels at ratio 1, light, text scale 1.
  static ViewMetrics defaultMetrics();

  // PlatformView:
  ViewMetrics metrics() const override;
  void setDelegate(PlatformViewDelegate* delegate) override;
  void requestFrame() override;
  void present(const Picture& frame, FrameTiming timing) override;
  AppLifecycleState lifecycleState() const override;
  bool semanticsEnabled() const override;
  void updateSemantics(const SemanticsUpdate& update) override;

  // --- the owner's side ------------------------------------------------------
  // Replaces the metrics and tells the delegate when they differ.
  void setMetrics(const ViewMetrics& metrics);
  bool frameRequested() const;
  // Clears the request and lets the delegate build a frame at `frameTime`.
  void beginFrame(TimePoint frameTime);
  void sendPointer(const PointerEvent& event);
  bool sendKey(const KeyEvent& event);
  // Tells the delegate when it differs (the view starts resumed).
  void setLifecycleState(AppLifecycleState state);

  // Semantics, as an assistive technology that starts or stops listening:
  // tells the delegate when it differs (the view starts with them off).
  // Turned off, the tree is forgotten.
  void setSemanticsEnabled(bool enabled);
  // The whole tree the updates built, as a platform view keeps it.
  const SemanticsTree& semanticsTree() const;
  // Updates received since the view was made.
  std::uint64_t semanticsUpdates() const;
  // The last update received (empty before the first).
  const SemanticsUpdate& lastSemanticsUpdate() const;
  // The system asks node `id` to do `action`.
  void sendSemanticsAction(std::int32_t id, SemanticsAction action, std::string_view argument = {});

  // From the next presented frame on.
  void setRasterize(Rasterize rasterize);
  // eachFrame: only what changed (the default), or everything each time.
  void setRedraw(Redraw redraw);
  // eachFrame: the last presented frame as rasterized, with its damage and
  // the rasterizer's statistics (empty before the first).
  const RasterFrame& lastRaster() const;

  std::uint64_t presentedFrames() const;
  const Picture& lastFrame() const;
  // The last frame at the view's size and pixel ratio on `background`.
  [[nodiscard]] Image rasterizeLastFrame(Color background = Color(0xFFFFFFFF)) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
