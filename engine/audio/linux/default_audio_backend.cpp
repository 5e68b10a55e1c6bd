/*
 * On Linux, a player given no back end plays through libmpv.
 */
#include "audio/default_audio_backend.h"

#include "engine/audio/mpv_audio_backend.h"

namespace engine {

std::unique_ptr<AudioBackend> createDefaultAudioBackend() { return createMpvAudioBackend(); }

}  // namespace engine
