// The user's home folder on Linux: $HOME, else the password database.
// Internal to the engine.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::linux_platform {

std::optional<std::filesystem::path> homeFolder();

// An environment variable holding an absolute path, or nothing (the XDG
// rules ignore relative ones).
std::optional<std::filesystem::path> absolutePathFromEnv(const char* name);

}  // namespace engine::linux_platform
