// AAC-LC in an MPEG-4 audio file (.m4a), through FFmpeg's libraries: the
// "aac" encoder of libavcodec and the "ipod" muxer of libavformat.
//
// Samples come interleaved as floats (full scale 1.0); the encoder takes
// them in blocks of its own frame size, so any count may be written. The
// file is playable once finish() has returned. Not thread-safe: one thread
// writes.
#pragma once

#include <memory>
#include <span>
#include <string>

namespace audio_recorder {

class M4aEncoder {
 public:
  // Creates the file at `path` (replacing one there) and writes its header.
  // Throws std::runtime_error when the encoder or the file cannot be opened.
  M4aEncoder(const std::string& path, int sampleRate, int channels, int bitRate);
  // A file not finished is closed as it is.
  ~M4aEncoder();
  M4aEncoder(const M4aEncoder&) = delete;
  M4aEncoder& operator=(const M4aEncoder&) = delete;

  // Encodes `samples` (frames × channels, interleaved). Throws
  // std::runtime_error when encoding or writing fails.
  void write(std::span<const float> samples);
  // Encodes what is left, writes the file's index and closes it. Throws
  // std::runtime_error when it cannot.
  void finish();

 private:
  struct Codec;
  std::unique_ptr<Codec> codec_;
};

}  // namespace audio_recorder
