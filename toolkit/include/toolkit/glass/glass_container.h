// toolkit::GlassContainer: a glass surface holding content: the backdrop
// behind it blurred and lit (see GlassSettings), the content on top,
// clipped to the shape.
//
//   GlassContainer{.shape = GlassShape::superellipse(28), .child = Padding{...}}
//   GlassContainer{.shape = GlassShape::roundedTop(20), .settings = sheet,
//                  .useOwnSettings = UseOwnSettings::yes, .child = content}
//
// Settings: its own when given with UseOwnSettings::yes; else those of the
// glass surface it sits in; else its own when given; else the GlassTheme
// variant of the current brightness (GlassScope::resolve). Glass inside it
// inherits the settings it ended up with.
//
// Size: the content's (a pane that fills its space wraps SizedBox::expand).
// The shape takes hits, so pointers on the glass do not reach what lies
// behind it. The content is clipped anti-aliased unless clipBehavior says
// otherwise.
//
// Flat (a FlatGlass): drawn as a plain fill and rounded clip instead of the
// glass. The content sits at the same place in both forms (the settings
// are decided and passed on all the same), so a surface that changes
// between them keeps its content's state:
//
//   GlassContainer{.shape = shape, .flat = slowMachine ? std::optional(flatLook) : std::nullopt,
//                  .child = form}
#pragma once

#include <optional>

#include "toolkit/core/view.h"
#include "toolkit/glass/glass_settings.h"
#include "toolkit/glass/glass_shape.h"
#include "toolkit/paint/clip.h"

namespace toolkit {

struct GlassContainer : StatelessView {
  GlassShape shape = GlassShape::superellipse(16);
  std::optional<GlassSettings> settings;
  UseOwnSettings useOwnSettings = UseOwnSettings::no;
  Clip clipBehavior = Clip::antiAlias;
  // None: the glass.
  std::optional<FlatGlass> flat;
  ViewRef child;
  Key key;

  ViewRef build(BuildContext& context) const;
};

}  // namespace toolkit
