// Turns decoded float frames of one rate and channel count into frames of
// the output's, at a playback speed: linear interpolation over the source,
// stepping speed × source rate / output rate source frames per output frame
// (the pitch moves with the speed). Channels are mapped by index, wrapping
// (mono goes to every output channel).
#pragma once

#include <cstdint>
#include <vector>

namespace engine::windows {

class SampleConverter {
 public:
  void setFormats(int sourceRate, int sourceChannels, int outputRate, int outputChannels);
  void setSpeed(double speed) { speed_ = speed; }

  // Drops what is held; the next source frame given is at `sourceFrame`.
  void reset(std::int64_t sourceFrame);
  void add(const float* samples, std::size_t frames);
  // The source has no more frames: the last one can be used up.
  void finish() { finished_ = true; }

  // Writes up to `frames` output frames into `out`; answers how many.
  std::uint32_t convert(float* out, std::uint32_t frames);
  // Whether the source is finished and every frame of it was used.
  bool drained() const;
  // Whether convert() could give a frame without more source frames.
  bool hasOutput() const;

  // The source frame the next output frame starts at.
  double sourcePosition() const { return static_cast<double>(base_) + phase_; }
  // Source frames per output frame, at the current speed.
  double step() const;

 private:
  float sample(std::size_t frame, int channel) const;

  int sourceRate_ = 1;
  int sourceChannels_ = 1;
  int outputRate_ = 1;
  int outputChannels_ = 1;
  double speed_ = 1.0;
  std::vector<float> held_;  // source frames from base_ on
  std::int64_t base_ = 0;
  double phase_ = 0;  // into held_, in frames
  bool finished_ = false;
};

}  // namespace engine::windows
