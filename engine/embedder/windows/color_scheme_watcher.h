// engine::ColorSchemeWatcher: the user's light or dark choice for apps,
// live.
//
// Read from the registry (AppsUseLightTheme under the current user's
// Software\Microsoft\Windows\CurrentVersion\Themes\Personalize: 0 is
// dark; missing or unreadable is light) and read again when Windows announces a change of
// it (WM_SETTINGCHANGE "ImmersiveColorSet", sent to top-level windows only:
// the watcher keeps a hidden one of its own). UI thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "engine/embedder/view_metrics.h"

namespace engine {

class ColorSchemeWatcher {
 public:
  // `changed` runs each time brightness() changes.
  explicit ColorSchemeWatcher(std::function<void()> changed);
  ~ColorSchemeWatcher();
  ColorSchemeWatcher(const ColorSchemeWatcher&) = delete;
  ColorSchemeWatcher& operator=(const ColorSchemeWatcher&) = delete;

  Brightness brightness() const { return brightness_; }

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void reread();

  std::function<void()> changed_;
  Brightness brightness_ = Brightness::light;
  HWND window_ = nullptr;
};

}  // namespace engine
