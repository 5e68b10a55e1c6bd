/*
 * Defines the back-end interface's destructor out of line as the default one.
 */
#include "engine/audio/audio_backend.h"

namespace engine {

AudioBackend::~AudioBackend() = default;

}  // namespace engine
