// toolkit::TextTheme: the standard text styles by role (display, headline,
// title, body, label; large, medium, small).
#pragma once

#include <string>

#include "toolkit/theme/text_style.h"

namespace toolkit {

struct TextTheme {
  TextStyle displayLarge;
  TextStyle displayMedium;
  TextStyle displaySmall;
  TextStyle headlineLarge;
  TextStyle headlineMedium;
  TextStyle headlineSmall;
  TextStyle titleLarge;
  TextStyle titleMedium;
  TextStyle titleSmall;
  TextStyle bodyLarge;
  TextStyle bodyMedium;
  TextStyle bodySmall;
  TextStyle labelLarge;
  TextStyle labelMedium;
  TextStyle labelSmall;

  // The usual sizes, weights and spacings (57/45/36, 32/28/24, 22/16/14,
  // 16/14/12, 14/12/11), without colour or family.
  static TextTheme standard();
  // Every style with this family and colour (where it sets none).
  [[nodiscard]] TextTheme apply(const std::string& fontFamily, Color color) const;

  friend bool operator==(const TextTheme&, const TextTheme&) = default;
};

}  // namespace toolkit
