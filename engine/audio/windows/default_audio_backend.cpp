#include "audio/default_audio_backend.h"

#include <windows.h>

#include "engine/audio/media_foundation_audio_backend.h"
#include "engine/audio/mpv_audio_backend.h"
#include "engine/platform/wide_text.h"

namespace engine {

// libmpv when its DLL was supplied (the bundle has it beside the program),
// Media Foundation otherwise. Looked for where the loader would look, not
// loaded: loading waits for the first prepare().
std::unique_ptr<AudioBackend> createDefaultAudioBackend() {
  const auto name = windows::widen(defaultMpvLibraryName());
  if (SearchPathW(nullptr, name.c_str(), nullptr, 0, nullptr, nullptr) != 0) return createMpvAudioBackend();
  return createMediaFoundationAudioBackend();
}

}  // namespace engine
