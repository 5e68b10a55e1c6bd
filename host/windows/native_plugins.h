// The native plug-ins the host registers with the engine.
#pragma once

#include <functional>
#include <string_view>

#include "engine/channels/plugin_registrar.h"

namespace engine {
class Engine;
}

namespace quibs_host {

// Asks the engine for each plug-in's registrar under the plug-in's
// registration name and hands it to the plug-in's registration entry, in a
// fixed order. A plug-in that fails to register does so quietly; the next
// one is registered all the same.
void registerNativePlugins(engine::Engine& engine);

// The same over any registry of plug-ins: `registrarFor` gives the
// registrar kept under a registration name (the engine's, or a test's).
using RegistrarLookup = std::function<engine::PluginRegistrar*(std::string_view name)>;
void registerNativePlugins(const RegistrarLookup& registrarFor);

}  // namespace quibs_host
