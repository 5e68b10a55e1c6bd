/*
 * Renders a semantics tree as indented text and finds nodes in it by role and name, for use in
 * test assertions. dump and findAll both start at tree.root() and recurse through child ids with
 * tree.find, skipping any id that find does not resolve. only builds on findAll: when the match
 * count is not exactly one, it records a gtest failure carrying the whole dump and returns a
 * shared default node, so the test keeps running. State and action bits become words through two
 * fixed tables, written in table order.
 */
#include "toolkit/testing/semantics_probe.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace toolkit::semantics {

using engine::SemanticsNode;
using engine::SemanticsRole;

namespace {

// The order of entries here sets the order of the words in a dump; it does not depend on the bit
// values.
constexpr std::array<std::pair<std::uint32_t, std::string_view>, 13> kStates{{
    {engine::kSemanticsFocusable, "focusable"},
    {engine::kSemanticsFocused, "focused"},
    {engine::kSemanticsSelected, "selected"},
    {engine::kSemanticsCheckable, "checkable"},
    {engine::kSemanticsChecked, "checked"},
    {engine::kSemanticsDisabled, "disabled"},
    {engine::kSemanticsExpandable, "expandable"},
    {engine::kSemanticsExpanded, "expanded"},
    {engine::kSemanticsObscured, "obscured"},
    {engine::kSemanticsMultiline, "multiline"},
    {engine::kSemanticsReadOnly, "readOnly"},
    {engine::kSemanticsLiveRegion, "live"},
    {engine::kSemanticsModal, "modal"},
}};

constexpr std::array<std::pair<std::uint32_t, std::string_view>, 10> kActions{{
    {engine::kSemanticsPress, "press"},
    {engine::kSemanticsIncrease, "increase"},
    {engine::kSemanticsDecrease, "decrease"},
    {engine::kSemanticsFocus, "focus"},
    {engine::kSemanticsDismiss, "dismiss"},
    {engine::kSemanticsSetText, "setText"},
    {engine::kSemanticsExpand, "expand"},
    {engine::kSemanticsCollapse, "collapse"},
    {engine::kSemanticsShowOnScreen, "showOnScreen"},
    {engine::kSemanticsSetValue, "setValue"},
}};

// Appends the name of each table entry whose bit is set, separated by spaces; for example,
// focusable plus checked gives "focusable checked". A set bit with no entry in the table adds
// nothing, and if no entry matches, the result is empty.
template <std::size_t N>
std::string bitNames(std::uint32_t bits, const std::array<std::pair<std::uint32_t, std::string_view>, N>& names) {
  std::string out;
  for (const auto& [bit, name] : names) {
    if ((bits & bit) == 0) continue;
    if (!out.empty()) out += ' ';
    out += name;
  }
  return out;
}

void dumpNode(const engine::SemanticsTree& tree, const SemanticsNode& node, int depth, std::string& out) {
  // Two spaces per level of depth, so a grandchild of the root starts with four spaces.
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += roleName(node.role);
  // An empty name, value or description is left out entirely rather than printed as empty quotes.
  if (!node.name.empty()) out += " \"" + node.name + "\"";
  if (!node.value.empty()) out += " value=\"" + node.value + "\"";
  if (!node.description.empty()) out += " desc=\"" + node.description + "\"";
  if (node.direction == engine::SemanticsTextDirection::rightToLeft) out += " rtl";
  // The check is on the raw bits, so a node whose only states are missing from kStates prints as
  // "[]".
  if (node.states != 0) out += " [" + bitNames(node.states, kStates) + "]";
  if (node.actions != 0) out += " {" + bitNames(node.actions, kActions) + "}";
  out += '\n';
  // Children are written in the order of node.children, each one under its parent at one more
  // level of indent.
  for (std::int32_t child : node.children) {
    if (const SemanticsNode* c = tree.find(child)) dumpNode(tree, *c, depth + 1, out);
  }
}

void collect(const engine::SemanticsTree& tree, const SemanticsNode& node, SemanticsRole role, std::string_view name,
             std::vector<const SemanticsNode*>& out) {
  // The role and the name must both match exactly; a matching parent is pushed before any of its
  // descendants.
  if (node.role == role && node.name == name) out.push_back(&node);
  for (std::int32_t child : node.children) {
    if (const SemanticsNode* c = tree.find(child)) collect(tree, *c, role, name, out);
  }
}

}  // namespace

std::string_view roleName(SemanticsRole role) {
  static constexpr std::array<std::string_view, 23> kNames{
      "group",  "button", "toggleButton", "checkBox", "switch",      "radioButton", "slider",  "textField",
      "text",   "image",  "heading",      "link",     "list",        "listItem",    "tabList", "tab",
      "dialog", "alert",  "menu",         "menuItem", "progressBar", "scrollArea",  "?"};
  const auto index = static_cast<std::size_t>(role);
  // The final "?" entry is the fallback, so any role index of 22 or more maps to it instead of
  // reading past the named roles.
  return index < kNames.size() - 1 ? kNames[index] : kNames.back();
}

std::string dump(const engine::SemanticsTree& tree) {
  std::string out;
  if (const SemanticsNode* root = tree.root()) dumpNode(tree, *root, 0, out);
  return out;
}

std::vector<const SemanticsNode*> findAll(const engine::SemanticsTree& tree, SemanticsRole role,
                                          std::string_view name) {
  std::vector<const SemanticsNode*> out;
  if (const SemanticsNode* root = tree.root()) collect(tree, *root, role, name, out);
  return out;
}

const SemanticsNode& only(const engine::SemanticsTree& tree, SemanticsRole role, std::string_view name) {
  // Static, so the reference returned on failure stays valid after the call; the caller gets a
  // default-constructed node.
  static const SemanticsNode kNone;
  const auto found = findAll(tree, role, name);
  if (found.size() == 1) return *found.front();
  // ADD_FAILURE is nonfatal, so the test goes on; the message gives the match count, the query and
  // the full tree.
  ADD_FAILURE() << found.size() << " nodes " << roleName(role) << " \"" << name << "\" in\n" << dump(tree);
  return kNone;
}

}  // namespace toolkit::semantics
