// toolkit::GlassThemeData: the app-wide glass look: default settings for
// light and dark pages, and how interactive glass answers the pointer.
#pragma once

#include <chrono>

#include "engine/async/event_loop.h"
#include "engine/embedder/view_metrics.h"
#include "toolkit/glass/glass_settings.h"

namespace toolkit {

// How glass buttons, switches and tab bars react to input.
struct GlassInteraction {
  // The size a pressed button shrinks to (1: no change).
  double pressScale = 0.96;
  // White laid over a pressed surface's fill, as an alpha (0..1).
  double pressHighlight = 0.14;
  // The same while a mouse is over it.
  double hoverHighlight = 0.06;
  // How long a press takes to go in, and to come back out.
  engine::Duration pressDuration = std::chrono::milliseconds(100);
  engine::Duration releaseDuration = std::chrono::milliseconds(200);

  friend bool operator==(const GlassInteraction&, const GlassInteraction&) = default;
};

struct GlassThemeData {
  GlassSettings light = GlassSettings::defaultLight();
  GlassSettings dark = GlassSettings::defaultDark();
  GlassInteraction interaction;

  const GlassSettings& settingsFor(engine::Brightness brightness) const {
    return brightness == engine::Brightness::dark ? dark : light;
  }

  friend bool operator==(const GlassThemeData&, const GlassThemeData&) = default;
};

}  // namespace toolkit
