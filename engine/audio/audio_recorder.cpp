/*
 * Controls a platform audio recorder over a method channel and sends a process-wide recorder id
 * with every call. start and stop are coroutines around the matching calls. After a start lands, a
 * periodic timer polls status, sends dBFS levels to one stream and reports the end of a take on
 * another. A generation counter, bumped whenever polling stops, discards start and status answers
 * that arrive after a stop or restart. Destroying or assigning over an AudioRecorder releases its
 * core, which closes both streams and tells the plug-in to release.
 */
#include "engine/audio/audio_recorder.h"

#include <atomic>
#include <exception>
#include <utility>

#include "engine/async/timer.h"
#include "engine/channels/app_messenger.h"
#include "engine/channels/channel_errors.h"
#include "engine/channels/method_channel.h"
#include "engine/debug.h"

namespace engine {

namespace {

// Ids start at 1 and do not repeat across threads, because the counter is atomic.
std::int64_t nextRecorderId() {
  static std::atomic<std::int64_t> last{0};
  return ++last;
}

// Every encoder maps to aacLc, the only case the switch lists.
const char* encoderName(AudioEncoder encoder) {
  switch (encoder) {
    case AudioEncoder::aacLc:
      break;
  }
  return "aacLc";
}

// Null when the value is not a map or lacks the key.
const EncodableValue* field(const EncodableValue& map, const char* key) {
  const auto* m = map.getIf<EncodableMap>();
  return m == nullptr ? nullptr : m->find(EncodableValue(key));
}

std::string textField(const EncodableValue& map, const char* key) {
  const auto* value = field(map, key);
  const auto* text = value == nullptr ? nullptr : value->getIf<std::string>();
  return text == nullptr ? std::string() : *text;
}

// Any failure of a recorder call as the RecorderError the caller sees.
RecorderError recorderErrorOf(const std::exception_ptr& error) {
  // A channel error keeps its code and uses that code as the message when its own message is
  // empty. Other std::exception types become failed with their text.
  try {
    std::rethrow_exception(error);
  } catch (const ChannelError& e) {
    return {e.code(), e.errorMessage().empty() ? e.code() : e.errorMessage()};
  } catch (const NotImplementedError&) {
    return {"unavailable", "No recorder is available on this system."};
  } catch (const std::exception& e) {
    return {"failed", e.what()};
  }
}

}  // namespace

RecorderError::RecorderError(std::string code, std::string message)
    : Error(std::move(message)), code_(std::move(code)) {}

// Timers and coroutines hold the core by shared or weak pointer, so it can outlive the handle
// while calls are out.
struct AudioRecorder::Core {
  enum class State { idle, recording, ended };

  std::shared_ptr<BinaryMessenger> messenger;
  std::int64_t id = nextRecorderId();
  StreamController<double> levels;
  StreamController<RecordingEnd> ended;
  std::chrono::milliseconds levelInterval{0};  // 0: nobody asked for levels
  State state = State::idle;
  bool released = false;
  std::string path;
  // Bumped whenever a recording starts or stops, so that a status answer
  // that comes back late is dropped.
  std::uint64_t generation = 0;
  Timer poll;
  bool polling = false;  // a "status" call is on its way

  Future<EncodableValue> call(const char* method, EncodableMap arguments = {}) const {
    arguments.set("recorder", id);
    return MethodChannel(messenger, kAudioRecorderChannel).invokeMethod(method, std::move(arguments));
  }

  // Without a level interval, polling runs at kEndWatchInterval only to notice the end of a take.
  std::chrono::milliseconds pollInterval() const {
    return levelInterval.count() > 0 ? levelInterval : kEndWatchInterval;
  }

  void stopPolling() {
    poll.cancel();
    ++generation;
  }

  // The timer holds only a weak pointer, so the core's own timer does not keep it alive.
  void startPolling(const std::shared_ptr<Core>& self) {
    poll.cancel();
    const std::weak_ptr<Core> weak = self;
    poll = Timer::periodic(pollInterval(), [weak](Timer&) {
      if (auto core = weak.lock()) core->pollOnce(core);
    });
  }

  void pollOnce(const std::shared_ptr<Core>& self) {
    // Only one status call is out at a time; a tick that finds one pending is skipped.
    if (polling || state != State::recording) return;
    polling = true;
    unawaited(readStatus(self, generation));
  }

  static Future<void> readStatus(std::shared_ptr<Core> self, std::uint64_t asked) {
    EncodableValue answer;
    std::exception_ptr failure;
    try {
      answer = co_await self->call("status");
    } catch (...) {
      failure = std::current_exception();
    }
    self->polling = false;
    // polling is cleared before the stale check, so later ticks poll again even after a dropped
    // answer.
    if (asked != self->generation || self->state != State::recording) co_return;
    if (failure) {
      const RecorderError error = recorderErrorOf(failure);
      self->end({self->path, "failed", error.message()});
      co_return;
    }
    const std::string state = textField(answer, "state");
    if (state == "recording") {
      const auto* level = field(answer, "level");
      const auto* dbfs = level == nullptr ? nullptr : level->getIf<double>();
      if (dbfs != nullptr) self->levels.add(*dbfs);
      co_return;
    }
    if (state == "ended") {
      self->end({self->path, textField(answer, "code"), textField(answer, "message")});
      co_return;
    }
    // Any other state, including a missing one, counts as a lost recording.
    debugPrint("AudioRecorder: the recorder lost the recording (status \"" + state + "\")");
    self->end({self->path, "failed", "The recording stopped unexpectedly."});
  }

  void end(RecordingEnd how) {
    stopPolling();
    state = State::ended;
    // Listeners always get a non-empty code and message.
    if (how.code.empty()) how.code = "failed";
    if (how.message.empty()) how.message = "The recording stopped.";
    ended.add(std::move(how));
  }
};

AudioRecorder::AudioRecorder(std::shared_ptr<BinaryMessenger> messenger) : core_(std::make_shared<Core>()) {
  core_->messenger = std::move(messenger);
}

AudioRecorder AudioRecorder::system() { return AudioRecorder(appMessenger()); }

AudioRecorder::AudioRecorder(AudioRecorder&&) noexcept = default;

// The current core is released first, so it is not dropped without telling the plug-in.
AudioRecorder& AudioRecorder::operator=(AudioRecorder&& other) noexcept {
  if (this != &other) {
    release();
    core_ = std::move(other.core_);
  }
  return *this;
}

AudioRecorder::~AudioRecorder() { release(); }

Future<bool> AudioRecorder::hasPermission() const {
  if (!core_->messenger || core_->released) return Future<bool>::ready(false);
  // The call is made now and handed to the coroutine. An answer that is not a bool, or any
  // std::exception, counts as no permission.
  return [](Future<EncodableValue> call) -> Future<bool> {
    try {
      const EncodableValue answer = co_await call;
      const auto* granted = answer.getIf<bool>();
      co_return granted != nullptr&&* granted;
    } catch (const std::exception& e) {
      debugPrint(std::string("AudioRecorder: no permission: ") + e.what());
    }
    co_return false;
  }(core_->call("hasPermission"));
}

Future<void> AudioRecorder::start(RecordConfig config, std::string path) {
  auto core = core_;
  if (core->released) throw RecorderError("released", "The recorder was released.");
  if (!core->messenger) throw RecorderError("unavailable", "No recorder is available on this system.");
  // A stop or a release sent while the start is on its way comes after it
  // at the plug-in, which then holds no take to watch.
  const std::uint64_t asked = core->generation;
  auto call = core->call("start", {{"path", path},
                                   {"encoder", encoderName(config.encoder)},
                                   {"bitRate", config.bitRate},
                                   {"sampleRate", config.sampleRate},
                                   {"numChannels", config.numChannels},
                                   {"autoGain", config.autoGain},
                                   {"echoCancel", config.echoCancel},
                                   {"noiseSuppress", config.noiseSuppress},
                                   {"maxDurationMs", static_cast<std::int64_t>(config.maxDuration.count())}});
  try {
    co_await call;
  } catch (...) {
    throw recorderErrorOf(std::current_exception());
  }
  // A stop or release while the call was out drops this answer. Otherwise the earlier take's
  // polling is invalidated and polling restarts for the new path.
  if (core->released || core->generation != asked) co_return;
  core->stopPolling();
  core->state = Core::State::recording;
  core->path = std::move(path);
  core->startPolling(core);
}

Future<std::optional<std::string>> AudioRecorder::stop() {
  auto core = core_;
  if (!core->messenger || core->released) co_return std::nullopt;
  // Polling stops before the call, so no status answer can end the take meanwhile.
  core->stopPolling();
  core->state = Core::State::idle;
  EncodableValue answer;
  try {
    answer = co_await core->call("stop");
  } catch (const NotImplementedError&) {
    co_return std::nullopt;
  } catch (...) {
    throw recorderErrorOf(std::current_exception());
  }
  const auto* path = answer.getIf<std::string>();
  if (path == nullptr || path->empty()) co_return std::nullopt;
  co_return *path;
}

Stream<double> AudioRecorder::levels(std::chrono::milliseconds interval) {
  auto& core = *core_;
  // A zero or negative interval keeps the current one. A new interval restarts polling at once
  // while recording.
  if (interval.count() > 0 && interval != core.levelInterval) {
    core.levelInterval = interval;
    if (core.state == Core::State::recording) core.startPolling(core_);
  }
  return core.levels.stream();
}

Stream<RecordingEnd> AudioRecorder::ended() const { return core_->ended.stream(); }

void AudioRecorder::release() {
  // A second call, or a call on a recorder whose core was moved away, does nothing.
  if (!core_ || core_->released) return;
  auto& core = *core_;
  core.released = true;
  core.stopPolling();
  core.state = Core::State::idle;
  core.levels.close();
  core.ended.close();
  if (!core.messenger) return;
  // The answer does not matter: with no plug-in there is nothing to end.
  unawaited([](Future<EncodableValue> call) -> Future<void> {
    try {
      co_await call;
    } catch (const std::exception&) {
    }
  }(core.call("release")));
}

}  // namespace engine
