// The plug-in's channel protocol over a scripted microphone, called through
// the app's own end (engine::AudioRecorder) and, for what the app never
// sends, a raw channel.
#include <gtest/gtest.h>

#include <mutex>

#include "audio_level.h"
#include "audio_recorder_plugin_impl.h"
#include "engine/audio/audio_recorder.h"
#include "plugin_channel_fixture.h"

namespace audio_recorder {
namespace {

using engine::EncodableMap;
using engine::EncodableValue;
using namespace std::chrono_literals;

// What the scripted microphone was asked and what it answers. Touched by
// the plug-in's worker while a call runs and by the test between calls.
struct Script {
  bool permission = true;
  // When empty, start() succeeds; any other value is thrown as the failure's code.
  std::string startFailure;  // a RecorderFailure code start() throws
  bool stopFails = false;
  double level = -12.5;
  std::optional<RecordingEnd> end;
  std::vector<RecordSettings> started;
  int stopped = 0;  // recordings stopped, by stop() or by going
};

class ScriptedRecording final : public Recording {
 public:
  explicit ScriptedRecording(Script& script) : script_(script) {}
  // A recording destroyed without stop() still counts, so release and unloading show up in
  // script.stopped. stopped_ keeps a stop followed by destruction from counting twice.
  ~ScriptedRecording() override {
    if (!stopped_) ++script_.stopped;
  }
  double level() const override { return script_.level; }
  std::optional<RecordingEnd> end() const override { return script_.end; }
  // The stop is counted before the failure is thrown, so a stop that fails still counts once.
  void stop() override {
    stopped_ = true;
    ++script_.stopped;
    if (script_.stopFails) throw RecorderFailure("failed", "The recording could not be saved: disk full");
  }

 private:
  Script& script_;
  bool stopped_ = false;
};

class ScriptedMicrophone final : public RecorderBackend {
 public:
  explicit ScriptedMicrophone(Script& script) : script_(script) {}
  bool hasPermission() override { return script_.permission; }
  std::unique_ptr<Recording> start(const RecordSettings& settings) override {
    // Throws before the settings are recorded, so a refused start leaves started unchanged.
    if (!script_.startFailure.empty()) throw RecorderFailure(script_.startFailure, "refused by the script");
    script_.started.push_back(settings);
    return std::make_unique<ScriptedRecording>(script_);
  }

 private:
  Script& script_;
};

class AudioRecorderChannelTest : public plugin_testing::PluginChannelFixture {
 protected:
  AudioRecorderChannelTest()
      : PluginChannelFixture(engine::kAudioRecorderChannel, plugin_testing::Answers::fromWorkers) {
    // The plug-in gets its own scripted microphone. That microphone refers to script, a member
    // built before this body runs.
    registerAudioRecorderPlugin(registry->registrarFor("AudioRecorderPlugin"),
                                std::make_unique<ScriptedMicrophone>(script));
  }

  // The code `call` failed with through the app's end.
  template <class T>
  std::string codeOf(const engine::Future<T>& call) {
    // A call left unanswered gives "no answer", and one that returns a value gives "no failure",
    // so every outcome shows up in the comparison.
    if (!settle(call)) return "no answer";
    try {
      (void)call.value();
    } catch (const engine::RecorderError& e) {
      return e.code();
    }
    return "no failure";
  }
  // Recorder ids of the raw channel's calls, far from the AudioRecorders'.
  static constexpr std::int64_t kRaw = 1'000'001;
  static constexpr std::int64_t kRawToo = 1'000'002;

  // Asks the raw channel for one recorder's status and returns the answered map.
  EncodableValue status(std::int64_t recorder) {
    return finish(raw.invokeMethod("status", EncodableMap{{"recorder", recorder}}));
  }

  Script script;
  // Two app-side recorders on one messenger, so that one recorder's calls can be checked to leave
  // the other's recording alone.
  engine::AudioRecorder recorder{hub.appMessenger()};
  engine::AudioRecorder other{hub.appMessenger()};
};

TEST_F(AudioRecorderChannelTest, PermissionAndSettingsReachTheMicrophone) {
  EXPECT_TRUE(finish(recorder.hasPermission()));
  script.permission = false;
  EXPECT_FALSE(finish(recorder.hasPermission()));

  // The app's numChannels arrives as RecordSettings::channels, and maxDuration carries over
  // unchanged.
  finish(
      recorder.start({.bitRate = 96000, .sampleRate = 48000, .numChannels = 1, .maxDuration = 90s}, "/tmp/quib_1.m4a"));
  ASSERT_EQ(script.started.size(), 1u);
  const RecordSettings& got = script.started[0];
  EXPECT_EQ(got.path, "/tmp/quib_1.m4a");
  EXPECT_EQ(got.bitRate, 96000);
  EXPECT_EQ(got.sampleRate, 48000);
  EXPECT_EQ(got.channels, 1);
  EXPECT_EQ(got.maxDuration, 90s);
  // The app sets none of the processing flags, so all of them arrive false.
  EXPECT_FALSE(got.autoGain || got.echoCancel || got.noiseSuppress);
}

TEST_F(AudioRecorderChannelTest, StartRefusalsKeepTheirCode) {
  for (const std::string code : {"no_device", "permission", "failed"}) {
    script.startFailure = code;
    EXPECT_EQ(codeOf(recorder.start({}, "/tmp/a.m4a")), code);
  }
  script.startFailure.clear();
  // A stop with no recording answers null rather than failing.
  EXPECT_EQ(finish(recorder.stop()), std::nullopt) << "a refused start leaves nothing to stop";
}

TEST_F(AudioRecorderChannelTest, BadArgumentsAreRefusedBeforeTheMicrophoneIsTouched) {
  const EncodableMap good{{"recorder", std::int64_t{7}}, {"path", "/tmp/a.m4a"}};
  const auto with = [&](const char* key, EncodableValue value) {
    EncodableMap arguments = good;
    arguments.set(key, std::move(value));
    return arguments;
  };
  // Each case breaks one rule: no recorder, a recorder given as a string, a relative path, an
  // empty path, a numeric path, an unknown encoder, three channels, a sampleRate given as a
  // string, a zero bitRate, a zero duration, an autoGain given as a string, and no map at all.
  const std::vector<EncodableValue> cases = {
      EncodableMap{{"path", "/tmp/a.m4a"}},
      with("recorder", "7"),
      with("path", "a.m4a"),
      with("path", ""),
      with("path", 3),
      with("encoder", "opus"),
      with("numChannels", 3),
      with("sampleRate", "44100"),
      with("bitRate", 0),
      with("maxDurationMs", 0),
      with("autoGain", "no"),
      nullptr,
  };
  for (const auto& arguments : cases) {
    EXPECT_EQ(failureOf(raw.invokeMethod("start", arguments)), "bad_arguments");
  }
  // Every refusal happened before start() was reached.
  EXPECT_TRUE(script.started.empty());
  EXPECT_EQ(failureOf(raw.invokeMethod("status", EncodableMap{})), "bad_arguments");

  // Absent settings take the app's defaults; int32 and int64 both count.
  finish(raw.invokeMethod("start", with("recorder", 7)));
  ASSERT_EQ(script.started.size(), 1u);
  EXPECT_EQ(script.started[0].bitRate, 128000);
  EXPECT_EQ(script.started[0].sampleRate, 44100);
  EXPECT_EQ(script.started[0].channels, 2);
  EXPECT_EQ(script.started[0].maxDuration, 120s);
  // stop answers with the recorded file's path.
  EXPECT_EQ(finish(raw.invokeMethod("stop", EncodableMap{{"recorder", std::int64_t{7}}})),
            EncodableValue("/tmp/a.m4a"));

  // A method the plug-in does not know answers "not implemented".
  EXPECT_EQ(failureOf(raw.invokeMethod("pause", good)), "not implemented");
}

TEST_F(AudioRecorderChannelTest, OneRecordingAtATimeAndOnlyItsRecorderSeesIt) {
  finish(recorder.start({}, "/tmp/first.m4a"));
  // One recording at a time, plug-in-wide: the same recorder and another recorder both get "busy".
  EXPECT_EQ(codeOf(recorder.start({}, "/tmp/again.m4a")), "busy");
  EXPECT_EQ(codeOf(other.start({}, "/tmp/other.m4a")), "busy");

  // Another recorder's stop and release leave it alone.
  EXPECT_EQ(finish(other.stop()), std::nullopt);
  other.release();
  // Calls are handled in order, so once this answer arrives the release has been handled.
  EXPECT_TRUE(finish(recorder.hasPermission()));  // answered after the release was handled
  EXPECT_EQ(script.stopped, 0);

  EXPECT_EQ(finish(recorder.stop()), "/tmp/first.m4a");
  EXPECT_EQ(script.stopped, 1);
  EXPECT_EQ(finish(recorder.stop()), std::nullopt) << "stopped twice";
  EXPECT_EQ(script.started.size(), 1u);
}

TEST_F(AudioRecorderChannelTest, StatusTellsTheLevelThenTheEndAndStopCollectsTheTake) {
  finish(raw.invokeMethod("start", EncodableMap{{"recorder", kRaw}, {"path", "/tmp/take.m4a"}}));
  EXPECT_EQ(status(kRaw), EncodableValue(EncodableMap{{"state", "recording"}, {"level", -12.5}}));
  script.level = kSilenceDbfs;
  EXPECT_EQ(status(kRaw), EncodableValue(EncodableMap{{"state", "recording"}, {"level", kSilenceDbfs}}));
  // An id with no recording sees idle, not the other recorder's take.
  EXPECT_EQ(status(kRawToo), EncodableValue(EncodableMap{{"state", "idle"}}));

  script.end = RecordingEnd{"device_lost", "The microphone was disconnected."};
  const EncodableValue ended{
      EncodableMap{{"state", "ended"}, {"code", "device_lost"}, {"message", "The microphone was disconnected."}}};
  EXPECT_EQ(status(kRaw), ended);
  // Reading the end does not consume it; only stop does.
  EXPECT_EQ(status(kRaw), ended) << "the end stays until collected";

  EXPECT_EQ(finish(raw.invokeMethod("stop", EncodableMap{{"recorder", kRaw}})), EncodableValue("/tmp/take.m4a"));
  EXPECT_EQ(status(kRaw), EncodableValue(EncodableMap{{"state", "idle"}}));

  // An ended take nobody collected does not block the next recording.
  finish(raw.invokeMethod("start", EncodableMap{{"recorder", kRaw}, {"path", "/tmp/take2.m4a"}}));
  // script.end is still set, so take2 counts as ended at once. take3 therefore starts instead of
  // answering busy, and kRaw's uncollected end is dropped, which leaves kRaw idle.
  finish(recorder.start({}, "/tmp/take3.m4a"));
  EXPECT_EQ(script.started.size(), 3u);
  EXPECT_EQ(status(kRaw), EncodableValue(EncodableMap{{"state", "idle"}}));
}

TEST_F(AudioRecorderChannelTest, AStopThatCannotFinishTheFileFailsAndForgetsTheTake) {
  finish(recorder.start({}, "/tmp/a.m4a"));
  script.stopFails = true;
  // The failure's code reaches the app unchanged.
  EXPECT_EQ(codeOf(recorder.stop()), "failed");
  script.stopFails = false;
  // The failed stop already dropped the take, so a second stop finds nothing.
  EXPECT_EQ(finish(recorder.stop()), std::nullopt);
  finish(recorder.start({}, "/tmp/b.m4a"));
}

TEST_F(AudioRecorderChannelTest, ReleaseAndUnloadingStopTheRecording) {
  finish(recorder.start({}, "/tmp/a.m4a"));
  recorder.release();
  // Its completion proves the release was handled before it.
  auto next = other.start({}, "/tmp/b.m4a");  // queued after the release
  finish(next);
  EXPECT_EQ(script.stopped, 1);

  // Unloading the plug-in destroys other's running recording, which counts as a second stop.
  registry.reset();
  EXPECT_EQ(script.stopped, 2);
}

}  // namespace
}  // namespace audio_recorder
