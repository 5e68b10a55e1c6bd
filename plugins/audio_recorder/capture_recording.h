// A Recording that captures from an AudioInput on a thread of its own and
// encodes into an .m4a file (M4aEncoder), stopping by itself at the
// settings' limit (counted in samples captured: the recorder's own clock,
// however late anyone asks), when the input goes away or when writing
// fails. Whichever way it stops, the file is finished with what was
// recorded.
#pragma once

#include <memory>
#include <span>
#include <stdexcept>

#include "recorder_backend.h"

namespace audio_recorder {

// The input went away mid-recording (the device unplugged, the sound
// server gone).
class InputLost : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the samples come from.
class AudioInput {
 public:
  virtual ~AudioInput() = default;
  // Fills `samples` (whole frames, interleaved floats, full scale 1.0),
  // blocking until they are captured. Throws InputLost.
  virtual void read(std::span<float> samples) = 0;
};

// Opens the encoder on `settings.path` (a failure throws RecorderFailure
// "failed") and starts capturing from `input`.
std::unique_ptr<Recording> startCapture(std::unique_ptr<AudioInput> input, const RecordSettings& settings);

}  // namespace audio_recorder
