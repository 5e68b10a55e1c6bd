#include <exception>
#include <string>

#include "engine/debug.h"
#include "share_plugin.h"
#include "share_plugin_impl.h"

extern "C" void SharePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  if (registrar == nullptr) return;
  // A C boundary: nothing may escape.
  try {
    share::registerSharePlugin(*registrar, share::makeSystemShareBackend());
  } catch (const std::exception& e) {
    engine::debugPrint(std::string("SharePlugin: registration failed: ") + e.what());
  } catch (...) {
    engine::debugPrint("SharePlugin: registration failed");
  }
}
