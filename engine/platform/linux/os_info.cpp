/*
 * Reports the system as "Linux", with a version text that joins the os-release PRETTY_NAME and the
 * kernel release, for example "Name 1, kernel 6.1".
 */
#include "engine/platform/os_info.h"

#include <sys/utsname.h>

#include <fstream>
#include <string_view>

namespace engine {

namespace {

// PRETTY_NAME from os-release (a shell-style assignment, maybe quoted).
std::string distributionName() {
  // The first file with a PRETTY_NAME line wins; /usr/lib is read only when /etc gives none.
  for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      constexpr std::string_view key = "PRETTY_NAME=";
      if (line.rfind(key, 0) != 0) continue;
      std::string value = line.substr(key.size());
      // Removes one pair of matching outer quotes; anything escaped inside stays as written.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
      }
      return value;
    }
  }
  return {};
}

}  // namespace

OsInfo osInfo() {
  std::string version = distributionName();
  utsname names{};
  if (uname(&names) == 0) {
    // The comma appears only when a name was found; if uname fails, only the name remains,
    // possibly empty.
    if (!version.empty()) version += ", ";
    version += std::string("kernel ") + names.release;
  }
  return OsInfo{"Linux", version};
}

}  // namespace engine
