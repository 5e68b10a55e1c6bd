// The audio-playback plug-in's registration entry, called by the host with
// the registrar the engine keeps under kAudioPlaybackRegistrationName.
//
// The plug-in is the media engine's libraries: the engine's player opens
// libmpv by name when it first plays (engine/audio/mpv_library.cpp), and
// the host's bundle carries the library beside the program, where that
// name is found. Nothing is set up with the engine: no channel, no object.
#pragma once

#include "engine/channels/plugin_registrar.h"
#include "plugin_export.h"

inline constexpr const char* kAudioPlaybackRegistrationName = "AudioPlaybackPlugin";

extern "C" QUIBS_PLUGIN_EXPORT void AudioPlaybackPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar);
