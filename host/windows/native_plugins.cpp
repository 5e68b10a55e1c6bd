/*
 * Walks a fixed table of registration names and entry functions in order. Each plug-in's registrar
 * comes from a lookup by its name. The engine overload only wraps registrarForPlugin in a
 * RegistrarLookup, so a test can pass a registry of its own and see the same order.
 */
#include "native_plugins.h"

#include "app_services_core.h"
#include "audio_playback_plugin.h"
#include "audio_recorder_plugin.h"
#include "engine/embedder.h"
#include "file_picker_plugin.h"
#include "secure_storage_plugin.h"
#include "share_plugin.h"
#include "url_launcher_plugin.h"

namespace quibs_host {
namespace {

// Pairs the name the registrar is looked up under with the exported entry that takes that
// registrar.
struct NativePlugin {
  const char* registrationName;
  void (*registerWithRegistrar)(engine::PluginRegistrar*);
};

// The registration order is fixed. The app-services core is the host's own;
// the six others are load-time imports of the host program.
constexpr NativePlugin kNativePlugins[] = {
    {kFilePickerRegistrationName, FilePickerPluginRegisterWithRegistrar},
    {kAppServicesCoreRegistrationName, AppServicesCorePluginRegisterWithRegistrar},
    {kSecureStorageRegistrationName, SecureStoragePluginRegisterWithRegistrar},
    {kAudioPlaybackRegistrationName, AudioPlaybackPluginRegisterWithRegistrar},
    {kAudioRecorderRegistrationName, AudioRecorderPluginRegisterWithRegistrar},
    {kShareRegistrationName, SharePluginRegisterWithRegistrar},
    {kUrlLauncherRegistrationName, UrlLauncherPluginRegisterWithRegistrar},
};

}  // namespace

void registerNativePlugins(engine::Engine& engine) {
  // The lambda holds the engine by reference. It is used only during this call.
  registerNativePlugins([&engine](std::string_view name) { return engine.registrarForPlugin(name); });
}

void registerNativePlugins(const RegistrarLookup& registrarFor) {
  // Whatever the lookup returns for a name is handed to that plug-in's entry unchanged.
  for (const auto& plugin : kNativePlugins) plugin.registerWithRegistrar(registrarFor(plugin.registrationName));
}

}  // namespace quibs_host
