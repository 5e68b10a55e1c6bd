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
// pick() tells a cancel from a failure: the user choosing nothing gives no
// paths; no chooser shown (a plug-in error, no plug-in, no messenger) or an
// answer that is not a list of absolute paths fails. With `multiple` false
// at most one path comes back.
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
  // `messenger`: the app's end of the engine's channels; null: no chooser
  // (every pick fails).
  explicit FilePicker(std::shared_ptr<BinaryMessenger> messenger);
  // Over appMessenger() as it is now.
  static FilePicker system();

  // The chosen files' absolute paths; empty when the user chose nothing.
  // Fails when no chooser could be shown: a ChannelError with the plug-in's
  // code ("busy", "unavailable"), a NotImplementedError without a plug-in or
  // messenger, an Error of kind format for an answer that is not a list of
  // absolute paths.
  [[nodiscard]] Future<std::vector<std::string>> pick(FilePickOptions options = {}) const;

 private:
  std::shared_ptr<BinaryMessenger> messenger_;
};

}  // namespace engine
