// engine::ImageSource: where an image's bytes come from.
//
// Asset names are relative to the bundle's assets folder ("images/logo.svg";
// a leading "assets/" is accepted and dropped); names that climb out of the
// folder ("..") or are absolute are refused with an Error. Memory sources
// are identified by the caller's `id` (or, when it is empty, by their bytes'
// address), so the same bytes are decoded once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/export.h"

namespace engine {

class ENGINE_API ImageSource {
 public:
  enum class Kind { asset, file, memory, network };

  static ImageSource asset(std::string name);
  static ImageSource file(std::filesystem::path path);
  static ImageSource memory(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string id = {});
  // An http(s) address, loaded through the engine's HTTP client.
  static ImageSource network(std::string url);

  Kind kind() const { return kind_; }
  // The asset name, file path, id or URL as given.
  const std::string& location() const { return location_; }
  const std::shared_ptr<const std::vector<std::uint8_t>>& bytes() const { return bytes_; }
  // Unique per source: "asset:", "file:", "memory:" or "network:" + location.
  std::string key() const;

  friend bool operator==(const ImageSource& a, const ImageSource& b) { return a.key() == b.key(); }

 private:
  ImageSource(Kind kind, std::string location) : kind_(kind), location_(std::move(location)) {}
  Kind kind_ = Kind::asset;
  std::string location_;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
};

}  // namespace engine
