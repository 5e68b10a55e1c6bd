// The back end a player gets when it is given none.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

std::unique_ptr<AudioBackend> createDefaultAudioBackend();

}  // namespace engine
