// The plug-in object: answers the file picker's channel (see
// engine/platform/file_picker.h for the protocol). One dialog at a time: a
// "pick" while one is open is refused with "busy", since a second chooser
// over the first would leave the user two modal dialogs to sort out.
#pragma once

#include <memory>

#include "engine/channels/method_channel.h"
#include "engine/channels/plugin_registrar.h"
#include "picker_backend.h"

namespace file_picker {

class FilePickerPlugin : public engine::Plugin {
 public:
  FilePickerPlugin(std::shared_ptr<engine::BinaryMessenger> messenger, std::unique_ptr<PickerBackend> backend);
  ~FilePickerPlugin() override;

 private:
  struct Core {
    std::unique_ptr<PickerBackend> backend;
    bool open = false;  // a dialog is up
    void handle(const engine::MethodCall& call, const engine::MethodResult& result);
  };
  engine::MethodChannel channel_;
  std::shared_ptr<Core> core_;
};

// Sets the plug-in up on `registrar` with `backend` (the entry passes the
// system's chooser; tests pass their own).
void registerFilePickerPlugin(engine::PluginRegistrar& registrar, std::unique_ptr<PickerBackend> backend);

}  // namespace file_picker
