/*
 * Implements SegmentBody as an ordered list of segments read through a cursor made of current_ and
 * offset_. Adding a segment adds its size to total_, which size() reports as the length promised
 * to the server. read then walks the segments, copying from memory or from the open file until the
 * buffer is full or every segment is used up.
 */
#include "net/segment_body.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/error.h"
#include "platform/path_text.h"

namespace engine::net {

namespace {

[[noreturn]] void cannotRead(const std::filesystem::path& path, const std::string& reason) {
  throw Error("Cannot read file: " + pathText(path) + " (" + reason + ")");
}

}  // namespace

void SegmentBody::addBytes(std::string bytes) {
  Segment segment;
  segment.size = bytes.size();
  segment.bytes = std::move(bytes);
  total_ += segment.size;
  segments_.push_back(std::move(segment));
}

void SegmentBody::addFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec) cannotRead(path, ec.message());
  if (!std::filesystem::is_regular_file(status)) cannotRead(path, "not a regular file");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) cannotRead(path, ec.message());
  // errno is cleared first, so a nonzero value afterwards comes from this open.
  errno = 0;
  auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*file) cannotRead(path, errno != 0 ? std::generic_category().message(errno) : "cannot open");
  Segment segment;
  segment.path = path;
  segment.file = std::move(file);
  // The size taken here is what total_ promises; bytes that the file gains later are not sent.
  segment.size = size;
  total_ += size;
  readsFiles_ = true;
  segments_.push_back(std::move(segment));
}

std::size_t SegmentBody::read(char* buffer, std::size_t capacity) {
  std::size_t copied = 0;
  while (copied < capacity && current_ < segments_.size()) {
    auto& segment = segments_[current_];
    // This also skips empty segments. A return below capacity means the body is used up, and 0 is
    // returned at the end.
    if (offset_ >= segment.size) {
      ++current_;
      offset_ = 0;
      continue;
    }
    copied += readFrom(segment, buffer + copied, capacity - copied);
  }
  return copied;
}

std::size_t SegmentBody::readFrom(Segment& segment, char* buffer, std::size_t capacity) {
  // For example, a capacity of 10 with 5 bytes left in the segment reads 5.
  const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, segment.size - offset_));
  if (!segment.file) {
    std::copy_n(segment.bytes.data() + offset_, want, buffer);
    offset_ += want;
    return want;
  }
  segment.file->read(buffer, static_cast<std::streamsize>(want));
  const auto got = static_cast<std::size_t>(segment.file->gcount());
  // The Content-Length is already promised: a file that shrank cannot be sent.
  if (got < want) cannotRead(segment.path, "the file changed while it was sent");
  offset_ += got;
  return got;
}

}  // namespace engine::net
