// Recognises uploaded files by their first bytes (never by the name the
// client gave), giving the extension and media type the service stores and
// serves them under.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quibs_service {

struct FileKind {
  std::string extension;  // without the point
  std::string mediaType;
};

[[nodiscard]] std::optional<FileKind> sniffImage(std::string_view bytes);
[[nodiscard]] std::optional<FileKind> sniffAudio(std::string_view bytes);
// The media type for one of the extensions above ("application/octet-stream" otherwise).
[[nodiscard]] std::string mediaTypeOf(std::string_view extension);

}  // namespace quibs_service
