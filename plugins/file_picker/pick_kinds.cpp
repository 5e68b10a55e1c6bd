/*
 * Gives each file kind the filter and the fallback dialog title that backends use: pictures and
 * audio get a named extension list and their own titles, any file gets no filter and the generic
 * title, and every title depends on whether several files may be picked.
 */
#include "pick_kinds.h"

namespace file_picker {
namespace {

constexpr const char* kPictureExtensions[] = {"png", "jpg", "jpeg", "jpe", "webp", "gif", "bmp", "heic", "heif"};
constexpr const char* kAudioExtensions[] = {"m4a", "mp4a", "mp3", "wav", "aac", "ogg", "oga", "opus", "flac"};

}  // namespace

KindFilter filterFor(engine::FileKind kind) {
  switch (kind) {
    case engine::FileKind::image:
      return {"Pictures", kPictureExtensions};
    case engine::FileKind::audio:
      return {"Audio files", kAudioExtensions};
    case engine::FileKind::any:
      break;
  }
  // Empty name and no extensions mean no filter at all.
  return {"", {}};
}

const char* defaultTitle(const PickRequest& request) {
  switch (request.kind) {
    case engine::FileKind::image:
      return request.multiple ? "Choose Pictures" : "Choose a Picture";
    case engine::FileKind::audio:
      return request.multiple ? "Choose Audio Files" : "Choose an Audio File";
    case engine::FileKind::any:
      break;
  }
  return request.multiple ? "Choose Files" : "Choose a File";
}

}  // namespace file_picker
