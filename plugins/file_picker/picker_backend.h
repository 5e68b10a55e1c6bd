// The system's file chooser behind the plug-in: one implementation per OS
// (linux/: GTK's native file chooser, which goes through the desktop portal
// where GTK uses one).
//
// UI thread only. show() must not block: it puts the dialog up and returns;
// the answer comes later through `done`, called once on the UI thread.
// Destroying the backend takes down a dialog still open without calling its
// `done`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

class PickerBackend {
 public:
  virtual ~PickerBackend() = default;
  virtual void show(const PickRequest& request, std::function<void(PickResult)> done) = 0;
};

// The system's file chooser.
std::unique_ptr<PickerBackend> makeSystemPickerBackend();

}  // namespace file_picker
