#include "toolkit/theme/default_text_style.h"

namespace toolkit {

// Dependents rebuild when any of the five style settings changes; child is not compared.
bool DefaultTextStyle::updateShouldNotify(const DefaultTextStyle& old) const {
  return !(style == old.style) || textAlign != old.textAlign || softWrap != old.softWrap || overflow != old.overflow ||
         maxLines != old.maxLines;
}

// Provides the inherited default text style. of finds the nearest DefaultTextStyle and registers a
// dependency on it. merge wraps a child in a new scope that layers a given style over the
// inherited one.
const DefaultTextStyle& DefaultTextStyle::of(BuildContext& context) {
  // Returned when no ancestor exists, so callers always get a reference.
  static const DefaultTextStyle fallback;
  const DefaultTextStyle* found = context.dependOn<DefaultTextStyle>();
  return found ? *found : fallback;
}

ViewRef DefaultTextStyle::merge(BuildContext& context, const TextStyle& style, ViewRef child) {
  const DefaultTextStyle& above = of(context);
  // Only style is merged; alignment, wrapping, overflow and line limit are copied from the scope
  // above.
  return DefaultTextStyle{.style = above.style.merge(style),
                          .textAlign = above.textAlign,
                          .softWrap = above.softWrap,
                          .overflow = above.overflow,
                          .maxLines = above.maxLines,
                          .child = std::move(child)};
}

}  // namespace toolkit
