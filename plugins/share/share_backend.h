// The system's share dialog behind the plug-in: one implementation per OS
// (linux/: a small GTK dialog of our own, since the Linux desktop has no
// common share dialog), with the contract of every dialog backend
// (plugins/common/dialog_backend.h).
#pragma once

#include <memory>

#include "dialog_backend.h"
#include "share_content.h"

namespace share {

enum class ShareOutcome {
  done,       // the user completed one of the dialog's actions
  dismissed,  // closed without one
  unavailable,
};

using ShareBackend = plugin_common::DialogBackend<ShareContent, ShareOutcome>;

// The system's share dialog.
std::unique_ptr<ShareBackend> makeSystemShareBackend();

}  // namespace share
