// Where the Media Foundation back end's decoded samples go: the system's
// default sound device through WASAPI (shared mode), or a null output that
// takes samples at the pace a device would and plays nothing (tests, like
// libmpv's ao=null).
//
// Samples are 32-bit float, interleaved, at the output's rate and channel
// count. One thread uses an output; nothing here is thread-safe.
#pragma once

#include <cstdint>
#include <memory>

namespace engine::windows {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  virtual int sampleRate() const = 0;
  virtual int channels() const = 0;

  // Frames that can be written now without waiting.
  virtual std::uint32_t writable() = 0;
  // Writes at most writable() frames.
  virtual void write(const float* samples, std::uint32_t frames) = 0;
  // Frames written and not yet heard.
  virtual std::uint32_t queued() = 0;

  // Playing consumes what was written; paused keeps it.
  virtual void setRunning(bool running) = 0;
  // Drops whatever is queued (a seek, a new item).
  virtual void reset() = 0;
};

// Opens the default render device. Throws Error with the system's reason
// when there is none, or it cannot start.
std::unique_ptr<AudioOutput> openDeviceOutput();

std::unique_ptr<AudioOutput> openNullOutput();

}  // namespace engine::windows
