/*
 * Finds the system's temporary folder and makes the application support folder, throwing an Error
 * that names the cause when either fails.
 */
#include "engine/platform/folders.h"

#include <system_error>

#include "engine/error.h"
#include "platform/folders_internal.h"
#include "platform/path_text.h"

namespace engine {

// std::filesystem asks each OS the right way: $TMPDIR (else /tmp), or
// GetTempPathW.
std::filesystem::path temporaryFolder() {
  std::error_code ec;
  auto path = std::filesystem::temp_directory_path(ec);
  // Reports the system's reason rather than returning an empty path.
  if (ec) throw Error("No temporary folder: " + ec.message());
  return path;
}

std::filesystem::path madeApplicationSupportFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Also fails when something other than a folder already stands at the path, which leaves no
  // error code set.
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    throw Error("Cannot create the application support folder " + pathText(folder) + ": " +
                (ec ? ec.message() : "not a folder"));
  }
  return folder;
}

}  // namespace engine
