/*
 * Turns semantics properties and action callbacks into the engine's bits, runs an action the
 * engine asks for, and merges one property set into another. fillFrom only fills what is still
 * unset, such as an empty string or an absent optional or callback, while boolean flags are or-ed,
 * so the receiver keeps any value it has. isEmpty relies on bits and stateBits to tell whether a
 * box says anything at all.
 */
#include "toolkit/semantics/semantics_properties.h"

#include <charconv>
#include <cmath>

namespace toolkit {

using engine::SemanticsAction;

// Sets one bit for each callback that is present; a result of 0 means the node offers no actions.
std::uint32_t SemanticsActions::bits() const {
  std::uint32_t bits = 0;
  if (onPress) bits |= engine::kSemanticsPress;
  if (onIncrease) bits |= engine::kSemanticsIncrease;
  if (onDecrease) bits |= engine::kSemanticsDecrease;
  if (onFocus) bits |= engine::kSemanticsFocus;
  if (onDismiss) bits |= engine::kSemanticsDismiss;
  if (onSetText) bits |= engine::kSemanticsSetText;
  if (onExpand) bits |= engine::kSemanticsExpand;
  if (onCollapse) bits |= engine::kSemanticsCollapse;
  if (onShowOnScreen) bits |= engine::kSemanticsShowOnScreen;
  if (onSetValue) bits |= engine::kSemanticsSetValue;
  return bits;
}

namespace {

// Returns false for an unset callback, so the caller can tell that the action was not handled.
bool run(const std::function<void()>& callback) {
  if (!callback) return false;
  callback();
  return true;
}

}  // namespace

// Returns whether a callback ran. Only the set-text and set-value actions use the argument.
bool SemanticsActions::perform(SemanticsAction action, std::string_view argument) const {
  switch (action) {
    case engine::kSemanticsPress:
      return run(onPress);
    case engine::kSemanticsIncrease:
      return run(onIncrease);
    case engine::kSemanticsDecrease:
      return run(onDecrease);
    case engine::kSemanticsFocus:
      return run(onFocus);
    case engine::kSemanticsDismiss:
      return run(onDismiss);
    case engine::kSemanticsExpand:
      return run(onExpand);
    case engine::kSemanticsCollapse:
      return run(onCollapse);
    case engine::kSemanticsShowOnScreen:
      return run(onShowOnScreen);
    case engine::kSemanticsSetText:
      if (!onSetText) return false;
      onSetText(argument);
      return true;
    case engine::kSemanticsSetValue: {
      if (!onSetValue) return false;
      double value = 0;
      const char* end = argument.data() + argument.size();
      // std::from_chars accepts no leading whitespace or '+', so "12.5" gives 12.5, while " 5" and
      // "+5" are refused.
      const auto [at, error] = std::from_chars(argument.data(), end, value);
      // A value must be a whole, finite number: "5x", "nan" and "" are refused.
      if (error != std::errc() || at != end || !std::isfinite(value)) return false;
      onSetValue(value);
      return true;
    }
  }
  // Reached only by an action value outside the listed cases.
  return false;
}

namespace {

template <class F>
void fillCallback(F& mine, const F& theirs) {
  if (!mine && theirs) mine = theirs;
}

template <class T>
void fillOptional(std::optional<T>& mine, const std::optional<T>& theirs) {
  if (!mine && theirs) mine = theirs;
}

// An empty string counts as unset, so an explicitly empty label is still filled from theirs.
void fillText(std::string& mine, const std::string& theirs) {
  if (mine.empty()) mine = theirs;
}

}  // namespace

void SemanticsActions::fillFrom(const SemanticsActions& other) {
  fillCallback(onPress, other.onPress);
  fillCallback(onIncrease, other.onIncrease);
  fillCallback(onDecrease, other.onDecrease);
  fillCallback(onFocus, other.onFocus);
  fillCallback(onDismiss, other.onDismiss);
  fillCallback(onExpand, other.onExpand);
  fillCallback(onCollapse, other.onCollapse);
  fillCallback(onShowOnScreen, other.onShowOnScreen);
  fillCallback(onSetText, other.onSetText);
  fillCallback(onSetValue, other.onSetValue);
}

std::uint32_t SemanticsProperties::stateBits() const {
  std::uint32_t bits = 0;
  // A present checked value marks the node checkable even when it is false: checked=false gives
  // only kSemanticsCheckable.
  if (checked) bits |= engine::kSemanticsCheckable | (*checked ? engine::kSemanticsChecked : 0u);
  if (selected && *selected) bits |= engine::kSemanticsSelected;
  // Only an explicit false reports disabled; an unset value counts as enabled.
  if (enabled && !*enabled) bits |= engine::kSemanticsDisabled;
  if (focused) bits |= engine::kSemanticsFocusable | (*focused ? engine::kSemanticsFocused : 0u);
  if (expanded) bits |= engine::kSemanticsExpandable | (*expanded ? engine::kSemanticsExpanded : 0u);
  if (obscured) bits |= engine::kSemanticsObscured;
  if (multiline) bits |= engine::kSemanticsMultiline;
  if (readOnly) bits |= engine::kSemanticsReadOnly;
  if (liveRegion) bits |= engine::kSemanticsLiveRegion;
  if (modal) bits |= engine::kSemanticsModal;
  return bits;
}

// enabled and selected are tested separately because stateBits drops enabled=true and
// selected=false, and these still count as saying something.
bool SemanticsProperties::isEmpty() const {
  return !role && label.empty() && value.empty() && tooltip.empty() && stateBits() == 0 && !enabled && !selected &&
         !range && !selection && actions.bits() == 0;
}

void SemanticsProperties::fillFrom(const SemanticsProperties& other) {
  fillOptional(role, other.role);
  fillText(label, other.label);
  fillText(value, other.value);
  fillText(tooltip, other.tooltip);
  fillOptional(checked, other.checked);
  fillOptional(selected, other.selected);
  fillOptional(enabled, other.enabled);
  fillOptional(focused, other.focused);
  fillOptional(expanded, other.expanded);
  // Flags are or-ed: once either side sets one, it stays set.
  obscured = obscured || other.obscured;
  multiline = multiline || other.multiline;
  readOnly = readOnly || other.readOnly;
  liveRegion = liveRegion || other.liveRegion;
  modal = modal || other.modal;
  fillOptional(range, other.range);
  fillOptional(selection, other.selection);
  fillOptional(textDirection, other.textDirection);
  actions.fillFrom(other.actions);
}

}  // namespace toolkit
