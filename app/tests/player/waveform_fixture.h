// Spectrum summaries (a record's `waveform`) for the spectrum side's tests:
// {"bands": bands, "data": the bytes in standard Base64}.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/value/value.h"

namespace quibs::testing {

inline std::string base64Of(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 3; ++j) group = (group << 8) | (j < n ? bytes[i + j] : 0);
    for (std::size_t j = 0; j < 4; ++j) out += j <= n ? kAlphabet[(group >> (18 - 6 * j)) & 63] : '=';
  }
  return out;
}

inline engine::Value waveform(engine::Value bands, const std::vector<std::uint8_t>& bytes) {
  return engine::Value::map({{"bands", std::move(bands)}, {"data", base64Of(bytes)}});
}

}  // namespace quibs::testing
