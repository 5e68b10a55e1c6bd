// Files the app writes for the user's other programs to read (a share
// card handed to the share dialog): kept where only the user can reach
// them, each made new for its write, never through a name someone else
// placed.
//
// Each OS has its own implementation (engine/platform/<os>/private_files.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/export.h"

namespace engine {

// A folder only the user may enter, made when missing. Linux:
// $XDG_RUNTIME_DIR/quibs, else the cache folder's quibs/tmp
// ($XDG_CACHE_HOME, else ~/.cache), with mode 0700. Windows: quibs in the
// user's temporary folder (GetTempPath2W, else GetTempPathW), owned by the
// user and with an access list of the user alone, protected from what the
// folder above passes on. An existing one of the user's is narrowed so.
// Fails with an Error when what is there is not a folder of the user's
// own: a symbolic link or junction, a file, another user's folder.
[[nodiscard]] ENGINE_API std::filesystem::path privateTemporaryFolder();

// Writes `contents` to a new file in `folder` named `prefix`, random
// letters and `suffix`, and answers its path. The file is created for this
// write alone (an existing file or link of that name is never opened or
// replaced) and only the user may read or write it. Fails with an Error,
// leaving no file behind, when it cannot be made or written.
[[nodiscard]] ENGINE_API std::filesystem::path writeNewPrivateFile(const std::filesystem::path& folder,
                                                                   std::string_view prefix, std::string_view suffix,
                                                                   std::span<const std::uint8_t> contents);

}  // namespace engine
