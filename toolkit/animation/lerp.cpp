/*
 * Blends toolkit values between two endpoints at t. Values with no in-between have set rules. A
 * missing optional colour fades from a transparent copy, and a missing optional number starts from
 * a fallback. Discrete fields such as gradient, shape, font family and style switch at t = 0.5.
 * For ThemeData, a copy of the nearer theme supplies every field not blended explicitly; the
 * colour scheme, text theme, main colours and control slots are then overwritten with blends.
 */
#include "toolkit/animation/lerp.h"

#include <algorithm>
#include <cmath>

#include "toolkit/theme/theme_data.h"

namespace toolkit {

namespace {

double lerpBound(double a, double b, double t) {
  // An unbounded side has no in-between value, so the bound switches at t = 0.5.
  if (std::isinf(a) || std::isinf(b)) return t < 0.5 ? a : b;
  return lerp(a, b, t);
}

template <class T>
const T& pick(const T& a, const T& b, double t) {
  // t exactly 0.5 picks b.
  return t < 0.5 ? a : b;
}

// A number set on one side only blends from `fallback`.
std::optional<double> lerpNumber(std::optional<double> a, std::optional<double> b, double fallback, double t) {
  if (!a && !b) return std::nullopt;
  // Example: a unset, b = 20, fallback 10, t = 0.5 gives 15.
  return lerp(a.value_or(fallback), b.value_or(fallback), t);
}

std::optional<Color> lerpColor(std::optional<Color> a, std::optional<Color> b, double t) {
  // Both unset stays unset. One unset fades: a set colour at t = 1 ends fully transparent instead
  // of snapping away.
  if (!a && !b) return std::nullopt;
  // A missing colour blends from a transparent version of the other.
  const Color from = a.value_or(b->withAlpha(0));
  const Color to = b.value_or(a->withAlpha(0));
  return Color::lerp(from, to, t);
}

// A theme slot: blended when both themes set it; otherwise the nearer
// theme's (an unset slot follows other colours, so there is nothing to
// blend from).
std::optional<Color> lerpSlot(std::optional<Color> a, std::optional<Color> b, double t) {
  if (a && b) return Color::lerp(*a, *b, t);
  // With one side unset, the result is unset for the half of the transition nearer that side.
  return t < 0.5 ? a : b;
}

std::optional<BorderSide> lerpSlot(const std::optional<BorderSide>& a, const std::optional<BorderSide>& b, double t) {
  // A border slot set on both sides blends colour and width.
  if (a && b) return BorderSide{Color::lerp(a->color, b->color, t), lerp(a->width, b->width, t)};
  return t < 0.5 ? a : b;
}

FontWeight lerpWeight(FontWeight a, FontWeight b, double t) {
  // Weights step in hundreds and stay within 100–900. From 400 to 700 at t = 0.5, w is 550, which
  // rounds to step 6, giving 600.
  const double w = lerp(double(int(a)), double(int(b)), t);
  const int step = std::clamp(int(std::lround(w / 100.0)), 1, 9);
  return FontWeight(step * 100);
}

BoxShadow lerpShadow(const BoxShadow& a, const BoxShadow& b, double t) {
  // Blur style cannot blend, so it switches at t = 0.5.
  return {Color::lerp(a.color, b.color, t), lerp(a.offset, b.offset, t), lerp(a.blurRadius, b.blurRadius, t),
          lerp(a.spreadRadius, b.spreadRadius, t), t < 0.5 ? a.style : b.style};
}

BorderSide lerpSide(const BorderSide& a, const BorderSide& b, double t) {
  return {Color::lerp(a.color, b.color, t), lerp(a.width, b.width, t)};
}

}  // namespace

BoxConstraints lerp(const BoxConstraints& a, const BoxConstraints& b, double t) {
  return {lerpBound(a.minWidth, b.minWidth, t), lerpBound(a.maxWidth, b.maxWidth, t),
          lerpBound(a.minHeight, b.minHeight, t), lerpBound(a.maxHeight, b.maxHeight, t)};
}

BoxDecoration lerp(const BoxDecoration& a, const BoxDecoration& b, double t) {
  BoxDecoration out;
  out.color = lerpColor(a.color, b.color, t);
  out.gradient = pick(a.gradient, b.gradient, t);
  // A missing border blends from default-constructed sides.
  if (a.border || b.border) {
    const Border none{};
    const Border& from = a.border ? *a.border : none;
    const Border& to = b.border ? *b.border : none;
    out.border = Border{lerpSide(from.top, to.top, t), lerpSide(from.right, to.right, t),
                        lerpSide(from.bottom, to.bottom, t), lerpSide(from.left, to.left, t)};
  }
  out.borderRadius = lerp(a.borderRadius, b.borderRadius, t);
  // The result has as many shadows as the longer list; one shadow against three gives three.
  const std::size_t shadows = std::max(a.boxShadow.size(), b.boxShadow.size());
  for (std::size_t i = 0; i < shadows; ++i) {
    // A shadow on one side only fades in or out.
    const BoxShadow from = i < a.boxShadow.size() ? a.boxShadow[i]
                                                  : BoxShadow{b.boxShadow[i].color.withAlpha(0), b.boxShadow[i].offset,
                                                              b.boxShadow[i].blurRadius, b.boxShadow[i].spreadRadius,
                                                              b.boxShadow[i].style};
    const BoxShadow to = i < b.boxShadow.size()
                             ? b.boxShadow[i]
                             : BoxShadow{a.boxShadow[i].color.withAlpha(0), a.boxShadow[i].offset,
                                         a.boxShadow[i].blurRadius, a.boxShadow[i].spreadRadius, a.boxShadow[i].style};
    out.boxShadow.push_back(lerpShadow(from, to, t));
  }
  out.shape = pick(a.shape, b.shape, t);
  return out;
}

TextStyle lerp(const TextStyle& a, const TextStyle& b, double t) {
  // Default-constructed engine style values serve as fallbacks when only one side sets a number or
  // weight.
  const engine::TextStyle defaults;
  TextStyle out;
  out.color = lerpColor(a.color, b.color, t);
  out.fontFamily = pick(a.fontFamily, b.fontFamily, t);
  out.fontSize = lerpNumber(a.fontSize, b.fontSize, defaults.fontSize, t);
  // A weight is set only when either side sets it.
  if (a.fontWeight || b.fontWeight) {
    out.fontWeight =
        lerpWeight(a.fontWeight.value_or(defaults.fontWeight), b.fontWeight.value_or(defaults.fontWeight), t);
  }
  out.fontStyle = pick(a.fontStyle, b.fontStyle, t);
  out.letterSpacing = lerpNumber(a.letterSpacing, b.letterSpacing, defaults.letterSpacing, t);
  // Height blends only when both sides set it; otherwise the nearer side's value, possibly unset,
  // is kept.
  out.height = pick(a.height, b.height, t);
  if (a.height && b.height) out.height = lerp(*a.height, *b.height, t);
  out.fontFeatures = pick(a.fontFeatures, b.fontFeatures, t);
  out.decoration = pick(a.decoration, b.decoration, t);
  out.decorationColor = lerpColor(a.decorationColor, b.decorationColor, t);
  return out;
}

ThemeData lerp(const ThemeData& a, const ThemeData& b, double t) {
  // Fields not overwritten below come whole from the nearer theme and switch at t = 0.5.
  ThemeData out = t < 0.5 ? a : b;
  const ColorScheme& x = a.colorScheme;
  const ColorScheme& y = b.colorScheme;
  ColorScheme& s = out.colorScheme;
  auto mix = [t](Color p, Color q) { return Color::lerp(p, q, t); };
  // Scheme colours are never optional, so each one always blends.
  s.primary = mix(x.primary, y.primary);
  s.onPrimary = mix(x.onPrimary, y.onPrimary);
  s.primaryContainer = mix(x.primaryContainer, y.primaryContainer);
  s.onPrimaryContainer = mix(x.onPrimaryContainer, y.onPrimaryContainer);
  s.secondary = mix(x.secondary, y.secondary);
  s.onSecondary = mix(x.onSecondary, y.onSecondary);
  s.secondaryContainer = mix(x.secondaryContainer, y.secondaryContainer);
  s.onSecondaryContainer = mix(x.onSecondaryContainer, y.onSecondaryContainer);
  s.tertiary = mix(x.tertiary, y.tertiary);
  s.onTertiary = mix(x.onTertiary, y.onTertiary);
  s.tertiaryContainer = mix(x.tertiaryContainer, y.tertiaryContainer);
  s.onTertiaryContainer = mix(x.onTertiaryContainer, y.onTertiaryContainer);
  s.error = mix(x.error, y.error);
  s.onError = mix(x.onError, y.onError);
  s.surface = mix(x.surface, y.surface);
  s.onSurface = mix(x.onSurface, y.onSurface);
  s.onSurfaceVariant = mix(x.onSurfaceVariant, y.onSurfaceVariant);
  s.outline = mix(x.outline, y.outline);
  s.outlineVariant = mix(x.outlineVariant, y.outlineVariant);
  s.shadow = mix(x.shadow, y.shadow);
  s.scrim = mix(x.scrim, y.scrim);
  s.inverseSurface = mix(x.inverseSurface, y.inverseSurface);
  s.onInverseSurface = mix(x.onInverseSurface, y.onInverseSurface);

  const TextTheme& p = a.textTheme;
  const TextTheme& q = b.textTheme;
  TextTheme& tt = out.textTheme;
  auto style = [t](const TextStyle& m, const TextStyle& n) { return lerp(m, n, t); };
  // Each style blends field by field under the TextStyle rules above.
  tt.displayLarge = style(p.displayLarge, q.displayLarge);
  tt.displayMedium = style(p.displayMedium, q.displayMedium);
  tt.displaySmall = style(p.displaySmall, q.displaySmall);
  tt.headlineLarge = style(p.headlineLarge, q.headlineLarge);
  tt.headlineMedium = style(p.headlineMedium, q.headlineMedium);
  tt.headlineSmall = style(p.headlineSmall, q.headlineSmall);
  tt.titleLarge = style(p.titleLarge, q.titleLarge);
  tt.titleMedium = style(p.titleMedium, q.titleMedium);
  tt.titleSmall = style(p.titleSmall, q.titleSmall);
  tt.bodyLarge = style(p.bodyLarge, q.bodyLarge);
  tt.bodyMedium = style(p.bodyMedium, q.bodyMedium);
  tt.bodySmall = style(p.bodySmall, q.bodySmall);
  tt.labelLarge = style(p.labelLarge, q.labelLarge);
  tt.labelMedium = style(p.labelMedium, q.labelMedium);
  tt.labelSmall = style(p.labelSmall, q.labelSmall);

  out.primaryColor = mix(a.primaryColor, b.primaryColor);
  out.scaffoldBackgroundColor = mix(a.scaffoldBackgroundColor, b.scaffoldBackgroundColor);
  out.canvasColor = mix(a.canvasColor, b.canvasColor);
  out.cardColor = mix(a.cardColor, b.cardColor);
  out.dividerColor = mix(a.dividerColor, b.dividerColor);
  out.hintColor = mix(a.hintColor, b.hintColor);
  out.splashColor = mix(a.splashColor, b.splashColor);
  out.highlightColor = mix(a.highlightColor, b.highlightColor);
  out.hoverColor = mix(a.hoverColor, b.hoverColor);
  out.iconTheme.color = lerpColor(a.iconTheme.color, b.iconTheme.color, t);
  // Icon size starts from 24 when only one side sets it.
  out.iconTheme.size = lerpNumber(a.iconTheme.size, b.iconTheme.size, 24, t);

  // The control slots (the rest of each slot was picked with the theme).
  auto slot = [t](const auto& p, const auto& q) { return lerpSlot(p, q, t); };
  out.textSelection.cursorColor = slot(a.textSelection.cursorColor, b.textSelection.cursorColor);
  out.textSelection.selectionColor = slot(a.textSelection.selectionColor, b.textSelection.selectionColor);
  const InputDecorationThemeData& ia = a.inputDecoration;
  const InputDecorationThemeData& ib = b.inputDecoration;
  out.inputDecoration.fillColor = slot(ia.fillColor, ib.fillColor);
  // Borders in slots use the BorderSide overload: colour and width blend when both are set.
  out.inputDecoration.enabledBorder = slot(ia.enabledBorder, ib.enabledBorder);
  out.inputDecoration.focusedBorder = slot(ia.focusedBorder, ib.focusedBorder);
  out.inputDecoration.hintColor = slot(ia.hintColor, ib.hintColor);
  out.inputDecoration.labelColor = slot(ia.labelColor, ib.labelColor);
  out.inputDecoration.floatingLabelColor = slot(ia.floatingLabelColor, ib.floatingLabelColor);
  out.inputDecoration.iconColor = slot(ia.iconColor, ib.iconColor);
  out.progressIndicator.color = slot(a.progressIndicator.color, b.progressIndicator.color);
  out.progressIndicator.linearTrackColor =
      slot(a.progressIndicator.linearTrackColor, b.progressIndicator.linearTrackColor);
  out.switchTheme.thumbOn = slot(a.switchTheme.thumbOn, b.switchTheme.thumbOn);
  out.switchTheme.thumbOff = slot(a.switchTheme.thumbOff, b.switchTheme.thumbOff);
  out.switchTheme.trackOn = slot(a.switchTheme.trackOn, b.switchTheme.trackOn);
  out.switchTheme.trackOff = slot(a.switchTheme.trackOff, b.switchTheme.trackOff);
  out.checkbox.fillColor = slot(a.checkbox.fillColor, b.checkbox.fillColor);
  out.checkbox.checkColor = slot(a.checkbox.checkColor, b.checkbox.checkColor);
  out.checkbox.borderColor = slot(a.checkbox.borderColor, b.checkbox.borderColor);
  out.seekBar.activeColor = slot(a.seekBar.activeColor, b.seekBar.activeColor);
  out.seekBar.inactiveColor = slot(a.seekBar.inactiveColor, b.seekBar.inactiveColor);
  out.seekBar.bufferedColor = slot(a.seekBar.bufferedColor, b.seekBar.bufferedColor);
  out.tooltip.backgroundColor = slot(a.tooltip.backgroundColor, b.tooltip.backgroundColor);
  out.tooltip.textColor = slot(a.tooltip.textColor, b.tooltip.textColor);
  out.popupMenu.color = slot(a.popupMenu.color, b.popupMenu.color);
  out.popupMenu.shadowColor = slot(a.popupMenu.shadowColor, b.popupMenu.shadowColor);
  return out;
}

}  // namespace toolkit
