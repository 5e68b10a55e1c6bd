// The level the recorder reports: the peak of a block of samples in dBFS.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace audio_recorder {

// The quietest level reported; silence reads as this.
inline constexpr double kSilenceDbfs = -160.0;

// 20·log10 of the largest magnitude among `samples` (full scale 1.0), no
// lower than kSilenceDbfs. Samples past full scale read as 0 dBFS.
inline double peakDbfs(std::span<const float> samples) {
  float peak = 0.0F;
  for (const float sample : samples) peak = std::max(peak, std::fabs(sample));
  if (!(peak > 0.0F)) return kSilenceDbfs;
  return std::clamp(20.0 * std::log10(static_cast<double>(peak)), kSilenceDbfs, 0.0);
}

}  // namespace audio_recorder
