/*
 * Turns a parsed Range header into at most one byte part of a file and writes the matching 200,
 * 206 or 416 reply, always with Accept-Ranges.
 */
#include "http/byte_range.h"

#include <algorithm>

#include "http/call.h"
#include "http/dispatcher.h"

namespace quibs_service {

std::optional<BytePart> partAskedFor(const httplib::Ranges& ranges, std::uint64_t size) {
  // No range and several ranges both give the whole file.
  if (ranges.size() != 1) return std::nullopt;
  const auto [first, last] = ranges.front();
  // A negative first marks a suffix range, with last as the byte count: last 300 on 1000 bytes
  // gives offset 700 and length 300; a count above the size gives the whole file.
  if (first < 0) {  // the last `last` bytes
    const auto length = std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max<ssize_t>(last, 0)), size);
    return BytePart{size - length, length};
  }
  const auto start = static_cast<std::uint64_t>(first);
  // Example: start 1000 on a 1000-byte file gives an empty part, so the reply is 416.
  if (start >= size || (last >= 0 && last < first)) return BytePart{};
  // A negative last means open-ended, running to the end; last is inclusive, so 0-99 gives end 100
  // and length 100, and a last past the end is clamped to the size.
  const std::uint64_t end = last < 0 ? size : std::min<std::uint64_t>(static_cast<std::uint64_t>(last) + 1, size);
  return BytePart{start, end - start};
}

void writeFile(const httplib::Request& request, std::string bytes, const std::string& contentType,
               httplib::Response& response) {
  httplib::Ranges ranges;
  // A Range header that fails to parse is ignored, so the whole file is sent.
  if (request.has_header("Range") && !httplib::detail::parse_range_header(request.get_header_value("Range"), ranges)) {
    ranges.clear();
  }
  const std::uint64_t size = bytes.size();
  const auto part = partAskedFor(ranges, size);
  response.set_header("Accept-Ranges", "bytes");
  if (!part) {
    response.status = 200;
    response.set_content(std::move(bytes), contentType);
    return;
  }
  if (part->length == 0) {
    writeReply(Reply::error("The range asked for is outside the file", 416), response);
    response.set_header("Content-Range", "bytes */" + std::to_string(size));
    return;
  }
  response.status = 206;
  // Example: offset 700, length 300, size 1000 gives "bytes 700-999/1000".
  response.set_header("Content-Range", "bytes " + std::to_string(part->offset) + "-" +
                                           std::to_string(part->offset + part->length - 1) + "/" +
                                           std::to_string(size));
  response.set_content(bytes.substr(part->offset, part->length), contentType);
}

}  // namespace quibs_service
