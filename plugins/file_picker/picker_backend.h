// The system's file chooser behind the plug-in: one implementation per OS
// (linux/: GTK's native file chooser, which goes through the desktop portal
// where GTK uses one), with the contract of every dialog backend
// (plugins/common/dialog_backend.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialog_backend.h"
#include "engine/platform/file_picker.h"

namespace file_picker {

struct PickRequest {
  engine::FileKind kind = engine::FileKind::any;
  // Empty: the backend's own title for the kind.
  std::string title;
  bool multiple = false;
};

enum class PickOutcome {
  chosen,
  cancelled,
  // No dialog could be shown (no display, the dialog failed).
  unavailable,
};

struct PickResult {
  PickOutcome outcome = PickOutcome::cancelled;
  // Absolute paths; set only when chosen.
  std::vector<std::string> paths;
  // Why it was unavailable, for the channel's error message.
  std::string reason;
};

using PickerBackend = plugin_common::DialogBackend<PickRequest, PickResult>;

// The system's file chooser.
std::unique_ptr<PickerBackend> makeSystemPickerBackend();

}  // namespace file_picker
