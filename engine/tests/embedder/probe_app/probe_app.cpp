// A tiny application library for the embedder's tests. Its entry sends its
// arguments over the "probe/args" channel, becomes the running view's
// delegate and paints one colour each frame; a shutdown callback lets go of
// the view. With the argument "--leave-view" it leaves the view to the test.
// Counters, exported for the tests (found with dlopen RTLD_NOLOAD), tell
// what happened.
//
// Once semantics are enabled it publishes a small tree: a button "Play"
// (pressed, it becomes "Pause" and back, announcing "Playing" or "Paused"),
// a text field "Contact", a slider
// "Volume" (0 to 100, steps of 5) and a switch "Autoplay", each answering
// what a client asks of it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

enum ProbeNode : std::int32_t { kPlay = 1, kContact, kVolume, kAutoplay };

engine::SemanticsNode probeNode(std::int32_t id, engine::SemanticsRole role, std::string name, double top) {
  engine::SemanticsNode n;
  n.id = id;
  n.role = role;
  n.name = std::move(name);
  n.rect = engine::Rect::fromLTWH(20, top, 240, 40);
  n.states = engine::kSemanticsFocusable;
  return n;
}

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

  void onSemanticsEnabledChanged(bool enabled) override {
    if (!enabled) return;
    // Read by the accessibility client's test: nothing asked before it did.
    std::printf("semantics on\n");
    std::fflush(stdout);
    engine::SemanticsNode root;
    root.rect = engine::Rect::fromOffsetSize({0, 0}, view_.metrics().size);
    root.children = {kPlay, kContact, kVolume, kAutoplay};
    play_ = probeNode(kPlay, engine::SemanticsRole::button, "Play", 20);
    play_.actions = engine::kSemanticsPress;
    contact_ = probeNode(kContact, engine::SemanticsRole::textField, "Contact", 80);
    contact_.actions = engine::kSemanticsSetText;
    volume_ = probeNode(kVolume, engine::SemanticsRole::slider, "Volume", 140);
    volume_.range = {0, 100, 40, 5};
    volume_.value = "40";
    volume_.actions = engine::kSemanticsIncrease | engine::kSemanticsDecrease | engine::kSemanticsSetValue;
    autoplay_ = probeNode(kAutoplay, engine::SemanticsRole::switchControl, "Autoplay", 200);
    autoplay_.states |= engine::kSemanticsCheckable | engine::kSemanticsChecked;
    autoplay_.actions = engine::kSemanticsPress;
    view_.updateSemantics({{root, play_, contact_, volume_, autoplay_}, {}, {}});
  }

  void onSemanticsAction(std::int32_t id, engine::SemanticsAction action, std::string_view argument) override {
    engine::SemanticsNode* node = nullptr;
    if (id == kPlay && action == engine::kSemanticsPress) {
      play_.name = play_.name == "Play" ? "Pause" : "Play";
      node = &play_;
    } else if (id == kContact && action == engine::kSemanticsSetText) {
      contact_.value = std::string(argument);
      contact_.selectionBase = contact_.selectionExtent = static_cast<std::int32_t>(argument.size());
      node = &contact_;
    } else if (id == kVolume) {
      engine::SemanticsRange& r = volume_.range;
      if (action == engine::kSemanticsIncrease) r.current += r.step;
      if (action == engine::kSemanticsDecrease) r.current -= r.step;
      if (action == engine::kSemanticsSetValue) r.current = std::strtod(std::string(argument).c_str(), nullptr);
      r.current = std::clamp(r.current, r.min, r.max);
      volume_.value = std::to_string(static_cast<int>(r.current));
      node = &volume_;
    } else if (id == kAutoplay && action == engine::kSemanticsPress) {
      autoplay_.states ^= engine::kSemanticsChecked;
      node = &autoplay_;
    }
    if (node == nullptr) return;
    engine::SemanticsUpdate update{{*node}, {}, {}};
    if (node == &play_) update.announcements.push_back({play_.name == "Pause" ? "Playing" : "Paused"});
    view_.updateSemantics(update);
  }

 private:
  engine::PlatformView& view_;
  engine::SemanticsNode play_, contact_, volume_, autoplay_;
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
  bool leaveView = false;
  for (int i = 0; i < argc; ++i) {
    args.emplace_back(std::string(argv[i]));
    leaveView = leaveView || std::strcmp(argv[i], "--leave-view") == 0;
  }
  if (argv[argc] != nullptr) args.emplace_back(std::string("argv not null-terminated"));
  (void)engine::appMessenger()->send("probe/args", engine::encodeValue(engine::EncodableValue(args)));
  if (auto* view = engine::runningPlatformView(); view && !leaveView) probe() = std::make_unique<Probe>(*view);
  engine::addEngineShutdownCallback([] {
    probe().reset();
    ++gShutdowns;
  });
}
