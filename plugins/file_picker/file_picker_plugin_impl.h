// The plug-in's channel handler (see engine/platform/file_picker.h for the
// protocol): one file chooser at a time, a "pick" while one is open refused
// with "busy" (plugins/common/dialog_plugin.h).
#pragma once

#include <memory>

#include "engine/channels/plugin_registrar.h"
#include "picker_backend.h"

namespace file_picker {

// Sets the plug-in up on `registrar` with `backend` (the entry passes the
// system's chooser; tests pass their own).
void registerFilePickerPlugin(engine::PluginRegistrar& registrar, std::unique_ptr<PickerBackend> backend);

}  // namespace file_picker
