/*
 * Gives the version, with "+build" appended when a build number exists.
 */
#include "engine/platform/app_version.h"

namespace engine {

std::string AppVersion::joined() const {
  if (buildNumber.empty()) return version;
  return version + "+" + buildNumber;
}

}  // namespace engine
