// The Known Folders: the temporary folder, Downloads, and the app's folder
// under the roaming application data.
#include "engine/platform/folders.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <system_error>

#include "engine/error.h"
#include "platform/folders_internal.h"

namespace engine {

namespace {

// Asks the shell for a Known Folder's path, and frees the shell's buffer in every case, even on
// failure, since CoTaskMemFree accepts null.
std::optional<std::filesystem::path> knownFolder(const KNOWNFOLDERID& id) {
  PWSTR path = nullptr;
  const HRESULT result = ::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path);
  std::optional<std::filesystem::path> folder;
  if (SUCCEEDED(result) && path != nullptr) folder = std::filesystem::path(path);
  ::CoTaskMemFree(path);
  return folder;
}

bool isFolder(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code form makes a missing or unreadable path read as not a folder instead of
  // throwing.
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

std::optional<std::filesystem::path> downloadsFolder() {
  auto folder = knownFolder(FOLDERID_Downloads);
  // Downloads counts only when it exists as a folder; an unset or missing one gives nothing.
  if (!folder || !isFolder(*folder)) return std::nullopt;
  return folder;
}

std::filesystem::path applicationSupportFolder() {
  const auto data = knownFolder(FOLDERID_RoamingAppData);
  // Unlike Downloads, an unknown application data folder is an error rather than nothing.
  if (!data) throw Error("No application support folder: the application data folder is unknown");
  return madeApplicationSupportFolder(*data / "quibs");
}

}  // namespace engine
