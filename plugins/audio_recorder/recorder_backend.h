// The microphone behind the plug-in: one implementation per OS (linux/: the
// sound server through PulseAudio's client library, encoded by
// capture_recording.h).
//
// start(), stop() and the destructors block; the plug-in calls them on its
// worker thread. A Recording's level() and end() are read there too while
// the recording runs on a thread of its own.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace audio_recorder {

// A refusal the channel answers with its code: "no_device" (nothing to
// record from), "permission" (the input may not be used) or "failed". The
// text is plain, for the user.
class RecorderFailure : public std::runtime_error {
 public:
  RecorderFailure(std::string code, const std::string& message) : std::runtime_error(message), code_(std::move(code)) {}
  const std::string& code() const noexcept { return code_; }

 private:
  std::string code_;
};

// What to record: AAC-LC into an MPEG-4 file at `path`.
struct RecordSettings {
  std::string path;
  int bitRate = 128000;
  int sampleRate = 44100;
  int channels = 2;
  bool autoGain = false;
  bool echoCancel = false;
  bool noiseSuppress = false;
  // The recording ends by itself once this much audio is recorded.
  std::chrono::milliseconds maxDuration{120000};
};

// Why a recording stopped by itself: code "limit", "device_lost" or
// "failed", and a plain message.
struct RecordingEnd {
  std::string code;
  std::string message;
};

// A recording under way. Destroying it stops it, keeping the file.
class Recording {
 public:
  virtual ~Recording() = default;
  // The input's level over the latest captured samples, in dBFS (-160 for
  // silence, 0 for full scale).
  virtual double level() const = 0;
  // Why it stopped by itself (its file is finished then); none while it runs.
  virtual std::optional<RecordingEnd> end() const = 0;
  // Stops it and finishes the file. Throws RecorderFailure ("failed") when
  // the file cannot be finished.
  virtual void stop() = 0;
};

class RecorderBackend {
 public:
  virtual ~RecorderBackend() = default;
  // Whether the microphone may be used.
  virtual bool hasPermission() = 0;
  // Starts recording; throws RecorderFailure.
  virtual std::unique_ptr<Recording> start(const RecordSettings& settings) = 0;
};

// The system's microphone.
std::unique_ptr<RecorderBackend> makeSystemRecorderBackend();

}  // namespace audio_recorder
