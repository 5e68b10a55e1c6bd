// The microphone on Linux: a record stream of the sound server's default
// input through PulseAudio's simple client API (PipeWire's server answers
// it too), at the rate and channel count asked for; the server converts.
//
// The desktop has no microphone permission of its own: access is the sound
// server's to refuse, so hasPermission() answers true and a refusal shows
// when the recording starts ("permission"). The input is taken as the
// server gives it: a plain record stream gets no gain control, echo
// cancellation or noise suppression.
#include <pulse/error.h>
#include <pulse/simple.h>

#include <cstdint>

#include "capture_recording.h"

namespace audio_recorder {

namespace {

class PulseInput final : public AudioInput {
 public:
  PulseInput(int sampleRate, int channels) {
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, static_cast<std::uint32_t>(sampleRate),
                              static_cast<std::uint8_t>(channels)};
    // Small fragments, so that a read returns as soon as a block is there.
    const auto fragment = static_cast<std::uint32_t>(pa_usec_to_bytes(20000, &spec));
    const pa_buffer_attr buffer{static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1),
                                static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1), fragment};
    int error = 0;
    stream_ = pa_simple_new(nullptr, "Quibs", PA_STREAM_RECORD, nullptr, "Recording", &spec, nullptr, &buffer, &error);
    if (stream_ == nullptr) throw failureOf(error);
  }
  ~PulseInput() override { pa_simple_free(stream_); }
  PulseInput(const PulseInput&) = delete;
  PulseInput& operator=(const PulseInput&) = delete;

  void read(std::span<float> samples) override {
    int error = 0;
    if (pa_simple_read(stream_, samples.data(), samples.size_bytes(), &error) < 0) {
      throw InputLost(pa_strerror(error));
    }
  }

 private:
  static RecorderFailure failureOf(int error) {
    switch (error) {
      case PA_ERR_ACCESS:
      case PA_ERR_AUTHKEY:
        return {"permission", "Microphone access was refused."};
      case PA_ERR_NOENTITY:
        return {"no_device", "No microphone was found."};
      default:
        // Also no sound server to ask (refused, none there): whether a
        // microphone is missing is not known.
        return {"failed", std::string("The microphone could not be opened: ") + pa_strerror(error)};
    }
  }

  pa_simple* stream_ = nullptr;
};

class PulseRecorderBackend final : public RecorderBackend {
 public:
  bool hasPermission() override { return true; }

  std::unique_ptr<Recording> start(const RecordSettings& settings) override {
    return startCapture(std::make_unique<PulseInput>(settings.sampleRate, settings.channels), settings);
  }
};

}  // namespace

std::unique_ptr<RecorderBackend> makeSystemRecorderBackend() { return std::make_unique<PulseRecorderBackend>(); }

}  // namespace audio_recorder
