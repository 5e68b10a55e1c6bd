/*
 * Resamples interleaved source samples by linear interpolation. add() appends frames, and
 * convert() walks a fractional phase_ through them to write output frames. It then erases the
 * whole frames already passed and raises base_ by the same amount, so sourcePosition() stays
 * continuous. reset() starts again at a given source frame; finish() allows the last held frame to
 * be used without a following neighbour.
 */
#include "audio/windows/sample_converter.h"

#include <algorithm>
#include <cmath>

namespace engine::windows {

void SampleConverter::setFormats(int sourceRate, int sourceChannels, int outputRate, int outputChannels) {
  // Clamping each value to at least 1 keeps step(), hasOutput() and the channel modulo from
  // dividing by zero.
  sourceRate_ = std::max(1, sourceRate);
  sourceChannels_ = std::max(1, sourceChannels);
  outputRate_ = std::max(1, outputRate);
  outputChannels_ = std::max(1, outputChannels);
}

void SampleConverter::reset(std::int64_t sourceFrame) {
  held_.clear();
  base_ = sourceFrame;
  phase_ = 0;
  finished_ = false;
}

void SampleConverter::add(const float* samples, std::size_t frames) {
  held_.insert(held_.end(), samples, samples + frames * static_cast<std::size_t>(sourceChannels_));
}

// Example: speed 1, source 48000 and output 44100 give about 1.088 source frames per output frame.
double SampleConverter::step() const { return speed_ * sourceRate_ / outputRate_; }

float SampleConverter::sample(std::size_t frame, int channel) const {
  return held_[frame * static_cast<std::size_t>(sourceChannels_) + static_cast<std::size_t>(channel)];
}

bool SampleConverter::hasOutput() const {
  const auto frames = held_.size() / static_cast<std::size_t>(sourceChannels_);
  const auto index = static_cast<std::size_t>(phase_);
  // Interpolation needs the frame after phase_, so until finish() that frame must be held too.
  // With 3 frames held, phase 1.5 gives output, but phase 2.0 does only once finished.
  return finished_ ? index < frames : index + 1 < frames;
}

bool SampleConverter::drained() const { return finished_ && !hasOutput(); }

std::uint32_t SampleConverter::convert(float* out, std::uint32_t frames) {
  const auto held = held_.size() / static_cast<std::size_t>(sourceChannels_);
  const double advance = step();
  std::uint32_t made = 0;
  for (; made < frames && hasOutput(); ++made) {
    const auto index = static_cast<std::size_t>(phase_);
    // After finish() the last frame is paired with itself: with 3 frames at index 2, next clamps
    // to 2 and the output is that frame unchanged.
    const auto next = std::min(index + 1, held - 1);
    const auto weight = static_cast<float>(phase_ - static_cast<double>(index));
    for (int c = 0; c < outputChannels_; ++c) {
      // Example: a stereo source into four output channels reads source channels 0, 1, 0, 1.
      const int from = c % sourceChannels_;
      const float a = sample(index, from);
      *out++ = a + (sample(next, from) - a) * weight;
    }
    phase_ += advance;
  }
  // Let go of the frames passed.
  const auto used = std::min(static_cast<std::size_t>(phase_), held);
  // Only whole frames behind phase_ are dropped, capped at held so the erase stays in range when
  // the step overruns the end after finish(). Phase 2.75 drops 2 frames, leaves phase 0.75 and
  // raises base_ by 2.
  held_.erase(held_.begin(),
              held_.begin() + static_cast<std::ptrdiff_t>(used * static_cast<std::size_t>(sourceChannels_)));
  base_ += static_cast<std::int64_t>(used);
  phase_ -= static_cast<double>(used);
  return made;
}

}  // namespace engine::windows
