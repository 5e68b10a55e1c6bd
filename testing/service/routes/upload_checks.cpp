/*
 * Checks one uploaded file field and returns a CheckedFile: the file pointer stays null when the
 * field is absent, refusal names the first check that failed, and kind is set only when every
 * check passes.
 */
#include "routes/upload_checks.h"

namespace quibs_service {

CheckedFile checkImage(const Call& call, const std::string& field, const Options& options) {
  CheckedFile checked;
  checked.file = call.file(field);
  if (checked.file == nullptr) return checked;
  // Size is checked before sniffing, so an oversized file is refused as too large even when its
  // bytes are not an image.
  if (checked.file->data.size() > options.maxImageBytes) {
    checked.refusal = "file_too_large";
    return checked;
  }
  auto kind = sniffImage(checked.file->data);
  if (!kind) {
    checked.refusal = "invalid_image";
    return checked;
  }
  checked.kind = *kind;
  return checked;
}

CheckedFile checkAudio(const Call& call, const std::string& field, const Options& options) {
  CheckedFile checked;
  checked.file = call.file(field);
  if (checked.file == nullptr) return checked;
  // Empty audio is refused outright, while non-empty audio of an unknown format passes with the
  // generic kind.
  if (checked.file->data.empty()) {
    checked.refusal = "invalid_audio";
    return checked;
  }
  if (checked.file->data.size() > options.maxAudioBytes) {
    checked.refusal = "file_too_large";
    return checked;
  }
  checked.kind = sniffAudio(checked.file->data).value_or(FileKind{"bin", "application/octet-stream"});
  return checked;
}

}  // namespace quibs_service
