// The file-picker plug-in's registration entry, called by the host with the
// registrar the engine keeps under kFilePickerRegistrationName.
#pragma once

#include "engine/channels/plugin_registrar.h"
#include "plugin_export.h"

inline constexpr const char* kFilePickerRegistrationName = "FilePickerPlugin";

extern "C" QUIBS_PLUGIN_EXPORT void FilePickerPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
