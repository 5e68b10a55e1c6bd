// Writes short mono 16-bit PCM WAV files of a sine tone: test audio made on
// the spot, so no audio files live in the repository.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine::testing {

inline void writeSineWav(const std::filesystem::path& file, std::chrono::milliseconds length, double frequency = 440.0,
                         int sampleRate = 22050) {
  const auto samples = static_cast<std::uint32_t>(sampleRate * length.count() / 1000);
  const std::uint32_t dataBytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
  };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);  // format chunk size
  u16(1);   // PCM
  u16(1);   // mono
  u32(static_cast<std::uint32_t>(sampleRate));
  u32(static_cast<std::uint32_t>(sampleRate * 2));  // bytes per second
  u16(2);                                           // block align
  u16(16);                                          // bits per sample
  out.write("data", 4);
  u32(dataBytes);
  const double step = 2.0 * 3.14159265358979323846 * frequency / sampleRate;
  for (std::uint32_t i = 0; i < samples; ++i) {
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000.0 * std::sin(step * i))));
  }
}

}  // namespace engine::testing
