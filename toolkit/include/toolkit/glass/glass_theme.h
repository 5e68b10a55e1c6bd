// toolkit::GlassTheme: hands the app-wide GlassThemeData down the tree.
// A glass surface with no settings of its own, sitting in no other glass
// surface, takes the variant of the current Theme's brightness.
//
//   GlassTheme{.data = {.light = GlassSettings::defaultLight(), .dark = dark}, .child = app}
//   GlassSettings s = GlassTheme::settingsOf(context);
#pragma once

#include "toolkit/core/view.h"
#include "toolkit/glass/glass_theme_data.h"

namespace toolkit {

struct GlassTheme : InheritedView {
  GlassThemeData data;
  ViewRef child;
  Key key;

  bool updateShouldNotify(const GlassTheme& old) const { return data != old.data; }

  // The nearest glass theme above `context` (a dependency); the kit's
  // defaults when there is none.
  static const GlassThemeData& of(BuildContext& context);
  // The light or dark variant, by the brightness of Theme::of(context).
  static const GlassSettings& settingsOf(BuildContext& context);
  static const GlassInteraction& interactionOf(BuildContext& context) { return of(context).interaction; }
};

}  // namespace toolkit
