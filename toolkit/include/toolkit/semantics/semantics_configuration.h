// toolkit::SemanticsConfiguration: what one render box says about itself
// when the semantics tree is built (RenderBox::describeSemantics). Most
// boxes say nothing and their children are read through them.
#pragma once

#include <string>

#include "toolkit/semantics/semantics_properties.h"

namespace toolkit {

struct SemanticsConfiguration {
  SemanticsProperties properties;
  // A node of its own even without a role (a group); with a role it is one
  // anyway.
  bool isContainer = false;
  // The subtree is read as this one node: the texts below make its name,
  // the states below fill what it leaves open, and no node is made below
  // (a button with an icon and a label).
  bool mergesDescendants = false;
  // Nothing below is read (a decoration, a control that describes its
  // parts itself).
  bool excludesDescendants = false;
  // What was painted before this box in the node around it is not read
  // (a modal sheet: the page under it).
  bool blocksEarlierNodes = false;
  // Visible text this box shows (a paragraph): a static text node of its
  // own, or part of the name of the node it merges into.
  std::string text;
  engine::TextDirection textDirection = engine::TextDirection::ltr;

  [[nodiscard]] bool makesNode() const { return isContainer || properties.role.has_value() || !text.empty(); }
};

}  // namespace toolkit
