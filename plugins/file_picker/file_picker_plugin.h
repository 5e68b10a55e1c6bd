// The file-picker plug-in's registration entry, called by the host with the
// registrar the engine keeps under kFilePickerRegistrationName.
#pragma once

#include "engine/channels/plugin_registrar.h"

#if defined(_WIN32)
#if defined(FILE_PICKER_PLUGIN_BUILDING)
#define FILE_PICKER_PLUGIN_EXPORT __declspec(dllexport)
#else
#define FILE_PICKER_PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define FILE_PICKER_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

inline constexpr const char* kFilePickerRegistrationName = "FilePickerPlugin";

extern "C" FILE_PICKER_PLUGIN_EXPORT void FilePickerPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
