// The running program's version and build number.
//
// Linux takes them from the build (the CMake project version 1.0.1.174 gives
// "1.0.1" and "174"); the Windows host reads its version block.
#pragma once

#include <string>

#include "engine/export.h"

namespace engine {

struct ENGINE_API AppVersion {
  std::string version;      // "1.0.1"; empty when it cannot be read
  std::string buildNumber;  // "174"; empty when there is none

  // The version and the build number joined by a plus sign: "1.0.1+174"
  // (the version alone without a build number).
  std::string joined() const;
};

[[nodiscard]] ENGINE_API AppVersion appVersion();

}  // namespace engine
