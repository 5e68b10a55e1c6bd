// SpectrumData: a quib's spectrum summary (its record's `waveform`)
// decoded: frames of `bands` amplitude bytes each, frame after frame, that
// spread evenly over the quib's duration (the first at its start, the last
// at its end). A byte stands for byte / 100, so 100 is a full bar.
//
//   auto spectrum = spectrumFromWaveform(record["waveform"]);  // null: none
//   BarsSide{.player = &player, .spectrum = spectrum, .hero = hero}
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/value/value.h"

namespace quibs {

struct SpectrumData {
  int bands = 1;   // at least 1
  int frames = 1;  // at least 1
  // At least bands × frames bytes; any after the last whole frame are not
  // read.
  std::vector<std::uint8_t> bytes;

  // The amplitude of `band` (0 … bands − 1) in `frame`, which is clamped to
  // the frames there are: byte / 100, so above 1 for bytes above 100.
  [[nodiscard]] double at(int frame, int band) const;
};

// The summary `waveform` = {"bands": number, "data": Base64 text} decoded,
// or null when it is not one: not a map; `bands` missing, not a number or
// below 1 after truncation (2.9 counts as 2); `data` missing, not text,
// empty or not standard Base64; fewer bytes than one frame. Nothing is
// reported: a malformed summary just gives none.
[[nodiscard]] std::shared_ptr<const SpectrumData> spectrumFromWaveform(const engine::Value& waveform);

}  // namespace quibs
