// The files the service serves besides JSON: generated audio and pictures
// (made on demand from seeds and cached) and uploads kept in the files
// folder. Thread-safe; callers need not hold the store's lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "media/pictures.h"
#include "media/spectrum.h"

namespace quibs_service {

struct AudioAnalysis {
  int durationMs = 0;
  Spectrum spectrum;
};

class MediaLibrary {
 public:
  explicit MediaLibrary(std::filesystem::path filesDir);

  [[nodiscard]] const std::filesystem::path& filesDir() const { return filesDir_; }

  // A WAV file of the synthesized piece (the last few are cached).
  [[nodiscard]] std::string synthesizedWav(uint64_t seed, int style, int durationMs);
  // Its spectrum, computed from the same samples: bands and Base64 bytes (cached).
  [[nodiscard]] std::pair<int, std::string> synthesizedSpectrum(uint64_t seed, int style, int durationMs);

  enum class Picture { cover, avatar, placeholder };
  [[nodiscard]] std::string pictureJpeg(Picture kind, uint64_t seed);
  [[nodiscard]] std::string defaultArtworkJpeg(Shade shade);

  // Stores an upload as <folder>/<name>.<extension> and answers that relative path.
  [[nodiscard]] std::string storeUpload(const std::string& folder, const std::string& name,
                                        const std::string& extension, const std::string& bytes);
  // The bytes of a stored upload; nothing when it is missing.
  [[nodiscard]] std::optional<std::string> readUpload(const std::string& relativePath) const;
  [[nodiscard]] std::filesystem::path uploadPath(const std::string& relativePath) const {
    return filesDir_ / relativePath;
  }
  // Duration and spectrum of a stored audio upload; nothing when it cannot be decoded.
  [[nodiscard]] std::optional<AudioAnalysis> analyseUpload(const std::string& relativePath) const;
  void removeUploads();

 private:
  std::filesystem::path filesDir_;
  std::mutex mutex_;
  std::list<std::pair<std::string, std::string>> audioCache_;  // most recent first
  std::map<std::string, std::string> pictureCache_;
  std::map<std::string, std::pair<int, std::string>> spectrumCache_;
};

}  // namespace quibs_service
