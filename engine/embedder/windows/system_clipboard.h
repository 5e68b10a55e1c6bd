// engine::SystemClipboard: the Windows clipboard's text (CF_UNICODETEXT).
// Installed with setClipboard() while the view exists. Line breaks are
// "\n" inside and "\r\n" on the clipboard, as Windows programs expect.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "engine/platform/clipboard.h"

namespace engine {

class SystemClipboard final : public Clipboard {
 public:
  // The clipboard is opened for `owner` (may be null), the window that
  // owns what setText() puts there.
  explicit SystemClipboard(HWND owner) : owner_(owner) {}

  // Nothing when the clipboard holds no text or another program keeps it
  // open.
  Future<std::optional<std::string>> getText() override;
  // Fails when another program keeps the clipboard open.
  Future<void> setText(std::string text) override;

 private:
  HWND owner_;
};

}  // namespace engine
