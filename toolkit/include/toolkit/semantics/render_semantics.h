// toolkit::RenderSemantics: a proxy box that describes its subtree to
// assistive technology (the `Semantics` view's box).
#pragma once

#include "toolkit/layout/single_child_render_box.h"
#include "toolkit/semantics/semantics_properties.h"

namespace toolkit {

struct SemanticsFlags {
  // A node even without a role.
  bool container = false;
  // The subtree reads as this one node.
  bool mergeDescendants = false;
  // Nothing below is read.
  bool excludeDescendants = false;
  // What was painted before in the node around it is not read.
  bool blockEarlier = false;
};

class RenderSemantics final : public SingleChildRenderBox {
 public:
  RenderSemantics(SemanticsProperties properties, SemanticsFlags flags);

  const SemanticsProperties& properties() const { return properties_; }
  // Callbacks cannot be compared: every update is taken as a change (the
  // tree is built again only while semantics are on, and sends only what
  // differs).
  void update(SemanticsProperties properties, SemanticsFlags flags);

  // RenderBox:
  void describeSemantics(SemanticsConfiguration& config) const override;
  const char* debugName() const override { return "RenderSemantics"; }

 private:
  SemanticsProperties properties_;
  SemanticsFlags flags_;
};

}  // namespace toolkit
