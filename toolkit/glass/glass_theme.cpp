/*
 * Reads the nearest GlassTheme's data, falling back to a shared default-constructed one when none
 * exists; settingsOf picks its settings for the current brightness.
 */
#include "toolkit/glass/glass_theme.h"

#include "toolkit/core/build_context.h"
#include "toolkit/theme/theme.h"

namespace toolkit {

const GlassThemeData& GlassTheme::of(BuildContext& context) {
  static const GlassThemeData fallback;
  const GlassTheme* theme = context.dependOn<GlassTheme>();
  return theme ? theme->data : fallback;
}

const GlassSettings& GlassTheme::settingsOf(BuildContext& context) {
  return of(context).settingsFor(Theme::of(context).brightness);
}

}  // namespace toolkit
