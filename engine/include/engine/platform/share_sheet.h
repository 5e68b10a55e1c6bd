// engine::ShareSheet: the app's end of the system's share dialog.
//
// The dialog itself is the share plug-in (plugins/share), reached over the
// method channel kShareChannel:
//   "share" {text, subject, files} -> "done", "dismissed" or "unavailable"
//     text:    the text to share (may be empty when there are files)
//     subject: a subject line (e-mail subject, dialog title); may be empty
//     files:   a list of {path, mimeType}; path absolute, mimeType such as
//              "image/png" (empty: the plug-in guesses from the name)
//   "done": the user completed a share; "dismissed": the dialog was closed
//   without one; "unavailable": no dialog could be shown.
// Error codes: "busy" (a share dialog of this app is already open),
// "bad_arguments" (nothing to share, a relative path, wrong types).
//
// share() never fails: every error, a missing plug-in and an answer other
// than the three texts read as unavailable.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/channels/binary_messenger.h"
#include "engine/export.h"

namespace engine {

inline constexpr const char* kShareChannel = "quibs/share";

enum class ShareStatus { done, dismissed, unavailable };

struct SharedFile {
  std::string path;
  std::string mimeType;
};

struct ShareRequest {
  std::string text;
  std::string subject;
  std::vector<SharedFile> files;
};

class ENGINE_API ShareSheet {
 public:
  // `messenger`: the app's end of the engine's channels; null: unavailable.
  explicit ShareSheet(std::shared_ptr<BinaryMessenger> messenger);
  // Over appMessenger() as it is now.
  static ShareSheet system();

  // The system share dialog. Never fails: a missing or failing plug-in
  // answers unavailable.
  [[nodiscard]] Future<ShareStatus> share(ShareRequest request) const;

 private:
  std::shared_ptr<BinaryMessenger> messenger_;
};

}  // namespace engine
