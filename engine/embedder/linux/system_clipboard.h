// engine::SystemClipboard: the desktop's clipboard (the CLIPBOARD selection)
// through GTK. Installed with setClipboard() when the window comes up.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/clipboard.h"

namespace engine {

class SystemClipboard final : public Clipboard, public std::enable_shared_from_this<SystemClipboard> {
 public:
  // The text arrives from the owning program, later; a clipboard without
  // text (or with none) gives nothing.
  Future<std::optional<std::string>> getText() override;
  // Takes ownership of the clipboard with `text`.
  Future<void> setText(std::string text) override;
};

}  // namespace engine
