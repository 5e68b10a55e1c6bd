/*
 * Checks AudioRecorder against a plug-in end that is scripted by method. Each call lands in calls
 * and is answered by the entry for its method in script, or by a bare success when there is none.
 * hold and held let a test keep one answer pending. The tests cover the arguments start sends and
 * the recorder id every call carries, how plug-in failures become RecorderError codes and
 * messages, and permission answers. They also cover level polling while recording, a recording
 * that ends by itself, stop results, release and destruction, and which messenger system() picks
 * up.
 */
#include "engine/audio/audio_recorder.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/channels/app_messenger.h"
#include "support/scripted_plugin.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Answer = std::function<void(const MethodResult&)>;

Answer succeed(EncodableValue value) {
  return [value](const MethodResult& r) { r.success(value); };
}
Answer fail(std::string code, std::string message = {}) {
  return [code, message](const MethodResult& r) { r.error(code, message); };
}
Answer notImplemented() {
  return [](const MethodResult& r) { r.notImplemented(); };
}
// Builds a status answer with a state and a level, which is -20 unless one is given.
EncodableMap statusOf(const char* state, double level = -20.0) { return {{"state", state}, {"level", level}}; }

// The plug-in's end scripted per method; unscripted methods answer null.
class AudioRecorderTest : public testing::ScriptedPluginTest {
 protected:
  AudioRecorderTest() : ScriptedPluginTest(kAudioRecorderChannel, {}) {
    // Answers the most recent call, looked up by its method name.
    answer = [this](const MethodResult& r) {
      const auto found = script.find(calls.back().method);
      if (found == script.end()) return r.success();
      found->second(r);
    };
    // By default every status poll sees a recording that is still live.
    script["status"] = succeed(statusOf("recording"));
  }

  std::vector<std::string> methods() const {
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call.method);
    return names;
  }
  std::size_t count(const std::string& method) const {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const MethodCall& c) { return c.method == method; }));
  }
  // Starts a recording and requires the start to finish without an error.
  void startRecording(const std::string& path = "/tmp/quib_1.m4a") {
    auto started = recorder.start({}, path);
    loop.runUntilIdle();
    ASSERT_TRUE(started.isCompleted());
    ASSERT_EQ(started.error(), nullptr);
  }
  // The RecorderError `future` failed with.
  template <typename T>
  RecorderError failureOf(const Future<T>& future) {
    loop.runUntilIdle();
    EXPECT_TRUE(future.isCompleted());
    try {
      // Rethrowing the stored error recovers its type. Any other type, or no error at all, records
      // a test failure and returns a blank error.
      if (future.error()) std::rethrow_exception(future.error());
    } catch (const RecorderError& e) {
      return e;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not a RecorderError: " << e.what();
    }
    ADD_FAILURE() << "did not fail";
    return {"", ""};
  }

  std::map<std::string, Answer> script;
  AudioRecorder recorder{hub.appMessenger()};
};

TEST_F(AudioRecorderTest, StartSendsTheSettingsWithThePathAndEveryCallNamesTheRecorder) {
  RecordConfig config;
  EXPECT_EQ(config.bitRate, 128000);
  EXPECT_EQ(config.sampleRate, 44100);
  EXPECT_EQ(config.numChannels, 2);
  EXPECT_EQ(config.maxDuration, 120s);

  startRecording("/tmp/quib_1734000000000.m4a");
  (void)finish(recorder.stop());
  ASSERT_EQ(methods(), (std::vector<std::string>{"start", "stop"}));
  // Each call carries a recorder entry with an integer id, and both the start map and the stop map
  // hold it.
  const auto* id = calls[0].arguments.getIf<EncodableMap>()->find(EncodableValue("recorder"));
  ASSERT_NE(id, nullptr);
  ASSERT_NE(id->getIf<std::int64_t>(), nullptr);
  // maxDurationMs is the 120s default in milliseconds, 120000.
  EXPECT_EQ(calls[0].arguments, EncodableValue(EncodableMap{{"path", "/tmp/quib_1734000000000.m4a"},
                                                            {"encoder", "aacLc"},
                                                            {"bitRate", 128000},
                                                            {"sampleRate", 44100},
                                                            {"numChannels", 2},
                                                            {"autoGain", false},
                                                            {"echoCancel", false},
                                                            {"noiseSuppress", false},
                                                            {"maxDurationMs", std::int64_t{120000}},
                                                            {"recorder", *id}}));
  EXPECT_EQ(calls[1].arguments, EncodableValue(EncodableMap{{"recorder", *id}}));

  AudioRecorder other{hub.appMessenger()};
  (void)finish(other.hasPermission());
  // A second recorder's call must carry a different recorder entry from the first recorder's stop.
  EXPECT_NE(calls.back().arguments, calls[1].arguments) << "two recorders, one id";
}

TEST_F(AudioRecorderTest, StartFailuresAreRecorderErrorsWithCodeAndPlainMessage) {
  struct Case {
    Answer answer;
    const char* code;
    const char* message;
  };
  // A code passes through as it is, and an empty message falls back to the code, as busy shows.
  // notImplemented becomes unavailable, and a thrown exception becomes error with its text.
  const std::vector<Case> cases = {
      {fail("no_device", "No microphone was found."), "no_device", "No microphone was found."},
      {fail("permission", "Microphone access is off."), "permission", "Microphone access is off."},
      {fail("busy"), "busy", "busy"},
      {notImplemented(), "unavailable", "No recorder is available on this system."},
      {[](const MethodResult&) { throw std::runtime_error("boom"); }, "error", "boom"},
  };
  for (const auto& c : cases) {
    script["start"] = c.answer;
    const RecorderError error = failureOf(recorder.start({}, "/tmp/a.m4a"));
    EXPECT_EQ(error.code(), c.code);
    EXPECT_EQ(error.message(), c.message);
  }
  loop.advance(1s);
  EXPECT_EQ(count("status"), 0u) << "a recording that never started is not watched";

  // Without a messenger, start fails as unavailable.
  AudioRecorder none(nullptr);
  EXPECT_EQ(failureOf(none.start({}, "/tmp/a.m4a")).code(), "unavailable");
}

TEST_F(AudioRecorderTest, PermissionIsTrueOnlyWhenThePlugInSaysTrue) {
  // Only a boolean true grants permission; the string "yes", a failure and notImplemented all
  // count as no.
  const std::vector<std::pair<Answer, bool>> cases = {
      {succeed(true), true},   {succeed(false), false},   {succeed("yes"), false},
      {fail("failed"), false}, {notImplemented(), false},
  };
  for (const auto& [answer, granted] : cases) {
    script["hasPermission"] = answer;
    EXPECT_EQ(finish(recorder.hasPermission()), granted);
  }
  AudioRecorder none(nullptr);
  EXPECT_FALSE(finish(none.hasPermission()));
}

TEST_F(AudioRecorderTest, LevelsArePolledAtTheAskedIntervalOnlyWhileRecording) {
  std::vector<double> levels;
  const auto subscription = recorder.levels(120ms).listen([&](const double& dbfs) { levels.push_back(dbfs); });
  loop.advance(1s);
  // Subscribing to levels polls nothing until a recording starts.
  EXPECT_EQ(count("status"), 0u);

  startRecording();
  double next = -40.0;
  script["status"] = [&](const MethodResult& r) { r.success(statusOf("recording", next++)); };
  // 360ms at 120ms is three polls, answered -40, -39 and -38 as next counts up.
  loop.advance(360ms);
  EXPECT_EQ(levels, (std::vector<double>{-40.0, -39.0, -38.0}));

  // A new interval applies at once.
  (void)recorder.levels(50ms);
  // At 50ms, 100ms brings two more answers, five in all.
  loop.advance(100ms);
  EXPECT_EQ(levels.size(), 5u);

  // An answer that is slow holds the next poll back rather than piling up.
  hold = true;
  loop.advance(500ms);
  // Only one status call goes out over 500ms while its answer is held.
  EXPECT_EQ(count("status"), 6u);
  hold = false;
  held->success(statusOf("recording", -1.0));
  loop.runUntilIdle();
  EXPECT_EQ(levels.back(), -1.0);

  (void)finish(recorder.stop());
  const auto polled = count("status");
  loop.advance(1s);
  // After stop, the polling ends.
  EXPECT_EQ(count("status"), polled);
}

TEST_F(AudioRecorderTest, ARecordingThatEndsByItselfIsToldOnceAndStopStillAnswersItsPath) {
  struct Case {
    const char* name;
    Answer status;
    RecordingEnd expected;
  };
  // An idle state during a recording is reported as failed with a fixed message, while a status
  // error keeps its own message.
  const std::vector<Case> cases = {
      {"the limit",
       succeed(EncodableMap{{"state", "ended"}, {"code", "limit"}, {"message", "Two minutes recorded."}}),
       {"/tmp/take.m4a", "limit", "Two minutes recorded."}},
      {"the device lost",
       succeed(EncodableMap{{"state", "ended"}, {"code", "device_lost"}, {"message", "The microphone went away."}}),
       {"/tmp/take.m4a", "device_lost", "The microphone went away."}},
      {"the plug-in lost the recording",
       succeed(statusOf("idle")),
       {"/tmp/take.m4a", "failed", "The recording stopped unexpectedly."}},
      {"a status error", fail("failed", "Disk full."), {"/tmp/take.m4a", "failed", "Disk full."}},
  };
  for (const auto& c : cases) {
    std::vector<RecordingEnd> ends;
    const auto subscription = recorder.ended().listen([&](const RecordingEnd& end) { ends.push_back(end); });
    script["status"] = succeed(statusOf("recording"));
    startRecording("/tmp/take.m4a");
    // A live status over one watch interval reports no ending.
    loop.advance(kEndWatchInterval);
    EXPECT_TRUE(ends.empty()) << c.name;

    script["status"] = c.status;
    // Within four intervals, the changed status produces exactly one ending.
    loop.advance(kEndWatchInterval * 4);
    ASSERT_EQ(ends.size(), 1u) << c.name;
    EXPECT_EQ(ends[0].path, c.expected.path);
    EXPECT_EQ(ends[0].code, c.expected.code) << c.name;
    EXPECT_EQ(ends[0].message, c.expected.message) << c.name;

    script["stop"] = succeed("/tmp/take.m4a");
    // After the ending, stop still asks the plug-in and answers the path.
    EXPECT_EQ(finish(recorder.stop()), "/tmp/take.m4a") << c.name;
  }
}

TEST_F(AudioRecorderTest, StopAnswersThePathNoneOrAFailure) {
  // A string path is returned as it is; null, an empty string and notImplemented all mean there is
  // no path.
  const std::vector<std::pair<Answer, std::optional<std::string>>> answers = {
      {succeed("/tmp/quib_2.m4a"), "/tmp/quib_2.m4a"},
      {succeed(nullptr), std::nullopt},
      {succeed(""), std::nullopt},
      {notImplemented(), std::nullopt},
  };
  for (const auto& [answer, path] : answers) {
    script["stop"] = answer;
    EXPECT_EQ(finish(recorder.stop()), path);
  }
  script["stop"] = fail("failed", "The file could not be finished.");
  // A stop error becomes a RecorderError with the plug-in's code and message.
  const RecorderError error = failureOf(recorder.stop());
  EXPECT_EQ(error.code(), "failed");
  EXPECT_EQ(error.message(), "The file could not be finished.");

  // A status answer that comes back after stop is not news of an ending.
  std::vector<RecordingEnd> ends;
  const auto subscription = recorder.ended().listen([&](const RecordingEnd& end) { ends.push_back(end); });
  startRecording();
  hold = true;
  loop.advance(kEndWatchInterval);
  ASSERT_TRUE(held);
  hold = false;
  script["stop"] = succeed("/tmp/quib_1.m4a");
  auto stopped = recorder.stop();
  // The held status answer arrives only after stop was called, so its ended state must not be
  // reported.
  held->success(EncodableMap{{"state", "ended"}, {"code", "failed"}});
  EXPECT_EQ(finish(stopped), "/tmp/quib_1.m4a");
  EXPECT_TRUE(ends.empty());

  // Stopped while the start was on its way: nothing is left to watch.
  hold = true;
  auto starting = recorder.start({}, "/tmp/quib_3.m4a");
  loop.runUntilIdle();
  ASSERT_TRUE(held);
  hold = false;
  // stop is called while the answer to start is still held.
  auto stopping = recorder.stop();
  held->success();
  finish(starting);
  (void)finish(stopping);
  const auto polled = count("status");
  loop.advance(1s);
  // Once both calls finish, nothing polls the status.
  EXPECT_EQ(count("status"), polled);
  EXPECT_TRUE(ends.empty());
}

TEST_F(AudioRecorderTest, ReleaseEndsTheRecordingClosesTheStreamsAndHappensOnDestruction) {
  startRecording();
  bool levelsDone = false;
  bool endsDone = false;
  const auto levelSubscription = recorder.levels(100ms).listen([](const double&) {}, {}, [&] { levelsDone = true; });
  const auto endSubscription = recorder.ended().listen([](const RecordingEnd&) {}, {}, [&] { endsDone = true; });

  recorder.release();
  // A second release sends nothing more.
  recorder.release();
  loop.advance(1s);
  // Release ends the recording without a separate stop call.
  EXPECT_EQ(methods(), (std::vector<std::string>{"start", "release"}));
  EXPECT_TRUE(levelsDone);
  EXPECT_TRUE(endsDone);
  // After release, start fails as released, stop answers no path and permission is false.
  EXPECT_EQ(failureOf(recorder.start({}, "/tmp/b.m4a")).code(), "released");
  EXPECT_EQ(finish(recorder.stop()), std::nullopt);
  EXPECT_FALSE(finish(recorder.hasPermission()));

  calls.clear();
  {
    AudioRecorder scoped{hub.appMessenger()};
    (void)finish(scoped.start({}, "/tmp/c.m4a"));
  }
  // Leaving the scope destroyed scoped, which sent release after its start.
  loop.runUntilIdle();
  EXPECT_EQ(methods(), (std::vector<std::string>{"start", "release"}));

  // No plug-in to tell: releasing is quiet.
  script["release"] = notImplemented();
  AudioRecorder lonely{hub.appMessenger()};
  lonely.release();
  loop.runUntilIdle();
}

TEST_F(AudioRecorderTest, SystemRecorderUsesTheAppMessengerOfTheMoment) {
  setAppMessenger(nullptr);
  AudioRecorder before = AudioRecorder::system();
  script["hasPermission"] = succeed(true);
  // The recorder made with no messenger sends nothing and answers false, even though the script
  // would say true.
  EXPECT_FALSE(finish(before.hasPermission()));
  EXPECT_TRUE(calls.empty());

  setAppMessenger(hub.appMessenger());
  // system() reads the messenger that is set at the time it is called.
  AudioRecorder now = AudioRecorder::system();
  EXPECT_TRUE(finish(now.hasPermission()));
  // Puts the messenger back to null, as it was at the start of the test.
  setAppMessenger(nullptr);
}

}  // namespace
}  // namespace engine
