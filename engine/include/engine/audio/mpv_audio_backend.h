// The audio back end of the product: libmpv, loaded by name when it is
// first needed (libmpv.so.2 on Linux, libmpv-2.dll on Windows), so the
// program starts and runs without it; playback then fails with an Error
// that names the library.
//
// Only http, https and file addresses and plain local paths are opened;
// anything else (mpv's own protocols) fails the item.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/export.h"

namespace engine {

struct MpvAudioBackendOptions {
  // The library to load; empty means the platform's default name.
  std::string libraryName;
  // mpv options applied after ours (tests: {"ao", "null"}).
  std::vector<std::pair<std::string, std::string>> mpvOptions;
};

// The platform's default library name.
ENGINE_API const char* defaultMpvLibraryName();

[[nodiscard]] ENGINE_API std::unique_ptr<AudioBackend> createMpvAudioBackend(MpvAudioBackendOptions options = {});

}  // namespace engine
