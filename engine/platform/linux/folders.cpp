#include "engine/platform/folders.h"

#include <fstream>
#include <string>
#include <system_error>

#include "engine/error.h"
#include "platform/folders_internal.h"
#include "platform/linux/home_folder.h"

namespace engine {

namespace {

using linux_platform::absolutePathFromEnv;
using linux_platform::homeFolder;

// The value of `key` in user-dirs.dirs: lines KEY="$HOME/dir" or
// KEY="/abs/dir" (backslash escapes the next character). Nothing when the
// key is missing or its value has another form.
std::optional<std::filesystem::path> userDir(const std::filesystem::path& file, std::string_view key,
                                             const std::filesystem::path& home) {
  std::ifstream in(file);
  std::string line;
  std::optional<std::filesystem::path> found;
  while (std::getline(in, line)) {
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string_view rest = std::string_view(line).substr(start + key.size());
    if (rest.substr(0, 2) != "=\"") continue;
    rest.remove_prefix(2);
    std::string value;
    bool closed = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] == '\\' && i + 1 < rest.size()) {
        value.push_back(rest[++i]);
      } else if (rest[i] == '"') {
        closed = true;
        break;
      } else {
        value.push_back(rest[i]);
      }
    }
    if (!closed) continue;
    // The last assignment wins, as when the shell reads the file.
    if (value.rfind("$HOME", 0) == 0) {
      std::string tail = value.substr(5);
      if (!tail.empty() && tail[0] != '/') continue;
      while (!tail.empty() && tail.front() == '/') tail.erase(0, 1);
      found = tail.empty() ? home : home / tail;
    } else if (!value.empty() && value[0] == '/') {
      found = std::filesystem::path(value);
    }
  }
  return found;
}

bool isFolder(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

std::optional<std::filesystem::path> downloadsFolder() {
  const auto home = homeFolder();
  if (!home) return std::nullopt;
  const auto config = absolutePathFromEnv("XDG_CONFIG_HOME").value_or(*home / ".config");
  auto folder = userDir(config / "user-dirs.dirs", "XDG_DOWNLOAD_DIR", *home);
  // A download folder set to the home folder itself is how the user turns
  // it off.
  if (folder && folder->lexically_normal() == home->lexically_normal()) return std::nullopt;
  if (!folder) folder = *home / "Downloads";
  if (!isFolder(*folder)) return std::nullopt;
  return folder;
}

std::filesystem::path applicationSupportFolder() {
  auto data = absolutePathFromEnv("XDG_DATA_HOME");
  if (!data) {
    const auto home = homeFolder();
    if (!home) throw Error("No application support folder: the home folder is unknown");
    data = *home / ".local" / "share";
  }
  return madeApplicationSupportFolder(*data / "quibs");
}

}  // namespace engine
