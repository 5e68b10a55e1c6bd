// The body of a plug-in's C registration entry.
#pragma once

#include <exception>
#include <string>

#include "engine/channels/plugin_registrar.h"
#include "engine/debug.h"

namespace plugin_common {

// Sets a plug-in up by calling `setUp(*registrar)`. The entry is a C
// boundary, so nothing may escape it: a failure is one debug line ("<name>:
// registration failed: <why>") and the plug-in stays unregistered, which
// the host does not notice. A null registrar does nothing.
template <class SetUp>
void registerAtEntry(const char* name, engine::PluginRegistrar* registrar, SetUp setUp) noexcept {
  if (registrar == nullptr) return;
  try {
    setUp(*registrar);
  } catch (const std::exception& e) {
    engine::debugPrint(std::string(name) + ": registration failed: " + e.what());
  } catch (...) {
    engine::debugPrint(std::string(name) + ": registration failed");
  }
}

}  // namespace plugin_common
