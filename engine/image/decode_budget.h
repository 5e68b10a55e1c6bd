// Engine-private: the memory one decode may hold at once.
//
// Every buffer a decode makes (pixels at each stage, the codec's working
// memory) is counted here before it is allocated, so a picture whose header
// asks for more than the limit is refused before the memory is taken. One
// budget serves one decode on one thread.
#pragma once

#include <cstddef>

namespace engine {

class DecodeBudget {
 public:
  explicit DecodeBudget(std::size_t limit) : limit_(limit) {}

  // Counts `bytes` more as held. Past the limit the count is left unchanged
  // and an Error (kind format) is thrown.
  void take(std::size_t bytes);
  // The same for callbacks from C libraries, which must not throw: false
  // past the limit (and refused() is then true).
  [[nodiscard]] bool tryTake(std::size_t bytes) noexcept;
  void release(std::size_t bytes) noexcept;

  // Throws the error take() throws.
  [[noreturn]] void refuse() const;

  // A tryTake() was refused (a C library's allocation failed because of it).
  [[nodiscard]] bool refused() const noexcept { return refused_; }
  [[nodiscard]] std::size_t held() const noexcept { return held_; }
  [[nodiscard]] std::size_t peak() const noexcept { return peak_; }
  [[nodiscard]] std::size_t limit() const noexcept { return limit_; }

 private:
  std::size_t limit_;
  std::size_t held_ = 0;
  std::size_t peak_ = 0;
  bool refused_ = false;
};

}  // namespace engine
