#include "audio_playback_plugin.h"

extern "C" void AudioPlaybackPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  // The player reaches libmpv itself; the registration only marks the
  // plug-in's place in the host's order.
  (void)registrar;
}
