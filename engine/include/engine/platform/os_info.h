// The operating system's name and version, for diagnostics.
#pragma once

#include <string>

#include "engine/export.h"

namespace engine {

struct OsInfo {
  std::string name;  // "Linux", "Windows"
  // Human-readable, as the system describes itself; on Linux the
  // distribution and the kernel: "Debian GNU/Linux 12 (bookworm), kernel
  // 6.1.0-18-amd64". Empty when it cannot be read.
  std::string version;
};

[[nodiscard]] ENGINE_API OsInfo osInfo();

}  // namespace engine
