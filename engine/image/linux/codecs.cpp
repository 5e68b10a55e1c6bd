// Codecs on Linux: libpng (simplified API), libjpeg, librsvg.
#include "image/codecs.h"

#include <cairo.h>
#include <jpeglib.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/error.h"
#include "image/image_data.h"

namespace engine::codecs {
namespace {

// Every failure in this file ends here, after freeing any library state, as an Error of kind
// format.
[[noreturn]] void fail(const std::string& message) { throw Error(message, Error::Kind::format); }

// Decoding from the network: refuse pictures whose pixels alone would take
// more than 256 MB.
constexpr std::uint64_t kMaxPixels = std::uint64_t(64) << 20;

// mgr must stay the first member: libjpeg keeps a jpeg_error_mgr*, and jpegErrorExit casts it back
// to the whole struct to reach jump.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// libjpeg requires error_exit never to return. This jumps to the setjmp in decodeJpeg, which
// destroys the decompressor and throws.
void jpegErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(err->jump, 1);
}

// Replaces emit_message so warnings and trace messages are dropped rather than reported.
void jpegSilence(j_common_ptr, int) {}

}  // namespace

Image decodePng(std::span<const std::uint8_t> bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    std::string why = image.message;
    png_image_free(&image);
    fail("Invalid image data (" + why + ")");
  }
  // The product is taken in 64 bits so huge header sizes cannot wrap. kMaxPixels is 64 << 20 =
  // 67,108,864 pixels, which is 256 MB at 4 bytes each. Zero sizes are refused too.
  if (std::uint64_t(image.width) * image.height > kMaxPixels || image.width == 0 || image.height == 0) {
    png_image_free(&image);
    fail("Invalid image data (too large)");
  }
  // BGRA in memory is ARGB32 in a little-endian word; premultiplied below.
  image.format = PNG_FORMAT_BGRA;
  auto data = makeImageData(int(image.width), int(image.height));
  // A row stride of 0 lets libpng derive the stride from width and format, matching the
  // width×height words makeImageData allocates.
  if (!png_image_finish_read(&image, nullptr, data->pixels.data(), 0, nullptr)) {
    std::string why = image.message;
    png_image_free(&image);
    fail("Invalid image data (" + why + ")");
  }
  // Opaque pixels are left as they are. For a = 128 and a channel of 200: (200·128 + 127) / 255 =
  // 25727 / 255 = 100, rounded to nearest.
  for (auto& p : data->pixels) {
    std::uint32_t a = p >> 24;
    if (a == 255) continue;
    auto mul = [a](std::uint32_t v) { return (v * a + 127) / 255; };
    p = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
  }
  return Image(std::move(data));
}

Image decodeJpeg(std::span<const std::uint8_t> bytes, int minWidth) {
  jpeg_decompress_struct info{};
  JpegError err{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.emit_message = jpegSilence;
  // Made before setjmp and only changed through their pointers afterwards:
  // locals changed between setjmp and longjmp would be indeterminate, and
  // objects made after setjmp would not be destroyed by the throw below.
  auto data = std::make_shared<Image::Data>();
  auto row = std::make_unique<std::vector<unsigned char>>();
  // setjmp returns 0 when first called and 1 when jpegErrorExit jumps back here.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    fail("Invalid image data (JPEG)");
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    fail("Invalid image data (JPEG header)");
  }
  if (std::uint64_t(info.image_width) * info.image_height > kMaxPixels) {
    jpeg_destroy_decompress(&info);
    fail("Invalid image data (too large)");
  }
  info.out_color_space = JCS_RGB;
  // DCT scaling: decode at 1/2, 1/4 or 1/8 when that still covers minWidth.
  info.scale_num = 1;
  info.scale_denom = 1;
  // Tries the largest reduction first. For width 1000 and minWidth 200: 1000/8 = 125 is too small,
  // 1000/4 = 250 fits, so the decode is at 1/4. If minWidth ≤ 0, the decode is at full size.
  if (minWidth > 0) {
    for (unsigned d : {8u, 4u, 2u}) {
      if (info.image_width / d >= unsigned(minWidth)) {
        info.scale_denom = d;
        break;
      }
    }
  }
  jpeg_start_decompress(&info);
  int w = int(info.output_width), h = int(info.output_height);
  data->width = w;
  data->height = h;
  // The buffer is sized from output_width and output_height, known only after
  // jpeg_start_decompress, because scaling changes them.
  data->pixels.assign(std::size_t(w) * std::size_t(h), 0);
  row->resize(std::size_t(w) * info.output_components);
  while (info.output_scanline < info.output_height) {
    unsigned char* rows[1] = {row->data()};
    // y is read before jpeg_read_scanlines, which advances output_scanline.
    int y = int(info.output_scanline);
    jpeg_read_scanlines(&info, rows, 1);
    std::uint32_t* out = data->pixels.data() + std::size_t(y) * std::size_t(w);
    for (int x = 0; x < w; ++x) {
      // JCS_RGB output has three components, so each pixel is three bytes in row.
      const unsigned char* p = row->data() + std::size_t(x) * 3;
      out[x] = 0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return Image(std::move(data));
}

namespace {

// Owns one parsed handle. The constructor throws when parsing fails, so the destructor only ever
// unreferences a valid handle. Copying is deleted so the handle is never unreferenced twice.
struct SvgHandle {
  RsvgHandle* handle = nullptr;
  explicit SvgHandle(std::span<const std::uint8_t> bytes) {
    GError* error = nullptr;
    handle = rsvg_handle_new_from_data(bytes.data(), gsize(bytes.size()), &error);
    if (!handle) {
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
  // If no size in pixels can be worked out, the viewBox size is used. If there is no viewBox
  // either, width and height stay 0.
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

Image renderSvg(std::span<const std::uint8_t> bytes, int width, int height) {
  // The size is checked before the SVG is parsed, with the same pixel limit as the raster
  // decoders.
  if (width <= 0 || height <= 0 || std::uint64_t(width) * std::uint64_t(height) > kMaxPixels) {
    fail("Invalid SVG size");
  }
  SvgHandle svg(bytes);
  auto data = makeImageData(width, height);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(data->pixels.data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, double(width), double(height)};
  GError* error = nullptr;
  gboolean ok = rsvg_handle_render_document(svg.handle, cr, &viewport, &error);
  // The context and surface are released before ok is checked, so the failure path does not leak
  // them. Flushing first makes sure all drawing has reached the pixels.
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
