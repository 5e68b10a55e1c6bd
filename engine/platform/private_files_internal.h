// The OS's half of private_files.h (engine/platform/<os>/private_files.cpp);
// the names and their retries are shared (private_files.cpp). Internal.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

// Fills `bytes` from the system's source of random bytes; fails with an
// Error when it cannot.
void systemRandomBytes(std::span<std::uint8_t> bytes);

// Creates `path` for this write alone, only the user may read or write it,
// and writes `contents`. False, with nothing touched, when the name is
// taken (a file, a folder or a link, even one pointing nowhere). Fails with
// an Error, leaving no file behind, when the file cannot be made or written.
bool systemWriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> contents);

}  // namespace engine
