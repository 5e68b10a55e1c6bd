// A tiny application library for the embedder's tests. Its entry sends its
// arguments over the "probe/args" channel, becomes the running view's
// delegate and paints one colour each frame; a shutdown callback lets go of
// the view. Counters, exported for the tests (found with dlopen RTLD_NOLOAD),
// tell what happened.
#include <memory>
#include <string>

#include "engine/app_entry.h"
#include "engine/channels/app_messenger.h"
#include "engine/channels/standard_codec.h"
#include "engine/embedder/platform_view.h"
#include "engine/embedder/running_engine.h"
#include "engine/paint/canvas.h"

namespace {

int gFrames = 0;
int gShutdowns = 0;

class Probe final : public engine::PlatformViewDelegate {
 public:
  explicit Probe(engine::PlatformView& view) : view_(view) {
    view_.setDelegate(this);
    view_.requestFrame();
  }
  ~Probe() { view_.setDelegate(nullptr); }

  void onMetricsChanged() override {}
  void onBeginFrame(engine::TimePoint) override {
    engine::Canvas canvas;
    canvas.drawColor(engine::Color(0xFF336699));
    ++gFrames;
    view_.present(canvas.finishRecording(), engine::FrameTiming{});
  }
  void onPointerEvent(const engine::PointerEvent&) override {}
  bool onKeyEvent(const engine::KeyEvent&) override { return false; }
  void onFrameTiming(const engine::FrameTiming&) override {}

 private:
  engine::PlatformView& view_;
};

std::unique_ptr<Probe>& probe() {
  static std::unique_ptr<Probe> instance;
  return instance;
}

}  // namespace

extern "C" QUIBS_APP_EXPORT int probe_frames() { return gFrames; }
extern "C" QUIBS_APP_EXPORT int probe_shutdowns() { return gShutdowns; }

extern "C" QUIBS_APP_EXPORT void quibs_app_main(int argc, const char* const* argv) {
  engine::EncodableList args;
  for (int i = 0; i < argc; ++i) args.emplace_back(std::string(argv[i]));
  if (argv[argc] != nullptr) args.emplace_back(std::string("argv not null-terminated"));
  (void)engine::appMessenger()->send("probe/args", engine::encodeValue(engine::EncodableValue(args)));
  if (auto* view = engine::runningPlatformView()) probe() = std::make_unique<Probe>(*view);
  engine::addEngineShutdownCallback([] {
    probe().reset();
    ++gShutdowns;
  });
}
