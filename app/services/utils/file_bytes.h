// readFileBytes: the whole content of a local file (a picture the user
// chose), read on a background thread so the window never waits for the
// disk.
//
//   FileBytes bytes = co_await whileMounted(readFileBytes(path));
//   if (bytes) Image{.source = engine::ImageSource::memory(bytes)};
//
// Completes on the caller's loop with the bytes, or null when there is no
// regular file to read there (missing, a folder, no permission, a read
// error). Never fails. Files are read one at a time, in the order asked.
//
//   FileBytes picture = co_await whileMounted(pickImageBytes());
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/async/future.h"

namespace quibs {

using FileBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

[[nodiscard]] engine::Future<FileBytes> readFileBytes(std::filesystem::path file);

// The system's image picker, then the chosen picture's bytes as they are:
// null when nothing was chosen (cancelled, no picker) or the file cannot be
// read. Never fails.
[[nodiscard]] engine::Future<FileBytes> pickImageBytes();

}  // namespace quibs
