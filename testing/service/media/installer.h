// The update offer's installer for the direct channel: a generated file of
// a fixed size whose SHA-256 the manifest states.
#pragma once

#include <string>

namespace quibs_service {

struct Installer {
  std::string fileName;  // "quibs-setup-<version>.exe"
  std::string bytes;
  std::string sha256;  // lower-case hex
};

[[nodiscard]] Installer makeInstaller(const std::string& version);

}  // namespace quibs_service
