// Checks of uploaded files: size limits and recognised formats.
#pragma once

#include <optional>
#include <string>

#include "http/call.h"
#include "media/sniff.h"
#include "service/options.h"

namespace quibs_service {

struct CheckedFile {
  const UploadedFile* file = nullptr;  // nullptr: none was sent
  FileKind kind;
  std::string refusal;  // not empty: refuse the call with this message
};

// An optional picture field (JPEG, PNG, GIF or WebP).
[[nodiscard]] CheckedFile checkImage(const Call& call, const std::string& field, const Options& options);
// An audio field; an unrecognised format is kept with the extension "bin"
// (processing then decides whether it can be decoded).
[[nodiscard]] CheckedFile checkAudio(const Call& call, const std::string& field, const Options& options);

}  // namespace quibs_service
