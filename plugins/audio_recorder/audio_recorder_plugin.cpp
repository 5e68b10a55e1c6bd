/*
 * Serves the audio-recorder channel. handle() looks the method name up in a fixed table and posts
 * a job to the handler's worker thread; unknown names get notImplemented at once. The job holds
 * the shared RecorderState, a copy of the call and the result. It parses the arguments, runs the
 * operation and turns each exception into an error reply, so argument mistakes, recorder failures
 * and other failures all answer the caller. RecorderState keeps the backend and at most one Take,
 * tagged with the id of the recorder that started it. Only that recorder's status, stop and
 * release calls reach the take; other ids see "idle" or get null.
 */
#include "audio_recorder_plugin_impl.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "channel_plugin.h"
#include "engine/audio/audio_recorder.h"
#include "engine/platform/worker_thread.h"

namespace audio_recorder {

namespace {

using engine::EncodableMap;
using engine::EncodableValue;

// Thrown by the argument readers below; the job reports it as "bad_arguments" with its message.
class BadArguments : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whole numbers may arrive as either 32- or 64-bit values, and both are accepted. A missing
// argument or any other type, such as a double like 5.0, gives nullopt.
std::optional<std::int64_t> integerOf(const EncodableValue* value) {
  if (value == nullptr) return std::nullopt;
  if (const auto* i = value->getIf<std::int32_t>()) return *i;
  if (const auto* i = value->getIf<std::int64_t>()) return *i;
  return std::nullopt;
}

// Every operation except hasPermission starts here. A missing or non-integer "recorder" throws, so
// the call fails before the state is touched.
std::int64_t recorderOf(const engine::MethodCall& call) {
  const auto id = integerOf(call.argument("recorder"));
  if (!id) throw BadArguments(call.method + " needs the recorder's id");
  return *id;
}

// The integer argument `name` within [low, high]; `fallback` when absent.
std::int64_t integerArgument(const engine::MethodCall& call, const char* name, std::int64_t fallback, std::int64_t low,
                             std::int64_t high) {
  // A null argument counts as absent and gives the fallback.
  const EncodableValue* value = call.argument(name);
  if (value == nullptr || value->isNull()) return fallback;
  const auto number = integerOf(value);
  // Out of range and wrong type share one message: for example, bitRate 400000 gives "bitRate must
  // be a whole number from 16000 to 320000".
  if (!number || *number < low || *number > high) {
    throw BadArguments(std::string(name) + " must be a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high));
  }
  return *number;
}

// Absent or null reads as false. Anything that is not a bool throws, including 0 or 1.
bool boolArgument(const engine::MethodCall& call, const char* name) {
  const EncodableValue* value = call.argument(name);
  if (value == nullptr || value->isNull()) return false;
  const auto* flag = value->getIf<bool>();
  if (flag == nullptr) throw BadArguments(std::string(name) + " must be true or false");
  return *flag;
}

RecordSettings settingsOf(const engine::MethodCall& call) {
  RecordSettings settings;
  const EncodableValue* path = call.argument("path");
  const auto* text = path == nullptr ? nullptr : path->getIf<std::string>();
  // The path must be a non-empty string starting with '/'. A relative path such as "take.m4a"
  // throws before anything is opened.
  if (text == nullptr || text->empty() || text->front() != '/') throw BadArguments("start needs an absolute path");
  settings.path = *text;
  const EncodableValue* encoder = call.argument("encoder");
  // An absent or null encoder is allowed; any value other than the string "aacLc" throws.
  if (encoder != nullptr && !encoder->isNull() && *encoder != EncodableValue("aacLc")) {
    throw BadArguments("the only encoder is aacLc");
  }
  // Each fallback is the value the field already holds in a fresh RecordSettings, so an omitted
  // argument keeps that default.
  settings.bitRate = static_cast<int>(integerArgument(call, "bitRate", settings.bitRate, 16000, 320000));
  settings.sampleRate = static_cast<int>(integerArgument(call, "sampleRate", settings.sampleRate, 8000, 96000));
  settings.channels = static_cast<int>(integerArgument(call, "numChannels", settings.channels, 1, 2));
  settings.autoGain = boolArgument(call, "autoGain");
  settings.echoCancel = boolArgument(call, "echoCancel");
  settings.noiseSuppress = boolArgument(call, "noiseSuppress");
  // The bounds are 1 ms to 24 hours, which is 86,400,000 ms.
  settings.maxDuration = std::chrono::milliseconds(
      integerArgument(call, "maxDurationMs", settings.maxDuration.count(), 1, std::int64_t{24} * 60 * 60 * 1000));
  return settings;
}

// The one take the plug-in holds: running, or ended by itself and not yet
// collected by "stop".
struct Take {
  // The id of the recorder that started the take; only that id can query, stop or release it.
  std::int64_t owner = 0;
  std::string path;
  std::unique_ptr<Recording> recording;
};

// Touched only on the worker thread.
struct RecorderState {
  std::unique_ptr<RecorderBackend> backend;
  std::optional<Take> take;

  // Returns null when there is no take or when it belongs to another recorder.
  Take* takeOf(std::int64_t recorder) { return take && take->owner == recorder ? &*take : nullptr; }

  EncodableValue start(std::int64_t recorder, const RecordSettings& settings) {
    // Any running take blocks a new start, whichever recorder owns it. A take whose end() is set
    // no longer counts as running.
    if (take && !take->recording->end()) throw RecorderFailure("busy", "A recording is already running.");
    // A take that ended by itself and was never collected is dropped (its
    // file stays where it was written).
    take.reset();
    // If backend->start throws, the old take has already been reset, so the state is left with no
    // take and the error goes to the caller.
    take = Take{recorder, settings.path, backend->start(settings)};
    return {};
  }

  // A take that ended by itself reports "ended" with its code and message until "stop" collects
  // it.
  EncodableValue status(std::int64_t recorder) const {
    const Take* own = take && take->owner == recorder ? &*take : nullptr;
    if (own == nullptr) return EncodableMap{{"state", "idle"}};
    if (const auto end = own->recording->end()) {
      return EncodableMap{{"state", "ended"}, {"code", end->code}, {"message", end->message}};
    }
    return EncodableMap{{"state", "recording"}, {"level", own->recording->level()}};
  }

  // With no take for this recorder, stop returns null. Otherwise it returns the file's path, even
  // for a take that had already ended.
  EncodableValue stop(std::int64_t recorder) {
    Take* own = takeOf(recorder);
    if (own == nullptr) return {};
    // The take is moved out and cleared before stop() runs. If finishing the file throws, the slot
    // is already free, and the failure reaches the caller through the job's catch blocks.
    const Take done = std::move(*own);
    take.reset();
    done.recording->stop();
    return done.path;
  }

  // Dropping the take destroys its Recording without calling stop() here, so no path and no
  // finishing error come back.
  EncodableValue release(std::int64_t recorder) {
    if (takeOf(recorder) != nullptr) take.reset();
    return {};
  }
};

// The handler belongs to the channel; jobs on the worker hold the state, not
// the handler, so the worker is never asked to join itself. The worker goes
// first (it finishes the calls queued), then the state, whose take stops.
class RecorderHandler {
 public:
  // The backend moves into the shared state because the worker's jobs reach it only through that
  // state.
  explicit RecorderHandler(std::unique_ptr<RecorderBackend> backend) : state_(std::make_shared<RecorderState>()) {
    state_->backend = std::move(backend);
  }

  // Lookup and posting happen on the caller's thread; all work on the state happens on the worker.
  void handle(const engine::MethodCall& call, const engine::MethodResult& result) {
    using Operation = EncodableValue (*)(RecorderState&, const engine::MethodCall&);
    static const std::pair<const char*, Operation> kOperations[] = {
        {"hasPermission",
         [](RecorderState& s, const engine::MethodCall&) { return EncodableValue(s.backend->hasPermission()); }},
        {"start", [](RecorderState& s, const engine::MethodCall& c) { return s.start(recorderOf(c), settingsOf(c)); }},
        {"status", [](RecorderState& s, const engine::MethodCall& c) { return s.status(recorderOf(c)); }},
        {"stop", [](RecorderState& s, const engine::MethodCall& c) { return s.stop(recorderOf(c)); }},
        {"release", [](RecorderState& s, const engine::MethodCall& c) { return s.release(recorderOf(c)); }},
    };
    for (const auto& [name, operation] : kOperations) {
      if (call.method != name) continue;
      // The job copies the state's shared pointer, the call and the result. The state therefore
      // stays alive until every queued job has run.
      worker_.post([state = state_, call, result, operation = operation] {
        try {
          result.success(operation(*state, call));
        } catch (const BadArguments& e) {
          result.error("bad_arguments", e.what());
        } catch (const RecorderFailure& e) {
          result.error(e.code(), e.what());
        } catch (const std::exception& e) {
          result.error("failed", e.what());
        }
      });
      return;
    }
    result.notImplemented();
  }

 private:
  // Keep state_ declared before worker_: members are destroyed in reverse order, which gives the
  // shutdown order described above.
  std::shared_ptr<RecorderState> state_;
  engine::WorkerThread worker_;
};

}  // namespace

// The handler is shared, handed to the channel as the owner of the worker and the state.
void registerAudioRecorderPlugin(engine::PluginRegistrar& registrar, std::unique_ptr<RecorderBackend> backend) {
  plugin_common::addChannelPlugin(registrar, engine::kAudioRecorderChannel,
                                  std::make_shared<RecorderHandler>(std::move(backend)));
}

}  // namespace audio_recorder
