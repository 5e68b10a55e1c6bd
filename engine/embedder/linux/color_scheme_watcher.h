// engine::ColorSchemeWatcher: the desktop's light or dark preference, live.
//
// The desktop portal's org.freedesktop.appearance "color-scheme" decides
// when a portal answers with a preference; otherwise GTK's settings do
// (gtk-application-prefer-dark-theme, or a theme whose name ends in
// "-dark"). The portal is asked only when a session bus is already there,
// so that no bus is started for it. UI thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/embedder/view_metrics.h"

namespace engine {

class ColorSchemeWatcher {
 public:
  // `changed` runs each time brightness() changes.
  explicit ColorSchemeWatcher(std::function<void()> changed);
  ~ColorSchemeWatcher();
  ColorSchemeWatcher(const ColorSchemeWatcher&) = delete;
  ColorSchemeWatcher& operator=(const ColorSchemeWatcher&) = delete;

  Brightness brightness() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
