// engine::AtkSemantics: the GTK view's semantics as ATK objects, which GTK's
// accessibility bridge (at-spi2-atk) serves to screen readers over AT-SPI.
//
// The view's drawing area is a widget of its own type (newSemanticsArea())
// whose accessible is the view's: its children are the children of the
// semantics root, each node one AtkObject made on first use from the
// SemanticsTree the view keeps. A node's object answers the role, name,
// description, states and extents (AtkComponent) and, by what the node is,
// its actions (AtkAction), its value (AtkValue: sliders and progress bars)
// and its text (AtkText, AtkEditableText: text fields). Requests to act go
// back to the app through the `act` hook.
//
// Nothing is built until a client asks: the first time an assistive
// technology asks the view's accessible for its children or for the object
// at a point, the `enabled` hook runs once; the toolkit then starts sending
// updates. GTK making the accessible alone (its focus tracking does that)
// does not count. Once on, semantics stay on for the view's life.
//
// update() takes the toolkit's update into the tree and raises ATK's events
// for the objects a client has seen: children added and removed, names,
// descriptions, values and text changed, states (checked, selected,
// expanded, enabled …), bounds, the focus moving from node to node. An
// announcement, or a live region's new name or value, is the view's
// accessible's `announcement` signal.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/embedder/semantics.h"
#include "engine/embedder/semantics_tree.h"

namespace engine {

// ATK's role for `node` (a text field whose text is hidden is password text).
AtkRole atkRoleOf(const SemanticsNode& node);

class AtkSemantics {
 public:
  struct Hooks {
    // A client asked for the view's contents for the first time.
    std::function<void()> enabled;
    // A client asks node `id` to do `action`, with the text or number some
    // actions carry.
    std::function<void(std::int32_t id, SemanticsAction action, std::string argument)> act;
  };

  // `area` is a widget made by newSemanticsArea(); its accessible finds this
  // object through it until this is destroyed.
  AtkSemantics(GtkWidget* area, Hooks hooks);
  ~AtkSemantics();
  AtkSemantics(const AtkSemantics&) = delete;
  AtkSemantics& operator=(const AtkSemantics&) = delete;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void update(const SemanticsUpdate& update);
  // The view gained or lost the keyboard focus: the focused node follows.
  void viewFocusChanged(bool focused);

  // For the ATK objects.
  [[nodiscard]] const SemanticsTree& tree() const { return tree_; }
  [[nodiscard]] GtkWidget* area() const { return area_; }
  void clientAsked();
  // The object of node `id`, made now if need be (not owned by the caller);
  // null for unknown ids and for the root, which is the view itself.
  AtkObject* objectFor(std::int32_t id);
  // The root's children.
  int childCount() const;
  AtkObject* childAt(int index);
  int indexOf(std::int32_t id) const;
  void act(std::int32_t id, SemanticsAction action, std::string argument = {});
  // A field's text as the next edit starts from: what was last asked for
  // when the app has not answered with an update yet.
  [[nodiscard]] std::string editBase(std::int32_t id) const;
  void setText(std::int32_t id, std::string text);

 private:
  AtkObject* existing(std::int32_t id) const;
  AtkObject* parentObject(std::int32_t id);
  void childrenChanged(std::int32_t parent, const std::vector<std::int32_t>& before,
                       const std::vector<std::int32_t>& after);
  void nodeChanged(const SemanticsTree::NodeChange& change, const std::string& oldValue,
                   const SemanticsRange& oldRange);
  void dropObject(std::int32_t id);
  void moveFocus(std::int32_t to);
  void announce(const std::string& text);

  GtkWidget* area_;
  Hooks hooks_;
  SemanticsTree tree_;
  bool enabled_ = false;
  // Objects made for nodes; each holds one reference here.
  std::unordered_map<std::int32_t, AtkObject*> objects_;
  // The node whose focus was last reported (-1: none).
  std::int32_t reportedFocus_ = -1;
  // Texts sent with kSemanticsSetText not yet answered by an update.
  std::unordered_map<std::int32_t, std::string> pendingText_;
};

// A drawing area whose accessible is the view's (see AtkSemantics).
GtkWidget* newSemanticsArea();

}  // namespace engine
