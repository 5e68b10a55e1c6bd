// engine::AudioRecorder: the app's end of the microphone recorder.
//
// The capture and the encoder are the audio-recorder plug-in
// (plugins/audio_recorder), reached over the method channel
// kAudioRecorderChannel. Every call's arguments are a map holding
// "recorder": the calling AudioRecorder's id (int64, unique in the run).
// The plug-in records for one recorder at a time; another recorder's calls
// see no recording of theirs.
//   "hasPermission" {recorder} -> bool: whether the microphone may be used
//   "start" {recorder, path, encoder, bitRate, sampleRate, numChannels,
//            autoGain, echoCancel, noiseSuppress, maxDurationMs} -> null
//     path:          absolute path of the file to write (replaced if present)
//     encoder:       "aacLc" (AAC-LC in an MPEG-4 file)
//     bitRate:       bit/s; sampleRate: Hz; numChannels: 1 or 2
//     autoGain, echoCancel, noiseSuppress: the input's processing, bools
//     maxDurationMs: the recording ends by itself once this much audio is
//                    recorded, counted by the plug-in's own clock
//   "status" {recorder} -> {state, level, code, message}
//     state:   "idle" (no recording of this recorder), "recording", or
//              "ended" (the recording stopped by itself; its file is
//              finalised and kept until "stop" collects it)
//     level:   while recording, the input's current level in dBFS (double,
//              -160 for silence, 0 for full scale)
//     code, message: when ended, why: "limit" (maxDurationMs reached),
//              "device_lost" (the input went away), "failed"; the message
//              is plain text for the user
//   "stop" {recorder} -> the recorded file's path (text), or null when this
//              recorder has no take (never started, already stopped)
//   "release" {recorder} -> null: ends this recorder's recording (the file
//              is kept) and forgets its take
// Error codes: "busy" (a recording is already running), "no_device" (no
// input to record from), "permission" (the microphone may not be used),
// "failed" (the file or the encoder failed), "bad_arguments".
//
// While a recording runs, AudioRecorder polls "status" at the levels'
// interval (kEndWatchInterval when nobody asked for levels): each answer
// feeds levels(), and an "ended" one is told on ended().
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/async/stream.h"
#include "engine/channels/binary_messenger.h"
#include "engine/error.h"
#include "engine/export.h"

namespace engine {

inline constexpr const char* kAudioRecorderChannel = "quibs/audio_recorder";

// How often a recording is checked for ending by itself when nobody listens
// to its levels.
inline constexpr std::chrono::milliseconds kEndWatchInterval{250};

enum class AudioEncoder { aacLc };

// What to record. The defaults are the app's one setting: AAC-LC at
// 128 kbit/s, 44.1 kHz stereo, the input taken as it is, two minutes at most.
struct RecordConfig {
  AudioEncoder encoder = AudioEncoder::aacLc;
  int bitRate = 128000;
  int sampleRate = 44100;
  int numChannels = 2;
  bool autoGain = false;
  bool echoCancel = false;
  bool noiseSuppress = false;
  std::chrono::milliseconds maxDuration{120000};
};

// A recorder call the plug-in refused or could not do. code() is one of the
// channel's error codes, "unavailable" (no recorder plug-in on this system)
// or "released" (the recorder was released); message() is plain text.
class ENGINE_API RecorderError : public Error {
 public:
  RecorderError(std::string code, std::string message);
  const std::string& code() const noexcept { return code_; }

 private:
  std::string code_;
};

// A recording that stopped by itself. Its file is finalised and kept; stop()
// still answers its path.
struct RecordingEnd {
  std::string path;
  std::string code;  // "limit", "device_lost" or "failed"
  std::string message;
};

class ENGINE_API AudioRecorder {
 public:
  // `messenger`: the app's end of the engine's channels; null: no recorder
  // (permission false, start fails "unavailable").
  explicit AudioRecorder(std::shared_ptr<BinaryMessenger> messenger);
  // Over appMessenger() as it is now.
  static AudioRecorder system();

  AudioRecorder(AudioRecorder&&) noexcept;
  AudioRecorder& operator=(AudioRecorder&&) noexcept;
  AudioRecorder(const AudioRecorder&) = delete;
  AudioRecorder& operator=(const AudioRecorder&) = delete;
  // Releases.
  ~AudioRecorder();

  // Whether the microphone may be used. Never fails: an error or a missing
  // plug-in answers false.
  [[nodiscard]] Future<bool> hasPermission() const;
  // Starts recording into `path` (absolute). Fails with RecorderError.
  [[nodiscard]] Future<void> start(RecordConfig config, std::string path);
  // Stops the recording and answers its file's path; none when nothing was
  // recorded since the last stop. A recording that ended by itself answers
  // its path here too. Fails with RecorderError ("failed") only when the
  // file could not be finalised.
  [[nodiscard]] Future<std::optional<std::string>> stop();

  // The input's level in dBFS, one event per `interval` while recording.
  // Broadcast; the same stream for every call, the last interval asked for
  // applies.
  [[nodiscard]] Stream<double> levels(std::chrono::milliseconds interval);
  // Recordings that stopped by themselves (the limit, the device lost, a
  // failure). Broadcast.
  [[nodiscard]] Stream<RecordingEnd> ended() const;

  // Ends a recording (its file kept), stops polling and closes both
  // streams. Afterwards start() fails "released" and stop() answers none.
  // Also done on destruction; harmless when repeated.
  void release();

 private:
  struct Core;
  std::shared_ptr<Core> core_;
};

}  // namespace engine
