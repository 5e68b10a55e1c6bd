#include "toolkit/semantics/semantics_owner.h"

#include <memory>
#include <optional>
#include <utility>

#include "toolkit/layout/render_box.h"
#include "toolkit/semantics/semantics_configuration.h"

namespace toolkit {

using engine::SemanticsNode;

namespace {

engine::SemanticsTextDirection toSemantics(engine::TextDirection direction) {
  return direction == engine::TextDirection::rtl ? engine::SemanticsTextDirection::rightToLeft
                                                 : engine::SemanticsTextDirection::leftToRight;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) {
    if (text.empty()) continue;
    if (!out.empty()) out += ' ';
    out += text;
  }
  return out;
}

}  // namespace

// One walk of the render tree: each box that makes a node becomes a draft,
// finished once its subtree was read.
class SemanticsOwner::Builder {
 public:
  struct Draft {
    SemanticsNode node;
    SemanticsProperties properties;
    // Visible texts of the node and of what merges into it.
    std::vector<std::string> texts;
    // Expires with the box that made the node.
    std::weak_ptr<void> alive;
  };

  struct Scope {
    Draft* node;
    // The subtree is read into `node` (no nodes below it).
    bool merging;
  };

  Draft& root(RenderBox& box) {
    Draft& draft = drafts_[engine::kSemanticsRootId];
    draft.node.id = engine::kSemanticsRootId;
    draft.node.role = SemanticsRole::group;
    draft.node.rect = engine::Rect::fromOffsetSize({}, box.size());
    visitChildren(box, Matrix(), Scope{&draft, false}, nullptr);
    return draft;
  }

  const Draft* find(std::int32_t id) const {
    auto it = drafts_.find(id);
    return it == drafts_.end() ? nullptr : &it->second;
  }

 private:
  void visitChildren(RenderBox& box, const Matrix& toWindow, Scope scope, const SemanticsProperties* pending) {
    box.visitChildrenForSemantics([&](RenderBox& child) {
      if (!child.hasSize()) return;
      Matrix transform = toWindow;
      box.applyPaintTransform(child, transform);
      visit(child, transform, scope, pending);
    });
  }

  void visit(RenderBox& box, const Matrix& toWindow, Scope scope, const SemanticsProperties* pending) {
    SemanticsConfiguration config;
    box.describeSemantics(config);
    if (scope.merging && config.makesNode() && config.properties.actions.bits() != 0) {
      // A control inside a merging node (a like on a card) stays a node.
      makeNode(box, toWindow, scope, config, pending);
      return;
    }
    if (scope.merging) {
      const bool annotation = !config.makesNode() && !config.excludesDescendants && !config.properties.isEmpty();
      if (annotation && (pending || firstNodeActs(box).value_or(false))) {
        // It annotates that control (a tooltip naming a card's report
        // button), not the node it is merged into.
        SemanticsProperties combined = std::move(config.properties);
        if (pending) combined.fillFrom(*pending);
        visitChildren(box, toWindow, scope, &combined);
        return;
      }
      mergeInto(*scope.node, config);
      if (!config.excludesDescendants) visitChildren(box, toWindow, scope, config.makesNode() ? nullptr : pending);
      return;
    }
    if (config.blocksEarlierNodes) scope.node->node.children.clear();
    if (config.makesNode()) {
      makeNode(box, toWindow, scope, config, pending);
      return;
    }
    if (config.excludesDescendants) return;
    if (config.properties.isEmpty()) {
      visitChildren(box, toWindow, scope, pending);
      return;
    }
    // An annotation: it goes to the nodes below.
    SemanticsProperties combined = std::move(config.properties);
    if (pending) combined.fillFrom(*pending);
    visitChildren(box, toWindow, scope, &combined);
  }

  void makeNode(RenderBox& box, const Matrix& toWindow, Scope scope, SemanticsConfiguration& config,
                const SemanticsProperties* pending) {
    const std::int32_t id = box.semanticsId();
    Draft& draft = drafts_[id];
    draft.node.id = id;
    draft.alive = box.aliveToken();
    draft.properties = std::move(config.properties);
    if (pending) draft.properties.fillFrom(*pending);
    draft.node.role = draft.properties.role.value_or(
        config.isContainer || config.text.empty() ? SemanticsRole::group : SemanticsRole::staticText);
    if (!config.text.empty()) {
      draft.texts.push_back(std::move(config.text));
      if (!draft.properties.textDirection) draft.properties.textDirection = config.textDirection;
    }
    draft.node.rect = toWindow.mapRect(engine::Rect::fromOffsetSize({}, box.size()));
    scope.node->node.children.push_back(id);
    if (config.excludesDescendants) {
      takeFocusOf(box, draft.properties);
    } else {
      visitChildren(box, toWindow, Scope{&draft, config.mergesDescendants}, nullptr);
    }
    finish(draft);
  }

  // Whether the first box below `box` that makes a node acts (nullopt:
  // none does).
  static std::optional<bool> firstNodeActs(RenderBox& box) {
    std::optional<bool> acts;
    box.visitChildrenForSemantics([&](RenderBox& child) {
      if (acts || !child.hasSize()) return;
      SemanticsConfiguration config;
      child.describeSemantics(config);
      if (config.makesNode()) {
        acts = config.properties.actions.bits() != 0;
      } else if (!config.excludesDescendants) {
        acts = firstNodeActs(child);
      }
    });
    return acts;
  }

  // A node that hides its parts still stands for the keyboard focus they
  // take (a settings row read as the switch it holds, a link drawn as a
  // button): it is focused while one of them is, and its focus action
  // gives the focus to the first of them.
  static void takeFocusOf(RenderBox& box, SemanticsProperties& into) {
    box.visitChildrenForSemantics([&](RenderBox& child) {
      if (!child.hasSize()) return;
      SemanticsConfiguration config;
      child.describeSemantics(config);
      const SemanticsProperties& part = config.properties;
      if (part.focused) into.focused = into.focused.value_or(false) || *part.focused;
      if (!into.actions.onFocus) into.actions.onFocus = part.actions.onFocus;
      if (!config.excludesDescendants) takeFocusOf(child, into);
    });
  }

  // A merged box adds its text to the node's name and fills the states
  // and actions the node leaves open (a switch inside its row); its role
  // and value are its own no more.
  static void mergeInto(Draft& draft, SemanticsConfiguration& config) {
    SemanticsProperties& from = config.properties;
    if (!from.label.empty()) {
      draft.texts.push_back(std::move(from.label));
    } else if (!config.text.empty()) {
      draft.texts.push_back(std::move(config.text));
    }
    from.role.reset();
    from.value.clear();
    from.range.reset();
    from.selection.reset();
    from.textDirection.reset();
    draft.properties.fillFrom(from);
  }

  static void finish(Draft& draft) {
    const SemanticsProperties& p = draft.properties;
    SemanticsNode& node = draft.node;
    node.name = !p.label.empty() ? p.label : joined(draft.texts);
    if (node.name.empty()) {
      node.name = p.tooltip;
    } else if (p.tooltip != node.name) {
      node.description = p.tooltip;
    }
    node.value = p.value;
    if (p.range) node.range = *p.range;
    node.states = p.stateBits();
    node.actions = p.actions.bits();
    node.direction = toSemantics(p.textDirection.value_or(engine::TextDirection::ltr));
    if (p.selection) {
      node.selectionBase = p.selection->first;
      node.selectionExtent = p.selection->second;
    }
  }

  std::unordered_map<std::int32_t, Draft> drafts_;
};

engine::SemanticsUpdate SemanticsOwner::update(RenderBox& root) {
  Builder builder;
  builder.root(root);

  // Only what the root reaches is in the tree (a modal barrier cuts off
  // what was painted before it); parents come before their children.
  std::unordered_map<std::int32_t, SemanticsNode> current;
  std::unordered_map<std::int32_t, NodeActions> actions;
  engine::SemanticsUpdate update;
  std::vector<std::int32_t> pending{engine::kSemanticsRootId};
  while (!pending.empty()) {
    const std::int32_t id = pending.back();
    pending.pop_back();
    const Builder::Draft* draft = builder.find(id);
    if (!draft || current.contains(id)) continue;
    const SemanticsNode& node = draft->node;
    auto before = sent_.find(id);
    if (before == sent_.end() || before->second != node) update.nodes.push_back(node);
    current.emplace(id, node);
    if (draft->properties.actions.bits() != 0)
      actions.emplace(id, NodeActions{draft->alive, draft->properties.actions});
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) pending.push_back(*child);
  }
  for (const auto& [id, node] : sent_) {
    if (!current.contains(id)) update.removed.push_back(id);
  }
  sent_ = std::move(current);
  actions_ = std::move(actions);
  update.announcements = std::exchange(announcements_, {});
  return update;
}

void SemanticsOwner::announce(std::string text, engine::TextDirection direction,
                              engine::AnnouncementPriority priority) {
  if (text.empty()) return;
  announcements_.push_back({std::move(text), toSemantics(direction), priority});
}

bool SemanticsOwner::performAction(std::int32_t id, engine::SemanticsAction action, std::string_view argument) const {
  auto it = actions_.find(id);
  // A box gone since the last update (its view was closed before the next
  // frame) acts no more.
  if (it == actions_.end() || it->second.alive.expired()) return false;
  // A copy: the action may change the tree, and so the owner, as it runs.
  const SemanticsActions callbacks = it->second.callbacks;
  return callbacks.perform(action, argument);
}

}  // namespace toolkit
