#include "media/spectrum.h"

#include <algorithm>
#include <cmath>

namespace quibs_service {

namespace {

constexpr size_t kWindow = 1024;

// An in-place radix-2 FFT over separate real and imaginary arrays, with the
// twiddle factors computed once (this runs for every frame of every quib).
class Fft {
 public:
  Fft() : cos_(kWindow / 2), sin_(kWindow / 2) {
    for (size_t k = 0; k < kWindow / 2; ++k) {
      cos_[k] = static_cast<float>(std::cos(-6.283185307179586 * k / kWindow));
      sin_[k] = static_cast<float>(std::sin(-6.283185307179586 * k / kWindow));
    }
  }

  void run(float* re, float* im) const {
    for (size_t i = 1, j = 0; i < kWindow; ++i) {
      size_t bit = kWindow >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) {
        std::swap(re[i], re[j]);
        std::swap(im[i], im[j]);
      }
    }
    for (size_t len = 2; len <= kWindow; len <<= 1) {
      const size_t half = len / 2, stride = kWindow / len;
      for (size_t i = 0; i < kWindow; i += len) {
        for (size_t k = 0; k < half; ++k) {
          const float wr = cos_[k * stride], wi = sin_[k * stride];
          const size_t a = i + k, b = a + half;
          const float vr = re[b] * wr - im[b] * wi;
          const float vi = re[b] * wi + im[b] * wr;
          re[b] = re[a] - vr;
          im[b] = im[a] - vi;
          re[a] += vr;
          im[a] += vi;
        }
      }
    }
  }

 private:
  std::vector<float> cos_, sin_;
};

// Log-spaced bin edges between 50 Hz and the lower of 10 kHz and Nyquist;
// every band gets at least one bin.
std::vector<size_t> bandEdges(int bands, int sampleRate) {
  const double binHz = static_cast<double>(sampleRate) / kWindow;
  const double low = 50.0;
  const double high = std::min(10000.0, sampleRate / 2.0);
  std::vector<size_t> edges(bands + 1);
  for (int b = 0; b <= bands; ++b) {
    double hz = low * std::pow(high / low, static_cast<double>(b) / bands);
    edges[b] = std::clamp<size_t>(static_cast<size_t>(hz / binHz), 1, kWindow / 2);
  }
  for (int b = 1; b <= bands; ++b) edges[b] = std::max(edges[b], edges[b - 1] + 1);
  return edges;
}

}  // namespace

Spectrum computeSpectrum(const Pcm& pcm, int bands, int framesPerSecond) {
  Spectrum out;
  out.bands = std::max(1, bands);
  const double seconds = pcm.seconds();
  const size_t frames = std::max<size_t>(1, static_cast<size_t>(std::ceil(seconds * framesPerSecond)));
  const auto edges = bandEdges(out.bands, std::max(1, pcm.sampleRate));

  std::vector<float> window(kWindow);
  for (size_t i = 0; i < kWindow; ++i) window[i] = 0.5f - 0.5f * std::cos(6.2831853f * i / (kWindow - 1));

  static const Fft fft;
  std::vector<float> levels(frames * out.bands, -120.0f);
  std::vector<float> re(kWindow), im(kWindow);
  for (size_t f = 0; f < frames; ++f) {
    // Frames spread from the start to the end of the audio.
    const double centre = frames == 1 ? 0.0 : seconds * f / (frames - 1);
    const int64_t start = static_cast<int64_t>(centre * pcm.sampleRate) - int64_t{kWindow / 2};
    for (size_t i = 0; i < kWindow; ++i) {
      int64_t at = start + static_cast<int64_t>(i);
      float s = (at >= 0 && at < static_cast<int64_t>(pcm.samples.size())) ? pcm.samples[at] : 0.0f;
      re[i] = s * window[i];
      im[i] = 0.0f;
    }
    fft.run(re.data(), im.data());
    for (int b = 0; b < out.bands; ++b) {
      double power = 0;
      for (size_t k = edges[b]; k < edges[b + 1]; ++k) power += re[k] * re[k] + im[k] * im[k];
      power /= static_cast<double>(edges[b + 1] - edges[b]);
      levels[f * out.bands + b] = static_cast<float>(10.0 * std::log10(power + 1e-12));
    }
  }

  // 50 dB below the loudest cell is an empty bar, the loudest a full one.
  const float top = *std::max_element(levels.begin(), levels.end());
  const float floor = top - 50.0f;
  out.bytes.assign(levels.size(), 0);
  if (top < -100.0f) return out;  // silence: empty bars
  for (size_t i = 0; i < levels.size(); ++i) {
    float v = (levels[i] - floor) / (top - floor);
    out.bytes[i] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 100.0f));
  }
  return out;
}

}  // namespace quibs_service
