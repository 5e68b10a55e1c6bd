// A small application library for the runner's tests and benchmark, until
// the real application's start-up exists: it draws with the engine's canvas
// straight through the running engine's view and writes what happens to
// standard output, one line each:
//
//   args N [a] [b] …          the entry's arguments
//   assets <path>             the running engine's assets folder
//   frame 1                   its first frame was presented
//   metrics WxH ratio=R brightness=light|dark text=T
//   lifecycle resumed|inactive|hidden
//   tap X Y                   a press inside the box (its colour flips)
//   key down|repeat|up <keysym hex> [text]
//   text commit|preedit… [text]
//   plugin <name> registered|missing     for file_picker, secure_storage,
//                                        audio_recorder, share
//   clipboard <text>          after the "c" key: what was written, read back
//   shutdown                  the engine is going
//
// The picture: a blue background and a 200 × 150 box at (100, 100), red
// until tapped, then green. The "d" key turns GTK's dark preference on.
#include <gtk/gtk.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/app_entry.h"
#include "engine/async/future.h"
#include "engine/audio/audio_recorder.h"
#include "engine/channels/app_messenger.h"
#include "engine/channels/channel_errors.h"
#include "engine/channels/method_channel.h"
#include "engine/embedder/platform_view.h"
#include "engine/embedder/running_engine.h"
#include "engine/paint/canvas.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/file_picker.h"
#include "engine/platform/share_sheet.h"
#include "engine/store/secure_store.h"

namespace {

constexpr engine::Color kBackground(0xFF204080);
constexpr engine::Color kBoxBefore(0xFFDC2828);
constexpr engine::Color kBoxAfter(0xFF28C850);
constexpr engine::Rect kBox{100, 100, 300, 250};

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

const char* nameOf(engine::AppLifecycleState state) {
  switch (state) {
    case engine::AppLifecycleState::resumed:
      return "resumed";
    case engine::AppLifecycleState::inactive:
      return "inactive";
    case engine::AppLifecycleState::hidden:
      return "hidden";
  }
  return "?";
}

// Asks each plug-in something it refuses without showing anything or
// touching any keyring or microphone (an empty key, an unknown kind, a
// recording with no path, nothing to share);
// without the plug-in nobody answers at all.
engine::Future<void> probePlugin(std::string name, const char* channelName, std::string method,
                                 engine::EncodableMap arguments) {
  engine::MethodChannel channel(engine::appMessenger(), channelName);
  auto answer = channel.invokeMethod(std::move(method), std::move(arguments));
  try {
    (void)co_await answer;
    say("plugin " + name + " registered");
  } catch (const engine::NotImplementedError&) {
    say("plugin " + name + " missing");
  } catch (const std::exception&) {
    say("plugin " + name + " registered");
  }
}

void probePlugins() {
  (void)probePlugin("file_picker", engine::kFilePickerChannel, "pick", engine::EncodableMap{{"kind", "none"}});
  (void)probePlugin("secure_storage", engine::kSecureStorageChannel, "read", engine::EncodableMap{{"key", ""}});
  (void)probePlugin("audio_recorder", engine::kAudioRecorderChannel, "start",
                    engine::EncodableMap{{"recorder", std::int64_t{1}}});
  (void)probePlugin("share", engine::kShareChannel, "share", engine::EncodableMap{});
}

engine::Future<void> clipboardRoundTrip() {
  auto clipboard = engine::clipboard();
  const std::string text = "quibs clipboard \xE2\x9C\x93";
  co_await clipboard->setText(text);
  auto read = co_await clipboard->getText();
  say("clipboard " + read.value_or(std::string("(none)")));
}

class TestApp final : public engine::PlatformViewDelegate {
 public:
  explicit TestApp(engine::PlatformView& view) : view_(view) {
    view_.setDelegate(this);
    report(view_.metrics());
    say(std::string("lifecycle ") + nameOf(view_.lifecycleState()));
    view_.requestFrame();
  }
  ~TestApp() { view_.setDelegate(nullptr); }

  void onMetricsChanged() override {
    report(view_.metrics());
    view_.requestFrame();
  }

  void onBeginFrame(engine::TimePoint) override {
    engine::FrameTiming timing;
    timing.frameNumber = ++frames_;
    timing.buildStart = engine::Clock::now();
    engine::Canvas canvas;
    canvas.drawColor(kBackground);
    canvas.drawRect(kBox, engine::Paint::fill(tapped_ ? kBoxAfter : kBoxBefore));
    timing.buildEnd = engine::Clock::now();
    view_.present(canvas.finishRecording(), timing);
    if (frames_ == 1) say("frame 1");
  }

  void onPointerEvent(const engine::PointerEvent& event) override {
    if (event.phase != engine::PointerPhase::down) return;
    const auto& p = event.position;
    if (p.x < kBox.left || p.x >= kBox.right || p.y < kBox.top || p.y >= kBox.bottom) return;
    tapped_ = !tapped_;
    say("tap " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)));
    view_.requestFrame();
  }

  bool onKeyEvent(const engine::KeyEvent& event) override {
    static const char* const kPhases[] = {"down", "repeat", "up"};
    char key[16];
    std::snprintf(key, sizeof key, "%x", event.key);
    say(std::string("key ") + kPhases[int(event.phase)] + " " + key + (event.text.empty() ? "" : " " + event.text));
    if (event.phase == engine::KeyPhase::down && event.text == "c") (void)clipboardRoundTrip();
    if (event.phase == engine::KeyPhase::down && event.text == "d") {
      g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
    }
    return true;
  }

  void onFrameTiming(const engine::FrameTiming&) override {}

  void onTextInput(const engine::TextInputEvent& event) override {
    static const char* const kKinds[] = {"preedit-start", "preedit", "preedit-end", "commit"};
    say(std::string("text ") + kKinds[int(event.kind)] + (event.text.empty() ? "" : " " + event.text));
  }

  void onLifecycleChanged(engine::AppLifecycleState state) override { say(std::string("lifecycle ") + nameOf(state)); }

 private:
  static void report(const engine::ViewMetrics& m) {
    char line[160];
    std::snprintf(line, sizeof line, "metrics %gx%g ratio=%g brightness=%s text=%g", m.size.width, m.size.height,
                  m.pixelRatio, m.brightness == engine::Brightness::dark ? "dark" : "light", m.textScale);
    say(line);
  }

  engine::PlatformView& view_;
  std::uint64_t frames_ = 0;
  bool tapped_ = false;
};

std::unique_ptr<TestApp>& app() {
  static std::unique_ptr<TestApp> instance;
  return instance;
}

}  // namespace

extern "C" QUIBS_APP_EXPORT void quibs_app_main(int argc, const char* const* argv) {
  std::string line = "args " + std::to_string(argc);
  for (int i = 0; i < argc; ++i) line += std::string(" [") + argv[i] + "]";
  say(line);
  engine::PlatformView* view = engine::runningPlatformView();
  if (!view) {
    say("no view");
    return;
  }
  say("assets " + engine::runningAssetsPath().string());
  app() = std::make_unique<TestApp>(*view);
  engine::addEngineShutdownCallback([] {
    app().reset();
    say("shutdown");
  });
  probePlugins();
}
