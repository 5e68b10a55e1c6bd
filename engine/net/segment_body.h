// SegmentBody: a request body made of byte strings and whole files, read in
// order. Files are opened when added, so one that cannot be read fails
// before the request is sent, and are streamed rather than held in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_transport.h"

namespace engine::net {

class SegmentBody final : public HttpBodySource {
 public:
  void addBytes(std::string bytes);
  // Throws a plain Error naming the file when it cannot be read.
  void addFile(const std::filesystem::path& path);

  // Whether reading it reads a file (and may wait for the disk).
  bool readsFiles() const noexcept { return readsFiles_; }

  // HttpBodySource:
  std::uint64_t size() const override { return total_; }
  std::size_t read(char* buffer, std::size_t capacity) override;

 private:
  struct Segment {
    std::string bytes;
    std::filesystem::path path;
    std::unique_ptr<std::ifstream> file;
    std::uint64_t size = 0;
  };
  std::size_t readFrom(Segment& segment, char* buffer, std::size_t capacity);

  std::vector<Segment> segments_;
  std::uint64_t total_ = 0;
  bool readsFiles_ = false;
  std::size_t current_ = 0;
  std::uint64_t offset_ = 0;  // within segments_[current_]
};

}  // namespace engine::net
