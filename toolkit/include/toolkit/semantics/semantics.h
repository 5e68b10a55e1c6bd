// toolkit::Semantics: tells assistive technology what its child is: a
// button with a name, a switch that is on, a slider at 1:05 of 3:20 … and
// what it does when asked (press, increase, set text …). The kit's controls
// wrap themselves in one; a screen adds one only to name what shows no text.
//
//   Semantics{.properties = {.role = SemanticsRole::button, .label = s.station_play,
//                            .actions = {.onPress = play}},
//             .mergeDescendants = true, .child = playIcon}
//
// With a role (or `container`) the view is a node of its own; without one
// its properties fill what the first node below leaves open (a tooltip
// around a button). `mergeDescendants` reads the subtree as this one node:
// its texts make the name. The name and value read in the ambient direction
// unless the properties say otherwise.
//
// ExcludeSemantics hides its subtree (a decoration that repeats a name).
#pragma once

#include "toolkit/core/render_view.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/semantics/render_semantics.h"

namespace toolkit {

struct Semantics : RenderView {
  SemanticsProperties properties;
  bool container = false;
  bool mergeDescendants = false;
  bool excludeDescendants = false;
  // What was painted before this view in the node around it is not read
  // (the page under a modal sheet).
  bool blockEarlier = false;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const {
    return std::make_unique<RenderSemantics>(resolved(context), flags());
  }
  void updateRenderBox(BuildContext& context, RenderSemantics& box) const { box.update(resolved(context), flags()); }

 private:
  SemanticsProperties resolved(BuildContext& context) const {
    SemanticsProperties p = properties;
    if (!p.textDirection) p.textDirection = Directionality::of(context);
    return p;
  }
  SemanticsFlags flags() const {
    return {.container = container,
            .mergeDescendants = mergeDescendants,
            .excludeDescendants = excludeDescendants,
            .blockEarlier = blockEarlier};
  }
};

struct ExcludeSemantics : RenderView {
  bool excluding = true;
  ViewRef child;
  Key key;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const {
    return std::make_unique<RenderSemantics>(SemanticsProperties{}, SemanticsFlags{.excludeDescendants = excluding});
  }
  void updateRenderBox(BuildContext&, RenderSemantics& box) const {
    box.update({}, SemanticsFlags{.excludeDescendants = excluding});
  }
};

}  // namespace toolkit
