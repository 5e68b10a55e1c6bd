// A file's reply, or the one part of it a Range header asks for.
//
// One range is served (206 with Content-Range); a range that starts past the
// end gets 416. A header asking for several ranges gets the whole file, as a
// server that ignores Range would answer: the reply is never longer than the
// file, however many ranges the request lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <httplib.h>

namespace quibs_service {

// The part of a file of `size` bytes that `ranges` asks for: nothing for
// the whole file, an empty part (length 0) when it cannot be satisfied.
struct BytePart {
  std::uint64_t offset = 0, length = 0;
};
[[nodiscard]] std::optional<BytePart> partAskedFor(const httplib::Ranges& ranges, std::uint64_t size);

// Writes `bytes` of `contentType` as the reply to `request`.
void writeFile(const httplib::Request& request, std::string bytes, const std::string& contentType,
               httplib::Response& response);

}  // namespace quibs_service
