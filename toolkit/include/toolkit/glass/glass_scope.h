// toolkit::GlassScope: the settings of the glass surface a subtree sits
// in. Every glass surface of the kit publishes the settings it uses, so
// glass inside glass matches its surroundings unless told otherwise.
//
// GlassScope::resolve is the kit's one rule for which settings a surface
// uses, in this order:
//   1. its own, when given with UseOwnSettings::yes;
//   2. those of the glass surface it sits in;
//   3. its own, when given (it sits in none);
//   4. the GlassTheme variant of the current brightness.
#pragma once

#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/glass/glass_settings.h"

namespace toolkit {

struct GlassScope : InheritedView {
  // None: the subtree sits in no glass (a flat surface's content).
  std::optional<GlassSettings> settings;
  ViewRef child;
  Key key;

  bool updateShouldNotify(const GlassScope& old) const { return settings != old.settings; }

  // The settings of the nearest glass surface above `context` (a
  // dependency), or none (none above, or a flat one nearest).
  static const GlassSettings* maybeOf(BuildContext& context);
  // The settings a surface at `context` uses (see the file comment).
  static GlassSettings resolve(BuildContext& context, const std::optional<GlassSettings>& own, UseOwnSettings useOwn);
};

}  // namespace toolkit
