// The secure-storage plug-in's registration entry, called by the host with
// the registrar the engine keeps under kSecureStorageRegistrationName.
#pragma once

#include "engine/channels/plugin_registrar.h"
#include "plugin_export.h"

inline constexpr const char* kSecureStorageRegistrationName = "SecureStoragePlugin";

extern "C" QUIBS_PLUGIN_EXPORT void SecureStoragePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
