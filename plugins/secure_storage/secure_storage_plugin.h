// The secure-storage plug-in's registration entry, called by the host with
// the registrar the engine keeps under kSecureStorageRegistrationName.
#pragma once

#include "engine/channels/plugin_registrar.h"

#if defined(_WIN32)
#if defined(SECURE_STORAGE_PLUGIN_BUILDING)
#define SECURE_STORAGE_PLUGIN_EXPORT __declspec(dllexport)
#else
#define SECURE_STORAGE_PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define SECURE_STORAGE_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

inline constexpr const char* kSecureStorageRegistrationName = "SecureStoragePlugin";

extern "C" SECURE_STORAGE_PLUGIN_EXPORT void SecureStoragePluginRegisterWithRegistrar(
    engine::PluginRegistrar* registrar);
