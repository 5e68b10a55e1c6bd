#include "native_plugins.h"

#include "audio_playback_plugin.h"
#include "audio_recorder_plugin.h"
#include "engine/embedder.h"
#include "file_picker_plugin.h"
#include "secure_storage_plugin.h"
#include "share_plugin.h"
#include "url_launcher_plugin.h"

namespace quibs_host {
namespace {

struct NativePlugin {
  const char* registrationName;
  void (*registerWithRegistrar)(engine::PluginRegistrar*);
};

// The registration order is fixed. Plug-ins not built yet keep their place
// as comments, to be filled in where they stand.
constexpr NativePlugin kNativePlugins[] = {
    // 1. file picker (the system's file and image selection dialogs)
    {kFilePickerRegistrationName, FilePickerPluginRegisterWithRegistrar},
    // 2. app-services core (answers the app core's initialisation messages;
    //    linked into the runner itself)
    // 3. secure storage
    {kSecureStorageRegistrationName, SecureStoragePluginRegisterWithRegistrar},
    // 4. audio-playback libraries (the media engine libraries of the player)
    {kAudioPlaybackRegistrationName, AudioPlaybackPluginRegisterWithRegistrar},
    // 5. audio recorder
    {kAudioRecorderRegistrationName, AudioRecorderPluginRegisterWithRegistrar},
    // 6. share (the system's share dialog)
    {kShareRegistrationName, SharePluginRegisterWithRegistrar},
    // 7. URL launcher (opens web addresses and files with the system)
    {kUrlLauncherRegistrationName, UrlLauncherPluginRegisterWithRegistrar},
};

}  // namespace

void registerNativePlugins(engine::Engine& engine) {
  for (const auto& plugin : kNativePlugins) {
    plugin.registerWithRegistrar(engine.registrarForPlugin(plugin.registrationName));
  }
}

}  // namespace quibs_host
