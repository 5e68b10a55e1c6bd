/*
 * Decodes a waveform record into a SpectrumData and reads amplitudes from it. spectrumFromWaveform
 * checks each step and returns null at the first failure, so at() can rely on bands and frames
 * being at least 1 and on bytes holding at least bands × frames entries.
 */
#include "player/spectrum_data.h"

#include <algorithm>
#include <limits>

#include "engine/value/base64.h"
#include "engine/value/readers.h"

namespace quibs {

double SpectrumData::at(int frame, int band) const {
  // Frame f's bytes start at bands × f, for example 8 bands, frame 3, band 2 gives index 2 + 8·3 =
  // 26.
  const std::size_t index =
      static_cast<std::size_t>(band) +
      static_cast<std::size_t>(bands) * static_cast<std::size_t>(std::clamp(frame, 0, frames - 1));
  return bytes[index] / 100.0;
}

std::shared_ptr<const SpectrumData> spectrumFromWaveform(const engine::Value& waveform) {
  if (!waveform.isMap()) return nullptr;
  const std::int64_t bands = engine::intOr(waveform["bands"], 0);
  if (bands < 1) return nullptr;
  const engine::Value& data = waveform["data"];
  if (!data.isString() || data.asString().empty()) return nullptr;
  auto bytes = engine::base64Decode(data.asString());
  if (!bytes) return nullptr;
  // Integer division drops a partial last frame, for example 50 bytes with 8 bands give 6 frames
  // and the last 2 bytes are never read.
  const std::size_t frames = bytes->size() / static_cast<std::uint64_t>(bands);
  if (frames < 1) return nullptr;
  // Counts beyond int cannot come from the summary of a two-minute quib;
  // such a summary is as good as malformed.
  constexpr auto kMost = static_cast<std::size_t>(std::numeric_limits<int>::max());
  if (frames > kMost || static_cast<std::uint64_t>(bands) > kMost) return nullptr;
  auto spectrum = std::make_shared<SpectrumData>();
  spectrum->bands = static_cast<int>(bands);
  spectrum->frames = static_cast<int>(frames);
  spectrum->bytes = std::move(*bytes);
  return spectrum;
}

}  // namespace quibs
