// The URL-launcher plug-in's registration entry, called by the host with
// the registrar the engine keeps under kUrlLauncherRegistrationName.
//
// The app opens web addresses and files through the engine
// (engine/platform/open_with_system.h: the shell's ShellExecuteExW on
// Windows, GIO or xdg-open on Linux), which checks what it is given before
// the system sees it; no channel carries them. The plug-in sets nothing up
// with the engine.
#pragma once

#include "engine/channels/plugin_registrar.h"
#include "plugin_export.h"

inline constexpr const char* kUrlLauncherRegistrationName = "UrlLauncherPlugin";

extern "C" QUIBS_PLUGIN_EXPORT void UrlLauncherPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
