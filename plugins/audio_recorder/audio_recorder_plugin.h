// The audio-recorder plug-in's registration entry, called by the host with
// the registrar the engine keeps under kAudioRecorderRegistrationName.
#pragma once

#include "engine/channels/plugin_registrar.h"
#include "plugin_export.h"

inline constexpr const char* kAudioRecorderRegistrationName = "AudioRecorderPlugin";

extern "C" QUIBS_PLUGIN_EXPORT void AudioRecorderPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
