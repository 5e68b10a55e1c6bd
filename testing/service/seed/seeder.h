// The seeded data set: users with avatars, tags, quibs with synthesized
// audio in many languages, comment threads, stations, follows, likes,
// notifications of every kind and a few signed-in devices for the demo
// account. The same seed and anchor time always give the same data.
#pragma once

#include <cstdint>

#include "store/entities.h"

namespace quibs_service {

// The demo account's contacts (printed at start).
inline constexpr const char* kDemoEmail = "demo@example.com";
inline constexpr const char* kDemoPhone = "+15550101000";

// `anchor` is "now" for the data: every time in it lies before the anchor.
[[nodiscard]] Data seedData(uint64_t seed, int64_t anchor);

}  // namespace quibs_service
