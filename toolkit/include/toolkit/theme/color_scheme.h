// toolkit::ColorScheme: the named colour roles views take their colours
// from, so a change of theme recolours everything.
#pragma once

#include "engine/embedder/view_metrics.h"
#include "toolkit/layout/geometry.h"

namespace toolkit {

using engine::Brightness;

struct ColorScheme {
  Brightness brightness = Brightness::light;
  Color primary{0xFF6750A4};
  Color onPrimary{0xFFFFFFFF};
  Color primaryContainer{0xFFEADDFF};
  Color onPrimaryContainer{0xFF21005D};
  Color secondary{0xFF625B71};
  Color onSecondary{0xFFFFFFFF};
  Color secondaryContainer{0xFFE8DEF8};
  Color onSecondaryContainer{0xFF1D192B};
  Color tertiary{0xFF7D5260};
  Color onTertiary{0xFFFFFFFF};
  Color tertiaryContainer{0xFFFFD8E4};
  Color onTertiaryContainer{0xFF31111D};
  Color error{0xFFB3261E};
  Color onError{0xFFFFFFFF};
  Color surface{0xFFFEF7FF};
  Color onSurface{0xFF1D1B20};
  Color onSurfaceVariant{0xFF49454F};
  Color outline{0xFF79747E};
  Color outlineVariant{0xFFCAC4D0};
  Color shadow{0xFF000000};
  Color scrim{0xFF000000};
  Color inverseSurface{0xFF322F35};
  Color onInverseSurface{0xFFF5EFF7};

  // A neutral scheme for the brightness (used when no theme is given).
  static ColorScheme fallback(Brightness brightness);

  friend bool operator==(const ColorScheme&, const ColorScheme&) = default;
};

}  // namespace toolkit
