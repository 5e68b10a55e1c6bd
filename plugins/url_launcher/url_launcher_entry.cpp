#include "url_launcher_plugin.h"

extern "C" void UrlLauncherPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  // Opening goes through the engine (engine::openUrl, engine::openFile); the
  // registration only marks the plug-in's place in the host's order.
  (void)registrar;
}
