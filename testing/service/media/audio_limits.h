// What an uploaded audio file may declare in its header. A decoder sizes
// its buffers and its resampler by the header, so an impossible rate or
// channel count costs seconds and gigabytes before anything fails (a WAV at
// 524,288,000 Hz took half a minute and 1.6 GB), and a tiny rate turns a
// few bytes into days of audio to analyse: such files are refused before a
// sample is decoded.
#pragma once

#include <cstdint>

namespace quibs_service {

inline constexpr int64_t kMinSampleRate = 1000;
inline constexpr int64_t kMaxSampleRate = 384000;
inline constexpr int64_t kMaxChannels = 32;
inline constexpr int64_t kMaxBitsPerSample = 64;

// `bitsPerSample` 0: the header does not say (compressed formats).
[[nodiscard]] inline bool plausibleAudioFormat(int64_t sampleRate, int64_t channels, int64_t bitsPerSample) {
  return sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate && channels >= 1 && channels <= kMaxChannels &&
         bitsPerSample >= 0 && bitsPerSample <= kMaxBitsPerSample;
}

}  // namespace quibs_service
