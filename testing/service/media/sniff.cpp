/*
 * Identifies file types by fixed byte signatures at known offsets. It returns the extension plus
 * the media type looked up in one shared table, so sniffed kinds and mediaTypeOf give the same
 * type for an extension. Tests run in a fixed order and the first match wins; empty or
 * unrecognised input gives nothing.
 */
#include "media/sniff.h"

#include <array>

namespace quibs_service {

namespace {

// The length is checked first, so short input simply fails to match instead of reading past its
// end.
bool at(std::string_view bytes, size_t offset, std::string_view magic) {
  return bytes.size() >= offset + magic.size() && bytes.substr(offset, magic.size()) == magic;
}

struct Known {
  std::string_view extension;
  std::string_view mediaType;
};

constexpr std::array<Known, 11> kKnown = {{
    {"jpg", "image/jpeg"},
    {"png", "image/png"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"wav", "audio/wav"},
    {"m4a", "audio/mp4"},
    {"mp3", "audio/mpeg"},
    {"ogg", "audio/ogg"},
    {"webm", "audio/webm"},
    {"flac", "audio/flac"},
    {"aac", "audio/aac"},
}};

FileKind kind(std::string_view extension) { return {std::string(extension), mediaTypeOf(extension)}; }

}  // namespace

// Linear scan with an exact, case-sensitive match; e.g. "JPG" falls through to the generic type.
std::string mediaTypeOf(std::string_view extension) {
  for (const auto& known : kKnown) {
    if (known.extension == extension) return std::string(known.mediaType);
  }
  return "application/octet-stream";
}

std::optional<FileKind> sniffImage(std::string_view bytes) {
  if (at(bytes, 0, "\xFF\xD8\xFF")) return kind("jpg");
  if (at(bytes, 0, "\x89PNG\r\n\x1A\n")) return kind("png");
  if (at(bytes, 0, "GIF87a") || at(bytes, 0, "GIF89a")) return kind("gif");
  // WebP and WAV both start with RIFF; the four bytes at offset 8 tell them apart.
  if (at(bytes, 0, "RIFF") && at(bytes, 8, "WEBP")) return kind("webp");
  return std::nullopt;
}

std::optional<FileKind> sniffAudio(std::string_view bytes) {
  if (at(bytes, 0, "RIFF") && at(bytes, 8, "WAVE")) return kind("wav");
  // Any input with ftyp at offset 4 is labelled m4a.
  if (at(bytes, 4, "ftyp")) return kind("m4a");
  if (at(bytes, 0, "ID3")) return kind("mp3");
  // Order matters here: every second byte that passes the ADTS test also passes the wider MPEG
  // mask, so AAC must be tried first. E.g. 0xF1 masks to 0xF0 and is AAC, while 0xFB masks to 0xF2
  // and falls through to MP3.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF) {
    const auto second = static_cast<unsigned char>(bytes[1]);
    if ((second & 0xF6) == 0xF0) return kind("aac");  // ADTS
    if ((second & 0xE0) == 0xE0) return kind("mp3");  // MPEG frame sync
  }
  if (at(bytes, 0, "OggS")) return kind("ogg");
  if (at(bytes, 0, "\x1A\x45\xDF\xA3")) return kind("webm");
  if (at(bytes, 0, "fLaC")) return kind("flac");
  return std::nullopt;
}

}  // namespace quibs_service
