// SHA-256 digests as 64 lower-case hexadecimal digits.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/async/future.h"
#include "engine/export.h"

namespace engine {

// An incremental digest: update() any number of times, then finishHex()
// once.
class ENGINE_API Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void update(std::span<const std::uint8_t> bytes);
  void update(std::string_view bytes);
  [[nodiscard]] std::string finishHex();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

[[nodiscard]] ENGINE_API std::string sha256Hex(std::string_view bytes);

// Streams the file through SHA-256 on a background thread (the UI thread
// never reads it). Fails with an Error naming the file when it cannot be
// opened or read.
[[nodiscard]] ENGINE_API Future<std::string> sha256OfFile(std::filesystem::path file);

}  // namespace engine
