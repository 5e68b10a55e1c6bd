#include "embedder/linux/direct_drawing.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The window's invalidated region since its last draw, kept on the window.
constexpr char kInvalidatedKey[] = "quibs-invalidated";

void destroyRegion(gpointer region) { cairo_region_destroy(static_cast<cairo_region_t*>(region)); }

// GDK's invalidate handler: called for every region of the window made
// invalid (in window coordinates), its exposes included.
void noteInvalidated(GdkWindow* window, cairo_region_t* region) {
  auto* kept = static_cast<cairo_region_t*>(g_object_get_data(G_OBJECT(window), kInvalidatedKey));
  if (kept) {
    cairo_region_union(kept, region);
    return;
  }
  g_object_set_data_full(G_OBJECT(window), kInvalidatedKey, cairo_region_copy(region), destroyRegion);
}

// Whether the server stores pixels of `depth` in 32-bit words.
bool storesInWords(Display* display, int depth) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  bool words = false;
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == depth) words = formats[i].bits_per_pixel == 32;
  }
  if (formats) XFree(formats);
  return words;
}

// Whether the window's pixels are 32-bit words holding 8-bit red, green and
// blue where a frame's premultiplied ARGB words hold them.
bool takesFramePixels(GdkWindow* window) {
  GdkVisual* visual = gdk_window_get_visual(window);
  if (!visual || gdk_visual_get_visual_type(visual) != GDK_VISUAL_TRUE_COLOR) return false;
  const int depth = gdk_visual_get_depth(visual);
  if (depth != 24 && depth != 32) return false;
  if (!storesInWords(GDK_WINDOW_XDISPLAY(window), depth)) return false;
  guint32 red = 0, green = 0, blue = 0;
  gdk_visual_get_red_pixel_details(visual, &red, nullptr, nullptr);
  gdk_visual_get_green_pixel_details(visual, &green, nullptr, nullptr);
  gdk_visual_get_blue_pixel_details(visual, &blue, nullptr, nullptr);
  return red == 0xFF0000 && green == 0xFF00 && blue == 0xFF;
}

// The frame's device pixels under `r` (logical), grown to whole pixels.
cairo_rectangle_int_t devicePixelsOf(const cairo_rectangle_int_t& r, double scale, int width, int height) {
  const int left = std::clamp(static_cast<int>(std::floor(r.x * scale)), 0, width);
  const int top = std::clamp(static_cast<int>(std::floor(r.y * scale)), 0, height);
  const int right = std::clamp(static_cast<int>(std::ceil((r.x + r.width) * scale)), left, width);
  const int bottom = std::clamp(static_cast<int>(std::ceil((r.y + r.height) * scale)), top, height);
  return {left, top, right - left, bottom - top};
}

// Sends the frame's pixels under `region` (logical) to the window.
void putPixels(GdkWindow* window, const Image& frame, double scale, const cairo_region_t* region) {
  Display* display = GDK_WINDOW_XDISPLAY(window);
  const Window xid = GDK_WINDOW_XID(window);
  GdkVisual* visual = gdk_window_get_visual(window);
  // The image only describes the frame's pixels; Xlib reads them while it
  // sends each part and keeps no pointer after.
  auto* pixels = reinterpret_cast<char*>(const_cast<std::uint32_t*>(frame.pixels()));
  XImage* image = XCreateImage(display, gdk_x11_visual_get_xvisual(visual), gdk_visual_get_depth(visual), ZPixmap, 0,
                               pixels, frame.width(), frame.height(), 32, frame.width() * 4);
  if (!image) return;
  image->byte_order = G_BYTE_ORDER == G_LITTLE_ENDIAN ? LSBFirst : MSBFirst;
  // A context of the window's own depth and screen: the screen's default one
  // has the root window's, which a window of another visual (32-bit, as
  // with client-side decorations) does not take.
  const GC gc = XCreateGC(display, xid, 0, nullptr);
  for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, i, &r);
    const cairo_rectangle_int_t d = devicePixelsOf(r, scale, frame.width(), frame.height());
    if (d.width > 0 && d.height > 0) XPutImage(display, xid, gc, image, d.x, d.y, d.x, d.y, d.width, d.height);
  }
  XFreeGC(display, gc);
  image->data = nullptr;
  XDestroyImage(image);
}

}  // namespace

bool drawDirectly(GtkWidget* widget) {
  GdkWindow* window = gtk_widget_get_window(widget);
  if (!window || !GDK_IS_X11_WINDOW(window) || !gtk_widget_get_has_window(widget)) return false;
  if (!takesFramePixels(window) || !gdk_window_ensure_native(window)) return false;
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_widget_set_double_buffered(widget, FALSE);
  G_GNUC_END_IGNORE_DEPRECATIONS
  gdk_window_set_invalidate_handler(window, noteInvalidated);
  return true;
}

bool drawsIntoWindow(GtkWidget* widget, cairo_t* cr) {
  GdkWindow* window = gtk_widget_get_window(widget);
  cairo_surface_t* target = cairo_get_target(cr);
  return window && cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_XLIB &&
         cairo_xlib_surface_get_drawable(target) == GDK_WINDOW_XID(window);
}

void drawInvalidated(GtkWidget* widget, cairo_t* cr, const Image& frame, double scale, Color background) {
  GdkWindow* window = gtk_widget_get_window(widget);
  auto* region = static_cast<cairo_region_t*>(g_object_steal_data(G_OBJECT(window), kInvalidatedKey));
  // A draw asked for otherwise than by an invalidation covers everything.
  const cairo_rectangle_int_t whole{0, 0, gtk_widget_get_allocated_width(widget),
                                    gtk_widget_get_allocated_height(widget)};
  if (!region) region = cairo_region_create_rectangle(&whole);
  // The frame's part (logical pixels, rounded in to whole ones: a device
  // pixel split at the edge at scale 2 lies in both).
  const cairo_rectangle_int_t shown{0, 0, frame.isEmpty() ? 0 : static_cast<int>(std::floor(frame.width() / scale)),
                                    frame.isEmpty() ? 0 : static_cast<int>(std::floor(frame.height() / scale))};
  cairo_region_t* outside = cairo_region_copy(region);
  cairo_region_subtract_rectangle(outside, &shown);
  if (!cairo_region_is_empty(outside)) {
    cairo_save(cr);
    gdk_cairo_region(cr, outside);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, background.red() / 255.0, background.green() / 255.0, background.blue() / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
    // Before the frame's pixels, on the same connection.
    cairo_surface_flush(cairo_get_target(cr));
  }
  cairo_region_destroy(outside);
  cairo_region_intersect_rectangle(region, &shown);
  if (!frame.isEmpty() && !cairo_region_is_empty(region)) putPixels(window, frame, scale, region);
  cairo_region_destroy(region);
}

void forgetInvalidated(GtkWidget* widget) {
  if (GdkWindow* window = gtk_widget_get_window(widget)) g_object_set_data(G_OBJECT(window), kInvalidatedKey, nullptr);
}

}  // namespace engine
