// The share plug-in's registration entry, called by the host with the
// registrar the engine keeps under kShareRegistrationName.
#pragma once

#include "engine/channels/plugin_registrar.h"

#if defined(_WIN32)
#if defined(SHARE_PLUGIN_BUILDING)
#define SHARE_PLUGIN_EXPORT __declspec(dllexport)
#else
#define SHARE_PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define SHARE_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

inline constexpr const char* kShareRegistrationName = "SharePlugin";

extern "C" SHARE_PLUGIN_EXPORT void SharePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
