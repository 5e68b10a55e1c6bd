/*
 * Test finders walk the node tree from a root and list every node whose predicate holds, in
 * depth-first preorder. within makes a finder that searches only below the nodes its ancestor
 * finder returns, and descendant is the same call with the arguments swapped. The text finders
 * compare against the plain text that a Text or RichText view shows.
 */
#include "toolkit/testing/finder.h"

#include <algorithm>
#include <optional>

#include "toolkit/paint/rich_text.h"
#include "toolkit/paint/text.h"

namespace toolkit {

namespace {

void collect(const Node& node, const Finder::Predicate& matches, std::vector<Node*>& out) {
  if (matches(node)) out.push_back(const_cast<Node*>(&node));
  node.visitChildren([&](Node& child) { collect(child, matches, out); });
}

// The text a Text view shows; a RichText only counts when no Text made it.
std::optional<std::string> shownText(const Node& node) {
  if (const auto* text = node.view()->as<Text>()) return text->plainText();
  if (const auto* rich = node.view()->as<RichText>()) {
    // Only the direct parent is checked.
    if (node.parent() && node.parent()->view()->as<Text>()) return std::nullopt;
    return rich->text.toPlainText();
  }
  return std::nullopt;
}

}  // namespace

Finder::Finder(std::string description, Predicate matches)
    : description_(std::move(description)), matches_(std::move(matches)) {}

std::vector<Node*> Finder::evaluate(const Node& root) const {
  std::vector<Node*> out;
  if (!ancestor_) {
    collect(root, matches_, out);
    return out;
  }
  // Matching starts at each ancestor's children, so an ancestor never matches itself.
  for (Node* top : ancestor_->evaluate(root)) {
    top->visitChildren([&](Node& child) { collect(child, matches_, out); });
  }
  // A node below two matched ancestors is listed once.
  std::vector<Node*> unique;
  // The check keeps the order in which nodes were first seen and is quadratic in the number of
  // matches.
  for (Node* n : out) {
    if (std::find(unique.begin(), unique.end(), n) == unique.end()) unique.push_back(n);
  }
  return unique;
}

Finder Finder::within(const Finder& ancestor) const {
  // The copy keeps this finder's predicate, and any ancestor it already had is replaced.
  Finder out = *this;
  out.description_ = description_ + " below " + ancestor.description();
  out.ancestor_ = std::make_shared<const Finder>(ancestor);
  return out;
}

namespace find {

Finder text(std::string text) {
  return Finder("text \"" + text + "\"", [text](const Node& node) {
    auto shown = shownText(node);
    return shown && *shown == text;
  });
}

Finder textContaining(std::string part) {
  return Finder("text containing \"" + part + "\"", [part](const Node& node) {
    auto shown = shownText(node);
    // A substring test, so an empty part matches every shown text.
    return shown && shown->find(part) != std::string::npos;
  });
}

Finder byKey(Key key) {
  return Finder("key " + key.describe(), [key](const Node& node) { return node.view()->key() == key; });
}

Finder byPredicate(std::string description, Finder::Predicate predicate) {
  return Finder(std::move(description), std::move(predicate));
}

Finder descendant(const Finder& of, const Finder& matching) { return matching.within(of); }

}  // namespace find

}  // namespace toolkit
