/*
 * Theme publishes its data to descendants through a private ThemeScope. It also wraps the child in
 * an IconTheme and a DefaultTextStyle built from that same data. Theme::of returns the nearest
 * scope's data, or a shared fallback when there is none.
 */
#include "toolkit/theme/theme.h"

#include "toolkit/theme/default_text_style.h"
#include "toolkit/theme/icon_theme.h"

namespace toolkit {

namespace {

// What Theme::of finds.
struct ThemeScope : InheritedView {
  ThemeData data;
  ViewRef child;
  // Dependents rebuild only when the ThemeData differs.
  bool updateShouldNotify(const ThemeScope& old) const { return !(data == old.data); }
};

}  // namespace

ViewRef Theme::build(BuildContext& context) const {
  return ThemeScope{.data = data,
                    .child = IconTheme{.data = data.iconTheme,
                                       .child = DefaultTextStyle::merge(context, data.textTheme.bodyMedium, child)}};
}

const ThemeData& Theme::of(BuildContext& context) {
  static const ThemeData fallback = ThemeData::fallback();
  const ThemeScope* scope = context.dependOn<ThemeScope>();
  return scope ? scope->data : fallback;
}

}  // namespace toolkit
