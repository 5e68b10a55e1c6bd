/*
 * Finds the user's home folder: $HOME when it holds an absolute path, otherwise the password
 * database's entry for the real user ID, and nothing when neither gives an absolute path.
 */
#include "platform/linux/home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine::linux_platform {

std::optional<std::filesystem::path> absolutePathFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return std::filesystem::path(value);
}

std::optional<std::filesystem::path> homeFolder() {
  if (auto home = absolutePathFromEnv("HOME")) return home;
  // An entry too large for this buffer makes getpwuid_r fail, and then no folder is returned.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return std::nullopt;
  }
  return std::filesystem::path(found->pw_dir);
}

}  // namespace engine::linux_platform
