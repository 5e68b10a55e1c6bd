/*
 * Turns a picked picture into a square JPEG cover, and later shrinks that cover to the size that
 * is sent. The crop job reads the file, decodes it, cuts out the square that centerSquareOf finds,
 * encodes it and writes it to the destination. The resize job decodes the cover again and writes
 * it back over itself at the new size. Both jobs run on one shared worker and hand back a future.
 */
#include "create/square_crop.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/error.h"
#include "engine/image/image_decoder.h"
#include "engine/image/jpeg_encoder.h"
#include "engine/platform/worker_thread.h"

namespace quibs {
namespace {

// The function-local static is built on the first call, which the language makes thread-safe, and
// it lives until the process exits. Both cover jobs are sent to it.
engine::WorkerThread& coverWorker() {
  // process-wide: a worker thread of the engine, holding no state of the app.
  static engine::WorkerThread thread;
  return thread;
}

// An empty file gives an empty vector, not none. Whether it holds a picture is left to the
// decoder.
std::optional<std::vector<std::uint8_t>> readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

void writeAll(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  // The check comes after close, so a flush that fails while closing also throws.
  if (!out) throw engine::Error("Cannot write the cover picture");
}

}  // namespace

SquareCrop centerSquareOf(int width, int height) {
  // A 1200 × 800 picture gives side 800, left 200 and top 0. A picture 1001 wide gives left 100,
  // which leaves the odd pixel on the right. A negative size gives side 0.
  const int side = std::max(0, std::min(width, height));
  return {.left = (width - side) / 2, .top = (height - side) / 2, .side = side};
}

std::optional<std::vector<std::uint8_t>> centerCropSquareJpeg(std::span<const std::uint8_t> bytes) {
  try {
    const engine::Image picture = engine::ImageDecoder::decode(bytes);
    const SquareCrop crop = centerSquareOf(picture.width(), picture.height());
    if (crop.side <= 0) return std::nullopt;
    return engine::encodeJpeg(engine::ImageDecoder::crop(picture, crop.left, crop.top, crop.side, crop.side),
                              kCoverJpegQuality);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::filesystem::path resizeJpegFile(const std::filesystem::path& file, int side) {
  const auto bytes = readAll(file);
  if (!bytes) return file;
  engine::Image picture;
  try {
    picture = engine::ImageDecoder::decode(*bytes);
  } catch (const std::exception&) {
    return file;  // sent as it is
  }
  // The picture is resized to a square whatever its shape, so only a square cover keeps its
  // proportions. If the write fails, writeAll throws instead of leaving the file as it was.
  writeAll(file, engine::encodeJpeg(engine::ImageDecoder::resize(picture, side, side), kCoverJpegQuality));
  return file;
}

engine::Future<std::optional<CoverJpeg>> cropCoverFile(std::filesystem::path picked,
                                                       std::filesystem::path destination) {
  return coverWorker().run([picked = std::move(picked), destination = std::move(destination)] {
    const auto bytes = readAll(picked);
    if (!bytes) throw engine::Error("Cannot read the picked picture");
    auto jpeg = centerCropSquareJpeg(*bytes);
    if (!jpeg) return std::optional<CoverJpeg>();
    writeAll(destination, *jpeg);
    return std::optional<CoverJpeg>(
        CoverJpeg{.path = destination, .bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*jpeg))});
  });
}

engine::Future<std::filesystem::path> resizeCoverFile(std::filesystem::path file) {
  return coverWorker().run([file = std::move(file)] { return resizeJpegFile(file, kSentCoverSide); });
}

}  // namespace quibs
