// The Windows audio back end without a third-party library: Media
// Foundation's source reader decodes, WASAPI plays. A quib's http(s)
// address is fetched whole through the engine's own HTTP client (quibs are
// short) and decoded from memory; a local path is read the same way. Other
// addresses fail the item.
//
// Speeds other than 1 resample, so the pitch moves with the speed. Without a
// sound device every item fails as `outputFailed`.
#pragma once

#if defined(_WIN32)

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/export.h"

namespace engine {

struct MediaFoundationAudioBackendOptions {
  // Plays at the pace of a sound device without one (tests).
  bool nullOutput = false;
};

[[nodiscard]] ENGINE_API std::unique_ptr<AudioBackend> createMediaFoundationAudioBackend(
    MediaFoundationAudioBackendOptions options = {});

}  // namespace engine

#endif
