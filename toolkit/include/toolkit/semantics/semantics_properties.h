// toolkit::SemanticsProperties: what a control tells assistive technology
// about itself (role, name, value, states) and what it does when the
// system asks it to act. A `Semantics` view carries them; render boxes that
// describe themselves fill them in describeSemantics().
//
// Every field is optional: an unset role adds no node of its own (the
// properties go to the first node below), an empty text says nothing, an
// unset state is not reported, an empty callback is an action not offered.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/embedder/semantics.h"
#include "engine/text/paragraph_style.h"

namespace toolkit {

using engine::SemanticsRole;

// What a node does when the platform asks (PlatformViewDelegate::
// onSemanticsAction). Each set callback is an action the node offers.
struct SemanticsActions {
  std::function<void()> onPress;
  std::function<void()> onIncrease;
  std::function<void()> onDecrease;
  std::function<void()> onFocus;
  std::function<void()> onDismiss;
  std::function<void()> onExpand;
  std::function<void()> onCollapse;
  std::function<void()> onShowOnScreen;
  // The new text, as the system sent it.
  std::function<void(std::string_view)> onSetText;
  // The new value, in the node's range unit.
  std::function<void(double)> onSetValue;

  // The SemanticsAction bits of the set callbacks.
  [[nodiscard]] std::uint32_t bits() const;
  // Runs the callback of `action`; false when it is not offered (or the
  // argument of a set-value is no number).
  bool perform(engine::SemanticsAction action, std::string_view argument) const;
  // Takes the callbacks `other` has and this lacks.
  void fillFrom(const SemanticsActions& other);
};

struct SemanticsProperties {
  // Set: the view is a node of that role. Unset: the properties annotate
  // the first node below (a tooltip around a button).
  std::optional<SemanticsRole> role;
  // The name; when set, the texts below are not read as the name.
  std::string label;
  std::string value;
  // The description, or the name when there is neither label nor text.
  std::string tooltip;
  // Set: a checkable node, checked or not.
  std::optional<bool> checked;
  std::optional<bool> selected;
  // false: disabled.
  std::optional<bool> enabled;
  // Set: focusable, and whether it has the focus.
  std::optional<bool> focused;
  // Set: expandable, and whether it is expanded.
  std::optional<bool> expanded;
  bool obscured = false;
  bool multiline = false;
  bool readOnly = false;
  // Changes to the name or value are read out as they happen.
  bool liveRegion = false;
  // A dialog that keeps the rest of the window from being used.
  bool modal = false;
  // A slider's or progress bar's numbers (set: the node has a range).
  std::optional<engine::SemanticsRange> range;
  // A text field's selection, in UTF-8 bytes of `value`.
  std::optional<std::pair<int, int>> selection;
  // The direction of the name and value; unset: the ambient direction.
  std::optional<engine::TextDirection> textDirection;
  SemanticsActions actions;

  // SemanticsState bits of the set states.
  [[nodiscard]] std::uint32_t stateBits() const;
  // Nothing set (the direction aside).
  [[nodiscard]] bool isEmpty() const;
  // Takes what `other` sets and this leaves unset (the annotation above
  // a node fills what the node leaves open).
  void fillFrom(const SemanticsProperties& other);
};

}  // namespace toolkit
