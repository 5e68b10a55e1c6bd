#include <exception>
#include <string>

#include "engine/debug.h"
#include "file_picker_plugin.h"
#include "file_picker_plugin_impl.h"

extern "C" void FilePickerPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  if (registrar == nullptr) return;
  // A C boundary: nothing may escape.
  try {
    file_picker::registerFilePickerPlugin(*registrar, file_picker::makeSystemPickerBackend());
  } catch (const std::exception& e) {
    engine::debugPrint(std::string("FilePickerPlugin: registration failed: ") + e.what());
  } catch (...) {
    engine::debugPrint("FilePickerPlugin: registration failed");
  }
}
