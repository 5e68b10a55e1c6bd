// The spectrum summary the records carry as `waveform`: `bands` amplitudes
// per frame, frames spread evenly over the audio, each amplitude a byte where
// 100 is a full bar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/pcm.h"

namespace quibs_service {

struct Spectrum {
  int bands = 0;
  std::vector<uint8_t> bytes;  // frame after frame, `bands` bytes each

  [[nodiscard]] size_t frames() const { return bands > 0 ? bytes.size() / bands : 0; }
};

inline constexpr int kSpectrumBands = 20;
inline constexpr int kSpectrumFramesPerSecond = 10;

// At least one frame, also for empty audio (all zero then).
[[nodiscard]] Spectrum computeSpectrum(const Pcm& pcm, int bands = kSpectrumBands,
                                       int framesPerSecond = kSpectrumFramesPerSecond);

}  // namespace quibs_service
