/*
 * Exports the C registration entry: it sets the file-picker plug-in up with the system's chooser,
 * and a failure is only logged.
 */
#include "file_picker_plugin.h"
#include "file_picker_plugin_impl.h"
#include "plugin_entry.h"

extern "C" void FilePickerPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugin_common::registerAtEntry(kFilePickerRegistrationName, registrar, [](engine::PluginRegistrar& r) {
    file_picker::registerFilePickerPlugin(r, file_picker::makeSystemPickerBackend());
  });
}
