// The folder of the running program, which an engine project's relative
// paths start from.
#pragma once

#include <filesystem>

namespace engine {

// The running executable's folder; the working directory when the system
// cannot tell.
std::filesystem::path programFolder();

}  // namespace engine
