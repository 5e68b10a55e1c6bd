// The service's own pictures, painted from a seed: quib covers, user
// avatars, the per-user placeholder cover and the two default covers.
#pragma once

#include <cstdint>

#include "media/jpeg.h"

namespace quibs_service {

enum class Shade { light, dark };

[[nodiscard]] RgbImage paintCover(uint64_t seed, int size = 512);
[[nodiscard]] RgbImage paintAvatar(uint64_t seed, int size = 256);
[[nodiscard]] RgbImage paintPlaceholder(uint64_t seed, int size = 512);
[[nodiscard]] RgbImage paintDefaultArtwork(Shade shade, int size = 512);

}  // namespace quibs_service
