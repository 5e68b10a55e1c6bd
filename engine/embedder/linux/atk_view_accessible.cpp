// The view's accessible (GTK's widget accessible, whose children are the
// semantics root's) and the drawing area that has it.
#include <gtk/gtk-a11y.h>

#include <cmath>

#include "embedder/linux/atk_objects.h"
#include "embedder/linux/atk_semantics.h"

namespace engine {
namespace {

// The key under which the area stores its AtkSemantics pointer. It is set without a destroy
// function, so the area does not own the object.
constexpr char kOwnerKey[] = "quibs-atk-semantics";

// Null when the accessible has no widget, or when the area has no owner, as after ~AtkSemantics().
AtkSemantics* ownerOf(gpointer accessible) {
  GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
  return widget ? semanticsOfArea(widget) : nullptr;
}

// ----------------------------------------------------------------------------
// The view's accessible. Asking it for its contents is what turns semantics
// on: GTK makes it by itself (to track the focus), clients ask for children.

struct ViewAccessible {
  GtkWidgetAccessible parent;
};

struct ViewAccessibleClass {
  GtkWidgetAccessibleClass parent;
};

// Counting children counts as a client asking, so this turns semantics on.
gint viewNChildren(AtkObject* object) {
  AtkSemantics* owner = ownerOf(object);
  if (owner == nullptr) return 0;
  owner->clientAsked();
  return owner->childCount();
}

AtkObject* viewRefChild(AtkObject* object, gint index) {
  AtkSemantics* owner = ownerOf(object);
  if (owner == nullptr) return nullptr;
  owner->clientAsked();
  // ref_child hands out a new reference; objects_ keeps its own.
  AtkObject* child = owner->childAt(index);
  return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

AtkObject* viewAccessibleAtPoint(AtkComponent* component, gint x, gint y, AtkCoordType coords) {
  AtkSemantics* owner = ownerOf(component);
  if (owner == nullptr) return nullptr;
  owner->clientAsked();
  gint viewX = 0;
  gint viewY = 0;
  gint width = 0;
  gint height = 0;
  // The view's extents are read in the same coordinate type as the point, so subtracting them
  // gives an offset inside the view. With the view at (100, 50) and 200 by 100 in size, the point
  // (150, 70) hits at (50, 20), while (300, 70) is outside.
  atk_component_get_extents(component, &viewX, &viewY, &width, &height, coords);
  if (x < viewX || y < viewY || x >= viewX + width || y >= viewY + height) return nullptr;
  std::optional<std::int32_t> hit = owner->tree().hitTest(Offset{double(x - viewX), double(y - viewY)});
  AtkObject* object = hit ? owner->objectFor(*hit) : nullptr;
  return object ? ATK_OBJECT(g_object_ref(object)) : nullptr;
}

// Only hit testing is replaced, so that points resolve to node objects.
void viewComponentInit(gpointer iface, gpointer) {
  // The rest stays GTK's widget accessible's, copied in by GObject.
  static_cast<AtkComponentIface*>(iface)->ref_accessible_at_point = viewAccessibleAtPoint;
}

// Children come from the semantics root, not from GTK's widget children.
void viewClassInit(gpointer klass, gpointer) {
  auto* atk = ATK_OBJECT_CLASS(klass);
  atk->get_n_children = viewNChildren;
  atk->ref_child = viewRefChild;
}

// Registered once through the static initialiser, as a subtype of GTK's widget accessible.
GType viewAccessibleType() {
  static const GType type = [] {
    const GTypeInfo info{sizeof(ViewAccessibleClass), nullptr, nullptr, viewClassInit, nullptr, nullptr,
                         sizeof(ViewAccessible),      0,       nullptr, nullptr};
    const GType t = g_type_register_static(GTK_TYPE_WIDGET_ACCESSIBLE, "QuibsViewAccessible", &info, GTypeFlags(0));
    const GInterfaceInfo component{viewComponentInit, nullptr, nullptr};
    g_type_add_interface_static(t, ATK_TYPE_COMPONENT, &component);
    return t;
  }();
  return type;
}

// ----------------------------------------------------------------------------
// The drawing area.

void areaClassInit(gpointer klass, gpointer) {
  // Every widget of this type gets the view accessible.
  gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), viewAccessibleType());
  // A pane the app's controls are in, not a picture.
  gtk_widget_class_set_accessible_role(GTK_WIDGET_CLASS(klass), ATK_ROLE_PANEL);
}

// The class and instance sizes are copied from GtkDrawingArea because this subtype adds no fields.
GType semanticsAreaType() {
  static const GType type = [] {
    GTypeQuery parent;
    g_type_query(GTK_TYPE_DRAWING_AREA, &parent);
    const GTypeInfo info{static_cast<guint16>(parent.class_size),    nullptr, nullptr, areaClassInit, nullptr, nullptr,
                         static_cast<guint16>(parent.instance_size), 0,       nullptr, nullptr};
    return g_type_register_static(GTK_TYPE_DRAWING_AREA, "QuibsSemanticsArea", &info, GTypeFlags(0));
  }();
  return type;
}

}  // namespace

GtkWidget* newSemanticsArea() { return GTK_WIDGET(g_object_new(semanticsAreaType(), nullptr)); }

// Null for an area that was never registered or has been unregistered.
AtkSemantics* semanticsOfArea(GtkWidget* area) {
  return static_cast<AtkSemantics*>(g_object_get_data(G_OBJECT(area), kOwnerKey));
}

void setSemanticsOfArea(GtkWidget* area, AtkSemantics* owner) { g_object_set_data(G_OBJECT(area), kOwnerKey, owner); }

}  // namespace engine
