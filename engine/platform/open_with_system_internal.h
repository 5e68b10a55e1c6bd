// The OS's half of openUrl / openFile (engine/platform/<os>/). Both block
// until the system answers; open_with_system.cpp runs them off the loop.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// `uri` is an absolute address with a scheme and no white space or control
// characters. Whether the system took it.
bool systemOpenUrl(const std::string& uri);
// `file` is absolute and exists.
bool systemOpenFile(const std::filesystem::path& file);

}  // namespace engine
