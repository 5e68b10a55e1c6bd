// What the update sheet and the settings row read off an offer.
#include "update/app_update.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quibs {
namespace {

TEST(AppUpdateTest, SizeLabel) {
  struct Case {
    std::int64_t size;
    const char* label;
  };
  constexpr std::int64_t KB = 1024;
  const Case cases[] = {
      {-5, ""},
      {0, ""},
      {1, "1 B"},
      {512, "512 B"},
      {1023, "1023 B"},
      {1024, "1.0 KB"},
      {1536, "1.5 KB"},
      {1075, "1.0 KB"},             // 1.0498: rounded to one digit
      {1127, "1.1 KB"},             // 1.1006
      {99 * KB + 973, "100.0 KB"},  // 99.95 rounds up but was below 100
      {100 * KB, "100 KB"},
      {150 * KB, "150 KB"},
      {150 * KB + 600, "151 KB"},  // 150.59: no digits from 100 on
      {1023 * KB, "1023 KB"},
      {50 * KB * KB, "50.0 MB"},
      {KB * KB * KB, "1.0 GB"},
      {2 * KB * KB * KB * KB, "2048 GB"},  // no unit past GB
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AppUpdate{.size = c.size}.sizeLabel(), c.label) << c.size;
  }
}

TEST(AppUpdateTest, DeliveryByChannelAndDigest) {
  struct Case {
    const char* channel;
    const char* sha256;
    bool direct;
    bool inApp;
  };
  const Case cases[] = {
      {"direct", "9f86d081", true, true},   {"direct", "", true, false}, {"store", "9f86d081", false, false},
      {"Direct", "9f86d081", false, false}, {"", "", false, false},
  };
  for (const Case& c : cases) {
    const AppUpdate update{.version = "1.2.0", .channel = c.channel, .url = "https://x.test/q", .sha256 = c.sha256};
    EXPECT_EQ(update.isDirect(), c.direct) << c.channel << " " << c.sha256;
    EXPECT_EQ(update.canDownloadInApp(), c.inApp) << c.channel << " " << c.sha256;
  }
}

}  // namespace
}  // namespace quibs
