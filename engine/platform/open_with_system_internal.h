// The OS's half of openUrl / openFile (engine/platform/<os>/). Both block
// until the system answers; open_with_system.cpp runs them off the loop.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/sha256.h"

namespace engine {

// Whether `url` is a file: address (the scheme in any case).
bool isFileUrl(std::string_view url);
// A file: address's path ("/…", escapes as written, up to a '?' or '#')
// when its host is empty or "localhost"; nothing for a file on another
// machine or an address without a path.
std::optional<std::string_view> localPathOfFileUrl(std::string_view url);

// `uri` is an absolute address with a scheme and no white space or control
// characters; a file: address names this machine. Whether the system took
// it.
bool systemOpenUrl(const std::string& uri);
// `file` is absolute and exists.
bool systemOpenFile(const std::filesystem::path& file);
// `file` is absolute; `sha256` is 64 lower-case hexadecimal digits and
// `digest` a fresh one to read the file through. Whether the file had that
// digest and the system started it.
bool systemStartInstaller(const std::filesystem::path& file, const std::string& sha256, Sha256& digest);

}  // namespace engine
