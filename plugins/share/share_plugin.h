// The share plug-in's registration entry, called by the host with the
// registrar the engine keeps under kShareRegistrationName.
#pragma once

#include "engine/channels/plugin_registrar.h"
#include "plugin_export.h"

inline constexpr const char* kShareRegistrationName = "SharePlugin";

extern "C" QUIBS_PLUGIN_EXPORT void SharePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
