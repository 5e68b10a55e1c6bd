/*
 * Defines the standard fifteen-role type scale and a way to fill in font family and color on every
 * role.
 */
#include "toolkit/theme/text_theme.h"

namespace toolkit {

namespace {

// height is stored as a multiple of font size, not in pixels. For example, a line height of 64 at
// size 57 gives about 1.123. size must not be zero.
TextStyle style(double size, FontWeight weight, double letterSpacing, double lineHeight) {
  return TextStyle{.fontSize = size, .fontWeight = weight, .letterSpacing = letterSpacing, .height = lineHeight / size};
}

}  // namespace

TextTheme TextTheme::standard() {
  using W = FontWeight;
  // Each role sets size, weight, letter spacing and line height only; family and color stay unset
  // until apply fills them.
  return TextTheme{
      .displayLarge = style(57, W::w400, -0.25, 64),
      .displayMedium = style(45, W::w400, 0, 52),
      .displaySmall = style(36, W::w400, 0, 44),
      .headlineLarge = style(32, W::w400, 0, 40),
      .headlineMedium = style(28, W::w400, 0, 36),
      .headlineSmall = style(24, W::w400, 0, 32),
      .titleLarge = style(22, W::w400, 0, 28),
      .titleMedium = style(16, W::w500, 0.15, 24),
      .titleSmall = style(14, W::w500, 0.1, 20),
      .bodyLarge = style(16, W::w400, 0.5, 24),
      .bodyMedium = style(14, W::w400, 0.25, 20),
      .bodySmall = style(12, W::w400, 0.4, 16),
      .labelLarge = style(14, W::w500, 0.1, 20),
      .labelMedium = style(12, W::w500, 0.5, 16),
      .labelSmall = style(11, W::w500, 0.5, 16),
  };
}

TextTheme TextTheme::apply(const std::string& fontFamily, Color color) const {
  TextTheme out = *this;
  // The list holds pointers into out, so the loop edits the copy in place and leaves this theme
  // untouched.
  for (TextStyle* s :
       {&out.displayLarge, &out.displayMedium, &out.displaySmall, &out.headlineLarge, &out.headlineMedium,
        &out.headlineSmall, &out.titleLarge, &out.titleMedium, &out.titleSmall, &out.bodyLarge, &out.bodyMedium,
        &out.bodySmall, &out.labelLarge, &out.labelMedium, &out.labelSmall}) {
    // A role gets the arguments only where it has no family or color of its own, so values that
    // are already set are kept.
    if (!s->fontFamily) s->fontFamily = fontFamily;
    if (!s->color) s->color = color;
  }
  return out;
}

}  // namespace toolkit
