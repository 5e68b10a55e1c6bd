// The seeded quibs' audio: short synthetic pieces (melodies, chords, beats
// and a voice-like babble) made from a seed, so the same seed always gives
// the same samples and nothing has to be stored.
#pragma once

#include <cstdint>

#include "media/pcm.h"

namespace quibs_service {

enum class SynthStyle { melody, chords, beat, voice };

struct SynthRecipe {
  uint64_t seed = 0;
  int durationMs = 10000;  // clamped to 1 s … 120 s
  SynthStyle style = SynthStyle::melody;
};

inline constexpr int kSynthSampleRate = 22050;

[[nodiscard]] Pcm synthesize(const SynthRecipe& recipe);

}  // namespace quibs_service
