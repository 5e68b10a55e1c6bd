/*
 * Maps a semantics node onto UI Automation's terms: a control type for each role, which control
 * patterns the node offers, its property values packed into VARIANTs, and the text and read-only
 * answers the patterns give. Each function reads only the node or value it is given and keeps no
 * state, so the functions may be called in any order. The VARIANT builders allocate a BSTR for
 * text, and the receiver clears it.
 */
#include "embedder/windows/uia_mapping.h"

#include <charconv>

#include "engine/platform/wide_text.h"

namespace engine::windows::uia {
namespace {

// True when any bit of `state` is set among the node's state flags.
bool has(const SemanticsNode& node, std::uint32_t state) { return (node.states & state) != 0; }

// A VARIANT of `type` whose value `fill` sets.
template <class Fill>
VARIANT variant(VARTYPE type, Fill fill) {
  // VariantInit makes the VARIANT VT_EMPTY first; `fill` then sets only the member that matches
  // `type`.
  VARIANT value;
  ::VariantInit(&value);
  value.vt = type;
  fill(value);
  return value;
}

// Only sliders and progress bars carry a numeric range, so only they get the RangeValue pattern.
bool isRange(SemanticsRole role) { return role == SemanticsRole::slider || role == SemanticsRole::progressBar; }

// Roles whose press selects them (one of a group).
bool selectsOnPress(SemanticsRole role) { return role == SemanticsRole::tab || role == SemanticsRole::radioButton; }

}  // namespace

// Several roles share one control type: button, toggle button and switch are all buttons; static
// text, heading and alert are text; dialog and scroll area are panes.
ControlType controlType(SemanticsRole role) {
  switch (role) {
    case SemanticsRole::group:
      return kGroupControl;
    case SemanticsRole::button:
    case SemanticsRole::toggleButton:
    case SemanticsRole::switchControl:
      return kButtonControl;
    case SemanticsRole::checkBox:
      return kCheckBoxControl;
    case SemanticsRole::radioButton:
      return kRadioButtonControl;
    case SemanticsRole::slider:
      return kSliderControl;
    case SemanticsRole::textField:
      return kEditControl;
    case SemanticsRole::staticText:
    case SemanticsRole::heading:
    case SemanticsRole::alert:
      return kTextControl;
    case SemanticsRole::image:
      return kImageControl;
    case SemanticsRole::link:
      return kHyperlinkControl;
    case SemanticsRole::list:
      return kListControl;
    case SemanticsRole::listItem:
      return kListItemControl;
    case SemanticsRole::tabList:
      return kTabControl;
    case SemanticsRole::tab:
      return kTabItemControl;
    case SemanticsRole::menu:
      return kMenuControl;
    case SemanticsRole::menuItem:
      return kMenuItemControl;
    case SemanticsRole::progressBar:
      return kProgressBarControl;
    case SemanticsRole::dialog:
    case SemanticsRole::scrollArea:
      return kPaneControl;
  }
  // Reached only for a role value that no case names; such a role counts as a group.
  return kGroupControl;
}

bool hasPattern(const SemanticsNode& node, PATTERNID pattern) {
  // A radio button never counts as checkable, because its checked state is offered through
  // SelectionItem instead of Toggle.
  const bool checkable = has(node, kSemanticsCheckable) && node.role != SemanticsRole::radioButton;
  switch (pattern) {
    case UIA_InvokePatternId:
      // A check box toggles and a tab is selected: each by its own pattern.
      return (node.actions & kSemanticsPress) != 0 && !checkable && !selectsOnPress(node.role);
    case UIA_TogglePatternId:
      return checkable;
    case UIA_SelectionItemPatternId:
      // A node already marked selected offers SelectionItem whatever its role.
      return selectsOnPress(node.role) || has(node, kSemanticsSelected);
    case UIA_RangeValuePatternId:
      return isRange(node.role);
    case UIA_ValuePatternId:
      // A text field always offers Value; a slider or progress bar offers it only when it has a
      // value text to show.
      return node.role == SemanticsRole::textField || (isRange(node.role) && !node.value.empty());
    case UIA_ExpandCollapsePatternId:
      return has(node, kSemanticsExpandable);
    default:
      return false;
  }
}

void propertyValue(const SemanticsNode& node, PROPERTYID property, VARIANT& out) {
  switch (property) {
    case UIA_ControlTypePropertyId:
      // For example, the checkBox role yields VT_I4 holding 50002.
      out = intVariant(controlType(node.role));
      break;
    // An empty text is no name: UI Automation's default.
    case UIA_NamePropertyId:
      if (!node.name.empty()) out = textVariant(widen(node.name));
      break;
    case UIA_HelpTextPropertyId:
      if (!node.description.empty()) out = textVariant(widen(node.description));
      break;
    case UIA_IsKeyboardFocusablePropertyId:
      out = boolVariant(has(node, kSemanticsFocusable));
      break;
    case UIA_HasKeyboardFocusPropertyId:
      out = boolVariant(has(node, kSemanticsFocused));
      break;
    case UIA_IsEnabledPropertyId:
      // Enabled is the inverse of the disabled flag, so a node with no state flags reads as
      // enabled.
      out = boolVariant(!has(node, kSemanticsDisabled));
      break;
    case UIA_IsPasswordPropertyId:
      out = boolVariant(has(node, kSemanticsObscured));
      break;
    case UIA_LiveSettingPropertyId:
      // An alert is assertive whether or not it is marked as a live region; a plain live region is
      // polite; any other node leaves the property empty.
      if (node.role == SemanticsRole::alert) {
        out = intVariant(kLiveAssertive);
      } else if (has(node, kSemanticsLiveRegion)) {
        out = intVariant(kLivePolite);
      }
      break;
    case kIsDialogProperty:
      // Only a dialog answers; other nodes leave the property to the default instead of answering
      // false.
      if (node.role == SemanticsRole::dialog) out = boolVariant(true);
      break;
    default:
      break;
  }
}

std::wstring shownValue(const SemanticsNode& node) {
  std::wstring value = widen(node.value);
  if (!has(node, kSemanticsObscured)) return value;
  // One bullet a character, never the text itself.
  std::wstring bullets;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Counts characters, not UTF-16 units: a low surrogate adds no bullet, so a letter followed by
    // one character outside the Basic Multilingual Plane (three units) shows as two bullets.
    if (!IS_LOW_SURROGATE(value[i])) bullets.push_back(L'\u2022');
  }
  return bullets;
}

bool valueIsReadOnly(const SemanticsNode& node) {
  // Only an editable text field takes text. Any other role is read-only, and so is a field that is
  // read-only, disabled, or lacks the set-text action.
  return node.role != SemanticsRole::textField || has(node, kSemanticsReadOnly) || has(node, kSemanticsDisabled) ||
         (node.actions & kSemanticsSetText) == 0;
}

bool rangeIsReadOnly(const SemanticsNode& node) {
  // The role is not checked here, since hasPattern offers RangeValue only to sliders and progress
  // bars.
  return has(node, kSemanticsReadOnly) || has(node, kSemanticsDisabled) || (node.actions & kSemanticsSetValue) == 0;
}

bool isSelected(const SemanticsNode& node) {
  // A checked radio button counts as selected even when its selected flag is not set.
  if (node.role == SemanticsRole::radioButton && has(node, kSemanticsChecked)) return true;
  return has(node, kSemanticsSelected);
}

VARIANT textVariant(const std::wstring& text) {
  // SysAllocStringLen copies exactly text.size() units, so embedded nulls are kept; VariantClear
  // on the result frees the BSTR.
  return variant(VT_BSTR,
                 [&](VARIANT& v) { v.bstrVal = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); });
}

VARIANT intVariant(int number) {
  return variant(VT_I4, [number](VARIANT& v) { v.lVal = number; });
}

VARIANT boolVariant(bool flag) {
  // VT_BOOL holds VARIANT_TRUE (-1) for true, not 1.
  return variant(VT_BOOL, [flag](VARIANT& v) { v.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE; });
}

VARIANT doubleVariant(double number) {
  return variant(VT_R8, [number](VARIANT& v) { v.dblVal = number; });
}

std::string numberText(double value) {
  char buffer[32];
  // to_chars without a format writes the shortest text that reads back as the same double, always
  // with '.', so 0.5 gives "0.5". The longest such form is 24 characters, for example
  // "-2.2250738585072014e-308", so 32 is enough.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // result.ptr marks the end of what was written; no terminator is written, so the string is built
  // from the range.
  return std::string(buffer, result.ptr);
}

}  // namespace engine::windows::uia
