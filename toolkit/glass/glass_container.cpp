#include "toolkit/glass/glass_container.h"

#include "toolkit/glass/glass_scope.h"
#include "toolkit/glass/glass_surface.h"

namespace toolkit {

ViewRef GlassContainer::build(BuildContext& context) const {
  const GlassSettings used = GlassScope::resolve(context, settings, useOwnSettings);
  return GlassSurface{.settings = used,
                      .shape = shape,
                      .clipBehavior = clipBehavior,
                      .child = child ? ViewRef(GlassScope{.settings = used, .child = child}) : ViewRef()};
}

}  // namespace toolkit
