/*
 * Exported entry point: it passes the registrar and a setup lambda that installs the plug-in with
 * the system's recorder backend to plugin_common::registerAtEntry.
 */
#include "audio_recorder_plugin.h"
#include "audio_recorder_plugin_impl.h"
#include "plugin_entry.h"

extern "C" void AudioRecorderPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugin_common::registerAtEntry(kAudioRecorderRegistrationName, registrar, [](engine::PluginRegistrar& r) {
    audio_recorder::registerAudioRecorderPlugin(r, audio_recorder::makeSystemRecorderBackend());
  });
}
