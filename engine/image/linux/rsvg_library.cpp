// The part of librsvg's API the engine uses, defined here and forwarded to
// librsvg opened on the first SVG (DeferredLibrary): librsvg and what it
// brings (libxml2, ICU) are not loaded before the first frame. The
// definitions are hidden in the engine library.
#include <librsvg/rsvg.h>

#include "engine/platform/deferred_library.h"

namespace {

engine::DeferredLibrary& rsvgLibrary() {
  static engine::DeferredLibrary library("librsvg-2.so.2");
  return library;
}

template <class F>
F rsvgFunction(const char* name) {
  return rsvgLibrary().function<F>(name);
}

}  // namespace

extern "C" {

RsvgHandle* rsvg_handle_new_from_data(const guint8* data, gsize size, GError** error) {
  static const auto real = rsvgFunction<decltype(&rsvg_handle_new_from_data)>("rsvg_handle_new_from_data");
  return real(data, size, error);
}

gboolean rsvg_handle_get_intrinsic_size_in_pixels(RsvgHandle* handle, gdouble* width, gdouble* height) {
  static const auto real =
      rsvgFunction<decltype(&rsvg_handle_get_intrinsic_size_in_pixels)>("rsvg_handle_get_intrinsic_size_in_pixels");
  return real(handle, width, height);
}

void rsvg_handle_get_intrinsic_dimensions(RsvgHandle* handle, gboolean* hasWidth, RsvgLength* width,
                                          gboolean* hasHeight, RsvgLength* height, gboolean* hasViewBox,
                                          RsvgRectangle* viewBox) {
  static const auto real =
      rsvgFunction<decltype(&rsvg_handle_get_intrinsic_dimensions)>("rsvg_handle_get_intrinsic_dimensions");
  real(handle, hasWidth, width, hasHeight, height, hasViewBox, viewBox);
}

gboolean rsvg_handle_render_document(RsvgHandle* handle, cairo_t* cr, const RsvgRectangle* viewport, GError** error) {
  static const auto real = rsvgFunction<decltype(&rsvg_handle_render_document)>("rsvg_handle_render_document");
  return real(handle, cr, viewport, error);
}

}  // extern "C"
