// The Content-Length of a reply: a non-negative decimal number or nothing.
#include "engine/net/http_reply.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::HttpReply;

TEST(HttpReplyContentLength, ReadsOnlyDecimalDigits) {
  struct Case {
    std::string field;
    std::optional<std::int64_t> length;
  };
  const std::vector<Case> cases{
      {"0", 0},
      {"1234", 1234},
      {"007", 7},
      {"9223372036854775807", 9223372036854775807},
      {"9223372036854775808", std::nullopt},  // past 64 bits
      {"", std::nullopt},
      {"-0", std::nullopt},  // a sign is not a digit, even on zero
      {"-00", std::nullopt},
      {"-5", std::nullopt},
      {"+5", std::nullopt},
      {"5 5", std::nullopt},
      {"12abc", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& c : cases) {
    HttpReply reply;
    reply.headers.add("Content-Length", c.field);
    EXPECT_EQ(reply.contentLength(), c.length) << '"' << c.field << '"';
  }
}

TEST(HttpReplyContentLength, TheFirstFieldCounts) {
  HttpReply reply;
  EXPECT_EQ(reply.contentLength(), std::nullopt);
  reply.headers.add("content-length", "3");
  reply.headers.add("Content-Length", "5");
  EXPECT_EQ(reply.contentLength(), 3);
}

}  // namespace
