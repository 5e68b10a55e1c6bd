/*
 * Builds the SystemOpeners used outside tests by binding the engine's own openUrl and
 * startInstaller functions.
 */
#include "services/utils/system_openers.h"

#include "engine/platform/open_with_system.h"

namespace quibs {

SystemOpeners systemOpeners() { return {.openUrl = engine::openUrl, .startInstaller = engine::startInstaller}; }

}  // namespace quibs
