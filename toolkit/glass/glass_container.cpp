#include "toolkit/glass/glass_container.h"

#include "toolkit/glass/glass_scope.h"
#include "toolkit/glass/glass_surface.h"

namespace toolkit {

ViewRef GlassContainer::build(BuildContext& context) const {
  const GlassSettings used = GlassScope::resolve(context, settings, useOwnSettings);
  // Flat, the surface is no glass to what it holds: glass inside takes what
  // it would take without it.
  std::optional<GlassSettings> published = used;
  if (flat) {
    const GlassSettings* enclosing = GlassScope::maybeOf(context);
    published = enclosing ? std::optional<GlassSettings>(*enclosing) : std::nullopt;
  }
  return GlassSurface{.settings = used,
                      .shape = shape,
                      .clipBehavior = clipBehavior,
                      .flat = flat,
                      .child = child ? ViewRef(GlassScope{.settings = published, .child = child}) : ViewRef()};
}

}  // namespace toolkit
