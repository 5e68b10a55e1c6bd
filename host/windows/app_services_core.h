// The app-services core plug-in, linked into the host program, which
// exports its registration entry. It answers the initialisation messages of
// the app-services core on "quibs/app_services_core":
//
//   "initializeCore"              → the apps configured on this system: none
//                                   (an empty list)
//   "initializeApp" {name, options} → {name, options}, the app as set up
//                                   ("bad_arguments" without a text name)
//
// Anything else is not implemented. The application sends it nothing on
// Windows today; the plug-in keeps the core's start-up answered should it.
#pragma once

#include "engine/channels/plugin_registrar.h"

inline constexpr const char* kAppServicesCoreRegistrationName = "AppServicesCorePlugin";
inline constexpr const char* kAppServicesCoreChannel = "quibs/app_services_core";

extern "C" __declspec(dllexport) void AppServicesCorePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
