// How a semantics node looks to UI Automation: its control type, the control
// patterns it offers and the values of its properties. Pure: a node in,
// answers out.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <cstdint>
#include <string>

#include "embedder/windows/uia_api.h"
#include "engine/embedder/semantics.h"

namespace engine::windows::uia {

ControlType controlType(SemanticsRole role);

// Whether `node` offers the pattern `pattern` (UIA_*PatternId).
bool hasPattern(const SemanticsNode& node, PATTERNID pattern);

// The value of `property` (UIA_*PropertyId) for `node` into `out`, which
// stays VT_EMPTY for a property the node leaves to UI Automation's default.
void propertyValue(const SemanticsNode& node, PROPERTYID property, VARIANT& out);

// What the Value pattern shows: a hidden text field's value as bullets.
std::wstring shownValue(const SemanticsNode& node);
// Whether the Value pattern refuses SetValue.
bool valueIsReadOnly(const SemanticsNode& node);
// Whether the RangeValue pattern refuses SetValue.
bool rangeIsReadOnly(const SemanticsNode& node);
bool isSelected(const SemanticsNode& node);

// Property values as events carry them (the caller clears them).
VARIANT textVariant(const std::wstring& text);
VARIANT intVariant(int number);
VARIANT boolVariant(bool flag);
VARIANT doubleVariant(double number);

// A number as the kSemanticsSetValue argument carries it: the shortest
// text that reads back as the same double, whatever the locale.
std::string numberText(double value);

}  // namespace engine::windows::uia
