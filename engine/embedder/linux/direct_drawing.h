// Drawing a view's frames straight into its X window.
//
// GTK 3 draws a widget into a buffer it makes for each draw, and cairo
// hands an image to the X server through shared memory it makes afresh
// too; only then are the pixels copied to the window. The view's frames
// are finished pictures of opaque pixels: on X11 the view's window is made
// a native window of its own, drawn unbuffered, and the frame's pixels are
// sent to it as they are (XPutImage), with no buffer between. What each
// draw must cover (what was invalidated: exposes, queued areas, a resize)
// is collected from the window's invalidations, since an unbuffered draw is
// handed no clip. Elsewhere (Wayland, or a window whose visual is not 24-bit
// true colour) GTK's buffered drawing stays as it is.
#pragma once

#include <gtk/gtk.h>

#include "engine/image/image.h"
#include "engine/paint/color.h"

namespace engine {

// At the widget's realize: makes its window native and unbuffered on X11.
// Returns whether it did.
bool drawDirectly(GtkWidget* widget);

// Whether `cr` draws into the widget's own X window (not into a picture of
// the widget taken with gtk_widget_draw).
bool drawsIntoWindow(GtkWidget* widget, cairo_t* cr);

// A direct draw: what was invalidated since the last one, from `frame`
// (device pixels at `scale`), `background` where the frame does not reach.
void drawInvalidated(GtkWidget* widget, cairo_t* cr, const Image& frame, double scale, Color background);

// Forgets what was invalidated: a draw that covers the whole widget
// otherwise.
void forgetInvalidated(GtkWidget* widget);

}  // namespace engine
