// The cover picture of a new or edited quib: the picked picture cropped to
// its centred square, and resized to 1024 × 1024 before it is sent.
//
//   std::optional<CoverJpeg> cover = co_await whileMounted(cropCoverFile(picked, tempCoverPath()));
//   std::filesystem::path sent = co_await resizeCoverFile(cover->path);
//
// Pictures are decoded, cropped, resized and encoded by the engine's image
// library (JPEG quality 90); the file work runs on a background thread of
// its own, so the window never waits for a large photo.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/async/future.h"
#include "services/utils/file_bytes.h"

namespace quibs {

inline constexpr int kCoverJpegQuality = 90;
inline constexpr int kSentCoverSide = 1024;

// The centred square of a width × height picture: its side is the smaller
// of the two, its left and top edges (width − side) / 2 and
// (height − side) / 2 rounded down.
struct SquareCrop {
  int left = 0;
  int top = 0;
  int side = 0;
  friend bool operator==(const SquareCrop&, const SquareCrop&) = default;
};
[[nodiscard]] SquareCrop centerSquareOf(int width, int height);

// `bytes` decoded (any format the image library reads), cropped to the
// centred square and encoded as a JPEG; none when the bytes are no picture
// the library can decode.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> centerCropSquareJpeg(std::span<const std::uint8_t> bytes);

// The picture in `file` resized to side × side (averaging the source pixels
// of each target pixel) and written back over it as a JPEG. A file that
// cannot be read or decoded is left as it is. Answers `file`.
std::filesystem::path resizeJpegFile(const std::filesystem::path& file, int side);

// A cropped cover: its file and the same JPEG in memory.
struct CoverJpeg {
  std::filesystem::path path;
  FileBytes bytes;
};

// On the background thread: reads `picked`, crops it with
// centerCropSquareJpeg and writes the JPEG to `destination`. None when the
// file holds no picture; fails (engine::Error) when it cannot be read or
// the JPEG cannot be written.
[[nodiscard]] engine::Future<std::optional<CoverJpeg>> cropCoverFile(std::filesystem::path picked,
                                                                     std::filesystem::path destination);
// On the background thread: resizeJpegFile(file, kSentCoverSide).
[[nodiscard]] engine::Future<std::filesystem::path> resizeCoverFile(std::filesystem::path file);

}  // namespace quibs
