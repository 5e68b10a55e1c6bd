// JPEG encoding on Linux: libjpeg(-turbo) into memory.
#include "engine/image/jpeg_encoder.h"

#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <memory>

#include "engine/error.h"

namespace engine {
namespace {

// libjpeg reports an error by calling error_exit, which must not return: it
// jumps back to encodeJpeg's jump point, which destroys the compressor and
// throws once libjpeg's frames are gone.
struct ErrorManager {
  jpeg_error_mgr mgr;  // first: libjpeg sees a jpeg_error_mgr*
  std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

void ignoreMessage(j_common_ptr, int) {}

// One row of the picture as packed RGB, alpha dropped.
void rgbRow(const Image& image, int y, std::vector<JSAMPLE>& row) {
  for (int x = 0; x < image.width(); ++x) {
    const Color c = image.pixelAt(x, y);
    row[std::size_t(x) * 3 + 0] = JSAMPLE(c.red());
    row[std::size_t(x) * 3 + 1] = JSAMPLE(c.green());
    row[std::size_t(x) * 3 + 2] = JSAMPLE(c.blue());
  }
}

}  // namespace

std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality) {
  if (image.isEmpty()) throw Error("Cannot encode an empty picture as JPEG", Error::Kind::format);
  jpeg_compress_struct info{};
  ErrorManager err{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jumpBack;
  err.mgr.emit_message = ignoreMessage;
  // Where libjpeg puts the file (its malloc'd buffer), freed however the
  // encoding ends; made before the jump point, so it is intact after a jump.
  struct Destination {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ~Destination() { std::free(buffer); }
  };
  auto destination = std::make_unique<Destination>();
  std::vector<JSAMPLE> row(std::size_t(image.width()) * 3);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    throw Error("The picture could not be encoded as JPEG", Error::Kind::format);
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &destination->buffer, &destination->size);
  info.image_width = JDIMENSION(image.width());
  info.image_height = JDIMENSION(image.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    rgbRow(image, int(info.next_scanline), row);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> bytes(destination->buffer, destination->buffer + destination->size);
  return bytes;
}

}  // namespace engine
