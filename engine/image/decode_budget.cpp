// DecodeBudget: a counter with a ceiling and a high-water mark.
#include "image/decode_budget.h"

#include <algorithm>
#include <string>

#include "engine/error.h"

namespace engine {

void DecodeBudget::take(std::size_t bytes) {
  if (!tryTake(bytes)) refuse();
}

bool DecodeBudget::tryTake(std::size_t bytes) noexcept {
  // Tested as bytes > limit_ - held_ so a huge request cannot wrap around; held_ never exceeds
  // limit_, so the subtraction cannot underflow.
  if (bytes > limit_ - held_) {
    refused_ = true;
    return false;
  }
  held_ += bytes;
  peak_ = std::max(peak_, held_);
  return true;
}

// Clamped at zero so an over-release cannot wrap the counter; peak_ is left as it was.
void DecodeBudget::release(std::size_t bytes) noexcept { held_ -= std::min(bytes, held_); }

void DecodeBudget::refuse() const {
  throw Error("Image too large (decoding it needs more than " + std::to_string(limit_ >> 20) + " MiB)",
              Error::Kind::format);
}

}  // namespace engine
