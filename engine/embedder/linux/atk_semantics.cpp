/*
 * Keeps one AtkObject per semantics node that a client has reached, made lazily from the
 * SemanticsTree, and turns each toolkit update into ATK events for those objects. update() saves
 * the old children, value and range of each node the update names, applies the update to the tree,
 * and then emits role swaps, property and state notifications, text diffs, children-changed, focus
 * moves and live-region announcements, dropping the objects of removed nodes. objects_ holds one
 * reference per object; dropObject() detaches an object and forgets it, while its caller keeps
 * that reference until its events are out. Client edits go to the app through the act hook and
 * stay in pendingText_ until the next update clears them.
 */
#include "embedder/linux/atk_semantics.h"

#include <algorithm>
#include <unordered_set>

#include "embedder/linux/atk_objects.h"

namespace engine {
namespace {

// A linear search, so childrenChanged's cost grows with the product of the two child lists'
// lengths.
bool holds(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// State bits whose change a client hears of, with ATK's state for each (set
// while the bit is set, or while it is clear for `inverted`).
struct StateEvent {
  std::uint32_t bit;
  AtkStateType state;
  bool inverted;
};

// One bit can drive two ATK states. When kSemanticsExpanded clears, EXPANDED is reported false and
// COLLAPSED true: with `inverted` set, bit clear gives false != true, which is true.
constexpr StateEvent kStateEvents[] = {
    {kSemanticsChecked, ATK_STATE_CHECKED, false},     {kSemanticsSelected, ATK_STATE_SELECTED, false},
    {kSemanticsExpanded, ATK_STATE_EXPANDED, false},   {kSemanticsExpanded, ATK_STATE_COLLAPSED, true},
    {kSemanticsDisabled, ATK_STATE_ENABLED, true},     {kSemanticsDisabled, ATK_STATE_SENSITIVE, true},
    {kSemanticsReadOnly, ATK_STATE_EDITABLE, true},    {kSemanticsReadOnly, ATK_STATE_READ_ONLY, false},
    {kSemanticsFocusable, ATK_STATE_FOCUSABLE, false},
};

// Characters `a` and `b` share at their start and (of the rest) at their end.
std::pair<glong, glong> commonEnds(const std::string& a, const std::string& b) {
  // Lengths are counted in characters, not bytes, so the prefix and suffix are character counts
  // that substring() and the text signals can use.
  const glong lengthA = g_utf8_strlen(a.c_str(), -1);
  const glong lengthB = g_utf8_strlen(b.c_str(), -1);
  glong prefix = 0;
  const gchar* pa = a.c_str();
  const gchar* pb = b.c_str();
  while (prefix < std::min(lengthA, lengthB) && g_utf8_get_char(pa) == g_utf8_get_char(pb)) {
    pa = g_utf8_next_char(pa);
    pb = g_utf8_next_char(pb);
    ++prefix;
  }
  glong suffix = 0;
  const gchar* ea = a.c_str() + a.size();
  const gchar* eb = b.c_str() + b.size();
  // The suffix search is capped at the shorter length minus the prefix, so the two ends never
  // overlap. For "aa" becoming "aaa" the prefix is 2 and the cap is 0, so the change is one
  // character inserted at offset 2.
  while (suffix < std::min(lengthA, lengthB) - prefix) {
    const gchar* qa = g_utf8_prev_char(ea);
    const gchar* qb = g_utf8_prev_char(eb);
    if (g_utf8_get_char(qa) != g_utf8_get_char(qb)) break;
    ea = qa;
    eb = qb;
    ++suffix;
  }
  return {prefix, suffix};
}

// `from` and `count` are character offsets turned into byte pointers; the caller keeps from +
// count within the string's length.
std::string substring(const std::string& utf8, glong from, glong count) {
  const gchar* start = g_utf8_offset_to_pointer(utf8.c_str(), from);
  const gchar* end = g_utf8_offset_to_pointer(start, count);
  return std::string(start, end);
}

}  // namespace

// Registers on the area so the view's accessible can reach this object through semanticsOfArea().
AtkSemantics::AtkSemantics(GtkWidget* area, Hooks hooks) : area_(area), hooks_(std::move(hooks)) {
  setSemanticsOfArea(area_, this);
}

// The area is unhooked first so the accessible stops reaching this object. Each node object is
// then detached, so it answers as defunct, before this object's reference is dropped; objects a
// client still references outlive it.
AtkSemantics::~AtkSemantics() {
  setSemanticsOfArea(area_, nullptr);
  for (auto& [id, object] : objects_) {
    detachNodeObject(object);
    g_object_unref(object);
  }
}

// The enabled hook runs only on the first call; later calls return at once.
void AtkSemantics::clientAsked() {
  if (enabled_) return;
  enabled_ = true;
  if (hooks_.enabled) hooks_.enabled();
}

AtkObject* AtkSemantics::existing(std::int32_t id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second;
}

// The root is never given an object, because the view's accessible stands for it. Other ids are
// cached in objects_, and an id the tree does not know yields null.
AtkObject* AtkSemantics::objectFor(std::int32_t id) {
  if (id == kSemanticsRootId) return nullptr;
  if (AtkObject* object = existing(id)) return object;
  const SemanticsNode* node = tree_.find(id);
  if (node == nullptr) return nullptr;
  AtkObject* object = newNodeObject(*this, id, *node);
  objects_.emplace(id, object);
  return object;
}

// Maps the root to the widget's accessible, so events for the root's children go to the view.
AtkObject* AtkSemantics::parentObject(std::int32_t id) {
  if (id == kSemanticsRootId) return gtk_widget_get_accessible(area_);
  return objectFor(id);
}

int AtkSemantics::childCount() const {
  const SemanticsNode* root = tree_.root();
  return root ? static_cast<int>(root->children.size()) : 0;
}

// Out-of-range indexes, including any index when there is no root, give null.
AtkObject* AtkSemantics::childAt(int index) {
  if (index < 0 || index >= childCount()) return nullptr;
  return objectFor(tree_.root()->children[static_cast<std::size_t>(index)]);
}

int AtkSemantics::indexOf(std::int32_t id) const { return tree_.indexInParent(id); }

void AtkSemantics::act(std::int32_t id, SemanticsAction action, std::string argument) {
  if (hooks_.act) hooks_.act(id, action, std::move(argument));
}

// A text sent but not yet answered wins over the tree's value, so a second edit made before the
// app's update builds on the first.
std::string AtkSemantics::editBase(std::int32_t id) const {
  auto pending = pendingText_.find(id);
  if (pending != pendingText_.end()) return pending->second;
  const SemanticsNode* node = tree_.find(id);
  return node ? node->value : std::string();
}

// The text is recorded before the hook runs, so an edit made straight after already starts from
// it.
void AtkSemantics::setText(std::int32_t id, std::string text) {
  pendingText_[id] = text;
  act(id, kSemanticsSetText, std::move(text));
}

void AtkSemantics::update(const SemanticsUpdate& update) {
  // What the events need from before: the children, values and ranges of
  // the nodes that change, and which of them existed.
  struct Before {
    std::vector<std::int32_t> children;
    std::string value;
    SemanticsRange range;
  };
  std::unordered_map<std::int32_t, Before> before;
  for (const SemanticsNode& node : update.nodes) {
    // Only nodes already in the tree get a snapshot; nodes new in this update are skipped below
    // and need none.
    if (const SemanticsNode* old = tree_.find(node.id)) before[node.id] = Before{old->children, old->value, old->range};
  }
  // The app answered: edits start from its text again.
  pendingText_.clear();

  const SemanticsTree::Changes changes = tree_.apply(update);

  for (const SemanticsTree::NodeChange& change : changes.nodes) {
    // New nodes come with their parent's change; a node removed by the same
    // update only goes.
    if ((change.what & SemanticsTree::kNodeAdded) || tree_.find(change.id) == nullptr) continue;
    const Before& was = before[change.id];
    // With a new role the object is replaced: a remove with the old object, then an add with a
    // fresh one at the same index. The index is read before the drop, and the old reference is
    // released only after both signals.
    if (change.what & SemanticsTree::kRoleChanged) {
      // Its object's interfaces may no longer fit: a client meets a new one.
      if (AtkObject* object = existing(change.id)) {
        std::optional<std::int32_t> parent = tree_.parentOf(change.id);
        const int index = tree_.indexInParent(change.id);
        // Dropped before objectFor() runs, so objectFor() builds a new object with the new role's
        // interfaces instead of returning the cached one.
        dropObject(change.id);
        if (parent) {
          AtkObject* parentObj = parentObject(*parent);
          g_signal_emit_by_name(parentObj, "children-changed::remove", index, object);
          g_signal_emit_by_name(parentObj, "children-changed::add", index, objectFor(change.id));
        }
        g_object_unref(object);
      }
    } else {
      // Reached only without a role change; a replaced object is new to clients, so no
      // per-property events are sent for it.
      nodeChanged(change, was.value, was.range);
    }
    if (change.what & SemanticsTree::kChildrenChanged) {
      childrenChanged(change.id, was.children, tree_.find(change.id)->children);
    }
  }
  // The root's first arrival brings the view's children.
  for (const SemanticsTree::NodeChange& change : changes.nodes) {
    if (change.id == kSemanticsRootId && (change.what & SemanticsTree::kNodeAdded) && tree_.root() != nullptr) {
      childrenChanged(kSemanticsRootId, {}, tree_.root()->children);
    }
  }
  // Runs after the children events so their removes still find these objects through existing();
  // dropped first, no remove would be emitted.
  for (std::int32_t id : changes.removed) {
    if (AtkObject* object = existing(id)) {
      dropObject(id);
      g_object_unref(object);
    }
  }
  // Comes after the removals, so if the focused node was removed, dropObject() has already cleared
  // reportedFocus_ and no unfocus event goes to a defunct object.
  if (changes.focusMovedTo) moveFocus(*changes.focusMovedTo);

  for (const SemanticsTree::NodeChange& change : changes.nodes) {
    const SemanticsNode* node = tree_.find(change.id);
    // A live region's name is announced in preference to its value, both when the node is added
    // and when either of them changes.
    if (node == nullptr || (node->states & kSemanticsLiveRegion) == 0) continue;
    const bool added = (change.what & SemanticsTree::kNodeAdded) != 0;
    if (added || (change.what & (SemanticsTree::kNameChanged | SemanticsTree::kValueChanged))) {
      const std::string& text = node->name.empty() ? node->value : node->name;
      if (!text.empty()) announce(text);
    }
  }
  // Explicit announcements come after the live-region ones.
  for (const SemanticsAnnouncement& a : update.announcements) announce(a.text);
}

// A remove carries the child's index in the old list and an add its index in the new one. Going
// from [4,5,6] to [4,6,7] emits a remove of 5 at 1 and an add of 7 at 2. Adds call objectFor(), so
// new children get objects here.
void AtkSemantics::childrenChanged(std::int32_t parent, const std::vector<std::int32_t>& before,
                                   const std::vector<std::int32_t>& after) {
  // Nobody saw a parent that has no object yet; the view is always seen.
  if (parent != kSemanticsRootId && existing(parent) == nullptr) return;
  AtkObject* parentObj = parentObject(parent);
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (holds(after, before[i])) continue;
    // A child nobody met needs no farewell.
    if (AtkObject* child = existing(before[i])) {
      g_signal_emit_by_name(parentObj, "children-changed::remove", static_cast<gint>(i), child);
    }
  }
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (holds(before, after[i])) continue;
    if (AtkObject* child = objectFor(after[i])) {
      g_signal_emit_by_name(parentObj, "children-changed::add", static_cast<gint>(i), child);
    }
  }
}

void AtkSemantics::nodeChanged(const SemanticsTree::NodeChange& change, const std::string& oldValue,
                               const SemanticsRange& oldRange) {
  // Nodes whose object no client has reached get no events.
  AtkObject* object = existing(change.id);
  if (object == nullptr) return;
  const SemanticsNode& node = *tree_.find(change.id);
  if (change.what & SemanticsTree::kNameChanged) g_object_notify(G_OBJECT(object), "accessible-name");
  if (change.what & SemanticsTree::kDescriptionChanged) g_object_notify(G_OBJECT(object), "accessible-description");
  if (change.what & SemanticsTree::kStatesChanged) {
    // The XOR keeps only the bits that changed.
    const std::uint32_t flipped = change.oldStates ^ node.states;
    for (const StateEvent& e : kStateEvents) {
      if ((flipped & e.bit) == 0) continue;
      // CHECKED is reported only for checkable nodes.
      if (e.state == ATK_STATE_CHECKED && (node.states & kSemanticsCheckable) == 0) continue;
      // Holds when the bit's value differs from `inverted`. For ENABLED, with kSemanticsDisabled
      // newly clear, false != true gives true.
      const bool set = ((node.states & e.bit) != 0) != e.inverted;
      atk_object_notify_state_change(object, e.state, set);
    }
    // Hiding or showing the text changes the role (password text in atkRoleOf), so the role is
    // renotified.
    if (flipped & kSemanticsObscured) g_object_notify(G_OBJECT(object), "accessible-role");
  }
  if (ATK_IS_TEXT(object)) {
    if (change.what & SemanticsTree::kValueChanged) {
      // As a client reads the text: a hidden one as bullets.
      const std::string was = atkShownText(oldValue, change.oldStates);
      const std::string now = atkShownText(node.value, node.states);
      // Both texts are compared as shown. "abc" becoming "abxc" gives a prefix of 2 and a suffix
      // of 1, so removed is 0 and inserted is 1: one text-insert of "x" at 2.
      const auto [prefix, suffix] = commonEnds(was, now);
      const glong removed = g_utf8_strlen(was.c_str(), -1) - prefix - suffix;
      const glong inserted = g_utf8_strlen(now.c_str(), -1) - prefix - suffix;
      if (removed > 0) {
        g_signal_emit_by_name(object, "text-remove", static_cast<gint>(prefix), static_cast<gint>(removed),
                              substring(was, prefix, removed).c_str());
      }
      if (inserted > 0) {
        g_signal_emit_by_name(object, "text-insert", static_cast<gint>(prefix), static_cast<gint>(inserted),
                              substring(now, prefix, inserted).c_str());
      }
    }
    if (change.what & (SemanticsTree::kSelectionChanged | SemanticsTree::kValueChanged)) {
      const gint caret = atk_text_get_caret_offset(ATK_TEXT(object));
      // A negative caret offset is not reported.
      if (caret >= 0) g_signal_emit_by_name(object, "text-caret-moved", caret);
      if (change.what & SemanticsTree::kSelectionChanged) g_signal_emit_by_name(object, "text-selection-changed");
    }
  } else if (change.what & (SemanticsTree::kValueChanged | SemanticsTree::kRangeChanged)) {
    g_object_notify(G_OBJECT(object), "accessible-value");
    // value-changed is sent only when the range or the value really differs, although
    // accessible-value is notified either way.
    if (ATK_IS_VALUE(object) && !(oldRange == node.range && oldValue == node.value)) {
      g_signal_emit_by_name(object, "value-changed", node.range.current, node.value.c_str());
    }
  }
  if (change.what & SemanticsTree::kRectChanged) {
    AtkRectangle r;
    // Extents are taken in screen coordinates for the bounds-changed payload.
    atk_component_get_extents(ATK_COMPONENT(object), &r.x, &r.y, &r.width, &r.height, ATK_XY_SCREEN);
    g_signal_emit_by_name(object, "bounds-changed", &r);
  }
}

void AtkSemantics::dropObject(std::int32_t id) {
  auto it = objects_.find(id);
  if (it == objects_.end()) return;
  // Clearing reportedFocus_ keeps moveFocus() from looking up an id whose object is gone.
  if (reportedFocus_ == id) reportedFocus_ = -1;
  detachNodeObject(it->second);
  // The caller holds the reference it had until its events are out.
  objects_.erase(it);
}

void AtkSemantics::moveFocus(std::int32_t to) {
  // No unfocus is sent when focus stays on the same node, but FOCUSED true is sent again below for
  // it.
  if (reportedFocus_ >= 0 && reportedFocus_ != to) {
    if (AtkObject* was = existing(reportedFocus_)) atk_object_notify_state_change(was, ATK_STATE_FOCUSED, FALSE);
  }
  reportedFocus_ = -1;
  // With a negative id, or before a client has asked, the old focus is only cleared.
  if (to < 0 || !enabled_) return;
  AtkObject* object = objectFor(to);
  if (object == nullptr) return;
  reportedFocus_ = to;
  atk_object_notify_state_change(object, ATK_STATE_FOCUSED, TRUE);
  // The older signal, which some clients still follow.
  g_signal_emit_by_name(object, "focus-event", TRUE);
}

void AtkSemantics::viewFocusChanged(bool focused) {
  // GTK reports the view itself; the node inside that has the focus follows.
  if (focused && tree_.focused() >= 0) moveFocus(tree_.focused());
}

void AtkSemantics::announce(const std::string& text) {
  // Nothing is announced before a client has asked, and empty text is never announced.
  if (!enabled_ || text.empty()) return;
  g_signal_emit_by_name(gtk_widget_get_accessible(area_), "announcement", text.c_str());
}

}  // namespace engine
