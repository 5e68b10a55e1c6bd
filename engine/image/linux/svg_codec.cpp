// SVG on Linux: librsvg rendering into a cairo image surface.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdint>
#include <string>

#include "engine/error.h"
#include "image/codecs.h"
#include "image/image_data.h"

namespace engine::codecs {
namespace {

// Every SVG failure in this file goes through here, so it always surfaces as an Error of kind
// format with the reason in its message.
[[noreturn]] void fail(const std::string& message) { throw Error(message, Error::Kind::format); }

// Owns one RsvgHandle made from the bytes. The constructor throws rather than leave the handle
// null, so the destructor's unref always has an object to release. Copying is deleted so the
// reference is dropped exactly once.
struct SvgHandle {
  RsvgHandle* handle = nullptr;
  explicit SvgHandle(std::span<const std::uint8_t> bytes) {
    GError* error = nullptr;
    handle = rsvg_handle_new_from_data(bytes.data(), gsize(bytes.size()), &error);
    if (!handle) {
      // The GError message is copied before g_error_free, because fail() throws and the text must
      // outlive the freed error.
      std::string why = error ? error->message : "unknown";
      if (error) g_error_free(error);
      fail("Invalid SVG (" + why + ")");
    }
  }
  ~SvgHandle() { g_object_unref(handle); }
  SvgHandle(const SvgHandle&) = delete;
  SvgHandle& operator=(const SvgHandle&) = delete;
};

}  // namespace

void svgSize(std::span<const std::uint8_t> bytes, double& width, double& height) {
  SvgHandle svg(bytes);
  width = height = 0;
  // Returns at once when librsvg gives a size in pixels. Otherwise both stay 0 unless a viewBox
  // supplies them, so a document with neither reports 0 × 0.
  if (rsvg_handle_get_intrinsic_size_in_pixels(svg.handle, &width, &height)) return;
  // Only a viewBox: use its size.
  gboolean hasW, hasH, hasViewBox;
  RsvgLength lw, lh;
  RsvgRectangle viewBox;
  rsvg_handle_get_intrinsic_dimensions(svg.handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
  if (hasViewBox) {
    width = viewBox.width;
    height = viewBox.height;
  }
}

Image renderSvg(std::span<const std::uint8_t> bytes, int width, int height, DecodeBudget& budget) {
  if (width <= 0 || height <= 0 || std::uint64_t(width) * std::uint64_t(height) > kMaxPixels) {
    fail("Invalid SVG size");
  }
  // The output is charged to the budget before the document is parsed. The size_t product cannot
  // overflow because the kMaxPixels check above bounds it.
  budget.take(std::size_t(width) * std::size_t(height) * sizeof(std::uint32_t));
  SvgHandle svg(bytes);
  auto data = makeImageData(width, height);
  // Cairo draws straight into the image's own pixel buffer as ARGB32, with a stride of width * 4
  // bytes and no row padding.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(data->pixels.data()),
                                                                 CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, double(width), double(height)};
  GError* error = nullptr;
  gboolean ok = rsvg_handle_render_document(svg.handle, cr, &viewport, &error);
  // The context is destroyed and the surface flushed before the buffer is returned, so cairo has
  // finished writing into it. On failure the data is dropped when fail() throws.
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  if (!ok) {
    std::string why = error ? error->message : "unknown";
    if (error) g_error_free(error);
    fail("Invalid SVG (" + why + ")");
  }
  return Image(std::move(data));
}

}  // namespace engine::codecs
