// engine::FilePicker: the app's end of the system's file chooser.
//
// The dialog itself is the file-picker plug-in (plugins/file_picker),
// reached over the method channel kFilePickerChannel:
//   "pick" {kind, title, multiple} -> a list of absolute paths (texts);
//                                     empty when the user chose nothing
//     kind:     "any", "image" or "audio" (which files the dialog offers)
//     title:    the dialog's title; empty for the plug-in's own
//     multiple: whether several files may be chosen
// Error codes: "unavailable" (no dialog can be shown: no display, or the
// dialog failed), "busy" (a chooser of this app is already open),
// "bad_arguments".
//
// pick() never fails: every error, a missing plug-in and an answer that is
// not a list of absolute paths all read as "nothing chosen". With
// `multiple` false at most one path comes back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/channels/binary_messenger.h"
#include "engine/export.h"

namespace engine {

inline constexpr const char* kFilePickerChannel = "quibs/file_picker";

enum class FileKind { any, image, audio };

struct FilePickOptions {
  FileKind kind = FileKind::any;
  std::string title;
  bool multiple = false;
};

class ENGINE_API FilePicker {
 public:
  // `messenger`: the app's end of the engine's channels; null: nothing is
  // ever chosen.
  explicit FilePicker(std::shared_ptr<BinaryMessenger> messenger);
  // Over appMessenger() as it is now.
  static FilePicker system();

  // The chosen files' absolute paths. Empty when the user chose nothing and
  // also when no picker can be shown (plug-in missing, dialog failed, no
  // display): never fails, so callers only check for empty.
  [[nodiscard]] Future<std::vector<std::string>> pick(FilePickOptions options = {}) const;

 private:
  std::shared_ptr<BinaryMessenger> messenger_;
};

}  // namespace engine
