// A small application library for the host program's tests, in place of
// data\app.so until the real application is built for Windows. It presents
// empty frames (the view shows its background) and writes what happens to
// the file named by QUIBS_TEST_APP_LOG, one line each:
//
//   args N [a] [b] …          the entry's arguments
//   frame 1                   its first frame was presented
//   plugin <name> registered|missing     for each plug-in with a channel
//   shutdown                  the engine is going
#include <windows.h>

#include <cstdint>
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
#include "engine/platform/file_picker.h"
#include "engine/platform/share_sheet.h"
#include "engine/store/secure_store.h"

namespace {

void say(const std::string& line) {
  const DWORD length = ::GetEnvironmentVariableW(L"QUIBS_TEST_APP_LOG", nullptr, 0);
  if (length == 0) return;
  std::wstring path(length, L'\0');
  path.resize(::GetEnvironmentVariableW(L"QUIBS_TEST_APP_LOG", path.data(), length));
  FILE* log = ::_wfopen(path.c_str(), L"ab");
  if (log == nullptr) return;
  std::fprintf(log, "%s\n", line.c_str());
  std::fclose(log);
}

// Asks each plug-in something it refuses without showing anything or
// touching any store or microphone; without the plug-in nobody answers. The
// Linux runner's stand-in app asks the same (the two are test programs'
// libraries of two hosts, which share no code).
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
  (void)probePlugin("app_services_core", "quibs/app_services_core", "initializeCore", engine::EncodableMap{});
  (void)probePlugin("secure_storage", engine::kSecureStorageChannel, "read", engine::EncodableMap{{"key", ""}});
  (void)probePlugin("audio_recorder", engine::kAudioRecorderChannel, "start",
                    engine::EncodableMap{{"recorder", std::int64_t{1}}});
  (void)probePlugin("share", engine::kShareChannel, "share", engine::EncodableMap{});
}

class TestApp final : public engine::PlatformViewDelegate {
 public:
  explicit TestApp(engine::PlatformView& view) : view_(view) {
    view_.setDelegate(this);
    view_.requestFrame();
  }
  ~TestApp() { view_.setDelegate(nullptr); }

  void onMetricsChanged() override { view_.requestFrame(); }

  void onBeginFrame(engine::TimePoint) override {
    engine::FrameTiming timing;
    timing.frameNumber = ++frames_;
    view_.present(engine::Picture{}, timing);
    if (frames_ == 1) say("frame 1");
  }

  void onPointerEvent(const engine::PointerEvent&) override {}
  bool onKeyEvent(const engine::KeyEvent&) override { return false; }
  void onFrameTiming(const engine::FrameTiming&) override {}

 private:
  engine::PlatformView& view_;
  std::uint64_t frames_ = 0;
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
  app() = std::make_unique<TestApp>(*view);
  engine::addEngineShutdownCallback([] {
    app().reset();
    say("shutdown");
  });
  probePlugins();
}
