// The system folders the app keeps files in.
//
// Each OS has its own implementation (engine/platform/<os>/folders.cpp).
// Linux follows the XDG base-directory and user-dirs conventions.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/export.h"

namespace engine {

// The system's temporary folder ($TMPDIR, else /tmp). Fails with an Error
// when it does not exist.
[[nodiscard]] ENGINE_API std::filesystem::path temporaryFolder();

// The user's download folder, or nothing when there is none: Linux takes
// XDG_DOWNLOAD_DIR from user-dirs.dirs (a setting of $HOME itself means
// "none"), else ~/Downloads; either only when the folder exists.
[[nodiscard]] ENGINE_API std::optional<std::filesystem::path> downloadsFolder();

// The folder for the app's own files, made (with its parents) when missing:
// $XDG_DATA_HOME/quibs, else ~/.local/share/quibs on Linux. Fails with an
// Error when it cannot be made.
[[nodiscard]] ENGINE_API std::filesystem::path applicationSupportFolder();

}  // namespace engine
