/*
 * Owns the service's media: generated sounds and pictures cached in memory, and uploads kept under
 * filesDir_. Each cached getter looks up its key under mutex_, builds the result with the lock
 * released, then locks again to store it, so slow synthesis or encoding does not block other
 * lookups. storeUpload writes an upload and returns the relative path that readUpload and
 * analyseUpload take.
 */
#include "media/media_library.h"

#include <fstream>
#include <sstream>

#include "media/audio_decoder.h"
#include "media/synth.h"
#include "media/wav.h"
#include "util/base64.h"

namespace quibs_service {

namespace {

constexpr size_t kAudioCacheEntries = 6;
constexpr double kMaxAnalysedSeconds = 600;

Pcm synthesizedPcm(uint64_t seed, int style, int durationMs) {
  // Only the two low bits choose the style, so style 5 sounds like style 1 but is cached under its
  // own key.
  return synthesize({seed, durationMs, static_cast<SynthStyle>(style & 3)});
}

}  // namespace

MediaLibrary::MediaLibrary(std::filesystem::path filesDir) : filesDir_(std::move(filesDir)) {
  std::filesystem::create_directories(filesDir_);
}

std::string MediaLibrary::synthesizedWav(uint64_t seed, int style, int durationMs) {
  const std::string key = std::to_string(seed) + "/" + std::to_string(style) + "/" + std::to_string(durationMs);
  {
    std::lock_guard<std::mutex> guard(mutex_);
    for (auto it = audioCache_.begin(); it != audioCache_.end(); ++it) {
      if (it->first != key) continue;
      // A hit moves to the front, and a miss is added at the front below, with the back entry
      // evicted past kAudioCacheEntries, so the least recently used entry is always last.
      audioCache_.splice(audioCache_.begin(), audioCache_, it);
      return it->second;
    }
  }
  // Two callers that miss the same key at once both synthesize it and both insert it; lookups find
  // the front entry.
  std::string wav = encodeWav(synthesizedPcm(seed, style, durationMs));
  std::lock_guard<std::mutex> guard(mutex_);
  audioCache_.emplace_front(key, wav);
  if (audioCache_.size() > kAudioCacheEntries) audioCache_.pop_back();
  return wav;
}

std::pair<int, std::string> MediaLibrary::synthesizedSpectrum(uint64_t seed, int style, int durationMs) {
  const std::string key = std::to_string(seed) + "/" + std::to_string(style) + "/" + std::to_string(durationMs);
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if (auto it = spectrumCache_.find(key); it != spectrumCache_.end()) return it->second;
  }
  const Spectrum spectrum = computeSpectrum(synthesizedPcm(seed, style, durationMs));
  std::pair<int, std::string> entry{spectrum.bands, base64Encode(spectrum.bytes)};
  std::lock_guard<std::mutex> guard(mutex_);
  spectrumCache_.emplace(key, entry);
  return entry;
}

std::string MediaLibrary::pictureJpeg(Picture kind, uint64_t seed) {
  const std::string key = std::to_string(static_cast<int>(kind)) + "/" + std::to_string(seed);
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if (auto it = pictureCache_.find(key); it != pictureCache_.end()) return it->second;
  }
  const RgbImage image = kind == Picture::cover    ? paintCover(seed)
                         : kind == Picture::avatar ? paintAvatar(seed)
                                                   : paintPlaceholder(seed);
  std::string jpeg = encodeJpeg(image);
  std::lock_guard<std::mutex> guard(mutex_);
  pictureCache_.emplace(key, jpeg);
  return jpeg;
}

std::string MediaLibrary::defaultArtworkJpeg(Shade shade) {
  // These keys share pictureCache_ with pictureJpeg, whose keys start with a digit, so the two
  // never collide.
  const std::string key = shade == Shade::dark ? "default/dark" : "default/light";
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if (auto it = pictureCache_.find(key); it != pictureCache_.end()) return it->second;
  }
  std::string jpeg = encodeJpeg(paintDefaultArtwork(shade));
  std::lock_guard<std::mutex> guard(mutex_);
  pictureCache_.emplace(key, jpeg);
  return jpeg;
}

std::string MediaLibrary::storeUpload(const std::string& folder, const std::string& name, const std::string& extension,
                                      const std::string& bytes) {
  const std::string relative = folder + "/" + name + "." + extension;
  const auto path = filesDir_ / relative;
  std::filesystem::create_directories(path.parent_path());
  // An existing file of the same name is overwritten, and a failed write throws instead of
  // returning the path.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot store upload " + path.string());
  return relative;
}

std::optional<std::string> MediaLibrary::readUpload(const std::string& relativePath) const {
  // An empty path gives nothing without touching the disk.
  if (relativePath.empty()) return std::nullopt;
  std::ifstream in(filesDir_ / relativePath, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::optional<AudioAnalysis> MediaLibrary::analyseUpload(const std::string& relativePath) const {
  std::optional<Pcm> pcm;
  double seconds = 0;
  // A WAV is decoded from the bytes in memory first. Anything else, or a WAV that decodeWav
  // refuses, is handed to FFmpeg by file path.
  if (auto bytes = readUpload(relativePath); bytes && (pcm = decodeWav(*bytes))) {
    seconds = pcm->seconds();
    // As with other formats, what lies beyond counts only towards the duration.
    const auto analysed = static_cast<size_t>(kMaxAnalysedSeconds * pcm->sampleRate);
    if (pcm->samples.size() > analysed) pcm->samples.resize(analysed);
  } else if (auto decoded = decodeAudioFile((filesDir_ / relativePath).string(), kMaxAnalysedSeconds)) {
    seconds = decoded->durationSeconds;
    pcm = std::move(decoded->pcm);
  }
  if (!pcm || pcm->samples.empty()) return std::nullopt;
  // Milliseconds are truncated: 2.9996 s gives 2999.
  return AudioAnalysis{static_cast<int>(seconds * 1000), computeSpectrum(*pcm)};
}

void MediaLibrary::removeUploads() {
  std::error_code error;
  // The error_code overload keeps a missing folder from throwing. Only these three folders are
  // removed; filesDir_ itself stays.
  for (const char* folder : {"audio", "covers", "avatars"}) std::filesystem::remove_all(filesDir_ / folder, error);
}

}  // namespace quibs_service
