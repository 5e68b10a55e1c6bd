// 16-bit PCM WAV files: writing the service's generated audio and reading
// uploads that are plain WAV (other formats go through AudioDecoder).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "media/pcm.h"

namespace quibs_service {

// A complete mono 16-bit WAV file of `pcm`.
[[nodiscard]] std::string encodeWav(const Pcm& pcm);
// Reads an uncompressed 8/16-bit PCM WAV (any channel count, mixed down to
// mono); nothing when the bytes are not such a file.
[[nodiscard]] std::optional<Pcm> decodeWav(std::string_view bytes);

}  // namespace quibs_service
