// The plug-in as the host loads it, recording for real: a private
// PulseAudio server whose only input is a test tone (module-sine-source),
// the app's end (engine::AudioRecorder) on a real-time loop, and the file
// read back and decoded with FFmpeg's libraries.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "audio_recorder_plugin.h"
#include "build_path.h"
#include "built_plugin.h"
#include "engine/async/event_loop.h"
#include "engine/audio/audio_recorder.h"
#include "engine/channels/message_hub.h"
#include "engine/channels/plugin_registrar.h"
#include "patience.h"
#include "scoped_env.h"
#include "sound_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What FFmpeg reads back from a recorded file.
struct FileAudio {
  // The defaults mean "nothing read": no codec, and a peak below any level a decoded sample can
  // reach.
  AVCodecID codec = AV_CODEC_ID_NONE;
  int profile = 0;
  int channels = 0;
  int sampleRate = 0;
  double seconds = 0;      // decoded samples / rate
  double peakDbfs = -200;  // of the decoded samples
};

FileAudio readBack(const std::string& path) {
  FileAudio audio;
  AVFormatContext* format = nullptr;
  // A file that cannot be opened gives back the defaults.
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return audio;
  AVCodecContext* decoder = nullptr;
  // Only a file with exactly one stream is described; anything else keeps the defaults.
  if (avformat_find_stream_info(format, nullptr) >= 0 && format->nb_streams == 1) {
    const AVCodecParameters* parameters = format->streams[0]->codecpar;
    audio.codec = parameters->codec_id;
    audio.profile = parameters->profile;
    audio.channels = parameters->ch_layout.nb_channels;
    audio.sampleRate = parameters->sample_rate;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, parameters);
    if (avcodec_open2(decoder, codec, nullptr) >= 0) {
      AVPacket* packet = av_packet_alloc();
      AVFrame* frame = av_frame_alloc();
      std::int64_t samples = 0;
      float peak = 0;
      // Takes every frame the decoder has ready. Each plane is read as floats, the planar float
      // output of FFmpeg's AAC decoder.
      const auto drain = [&] {
        while (avcodec_receive_frame(decoder, frame) >= 0) {
          samples += frame->nb_samples;
          for (int c = 0; c < frame->ch_layout.nb_channels; ++c) {
            const auto* data = reinterpret_cast<const float*>(frame->extended_data[c]);
            for (int i = 0; i < frame->nb_samples; ++i) peak = std::max(peak, std::fabs(data[i]));
          }
        }
      };
      while (av_read_frame(format, packet) >= 0) {
        avcodec_send_packet(decoder, packet);
        av_packet_unref(packet);
        drain();
      }
      // A null packet flushes the decoder, so its last frames are counted too.
      avcodec_send_packet(decoder, nullptr);
      drain();
      // For example, 66150 samples at 44100 Hz give 1.5 seconds.
      audio.seconds = static_cast<double>(samples) / audio.sampleRate;
      // A peak of 0.5 gives about -6.02 dBFS, while silence keeps -200.
      if (peak > 0) audio.peakDbfs = 20 * std::log10(peak);
      av_frame_free(&frame);
      av_packet_free(&packet);
    }
  }
  avcodec_free_context(&decoder);
  avformat_close_input(&format);
  return audio;
}

class AudioRecorderCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skips rather than fails on machines where no PulseAudio server can be run.
    if (server.address().empty()) GTEST_SKIP() << "no PulseAudio server could be started (scripts/setup installs it)";
    // Loads the built plug-in library by its registration symbol, as the host does.
    ASSERT_NO_FATAL_FAILURE(plugin_testing::registerBuiltPlugin(
        registry, {quibs::testing::buildPath(QUIBS_PLUGIN_LIBRARY), "AudioRecorderPluginRegisterWithRegistrar",
                   kAudioRecorderRegistrationName}));
  }
  void TearDown() override { fs::remove_all(folder); }

  template <class T>
  T finish(const engine::Future<T>& future) {
    // Runs the real-time loop until the future completes, or throws once the patience runs out.
    if (!loop.runUntil([&] { return future.isCompleted(); }, quibs::testing::kPatience)) {
      throw std::runtime_error("no answer");
    }
    return future.value();
  }
  // "<code>: <message>" of the RecorderError `start` failed with.
  std::string refusalOf(const engine::Future<void>& start) {
    if (!loop.runUntil([&] { return start.isCompleted(); }, quibs::testing::kPatience)) return "no answer";
    try {
      start.value();
    } catch (const engine::RecorderError& e) {
      return e.code() + ": " + e.message();
    }
    return "started";
  }
  // Keeps the loop turning for the whole span, so recording and level events go on; the extra
  // second is the runUntil limit's margin.
  void turnFor(engine::Duration span) {
    const auto until = std::chrono::steady_clock::now() + span;
    (void)loop.runUntil([&] { return std::chrono::steady_clock::now() >= until; }, span + 1s);
  }

  plugin_testing::SoundServer server;
  // Sends the plug-in's PulseAudio client to the private server. It is declared after server, so
  // the server's address already exists.
  quibs::testing::ScopedEnv pulse{"PULSE_SERVER", server.address()};
  engine::EventLoop loop{engine::ClockKind::real};
  engine::MessageHub hub;
  engine::PluginRegistry registry{hub.pluginMessenger()};
  engine::AudioRecorder recorder{hub.appMessenger()};
  // Named after the process id, so that concurrent test runs do not share a folder.
  fs::path folder = fs::temp_directory_path() / ("quibs-takes-" + std::to_string(::getpid()));
  // The comma operator creates the folder before the path is formed; folder is declared first, so
  // it is set by then.
  std::string path = (fs::create_directories(folder), (folder / "quib_1.m4a").string());
};

TEST_F(AudioRecorderCaptureTest, RecordsTheToneIntoAnAacFileWithLevels) {
  EXPECT_TRUE(finish(recorder.hasPermission()));
  std::vector<double> levels;
  // Levels arrive every 120 ms, so 1.5 seconds of recording should give at least four.
  const auto listening = recorder.levels(120ms).listen([&](const double& dbfs) { levels.push_back(dbfs); });
  finish(recorder.start({}, path));
  turnFor(1500ms);
  const auto recorded = finish(recorder.stop());
  ASSERT_EQ(recorded, path);

  const FileAudio audio = readBack(path);
  EXPECT_EQ(audio.codec, AV_CODEC_ID_AAC);
  EXPECT_EQ(audio.profile, FF_PROFILE_AAC_LOW);
  EXPECT_EQ(audio.channels, 2);
  EXPECT_EQ(audio.sampleRate, 44100);
  // Loose bounds, because starting and stopping take real time on top of the 1.5 seconds.
  EXPECT_GT(audio.seconds, 1.0);
  EXPECT_LT(audio.seconds, 5.0);
  EXPECT_GT(audio.peakDbfs, -40.0) << "the tone, not silence";

  ASSERT_GE(levels.size(), 4u);
  for (const double level : levels) {
    EXPECT_GT(level, -40.0);
    EXPECT_LE(level, 0.0);
  }
}

TEST_F(AudioRecorderCaptureTest, StopsItselfAtTheLimitByItsOwnClock) {
  std::vector<engine::RecordingEnd> ends;
  const auto listening = recorder.ended().listen([&](const engine::RecordingEnd& end) { ends.push_back(end); });
  finish(recorder.start({.numChannels = 1, .maxDuration = 1000ms}, path));
  // The end arrives with no stop call.
  ASSERT_TRUE(loop.runUntil([&] { return !ends.empty(); }, quibs::testing::kPatience));
  EXPECT_EQ(ends[0].code, "limit");
  EXPECT_EQ(ends[0].path, path);
  // Nobody stopped it in time; it stopped anyway, and stop collects it.
  turnFor(500ms);
  EXPECT_EQ(finish(recorder.stop()), path);

  const FileAudio audio = readBack(path);
  EXPECT_EQ(audio.codec, AV_CODEC_ID_AAC);
  EXPECT_EQ(audio.channels, 1);
  // The tolerance of 0.06 s is about two and a half AAC frames of 1024 samples at 44100 Hz.
  EXPECT_NEAR(audio.seconds, 1.0, 0.06);
}

TEST_F(AudioRecorderCaptureTest, TheInputUnpluggedEndsTheRecordingAndKeepsWhatWasRecorded) {
  std::vector<engine::RecordingEnd> ends;
  const auto listening = recorder.ended().listen([&](const engine::RecordingEnd& end) { ends.push_back(end); });
  finish(recorder.start({}, path));
  turnFor(800ms);
  // The tone is the server's only input, so unplugging it leaves nothing to record from.
  ASSERT_TRUE(server.unplugTheTone());
  ASSERT_TRUE(loop.runUntil([&] { return !ends.empty(); }, quibs::testing::kPatience));
  EXPECT_EQ(ends[0].code, "device_lost");
  EXPECT_FALSE(ends[0].message.empty());
  EXPECT_EQ(finish(recorder.stop()), path);

  const FileAudio audio = readBack(path);
  EXPECT_EQ(audio.codec, AV_CODEC_ID_AAC);
  // About 800 ms was recorded before the unplug, so the kept file runs over 0.4 s.
  EXPECT_GT(audio.seconds, 0.4);
  EXPECT_GT(audio.peakDbfs, -40.0);

  // Nothing left to record from.
  EXPECT_EQ(refusalOf(recorder.start({}, (folder / "quib_2.m4a").string())), "no_device: No microphone was found.");
}

// Without a sound server nothing says a microphone is missing: a failure to
// start, not a missing device.
TEST_F(AudioRecorderCaptureTest, NoSoundServerIsAFailureToStart) {
  // Overrides the fixture's PULSE_SERVER with a socket path where no server listens, for this test
  // only.
  const quibs::testing::ScopedEnv nowhere{"PULSE_SERVER", "unix:" + (folder / "no-server").string()};
  EXPECT_TRUE(refusalOf(recorder.start({}, path)).starts_with("failed: The microphone could not be opened: "));
  // The input fails before the encoder is made, so no file is created.
  EXPECT_FALSE(fs::exists(path)) << "no file for a recording that never started";
}

}  // namespace
