/*
 * Chooses the glass settings a view uses from its own, the nearest scope's and the theme's.
 */
#include "toolkit/glass/glass_scope.h"

#include "toolkit/core/build_context.h"
#include "toolkit/glass/glass_theme.h"

namespace toolkit {

const GlassSettings* GlassScope::maybeOf(BuildContext& context) {
  const GlassScope* scope = context.dependOn<GlassScope>();
  return scope && scope->settings ? &*scope->settings : nullptr;
}

GlassSettings GlassScope::resolve(BuildContext& context, const std::optional<GlassSettings>& own,
                                  UseOwnSettings useOwn) {
  // The order is: own settings when asked to use them, then the enclosing scope's, then own
  // anyway, then the theme's.
  if (own && useOwn == UseOwnSettings::yes) return *own;
  if (const GlassSettings* enclosing = maybeOf(context)) return *enclosing;
  if (own) return *own;
  return GlassTheme::settingsOf(context);
}

}  // namespace toolkit
