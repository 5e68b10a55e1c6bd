// One AtkObject per semantics node. Its type has the interfaces the node's
// role needs: every node AtkComponent and AtkAction, sliders and progress
// bars AtkValue, text fields AtkText and AtkEditableText. The object keeps
// only its node's id and reads the node from the tree on every call, so it
// never shows stale data; once the node is gone it answers as defunct.
#include <glib/gprintf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "embedder/linux/atk_objects.h"
#include "embedder/linux/atk_semantics.h"

namespace engine {
namespace {

// GObject instance layout: the AtkObject must come first so the casts in self() are valid. A null
// owner marks an object detached by detachNodeObject, and every accessor then treats the node as
// missing.
struct NodeObject {
  AtkObject parent;
  AtkSemantics* owner;
  std::int32_t id;
};

// Adds nothing to AtkObjectClass; its function slots are filled by nodeClassInit.
struct NodeObjectClass {
  AtkObjectClass parent;
};

// Unchecked cast; only valid for instances of the types made by nodeType.
NodeObject* self(gpointer object) { return reinterpret_cast<NodeObject*>(object); }

// Null when the object is detached or its id is no longer in the owner's tree; callers turn that
// into defunct, empty or zero answers.
const SemanticsNode* nodeOf(gpointer object) {
  NodeObject* node = self(object);
  return node->owner ? node->owner->tree().find(node->id) : nullptr;
}

// ----------------------------------------------------------------------------
// The node's actions, in the order ATK numbers them.

struct ActionName {
  SemanticsAction action;
  const char* name;
};

// The table order fixes ATK action indices: a node's index i is the i-th entry here whose bit the
// node has. For a node with press and expand, 0 is "click" and 1 is "expand". Focus, set-value and
// set-text are not listed; they are reached through AtkComponent, AtkValue and AtkEditableText.
constexpr std::array<ActionName, 7> kActionNames{{
    {kSemanticsPress, "click"},
    {kSemanticsIncrease, "increase"},
    {kSemanticsDecrease, "decrease"},
    {kSemanticsExpand, "expand"},
    {kSemanticsCollapse, "collapse"},
    {kSemanticsDismiss, "dismiss"},
    {kSemanticsShowOnScreen, "scroll-to"},
}};

// Rebuilt on every call, so indices always follow the node's current action bits.
std::vector<ActionName> actionsOf(const SemanticsNode* node) {
  std::vector<ActionName> out;
  if (node == nullptr) return out;
  for (const ActionName& a : kActionNames) {
    if ((node->actions & a.action) != 0) out.push_back(a);
  }
  return out;
}

// ----------------------------------------------------------------------------
// AtkObject

const gchar* getName(AtkObject* object) {
  const SemanticsNode* node = nodeOf(object);
  // Points into the node's own string, so it stays valid only while the tree keeps that node
  // unchanged.
  return node ? node->name.c_str() : "";
}

const gchar* getDescription(AtkObject* object) {
  const SemanticsNode* node = nodeOf(object);
  return node ? node->description.c_str() : "";
}

// The root node has no object of its own: children of the root, and nodes without a parent, report
// the GTK drawing area's accessible as their parent.
AtkObject* getParent(AtkObject* object) {
  NodeObject* node = self(object);
  if (node->owner == nullptr) return nullptr;
  std::optional<std::int32_t> parent = node->owner->tree().parentOf(node->id);
  if (parent && *parent != kSemanticsRootId) return node->owner->objectFor(*parent);
  return gtk_widget_get_accessible(node->owner->area());
}

gint getNChildren(AtkObject* object) {
  const SemanticsNode* node = nodeOf(object);
  return node ? static_cast<gint>(node->children.size()) : 0;
}

AtkObject* refChild(AtkObject* object, gint index) {
  const SemanticsNode* node = nodeOf(object);
  if (node == nullptr || index < 0 || index >= static_cast<gint>(node->children.size())) return nullptr;
  // objectFor can return null; the extra reference is required because ATK's ref_child hands
  // ownership of one reference to the caller.
  AtkObject* child = self(object)->owner->objectFor(node->children[static_cast<std::size_t>(index)]);
  return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint getIndexInParent(AtkObject* object) {
  NodeObject* node = self(object);
  return node->owner ? node->owner->indexOf(node->id) : -1;
}

AtkRole getRole(AtkObject* object) {
  const SemanticsNode* node = nodeOf(object);
  return node ? atkRoleOf(*node) : ATK_ROLE_INVALID;
}

// Whether the node is inside the view's bounds (the root's rect).
bool onScreen(const AtkSemantics& owner, const SemanticsNode& node) {
  // An unmapped widget shows nothing, and neither does an empty rect.
  if (!gtk_widget_get_mapped(owner.area())) return false;
  if (node.rect.width() <= 0 || node.rect.height() <= 0) return false;
  const SemanticsNode* root = owner.tree().root();
  if (root == nullptr) return false;
  const Rect& r = root->rect;
  // Strict overlap with the root's rect: with a root of 0,0 to 800,600, a node whose left edge is
  // 800 merely touches the edge and is not showing.
  return node.rect.left < r.right && node.rect.right > r.left && node.rect.top < r.bottom && node.rect.bottom > r.top;
}

AtkStateSet* refStateSet(AtkObject* object) {
  AtkStateSet* set = atk_state_set_new();
  const SemanticsNode* node = nodeOf(object);
  // DEFUNCT is the only state a missing node reports; every live node is at least VISIBLE.
  if (node == nullptr) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  const std::uint32_t s = node->states;
  auto add = [set](AtkStateType state) { atk_state_set_add_state(set, state); };
  add(ATK_STATE_VISIBLE);
  if (onScreen(*self(object)->owner, *node)) add(ATK_STATE_SHOWING);
  if ((s & kSemanticsDisabled) == 0) {
    add(ATK_STATE_ENABLED);
    add(ATK_STATE_SENSITIVE);
  }
  if (s & kSemanticsFocusable) add(ATK_STATE_FOCUSABLE);
  if (s & kSemanticsFocused) add(ATK_STATE_FOCUSED);
  if (s & kSemanticsSelected) add(ATK_STATE_SELECTED);
  // Tabs and list items are selectable by role alone, whatever their state bits.
  if (node->role == SemanticsRole::tab || node->role == SemanticsRole::listItem) add(ATK_STATE_SELECTABLE);
  if (s & kSemanticsCheckable) {
    add(ATK_STATE_CHECKABLE);
    if (s & kSemanticsChecked) add(ATK_STATE_CHECKED);
  }
  if (s & kSemanticsExpandable) {
    add(ATK_STATE_EXPANDABLE);
    // An expandable node always gets exactly one of EXPANDED or COLLAPSED.
    add((s & kSemanticsExpanded) ? ATK_STATE_EXPANDED : ATK_STATE_COLLAPSED);
  }
  if (s & kSemanticsModal) add(ATK_STATE_MODAL);
  if (node->role == SemanticsRole::textField) {
    // A text field always gets EDITABLE or READ_ONLY, and SINGLE_LINE or MULTI_LINE; other roles
    // get READ_ONLY only when flagged.
    add((s & kSemanticsReadOnly) ? ATK_STATE_READ_ONLY : ATK_STATE_EDITABLE);
    add((s & kSemanticsMultiline) ? ATK_STATE_MULTI_LINE : ATK_STATE_SINGLE_LINE);
  } else if (s & kSemanticsReadOnly) {
    add(ATK_STATE_READ_ONLY);
  }
  if (node->role == SemanticsRole::slider || node->role == SemanticsRole::progressBar) add(ATK_STATE_HORIZONTAL);
  return set;
}

AtkAttributeSet* getAttributes(AtkObject* object) {
  const SemanticsNode* node = nodeOf(object);
  // Only live regions have attributes: a one-element list holding live=polite. The g_malloc and
  // g_strdup allocations are what atk_attribute_set_free releases when the caller frees the list.
  if (node == nullptr || (node->states & kSemanticsLiveRegion) == 0) return nullptr;
  auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
  attribute->name = g_strdup("live");
  attribute->value = g_strdup("polite");
  return g_slist_prepend(nullptr, attribute);
}

// Shared by all the node types, so every node answers these AtkObject calls the same way.
void nodeClassInit(gpointer klass, gpointer) {
  auto* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = getName;
  atk->get_description = getDescription;
  atk->get_parent = getParent;
  atk->get_n_children = getNChildren;
  atk->ref_child = refChild;
  atk->get_index_in_parent = getIndexInParent;
  atk->get_role = getRole;
  atk->ref_state_set = refStateSet;
  atk->get_attributes = getAttributes;
}

// ----------------------------------------------------------------------------
// AtkComponent: the node's rect is in the view's coordinates; the view's
// accessible (GTK's) knows where the view is on the screen and in its window.

void extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) {
  *x = *y = *width = *height = -1;
  // On a missing node all four outputs stay at -1.
  const SemanticsNode* node = nodeOf(component);
  if (node == nullptr) return;
  AtkSemantics& owner = *self(component)->owner;
  gint viewX = 0;
  gint viewY = 0;
  if (coords == ATK_XY_PARENT) {
    // From the parent node's corner (the view's for the root's children).
    std::optional<std::int32_t> parent = owner.tree().parentOf(node->id);
    const SemanticsNode* p = parent ? owner.tree().find(*parent) : nullptr;
    // For a parent other than the root, the parent's floored corner is subtracted. With the
    // parent's left at 100.7 and the node's at 120.2, x is -100 + 120 = 20. Children of the root
    // keep an offset of 0, so they are measured in view coordinates.
    if (p != nullptr && p->id != kSemanticsRootId) {
      viewX = -static_cast<gint>(std::floor(p->rect.left));
      viewY = -static_cast<gint>(std::floor(p->rect.top));
    }
  } else {
    // For screen and window coordinates, the widget's accessible gives the view's origin, and the
    // node's rect is added to it.
    AtkObject* view = gtk_widget_get_accessible(owner.area());
    gint w = 0;
    gint h = 0;
    atk_component_get_extents(ATK_COMPONENT(view), &viewX, &viewY, &w, &h, coords);
  }
  // Left and top are floored, right and bottom ceiled, so the box covers the fractional rect: left
  // 10.4 and right 20.1 give x 10 and width 11.
  const gint left = static_cast<gint>(std::floor(node->rect.left));
  const gint top = static_cast<gint>(std::floor(node->rect.top));
  *x = viewX + left;
  *y = viewY + top;
  *width = static_cast<gint>(std::ceil(node->rect.right)) - left;
  *height = static_cast<gint>(std::ceil(node->rect.bottom)) - top;
}

AtkObject* refAccessibleAtPoint(AtkComponent* component, gint x, gint y, AtkCoordType coords) {
  const SemanticsNode* node = nodeOf(component);
  if (node == nullptr) return nullptr;
  AtkSemantics& owner = *self(component)->owner;
  gint viewX = 0;
  gint viewY = 0;
  gint w = 0;
  gint h = 0;
  atk_component_get_extents(ATK_COMPONENT(gtk_widget_get_accessible(owner.area())), &viewX, &viewY, &w, &h,
                            coords == ATK_XY_PARENT ? ATK_XY_WINDOW : coords);
  std::optional<std::int32_t> hit = owner.tree().hitTest(Offset{double(x - viewX), double(y - viewY)});
  // Only what lies under this node, not the node itself.
  for (std::optional<std::int32_t> at = hit; at; at = owner.tree().parentOf(*at)) {
    // Walks up from the hit node through its parents; only if this node is among them does the hit
    // lie in this node's subtree.
    if (*at != node->id) continue;
    if (*hit == node->id) return nullptr;
    AtkObject* object = owner.objectFor(*hit);
    // Referenced because ATK's ref_accessible_at_point returns a new reference.
    return object ? ATK_OBJECT(g_object_ref(object)) : nullptr;
  }
  return nullptr;
}

// Every request passes through here: it checks that the node still exists and advertises the
// action, then forwards to the owner. TRUE means only that the request was forwarded, not that the
// app carried it out.
gboolean askFor(gpointer object, SemanticsAction action, std::string argument = {}) {
  const SemanticsNode* node = nodeOf(object);
  if (node == nullptr || (node->actions & action) == 0) return FALSE;
  self(object)->owner->act(node->id, action, std::move(argument));
  return TRUE;
}

gboolean grabFocus(AtkComponent* component) { return askFor(component, kSemanticsFocus); }

// The scroll type is ignored; every scroll becomes a show-on-screen request.
gboolean scrollTo(AtkComponent* component, AtkScrollType) { return askFor(component, kSemanticsShowOnScreen); }

AtkLayer getLayer(AtkComponent*) { return ATK_LAYER_WIDGET; }

void componentInit(gpointer iface, gpointer) {
  auto* c = static_cast<AtkComponentIface*>(iface);
  c->get_extents = extents;
  c->ref_accessible_at_point = refAccessibleAtPoint;
  c->grab_focus = grabFocus;
  c->scroll_to = scrollTo;
  c->get_layer = getLayer;
}

// ----------------------------------------------------------------------------
// AtkAction

gboolean doAction(AtkAction* action, gint index) {
  // Resolved against the node's current actions, so an index means the same action as in
  // getActionName only while the node's actions are unchanged.
  const std::vector<ActionName> actions = actionsOf(nodeOf(action));
  if (index < 0 || index >= static_cast<gint>(actions.size())) return FALSE;
  return askFor(action, actions[static_cast<std::size_t>(index)].action);
}

gint getNActions(AtkAction* action) { return static_cast<gint>(actionsOf(nodeOf(action)).size()); }

const gchar* getActionName(AtkAction* action, gint index) {
  const std::vector<ActionName> actions = actionsOf(nodeOf(action));
  if (index < 0 || index >= static_cast<gint>(actions.size())) return nullptr;
  // Points at a string literal in the table, so the caller must not free it.
  return actions[static_cast<std::size_t>(index)].name;
}

void actionInit(gpointer iface, gpointer) {
  auto* a = static_cast<AtkActionIface*>(iface);
  a->do_action = doAction;
  a->get_n_actions = getNActions;
  a->get_name = getActionName;
  // The localized name is the same untranslated string.
  a->get_localized_name = getActionName;
}

// ----------------------------------------------------------------------------
// AtkValue (both the current calls and the ones before ATK 2.12, which
// clients still use).

void getValueAndText(AtkValue* value, gdouble* current, gchar** text) {
  const SemanticsNode* node = nodeOf(value);
  if (current) *current = node ? node->range.current : 0;
  // Text is null when the value is empty; otherwise the caller owns the g_strdup'd copy.
  if (text) *text = node && !node->value.empty() ? g_strdup(node->value.c_str()) : nullptr;
}

AtkRange* getRange(AtkValue* value) {
  const SemanticsNode* node = nodeOf(value);
  if (node == nullptr) return nullptr;
  // The range has no description; the step is not part of it and comes from getIncrement.
  return atk_range_new(node->range.min, node->range.max, nullptr);
}

gdouble getIncrement(AtkValue* value) {
  const SemanticsNode* node = nodeOf(value);
  return node ? node->range.step : 0;
}

void setValue(AtkValue* value, gdouble number) {
  gchar text[G_ASCII_DTOSTR_BUF_SIZE];
  // g_ascii_dtostr always writes a '.' decimal point, whatever the locale, so 0.5 is sent as
  // "0.5". The request is dropped inside askFor when the node lacks set-value.
  askFor(value, kSemanticsSetValue, g_ascii_dtostr(text, sizeof text, number));
}

void setDouble(GValue* out, double number) {
  // g_value_init needs an uninitialized, zeroed GValue, so every caller must pass a fresh one.
  g_value_init(out, G_TYPE_DOUBLE);
  g_value_set_double(out, number);
}

void getCurrentValue(AtkValue* value, GValue* out) {
  const SemanticsNode* node = nodeOf(value);
  setDouble(out, node ? node->range.current : 0);
}

void getMaximumValue(AtkValue* value, GValue* out) {
  const SemanticsNode* node = nodeOf(value);
  setDouble(out, node ? node->range.max : 0);
}

void getMinimumValue(AtkValue* value, GValue* out) {
  const SemanticsNode* node = nodeOf(value);
  setDouble(out, node ? node->range.min : 0);
}

void getMinimumIncrement(AtkValue* value, GValue* out) { setDouble(out, getIncrement(value)); }

gboolean setCurrentValue(AtkValue* value, const GValue* in) {
  if (!G_VALUE_HOLDS_DOUBLE(in)) return FALSE;
  const SemanticsNode* node = nodeOf(value);
  // The action is checked here as well because setValue returns nothing; this makes the result
  // report whether the request was forwarded.
  if (node == nullptr || (node->actions & kSemanticsSetValue) == 0) return FALSE;
  setValue(value, g_value_get_double(in));
  return TRUE;
}

void valueInit(gpointer iface, gpointer) {
  auto* v = static_cast<AtkValueIface*>(iface);
  v->get_value_and_text = getValueAndText;
  v->get_range = getRange;
  v->get_increment = getIncrement;
  v->set_value = setValue;
  v->get_current_value = getCurrentValue;
  v->get_maximum_value = getMaximumValue;
  v->get_minimum_value = getMinimumValue;
  v->get_minimum_increment = getMinimumIncrement;
  v->set_current_value = setCurrentValue;
}

// ----------------------------------------------------------------------------
// AtkText: offsets count characters; the node's selection counts UTF-8
// bytes. A field whose text is hidden shows one bullet per character.

std::u32string charactersOf(const std::string& utf8) {
  // One char32_t per UTF-8 character, so string indices match ATK's character offsets.
  std::u32string out;
  for (const gchar* p = utf8.c_str(); *p; p = g_utf8_next_char(p)) {
    out.push_back(static_cast<char32_t>(g_utf8_get_char_validated(p, -1)));
  }
  return out;
}

std::string utf8Of(const std::u32string& chars, int start, int end) {
  std::string out;
  // Indices are clamped to [0, size), and start >= end gives an empty string. For "héllo", 1 to 3
  // gives "él".
  for (int i = std::max(start, 0); i < std::min<int>(end, static_cast<int>(chars.size())); ++i) {
    gchar buffer[8];
    out.append(buffer, static_cast<std::size_t>(g_unichar_to_utf8(chars[static_cast<std::size_t>(i)], buffer)));
  }
  return out;
}

// An obscured field decodes to bullets, one per character, so its length equals the real value's
// length.
std::u32string shownText(const SemanticsNode& node) { return charactersOf(atkShownText(node.value, node.states)); }

// Converts a UTF-8 byte offset to a character offset, capping it at the string's end; a negative
// byte gives -1. In "héllo", byte 3 is character 2. It runs on the real value, which matches the
// shown text because bullets are one per character.
int characterOffset(const std::string& utf8, std::int32_t byte) {
  if (byte < 0) return -1;
  const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(byte), utf8.size());
  return static_cast<int>(g_utf8_pointer_to_offset(utf8.c_str(), utf8.c_str() + at));
}

std::u32string textOf(gpointer object) {
  const SemanticsNode* node = nodeOf(object);
  return node ? shownText(*node) : std::u32string();
}

gchar* getText(AtkText* text, gint start, gint end) {
  const std::u32string chars = textOf(text);
  // A negative end means to the end of the text; the caller owns the returned copy.
  if (end < 0) end = static_cast<gint>(chars.size());
  return g_strdup(utf8Of(chars, start, end).c_str());
}

gint getCharacterCount(AtkText* text) { return static_cast<gint>(textOf(text).size()); }

gunichar getCharacterAtOffset(AtkText* text, gint offset) {
  const std::u32string chars = textOf(text);
  // An out-of-range offset answers 0.
  if (offset < 0 || offset >= static_cast<gint>(chars.size())) return 0;
  return chars[static_cast<std::size_t>(offset)];
}

gint getCaretOffset(AtkText* text) {
  const SemanticsNode* node = nodeOf(text);
  // A negative extent means there is no caret, answered as -1.
  if (node == nullptr || node->selectionExtent < 0) return -1;
  return characterOffset(node->value, node->selectionExtent);
}

gint getNSelections(AtkText* text) {
  const SemanticsNode* node = nodeOf(text);
  // At most one selection: none when the base is negative or equals the extent.
  if (node == nullptr || node->selectionBase < 0 || node->selectionBase == node->selectionExtent) return 0;
  return 1;
}

gchar* getSelection(AtkText* text, gint index, gint* start, gint* end) {
  *start = *end = 0;
  const SemanticsNode* node = nodeOf(text);
  // getNSelections returns 0 for a missing node, so node is non-null past this check. Base and
  // extent may come in either order; min and max normalize a backward selection.
  if (index != 0 || getNSelections(text) == 0) return nullptr;
  const int base = characterOffset(node->value, node->selectionBase);
  const int extent = characterOffset(node->value, node->selectionExtent);
  *start = std::min(base, extent);
  *end = std::max(base, extent);
  return getText(text, *start, *end);
}

bool isSpace(char32_t c) { return g_unichar_isspace(c) != 0; }

// The character, word (with the spaces after it) or line around `offset`.
std::pair<int, int> spanAround(const std::u32string& chars, int offset, AtkTextGranularity granularity) {
  const int size = static_cast<int>(chars.size());
  // The offset is clamped to [0, size]; at size the CHAR span is empty.
  offset = std::clamp(offset, 0, size);
  switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR:
      return {offset, std::min(offset + 1, size)};
    case ATK_TEXT_GRANULARITY_WORD: {
      // A word runs from its first character to the next word's, the
      // spaces after it included.
      auto wordStart = [&](int i) { return !isSpace(chars[i]) && (i == 0 || isSpace(chars[i - 1])); };
      // In "ab  cd", offset 1 gives [0,4), "ab  ", because the end runs forward to the next word
      // start 'c'; offset 5 gives [4,6). On empty text start is -1, neither loop runs, and the
      // result is [0,0).
      int start = std::min(offset, size - 1);
      while (start > 0 && !wordStart(start)) --start;
      int end = offset + 1;
      while (end < size && !wordStart(end)) ++end;
      return {std::max(start, 0), std::min(end, size)};
    }
    default: {
      // A line runs from just after the previous newline through its own newline. In "ab\ncd",
      // offset 1 gives [0,3), "ab\n"; offset 4 gives [3,5).
      int start = offset;
      while (start > 0 && chars[start - 1] != U'\n') --start;
      int end = offset;
      while (end < size && chars[end] != U'\n') ++end;
      return {start, std::min(end + 1, size)};
    }
  }
}

gchar* getStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
  const std::u32string chars = textOf(text);
  const auto [from, to] = spanAround(chars, offset, granularity);
  *start = from;
  *end = to;
  return g_strdup(utf8Of(chars, from, to).c_str());
}

gchar* getTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  // Only CHAR, WORD_START and WORD_END change the granularity; every other boundary, sentences
  // included, is answered with the line.
  AtkTextGranularity granularity = ATK_TEXT_GRANULARITY_LINE;
  if (boundary == ATK_TEXT_BOUNDARY_CHAR) granularity = ATK_TEXT_GRANULARITY_CHAR;
  if (boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END) {
    granularity = ATK_TEXT_GRANULARITY_WORD;
  }
  return getStringAtOffset(text, offset, granularity, start, end);
}

// Where each glyph is drawn is the app's: every character answers the
// field's box.
void getCharacterExtents(AtkText* text, gint, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) {
  // The character index is ignored.
  extents(ATK_COMPONENT(text), x, y, width, height, coords);
}

void textInit(gpointer iface, gpointer) {
  auto* t = static_cast<AtkTextIface*>(iface);
  t->get_text = getText;
  t->get_character_count = getCharacterCount;
  t->get_character_at_offset = getCharacterAtOffset;
  t->get_caret_offset = getCaretOffset;
  t->get_n_selections = getNSelections;
  t->get_selection = getSelection;
  t->get_string_at_offset = getStringAtOffset;
  t->get_text_at_offset = getTextAtOffset;
  t->get_character_extents = getCharacterExtents;
}

// ----------------------------------------------------------------------------
// AtkEditableText: every edit sends the field's whole new text.

void replaceText(gpointer object, int start, int end, const std::string& insert) {
  const SemanticsNode* node = nodeOf(object);
  if (node == nullptr || (node->actions & kSemanticsSetText) == 0) return;
  AtkSemantics& owner = *self(object)->owner;
  // Edits apply to the owner's edit base, not to the bullets shown for obscured text.
  const std::u32string chars = charactersOf(owner.editBase(node->id));
  const int size = static_cast<int>(chars.size());
  start = std::clamp(start, 0, size);
  // The start is clamped to [0, size]; a negative end means the end of the text, and a reversed
  // range becomes an empty one. On "hello", start 1, end 3 and insert "X" give "hXlo".
  end = end < 0 ? size : std::clamp(end, start, size);
  owner.setText(node->id, utf8Of(chars, 0, start) + insert + utf8Of(chars, end, size));
}

void setTextContents(AtkEditableText* text, const gchar* contents) {
  const SemanticsNode* node = nodeOf(text);
  if (node == nullptr || (node->actions & kSemanticsSetText) == 0) return;
  // Null contents clear the field.
  self(text)->owner->setText(node->id, contents ? contents : "");
}

void insertText(AtkEditableText* text, const gchar* string, gint length, gint* position) {
  if (string == nullptr || position == nullptr) return;
  // A negative length means the string is nul-terminated.
  const std::string insert = length < 0 ? std::string(string) : std::string(string, static_cast<std::size_t>(length));
  // Invalid UTF-8 is dropped and the position is left unchanged.
  if (!g_utf8_validate(insert.data(), static_cast<gssize>(insert.size()), nullptr)) return;
  replaceText(text, *position, *position, insert);
  *position += static_cast<gint>(g_utf8_strlen(insert.data(), static_cast<gssize>(insert.size())));
}

// An end of -1 deletes through the end of the text.
void deleteText(AtkEditableText* text, gint start, gint end) { replaceText(text, start, end, {}); }

void editableTextInit(gpointer iface, gpointer) {
  auto* e = static_cast<AtkEditableTextIface*>(iface);
  e->set_text_contents = setTextContents;
  e->insert_text = insertText;
  e->delete_text = deleteText;
}

// ----------------------------------------------------------------------------
// The types: one per set of interfaces, registered on first use.

enum Interfaces : unsigned { kValue = 1, kText = 2 };

// Roles not listed get only AtkComponent and AtkAction.
unsigned interfacesOf(SemanticsRole role) {
  switch (role) {
    case SemanticsRole::slider:
    case SemanticsRole::progressBar:
      return kValue;
    case SemanticsRole::textField:
      return kText;
    default:
      return 0;
  }
}

GType nodeType(unsigned interfaces) {
  static std::array<GType, 4> types{};
  // Indexed by the interface mask 0 to 3. Each type is registered when the first object with that
  // mask is made and then reused.
  GType& type = types[interfaces];
  if (type != 0) return type;
  const GTypeInfo info{sizeof(NodeObjectClass), nullptr, nullptr, nodeClassInit, nullptr, nullptr,
                       sizeof(NodeObject),      0,       nullptr, nullptr};
  // The mask is part of the name because g_type_register_static refuses a name that is already
  // registered.
  const std::string name = "QuibsAtkNode" + std::to_string(interfaces);
  type = g_type_register_static(ATK_TYPE_OBJECT, name.c_str(), &info, GTypeFlags(0));
  auto add = [&](GType iface, GInterfaceInitFunc init) {
    const GInterfaceInfo ifaceInfo{init, nullptr, nullptr};
    g_type_add_interface_static(type, iface, &ifaceInfo);
  };
  add(ATK_TYPE_COMPONENT, componentInit);
  add(ATK_TYPE_ACTION, actionInit);
  if (interfaces & kValue) add(ATK_TYPE_VALUE, valueInit);
  if (interfaces & kText) {
    add(ATK_TYPE_TEXT, textInit);
    add(ATK_TYPE_EDITABLE_TEXT, editableTextInit);
  }
  return type;
}

}  // namespace

AtkRole atkRoleOf(const SemanticsNode& node) {
  switch (node.role) {
    case SemanticsRole::group:
      return ATK_ROLE_PANEL;
    case SemanticsRole::button:
      return ATK_ROLE_PUSH_BUTTON;
    // ATK before 2.52 has no switch role: a switch is a toggle button.
    case SemanticsRole::toggleButton:
    case SemanticsRole::switchControl:
      return ATK_ROLE_TOGGLE_BUTTON;
    case SemanticsRole::checkBox:
      return ATK_ROLE_CHECK_BOX;
    case SemanticsRole::radioButton:
      return ATK_ROLE_RADIO_BUTTON;
    case SemanticsRole::slider:
      return ATK_ROLE_SLIDER;
    case SemanticsRole::textField:
      // An obscured text field is reported as a password field.
      return (node.states & kSemanticsObscured) ? ATK_ROLE_PASSWORD_TEXT : ATK_ROLE_ENTRY;
    case SemanticsRole::staticText:
      return ATK_ROLE_LABEL;
    case SemanticsRole::image:
      return ATK_ROLE_IMAGE;
    case SemanticsRole::heading:
      return ATK_ROLE_HEADING;
    case SemanticsRole::link:
      return ATK_ROLE_LINK;
    case SemanticsRole::list:
      return ATK_ROLE_LIST;
    case SemanticsRole::listItem:
      return ATK_ROLE_LIST_ITEM;
    case SemanticsRole::tabList:
      return ATK_ROLE_PAGE_TAB_LIST;
    case SemanticsRole::tab:
      return ATK_ROLE_PAGE_TAB;
    case SemanticsRole::dialog:
      return ATK_ROLE_DIALOG;
    case SemanticsRole::alert:
      return ATK_ROLE_NOTIFICATION;
    case SemanticsRole::menu:
      return ATK_ROLE_MENU;
    case SemanticsRole::menuItem:
      return ATK_ROLE_MENU_ITEM;
    case SemanticsRole::progressBar:
      return ATK_ROLE_PROGRESS_BAR;
    case SemanticsRole::scrollArea:
      return ATK_ROLE_SCROLL_PANE;
  }
  // Roles without a case fall through to UNKNOWN.
  return ATK_ROLE_UNKNOWN;
}

std::string atkShownText(const std::string& value, std::uint32_t states) {
  if ((states & kSemanticsObscured) == 0) return value;
  std::string bullets;
  // One U+25CF per character, counted by g_utf8_strlen, so "abc" becomes three bullets.
  for (glong i = g_utf8_strlen(value.c_str(), -1); i > 0; --i) bullets += "\u25CF";
  return bullets;
}

AtkObject* newNodeObject(AtkSemantics& owner, std::int32_t id, const SemanticsNode& node) {
  // The interfaces are fixed from the role at creation; a later role change in the tree does not
  // change the object's type.
  auto* object = static_cast<NodeObject*>(g_object_new(nodeType(interfacesOf(node.role)), nullptr));
  // Owner and id are set before atk_object_initialize, so any accessor called during
  // initialization already finds the node.
  object->owner = &owner;
  object->id = id;
  atk_object_initialize(ATK_OBJECT(object), nullptr);
  return ATK_OBJECT(object);
}

void detachNodeObject(AtkObject* object) {
  // With the owner cleared, every later call answers as for a missing node, and clients are told
  // the object is defunct.
  self(object)->owner = nullptr;
  atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
}

}  // namespace engine
