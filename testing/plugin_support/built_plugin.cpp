/*
 * Loads a built plug-in with dlopen and calls its registration entry, found by dlsym, with the
 * registrar kept under its name.
 */
#include "built_plugin.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace plugin_testing {

void registerBuiltPlugin(engine::PluginRegistry& registry, const BuiltPlugin& plugin) {
  // RTLD_NOW resolves every symbol here, not at first call.
  void* library = dlopen(plugin.file.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  using RegisterEntry = void (*)(engine::PluginRegistrar*);
  auto entry = reinterpret_cast<RegisterEntry>(dlsym(library, plugin.entry));
  ASSERT_NE(entry, nullptr) << dlerror();
  entry(&registry.registrarFor(plugin.name));
}

}  // namespace plugin_testing
