/*
 * Exported C entry the host calls; it registers the share plug-in under its registration name with
 * the system's share dialog.
 */
#include "plugin_entry.h"
#include "share_plugin.h"
#include "share_plugin_impl.h"

extern "C" void SharePluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugin_common::registerAtEntry(kShareRegistrationName, registrar, [](engine::PluginRegistrar& r) {
    share::registerSharePlugin(r, share::makeSystemShareBackend());
  });
}
