// A plug-in library as the build made it, registered the way the host
// registers it: the library loaded, its C entry called with the registrar
// the engine keeps under the plug-in's registration name.
#pragma once

#include <string>

#include "engine/channels/plugin_registrar.h"

namespace plugin_testing {

struct BuiltPlugin {
  std::string file;   // the built library (buildPath(QUIBS_PLUGIN_LIBRARY), see quibs_add_plugin)
  const char* entry;  // its registration entry, "<Name>RegisterWithRegistrar"
  const char* name;   // its registration name
};

// Loads `plugin`'s library (never unloaded, as in the host) and calls its
// entry with `registry`'s registrar for its name. A fatal test failure when
// the library or the entry cannot be found: call it inside
// ASSERT_NO_FATAL_FAILURE.
void registerBuiltPlugin(engine::PluginRegistry& registry, const BuiltPlugin& plugin);

}  // namespace plugin_testing
