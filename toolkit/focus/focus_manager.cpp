#include "toolkit/focus/focus_manager.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/async/event_loop.h"
#include "toolkit/core/build_context.h"
#include "toolkit/core/view_binding.h"
#include "toolkit/focus/keys.h"
#include "toolkit/input/gesture_binding.h"
#include "toolkit/layout/directionality.h"
#include "toolkit/layout/render_box.h"

namespace toolkit {

namespace {

bool within(const FocusNode* node, const FocusNode& ancestor) {
  for (; node; node = node->parent()) {
    if (node == &ancestor) return true;
  }
  return false;
}

// What Tab reads below `node`, unordered: its focusable nodes and its
// traversal groups (whose own nodes are read inside them). Scopes are
// passed through.
void collectTraversable(FocusNode& node, std::vector<FocusNode*>& out) {
  for (FocusNode* child : node.children()) {
    if (child->traversalGroup()) {
      if (child->descendantsAreFocusable()) out.push_back(child);
      continue;
    }
    if (!child->isScope() && child->canRequestFocus() && !child->skipTraversal() && child->context()) {
      out.push_back(child);
    }
    if (child->descendantsAreFocusable()) collectTraversable(*child, out);
  }
}

Rect globalRectOf(const FocusNode& node) {
  RenderBox* box = node.context() ? node.context()->findRenderBox() : nullptr;
  if (!box || !box->hasSize()) return {};
  return box->transformTo(nullptr).mapRect(Rect::fromOffsetSize({}, box->size()));
}

// Where `node`'s box stands in reading order (see RenderBox::readingPlaceOf).
Rect readingRectOf(const FocusNode& node) {
  Rect rect = globalRectOf(node);
  const RenderBox* box = node.context() ? node.context()->findRenderBox() : nullptr;
  for (const RenderBox* above = box ? box->parent() : nullptr; above; above = above->parent()) {
    rect = above->readingPlaceOf(*box, rect);
  }
  return rect;
}

bool takesRoom(const Rect& rect) { return rect.width() > 0 && rect.height() > 0; }

bool movesWithin(std::uint32_t key) {
  return key == Keys::arrowLeft || key == Keys::arrowRight || key == Keys::arrowUp || key == Keys::arrowDown ||
         key == Keys::home || key == Keys::end;
}

// A control, or a group or block of them, at its place in reading order.
struct ReadingPlace {
  Rect rect;
  std::vector<FocusNode*> nodes;
  bool block = false;
};

// The outermost box above `box`, short of `top` (the group being ordered),
// whose descendants read as one block; null when there is none.
const RenderBox* outermostReadingBlock(const RenderBox* box, const RenderBox* top) {
  const RenderBox* found = nullptr;
  for (const RenderBox* above = box ? box->parent() : nullptr; above && above != top; above = above->parent()) {
    if (above->readingBlock()) found = above;
  }
  return found;
}

// The controls in reading order: lines from the top, each read in the
// controls' own direction (from the right in rtl). A control whose middle
// lies above the bottom of the line's first item is on that line (a short
// chip beside a tall button); a block that reaches above that bottom is
// too, and the line's first block takes what reaches above its own bottom
// (a side bar beside its page, whatever their heights).
std::vector<FocusNode*> readInLines(std::vector<ReadingPlace> placed, bool rtl) {
  std::stable_sort(placed.begin(), placed.end(),
                   [](const ReadingPlace& a, const ReadingPlace& b) { return a.rect.top < b.rect.top; });
  std::vector<FocusNode*> order;
  for (auto line = placed.begin(); line != placed.end();) {
    const ReadingPlace& first = *line;
    auto end = std::find_if(line + 1, placed.end(), [&first](const ReadingPlace& p) {
      const double reach = p.block || first.block ? p.rect.top : p.rect.center().y;
      return reach >= first.rect.bottom;
    });
    std::stable_sort(line, end, [rtl](const ReadingPlace& a, const ReadingPlace& b) {
      return rtl ? a.rect.right > b.rect.right : a.rect.left < b.rect.left;
    });
    for (auto it = line; it != end; ++it) order.insert(order.end(), it->nodes.begin(), it->nodes.end());
    line = end;
  }
  return order;
}

}  // namespace

FocusManager::FocusManager(ViewBinding& binding) : binding_(binding) {
  root_.setManager(this);
  binding.setKeyEventHandler([this](const KeyEvent& event) { return handleKeyEvent(event); });
  // Every press, on a control or not, hides the ring.
  binding.gestures().router().addGlobalRoute(this, [this](const PointerEvent& event) {
    if (event.phase == PointerPhase::down) setFocusShown(false);
  });
}

FocusManager::~FocusManager() {
  binding_.gestures().router().removeGlobalRoute(this);
  // The binding is going away with us; the nodes still around forget us.
  primary_ = nullptr;
  root_.setManager(nullptr);
}

FocusManager& FocusManager::instance() { return ViewBinding::instance().service<FocusManager>(); }

void FocusManager::setPrimaryFocus(FocusNode* node) {
  if (node == primary_) return;
  primary_ = node;
  // Each scope above remembers the way down to the new focus.
  FocusNode* below = node;
  for (FocusNode* n = node ? node->parent() : nullptr; n; n = n->parent()) {
    if (!n->isScope()) continue;
    static_cast<FocusScopeNode*>(n)->focusedChild_ = below;
    below = n;
  }
  notifyChanges();
}

void FocusManager::setFocusShown(bool shown) {
  if (shown == focusShown_) return;
  focusShown_ = shown;
  focusShownChanged_.notifyListeners();
}

void FocusManager::focusByPointer(FocusNode& node, int pointer) {
  if (pointer == pointerFocused_) return;
  pointerFocused_ = pointer;
  node.requestFocus();
}

void FocusManager::trapFocus(FocusScopeNode& scope) {
  releaseFocus(scope);
  traps_.push_back({&scope, primary_});
  scope.requestFocus();
}

void FocusManager::releaseFocus(FocusScopeNode& scope) {
  const auto it = std::find_if(traps_.begin(), traps_.end(), [&](const Trap& t) { return t.scope == &scope; });
  if (it == traps_.end()) return;
  FocusNode* previous = it->previous;
  traps_.erase(it);
  const bool inside = !primary_ || within(primary_, scope);
  if (inside && previous && previous->isAttached()) previous->requestFocus();
}

void FocusManager::nodeDetaching(FocusNode& node) {
  // A trapping scope that goes gives the focus back; a node to give it
  // back to that goes is forgotten.
  std::vector<FocusScopeNode*> leaving;
  for (Trap& t : traps_) {
    if (within(t.scope, node)) leaving.push_back(t.scope);
    if (t.previous && within(t.previous, node)) t.previous = nullptr;
  }
  for (FocusScopeNode* scope : leaving) releaseFocus(*scope);
  // Scopes above forget a remembered node inside the leaving subtree.
  for (FocusNode* n = node.parent(); n; n = n->parent()) {
    if (!n->isScope()) continue;
    auto* scope = static_cast<FocusScopeNode*>(n);
    if (scope->focusedChild_ && within(scope->focusedChild_, node)) scope->focusedChild_ = nullptr;
  }
  // Nodes of the leaving subtree that had the focus hear that they lost it
  // with the others (the walk from the root no longer reaches them); should
  // one come back and take the focus again, its listeners hear that too.
  std::vector<FocusNode*> stack{&node};
  while (!stack.empty()) {
    FocusNode* n = stack.back();
    stack.pop_back();
    if (n->hadFocus_ || n->hadPrimaryFocus_) {
      n->hadFocus_ = n->hadPrimaryFocus_ = false;
      left_.push_back({n, n->aliveToken()});
      notifyChanges();
    }
    stack.insert(stack.end(), n->children_.begin(), n->children_.end());
  }
  if (!primary_ || !within(primary_, node)) return;
  FocusScopeNode* scope = node.enclosingScope();
  primary_ = scope ? static_cast<FocusNode*>(scope) : &root_;
  // Nodes of the leaving subtree had the focus; they hear that they lost it.
  notifyChanges();
}

void FocusManager::notifyChanges() {
  // Listeners hear about it in a microtask, once for a burst of changes and
  // never from inside a view's dispose (a view tree being taken down tells
  // nothing to the views still going).
  if (notifyScheduled_) return;
  notifyScheduled_ = true;
  std::weak_ptr<char> alive = alive_;
  engine::EventLoop::current().scheduleMicrotask([this, alive] {
    if (alive.expired()) return;
    notifyScheduled_ = false;
    notifyNow();
  });
}

void FocusManager::notifyNow() {
  // Every attached node whose hasFocus() or hasPrimaryFocus() changed hears
  // it, deepest first (a control that holds others: the focus moved from
  // it to one inside it).
  std::vector<FocusNode*> changed;
  std::vector<FocusNode*> stack{&root_};
  while (!stack.empty()) {
    FocusNode* n = stack.back();
    stack.pop_back();
    if (n->hasFocus() != n->hadFocus_ || n->hasPrimaryFocus() != n->hadPrimaryFocus_) changed.push_back(n);
    for (FocusNode* child : n->children_) stack.push_back(child);
  }
  for (auto it = changed.rbegin(); it != changed.rend(); ++it) {
    (*it)->hadFocus_ = (*it)->hasFocus();
    (*it)->hadPrimaryFocus_ = (*it)->hasPrimaryFocus();
  }
  for (const auto& [n, alive] : std::exchange(left_, {})) {
    if (!alive.expired() && std::find(changed.begin(), changed.end(), n) == changed.end())
      changed.insert(changed.begin(), n);
  }
  for (auto it = changed.rbegin(); it != changed.rend(); ++it) (*it)->notifyListeners();
}

bool FocusManager::handleKeyEvent(const KeyEvent& event) {
  FocusNode* const before = primary_;
  const FocusNode* usedBy = nullptr;
  const bool used = dispatchKeyEvent(event, usedBy);
  // A key that moved the focus (Tab, a menu's arrows, Escape giving it
  // back), or an arrow the focused control moves within itself by (a tab
  // bar, a seek bar), shows the ring again.
  const bool moves = primary_ != before || (usedBy && usedBy == before && movesWithin(event.key));
  if (moves && event.phase != KeyPhase::up) setFocusShown(true);
  return used;
}

bool FocusManager::dispatchKeyEvent(const KeyEvent& event, const FocusNode*& usedBy) {
  std::vector<FocusNode*> chain;
  for (FocusNode* n = primary_; n; n = n->parent()) chain.push_back(n);
  for (FocusNode* n : chain) {
    // A handler may have moved the focus; stop at nodes no longer in play.
    if (!n->isAttached()) break;
    if (!n->onKeyEvent) continue;
    const KeyEventResult result = n->onKeyEvent(*n, event);
    if (result == KeyEventResult::handled) {
      usedBy = n;
      return true;
    }
    if (result == KeyEventResult::skipRemainingHandlers) return false;
  }
  const bool tab = event.key == Keys::tab || event.key == Keys::leftTab;
  if (tab && event.phase != KeyPhase::up) {
    const bool backwards = event.key == Keys::leftTab || (event.modifiers & Modifiers::shift) != 0;
    return focusNext(backwards);
  }
  return false;
}

bool FocusManager::focusNext(bool backwards) {
  FocusNode* scope = primary_ ? (primary_->isScope() ? primary_ : primary_->enclosingScope()) : &root_;
  if (!scope) scope = &root_;
  const std::vector<FocusNode*> order = traversalOrder(*scope);
  if (order.empty()) return false;
  const auto at = std::find(order.begin(), order.end(), primary_);
  std::size_t next = 0;
  if (at == order.end()) {
    next = backwards ? order.size() - 1 : 0;
  } else {
    const std::size_t i = std::size_t(at - order.begin());
    next = backwards ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
  }
  FocusNode& to = *order[next];
  to.requestFocus();
  if (reveal_ && to.context()) reveal_(*to.context());
  return true;
}

std::vector<FocusNode*> FocusManager::traversalOrder(FocusNode& node) {
  // A group is placed where its nodes stand together; what takes no room on
  // screen (hidden, not laid out) is not reached. Each stands at its reading
  // place: what a scroll view has scrolled out of sight before its visible
  // part reads at the start of that part. A scroll view's controls read as
  // one block where the view shows, so that a bar laid over its edge reads
  // before or after all of them, never among those it covers.
  std::vector<FocusNode*> items;
  collectTraversable(node, items);
  if (items.empty()) return {};
  const RenderBox* top = node.context() ? node.context()->findRenderBox() : nullptr;
  std::vector<ReadingPlace> placed;
  std::vector<std::pair<const RenderBox*, std::vector<ReadingPlace>>> blocks;
  placed.reserve(items.size());
  for (FocusNode* item : items) {
    ReadingPlace place;
    if (!item->traversalGroup()) {
      if (!takesRoom(globalRectOf(*item))) continue;
      place = {readingRectOf(*item), {item}};
    } else {
      std::vector<FocusNode*> inside = traversalOrder(*item);
      if (inside.empty()) continue;
      Rect block = readingRectOf(*inside.front());
      for (FocusNode* n : inside) block = block.expandToInclude(readingRectOf(*n));
      place = {block, std::move(inside), true};
    }
    const RenderBox* box = item->context() ? item->context()->findRenderBox() : nullptr;
    const RenderBox* block = outermostReadingBlock(box, top);
    if (!block) {
      placed.push_back(std::move(place));
      continue;
    }
    auto it = std::find_if(blocks.begin(), blocks.end(), [block](const auto& b) { return b.first == block; });
    if (it == blocks.end()) it = blocks.insert(blocks.end(), {block, {}});
    it->second.push_back(std::move(place));
  }
  BuildContext* context = items.front()->context();
  const Directionality* direction = context ? context->find<Directionality>() : nullptr;
  const bool rtl = direction && direction->textDirection == TextDirection::rtl;
  for (auto& [block, inside] : blocks) {
    placed.push_back({*block->readingBlock(), readInLines(std::move(inside), rtl), true});
  }
  return readInLines(std::move(placed), rtl);
}

}  // namespace toolkit
