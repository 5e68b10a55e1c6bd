/*
 * Reads and writes RIFF WAV in memory using little-endian helpers. encodeWav writes a fixed
 * 44-byte header for mono 16-bit PCM, followed by the clamped samples. decodeWav walks the chunk
 * list, remembers the fields of the fmt chunk and converts the first data chunk to mono floats, so
 * a fmt chunk has to come before data.
 */
#include "media/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "media/audio_limits.h"

namespace quibs_service {

namespace {

void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void putU16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
// No bounds checks here: callers make sure four (or two) bytes are available.
uint32_t getU32(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t getU16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

}  // namespace

std::string encodeWav(const Pcm& pcm) {
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size counts everything after these eight bytes: 36 header bytes plus the data.
  putU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  putU32(out, 16);
  putU16(out, 1);  // PCM
  putU16(out, 1);  // mono
  putU32(out, static_cast<uint32_t>(pcm.sampleRate));
  // Byte rate and block align for one channel of two-byte samples.
  putU32(out, static_cast<uint32_t>(pcm.sampleRate * 2));
  putU16(out, 2);
  putU16(out, 16);
  out += "data";
  putU32(out, dataBytes);
  for (float s : pcm.samples) {
    float clamped = std::clamp(s, -1.0f, 1.0f);
    // Scales by 32767 and rounds, so 1.0 gives 32767 and 0.5 gives 16384.
    auto v = static_cast<int16_t>(std::lround(clamped * 32767.0f));
    putU16(out, static_cast<uint16_t>(v));
  }
  return out;
}

std::optional<Pcm> decodeWav(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return std::nullopt;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string_view id = bytes.substr(at, 4);
    uint32_t size = getU32(bytes, at + 4);
    size_t body = at + 8;
    // A chunk claiming more than remains is clipped to the bytes present, so a truncated data
    // chunk is read as far as it goes.
    if (size > bytes.size() - body) size = static_cast<uint32_t>(bytes.size() - body);
    // Because size has been clipped, size >= 16 guarantees the fmt fields lie inside the input.
    if (id == "fmt " && size >= 16) {
      format = getU16(bytes, body);
      channels = getU16(bytes, body + 2);
      rate = getU32(bytes, body + 4);
      bits = getU16(bytes, body + 14);
    } else if (id == "data") {
      // Format 1 is uncompressed PCM. format is still 0 when no fmt chunk came first, so such a
      // file is refused.
      if (format != 1 || !plausibleAudioFormat(rate, channels, bits) || (bits != 8 && bits != 16)) {
        return std::nullopt;
      }
      const size_t frameBytes = size_t{channels} * (bits / 8);
      // Trailing bytes that do not fill a frame are dropped; e.g. 16-bit stereo has 4-byte frames,
      // so 1002 bytes give 250 frames.
      const size_t frames = size / frameBytes;
      Pcm pcm;
      pcm.sampleRate = static_cast<int>(rate);
      pcm.samples.resize(frames);
      for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (size_t c = 0; c < channels; ++c) {
          size_t p = body + f * frameBytes + c * (bits / 8);
          // 16-bit samples are signed and 8-bit ones unsigned around 128; all channels are
          // averaged into one.
          sum += bits == 16 ? static_cast<int16_t>(getU16(bytes, p)) / 32768.0f : (uint8_t(bytes[p]) - 128) / 128.0f;
        }
        pcm.samples[f] = sum / channels;
      }
      return pcm;
    }
    // A chunk with an odd size is followed by a pad byte, hence size & 1.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace quibs_service
