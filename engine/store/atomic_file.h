// Replacing a file's contents atomically. Internal to the engine.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Writes `contents` to a new temporary file beside `file`, flushes it to
// disk and renames it over `file`; the folder must exist. Fails with an
// Error naming the file; no temporary file stays behind.
void writeFileAtomically(const std::filesystem::path& file, std::string_view contents);

}  // namespace engine
