// SystemOpeners: how the run hands work over to the system, outside the
// app: an address to the application the system keeps for it
// (engine::openUrl), and a verified installer to be started
// (engine::startInstaller). Made once by the root (AppServices) and read
// from the tree; a test puts stand-ins in their place before its screen
// shows.
//
//   const SystemOpeners& openers = toolkit::read<SystemOpeners>(context);
//   unawaited(launchUrl(address, openers.openUrl));
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/async/future.h"

namespace quibs {

// Answers whether the system took the address.
using UrlOpener = std::function<engine::Future<bool>(std::string url)>;
// Starts the installer at `file` whose SHA-256 is `sha256`; answers whether
// the system started it.
using InstallerStarter = std::function<engine::Future<bool>(std::filesystem::path file, std::string sha256)>;

struct SystemOpeners {
  UrlOpener openUrl;
  InstallerStarter startInstaller;
};

// The system's own: engine::openUrl and engine::startInstaller.
[[nodiscard]] SystemOpeners systemOpeners();

}  // namespace quibs
