// Mono audio as the service handles it internally: float samples in [-1, 1]
// at a known rate.
#pragma once

#include <vector>

namespace quibs_service {

struct Pcm {
  int sampleRate = 22050;
  std::vector<float> samples;

  [[nodiscard]] double seconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
};

}  // namespace quibs_service
