// Decodes an uploaded audio file of any format FFmpeg knows into mono
// samples, to measure its duration and compute its spectrum.
#pragma once

#include <optional>
#include <string>

#include "media/pcm.h"

namespace quibs_service {

// Nothing when the file cannot be opened or holds no decodable audio.
// Decoding stops after `maxSeconds` of audio (the rest is only counted
// towards the duration when the container states it).
struct DecodedAudio {
  Pcm pcm;
  double durationSeconds = 0;
};
[[nodiscard]] std::optional<DecodedAudio> decodeAudioFile(const std::string& path, double maxSeconds = 600);

}  // namespace quibs_service
