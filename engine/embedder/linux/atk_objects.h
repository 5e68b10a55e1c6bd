// The GObject types behind AtkSemantics (atk_semantics.h): the view's
// accessible and one object per semantics node. Private to the GTK embedder.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "engine/embedder/semantics.h"

namespace engine {

class AtkSemantics;

// A node's object, with the interfaces its role needs. Holds no reference
// to `owner`; detachNodeObject() cuts it off before the owner goes.
AtkObject* newNodeObject(AtkSemantics& owner, std::int32_t id, const SemanticsNode& node);
// The node is gone: the object answers as defunct from now on.
void detachNodeObject(AtkObject* object);

// A field's text as a client reads it: one bullet per character while it is
// hidden (kSemanticsObscured).
std::string atkShownText(const std::string& value, std::uint32_t states);

// The AtkSemantics a semantics area belongs to, or null.
AtkSemantics* semanticsOfArea(GtkWidget* area);
void setSemanticsOfArea(GtkWidget* area, AtkSemantics* owner);

}  // namespace engine
