// The system's share dialog behind the plug-in: one implementation per OS
// (linux/: a small GTK dialog of our own, since the Linux desktop has no
// common share dialog).
//
// UI thread only. show() must not block: it puts the dialog up and returns;
// the outcome comes later through `done`, called once on the UI thread.
// Destroying the backend takes down a dialog still open without calling its
// `done`.
#pragma once

#include <functional>
#include <memory>

#include "share_content.h"

namespace share {

enum class ShareOutcome {
  done,       // the user completed one of the dialog's actions
  dismissed,  // closed without one
  unavailable,
};

class ShareBackend {
 public:
  virtual ~ShareBackend() = default;
  virtual void show(const ShareContent& content, std::function<void(ShareOutcome)> done) = 0;
};

// The system's share dialog.
std::unique_ptr<ShareBackend> makeSystemShareBackend();

}  // namespace share
