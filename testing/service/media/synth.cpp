/*
 * Generates audio from a seed. synthesize allocates a zeroed mono buffer of the clamped duration
 * at 22050 Hz, seeds one Rng and hands the buffer and the generator to one of four style writers,
 * each of which only adds into the buffer. The writers share addTone and a lazily built sine
 * lookup table. Afterwards the mix is scaled to a 0.8 peak and then its ends are faded, in that
 * order, so the fades act on the final level.
 */
#include "media/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "util/rng.h"

namespace quibs_service {

namespace {

constexpr double kTau = 6.283185307179586;

// Equal temperament from A3 at 220 Hz: 12 gives 440 Hz, −12 gives 110 Hz.
double noteHz(int semitonesFromA3) { return 220.0 * std::pow(2.0, semitonesFromA3 / 12.0); }

// Pentatonic steps above a root, two octaves.
constexpr std::array<int, 10> kPentatonic = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};

// A sine table with a phase accumulator: the pieces are long and the
// seeded set is large, so per-sample std::sin calls would dominate.
class SineTable {
 public:
  SineTable() {
    for (size_t i = 0; i < kSize; ++i) table_[i] = static_cast<float>(std::sin(kTau * i / kSize));
  }
  // sin(2π·phase) for a phase in cycles.
  float at(double phase) const {
    // Wraps any phase, negative ones too, into [0, 1). The mask keeps the index in range even if
    // rounding makes wrapped·kSize reach 4096. There is no interpolation, so phase is quantised to
    // 1/4096 of a cycle.
    const double wrapped = phase - std::floor(phase);
    return table_[static_cast<size_t>(wrapped * kSize) & (kSize - 1)];
  }

 private:
  // Must stay a power of two for the index mask to work.
  static constexpr size_t kSize = 4096;
  std::array<float, kSize> table_{};
};

// Built once, on first use; C++ makes the initialisation of a function-local static thread-safe.
const SineTable& sine() {
  static const SineTable table;
  return table;
}

void addTone(std::vector<float>& out, int rate, size_t start, size_t length, double hz, double gain,
             double decayPerSecond) {
  // Tones that run past the buffer are cut at its end.
  const size_t end = std::min(out.size(), start + length);
  // A linear 10 ms attack (220 samples at 22050 Hz) avoids a click at the onset.
  const size_t attack = static_cast<size_t>(rate * 0.01);
  const double step = hz / rate;
  // Per-sample factor, so the envelope falls by e^−decayPerSecond each second; a decay of 3 leaves
  // about 5% after one second.
  const double decay = std::exp(-decayPerSecond / rate);
  const SineTable& table = sine();
  double env = gain;
  double phase = 0;
  for (size_t i = start; i < end; ++i) {
    const size_t n = i - start;
    const double shaped = n < attack ? env * static_cast<double>(n) / attack : env;
    // Fundamental plus second and third harmonics at 0.35 and 0.15. Using += lets overlapping
    // tones sum, and normalize rescales the result later.
    const float v = table.at(phase) + 0.35f * table.at(2 * phase) + 0.15f * table.at(3 * phase);
    out[i] += static_cast<float>(shaped) * v;
    phase += step;
    env *= decay;
  }
}

void melody(std::vector<float>& out, int rate, Rng& rng) {
  const int root = static_cast<int>(rng.range(-5, 5));
  const double beat = 60.0 / static_cast<double>(rng.range(84, 140));
  // Half a beat: at 120 bpm the beat is 0.5 s and step is 5512 samples.
  const size_t step = static_cast<size_t>(beat * rate / 2);
  int index = static_cast<int>(rng.below(5));
  for (size_t at = 0; at < out.size(); at += step) {
    // Random walk over the ten scale steps, clamped at its ends.
    index = std::clamp(index + static_cast<int>(rng.range(-2, 2)), 0, int(kPentatonic.size()) - 1);
    // Each note rings for three steps, overlapping the next two. When rng.chance(0.15) is true the
    // step is a rest, but the walk above has still advanced.
    if (!rng.chance(0.15)) addTone(out, rate, at, step * 3, noteHz(root + kPentatonic[index]), 0.3, 3.0);
    // Every eighth step, a bass note an octave below the root sounds for eight steps.
    if ((at / step) % 8 == 0) addTone(out, rate, at, step * 8, noteHz(root - 12), 0.25, 0.6);
  }
}

void chords(std::vector<float>& out, int rate, Rng& rng) {
  const int root = static_cast<int>(rng.range(-7, 2));
  // Triads as semitone offsets from root.
  constexpr std::array<std::array<int, 3>, 4> kProgression = {{{0, 4, 7}, {-3, 0, 4}, {5, 9, 12}, {7, 11, 14}}};
  const size_t span = static_cast<size_t>(rate * (1.5 + rng.unit() * 1.5));
  // chord only grows; the % 4 below wraps it onto the progression.
  size_t chord = rng.below(4);
  for (size_t at = 0; at < out.size(); at += span) {
    for (int interval : kProgression[chord % 4]) {
      // Each chord lasts a quarter second beyond its span, so it overlaps the next one.
      addTone(out, rate, at, span + rate / 4, noteHz(root + interval), 0.18, 0.4);
    }
    chord += 1 + rng.below(2);
  }
  const double tremolo = (3 + rng.unit() * 3) / rate;
  // Tremolo applied after all chords, with gain swinging between 0.6 and 1.0; tremolo is in cycles
  // per sample.
  for (size_t i = 0; i < out.size(); ++i) out[i] *= 0.8f + 0.2f * sine().at(tremolo * static_cast<double>(i));
}

void beat(std::vector<float>& out, int rate, Rng& rng) {
  const double beatSeconds = 60.0 / static_cast<double>(rng.range(90, 128));
  const size_t step = static_cast<size_t>(beatSeconds * rate / 2);
  const int root = static_cast<int>(rng.range(-9, -2));
  // A separate xorshift state for the hats, seeded once from rng, so the hats draw nothing more
  // from it. OR-ing in 1 keeps the state nonzero, since xorshift stays at zero forever once it is
  // zero.
  uint64_t noise = rng.next() | 1;
  for (size_t n = 0, at = 0; at < out.size(); ++n, at += step) {
    if (n % 4 == 0) {  // kick: a falling sine
      for (size_t i = 0; i < static_cast<size_t>(rate * 0.25) && at + i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Kick on every fourth half-beat step: 250 ms whose pitch sweeps from 130 Hz toward 40 Hz
        // while its amplitude decays.
        double hz = 40 + 90 * std::exp(-t * 25);
        out[at + i] += static_cast<float>(0.6 * std::exp(-t * 12) * std::sin(kTau * hz * t));
      }
    }
    float last = 0;
    for (size_t i = 0; i < static_cast<size_t>(rate * 0.05) && at + i < out.size(); ++i) {  // hat
      noise ^= noise << 13;
      noise ^= noise >> 7;
      noise ^= noise << 17;
      // Maps the state to a value in [−1, 1] in steps of 0.001.
      float white = static_cast<float>(static_cast<int64_t>(noise % 2001) - 1000) / 1000.0f;
      // The first difference removes low frequencies and leaves a hiss.
      float high = white - last;
      last = white;
      out[at + i] += 0.12f * high * static_cast<float>(std::exp(-static_cast<double>(i) / rate * 60));
    }
    // Every other step plays a short note from the lowest four pentatonic steps.
    if (n % 2 == 0) addTone(out, rate, at, step * 2, noteHz(root + kPentatonic[rng.below(4)]), 0.25, 4.0);
  }
}

// Syllables: a buzzing carrier shaped by two resonators whose frequencies
// jump per syllable, with pauses between words.
void voice(std::vector<float>& out, int rate, Rng& rng) {
  constexpr std::array<std::array<double, 2>, 5> kVowels = {
      {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}}};
  // Base pitch of the buzz, in hertz.
  const double pitch = 110 + rng.unit() * 100;
  // The voice starts after 0.2 s of silence.
  size_t at = static_cast<size_t>(rate * 0.2);
  while (at < out.size()) {
    const int syllables = static_cast<int>(rng.range(1, 4));
    for (int s = 0; s < syllables && at < out.size(); ++s) {
      const auto& vowel = kVowels[rng.below(kVowels.size())];
      const size_t length = static_cast<size_t>(rate * (0.12 + rng.unit() * 0.15));
      // Resonator memories reset for each syllable, so each syllable starts from silence.
      double y1[2] = {0, 0}, y2[2] = {0, 0};
      double phase = 0;
      constexpr double r = 0.97;  // resonator pole radius
      // The feedback coefficient 2r·cos(ω) places the resonator's poles at radius r and at the
      // formant's angle; scaling the input by (1 − r) keeps its gain bounded.
      const double coefficient[2] = {2 * r * std::cos(kTau * vowel[0] / rate),
                                     2 * r * std::cos(kTau * vowel[1] / rate)};
      for (size_t i = 0; i < length && at + i < out.size(); ++i) {
        double t = static_cast<double>(i) / length;
        // A 5 Hz vibrato of ±8% on a pitch that glides from 1.1 to 0.9 times the base over the
        // syllable.
        double hz = pitch * (1.0 + 0.08 * sine().at(5.0 * static_cast<double>(i) / rate)) * (1.1 - 0.2 * t);
        phase += hz / rate;
        // Sawtooth in [−1, 1] from the accumulated phase.
        double carrier = 2.0 * (phase - std::floor(phase)) - 1.0;
        double sum = 0;
        for (int f = 0; f < 2; ++f) {  // two-pole resonator per formant
          double y = carrier * (1 - r) + coefficient[f] * y1[f] - r * r * y2[f];
          y2[f] = y1[f];
          y1[f] = y;
          sum += y;
        }
        // Half a sine cycle: zero at both ends of the syllable and peaking at its middle.
        double env = sine().at(0.5 * t);
        out[at + i] += static_cast<float>(1.5 * env * sum);
      }
      at += length;
    }
    // Pause between words. Both this pause and the syllable length are positive, so the loop
    // always advances.
    at += static_cast<size_t>(rate * (0.08 + rng.unit() * 0.35));
  }
}

void normalize(std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  // An all-zero buffer is left alone, which avoids dividing by a zero peak.
  if (peak <= 0) return;
  const float gain = 0.8f / peak;
  for (float& s : samples) s *= gain;
}

void fadeEdges(std::vector<float>& samples, int rate) {
  // 50 ms fades (1102 samples at 22050 Hz), capped at half the length so the two fades never
  // overlap; the first and last samples become zero.
  const size_t fade = std::min(samples.size() / 2, static_cast<size_t>(rate / 20));
  for (size_t i = 0; i < fade; ++i) {
    float g = static_cast<float>(i) / fade;
    samples[i] *= g;
    samples[samples.size() - 1 - i] *= g;
  }
}

}  // namespace

Pcm synthesize(const SynthRecipe& recipe) {
  Pcm pcm;
  pcm.sampleRate = kSynthSampleRate;
  const int durationMs = std::clamp(recipe.durationMs, 1000, 120000);
  // The product is formed in 64 bits because 120000 ms × 22050 is about 2.6 billion, beyond int.
  // At 10000 ms the buffer holds 220500 samples.
  pcm.samples.assign(static_cast<size_t>(int64_t{durationMs} * kSynthSampleRate / 1000), 0.0f);
  Rng rng(recipe.seed);
  switch (recipe.style) {
    case SynthStyle::melody:
      melody(pcm.samples, pcm.sampleRate, rng);
      break;
    case SynthStyle::chords:
      chords(pcm.samples, pcm.sampleRate, rng);
      break;
    case SynthStyle::beat:
      beat(pcm.samples, pcm.sampleRate, rng);
      break;
    case SynthStyle::voice:
      voice(pcm.samples, pcm.sampleRate, rng);
      break;
  }
  normalize(pcm.samples);
  fadeEdges(pcm.samples, pcm.sampleRate);
  return pcm;
}

}  // namespace quibs_service
