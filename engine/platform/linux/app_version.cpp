#include "engine/platform/app_version.h"

namespace engine {

// The build passes the CMake project version in.
AppVersion appVersion() { return AppVersion{QUIBS_VERSION, QUIBS_BUILD_NUMBER}; }

}  // namespace engine
