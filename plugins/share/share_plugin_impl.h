// The plug-in's channel handler (see engine/platform/share_sheet.h for the
// protocol): one share dialog at a time, a "share" while one is open refused
// with "busy" (plugins/common/dialog_plugin.h).
#pragma once

#include <memory>

#include "engine/channels/plugin_registrar.h"
#include "share_backend.h"

namespace share {

// Sets the plug-in up on `registrar` with `backend` (the entry passes the
// system's dialog; tests pass their own).
void registerSharePlugin(engine::PluginRegistrar& registrar, std::unique_ptr<ShareBackend> backend);

}  // namespace share
