// What the OSes' folders.cpp share. Internal.
#pragma once

#include <filesystem>

namespace engine {

// `folder`, made with its parents when missing. Fails with an Error naming
// it when it cannot be made.
std::filesystem::path madeApplicationSupportFolder(const std::filesystem::path& folder);

}  // namespace engine
