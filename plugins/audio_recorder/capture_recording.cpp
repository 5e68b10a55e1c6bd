/*
 * Records one take on its own thread. startCapture opens the encoder first and only then builds a
 * CaptureRecording, whose constructor starts the thread. record() reads blocks from the input,
 * publishes each block's peak level, writes the block to the encoder and counts frames toward the
 * limit. Afterwards capture() finishes the encoder, releases it and the input, and stores the
 * reason for the end and any finishing error under the mutex. stop() raises an atomic flag, joins
 * the thread and reports a finishing error once. level_ and stopAsked_ are atomics read across
 * threads; end_ and finishError_ are guarded by mutex_.
 */
#include "capture_recording.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "audio_level.h"
#include "m4a_encoder.h"

namespace audio_recorder {

namespace {

// Frames read from the input at a time: about 23 ms at 44.1 kHz, so the
// level follows the voice closely.
constexpr std::size_t kBlockFrames = 1024;

class CaptureRecording final : public Recording {
 public:
  // limitFrames_ multiplies before it divides: 60000 ms at 44100 Hz gives 60000 × 44100 / 1000 =
  // 2,646,000 frames.
  CaptureRecording(std::unique_ptr<AudioInput> input, std::unique_ptr<M4aEncoder> encoder,
                   const RecordSettings& settings)
      : input_(std::move(input)),
        encoder_(std::move(encoder)),
        channels_(static_cast<std::size_t>(settings.channels)),
        limitFrames_(static_cast<std::size_t>(settings.maxDuration.count()) *
                     static_cast<std::size_t>(settings.sampleRate) / 1000) {
    // The thread starts in the body, after every member is initialised, because capture() uses all
    // of them.
    thread_ = std::thread([this] { capture(); });
  }

  // The thread must be joined before the members it uses are destroyed. A finishing error is
  // dropped here.
  ~CaptureRecording() override {
    try {
      stop();
    } catch (const std::exception&) {
      // The file could not be finished; nobody is left to tell.
    }
  }

  double level() const override { return level_.load(); }

  std::optional<RecordingEnd> end() const override {
    const std::lock_guard lock(mutex_);
    return end_;
  }

  // The flag is checked only between blocks, so join waits for the current read and write to
  // return. After the first join, joinable() is false and the error has been taken by exchange, so
  // a later stop(), such as the destructor's, returns quietly.
  void stop() override {
    stopAsked_ = true;
    if (thread_.joinable()) thread_.join();
    const std::lock_guard lock(mutex_);
    if (!finishError_.empty()) {
      throw RecorderFailure("failed", "The recording could not be saved: " + std::exchange(finishError_, {}));
    }
  }

 private:
  // The encoder is finished whichever way recording ended. The encoder and the input are released
  // before end_ is set, so once end() reports a value the input is already closed.
  void capture() {
    std::optional<RecordingEnd> why = record();
    std::string finishError;
    try {
      encoder_->finish();
    } catch (const std::exception& e) {
      finishError = e.what();
    }
    encoder_.reset();
    input_.reset();
    const std::lock_guard lock(mutex_);
    finishError_ = finishError;
    // A take that ended by itself but whose file could not be finished reports "failed" instead of
    // its own reason. A take stopped on request has no end_, and its finishing error surfaces only
    // through stop().
    if (why && !finishError.empty()) why = RecordingEnd{"failed", "The recording could not be saved."};
    end_ = why;
  }

  // Captures until stop() asks or the recording ends by itself (the answer).
  std::optional<RecordingEnd> record() {
    // One block holds interleaved frames: 1024 frames of stereo is 2048 floats.
    std::vector<float> block(kBlockFrames * channels_);
    std::size_t recorded = 0;
    while (!stopAsked_) {
      try {
        input_->read(block);
      } catch (const InputLost&) {
        return RecordingEnd{"device_lost", "The microphone was disconnected. What was recorded is kept."};
      } catch (const std::exception&) {
        return RecordingEnd{"device_lost", "The microphone stopped working. What was recorded is kept."};
      }
      // The last block is cut to the frames still allowed. With a limit of 2,646,000 and 2,645,500
      // recorded, only 500 frames are written. Since recorded never passes the limit, the
      // subtraction cannot wrap.
      const std::size_t frames = std::min(kBlockFrames, limitFrames_ - recorded);
      const std::span<const float> samples(block.data(), frames * channels_);
      // The level covers only the samples that are written.
      level_ = peakDbfs(samples);
      try {
        encoder_->write(samples);
      } catch (const std::exception&) {
        return RecordingEnd{"failed", "The recording could not be saved."};
      }
      recorded += frames;
      if (recorded >= limitFrames_) return RecordingEnd{"limit", "The recording reached its time limit."};
    }
    // No value means the loop left because stop() asked.
    return std::nullopt;
  }

  std::unique_ptr<AudioInput> input_;
  std::unique_ptr<M4aEncoder> encoder_;
  const std::size_t channels_;
  const std::size_t limitFrames_;
  // Starts at silence, so a status before the first block reads -160 dBFS.
  std::atomic<double> level_{kSilenceDbfs};
  std::atomic<bool> stopAsked_{false};
  mutable std::mutex mutex_;
  std::optional<RecordingEnd> end_;
  std::string finishError_;
  std::thread thread_;
};

}  // namespace

// If the encoder cannot be opened, no thread is started, and the input is destroyed with this
// function's parameter.
std::unique_ptr<Recording> startCapture(std::unique_ptr<AudioInput> input, const RecordSettings& settings) {
  std::unique_ptr<M4aEncoder> encoder;
  try {
    encoder = std::make_unique<M4aEncoder>(settings.path, settings.sampleRate, settings.channels, settings.bitRate);
  } catch (const std::exception& e) {
    throw RecorderFailure("failed", std::string("The recording could not be started: ") + e.what());
  }
  return std::make_unique<CaptureRecording>(std::move(input), std::move(encoder), settings);
}

}  // namespace audio_recorder
