// The native plug-ins the runner registers with the engine.
#pragma once

namespace engine {
class Engine;
}

namespace quibs_host {

// Asks the engine for each plug-in's registrar under the plug-in's
// registration name and hands it to the plug-in's registration entry, in a
// fixed order. A plug-in that fails to register does so quietly; the next
// one is registered all the same.
void registerNativePlugins(engine::Engine& engine);

}  // namespace quibs_host
