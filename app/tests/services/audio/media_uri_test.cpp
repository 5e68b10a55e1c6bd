/*
 * Checks parseMediaUri, which either returns the address to hand to the player for a media text or
 * throws engine::Error of kind format. In the table, a null expectation marks a text that must be
 * rejected, and every other row gives the exact text returned.
 */
#include "services/audio/media_uri.h"

#include <gtest/gtest.h>

#include "engine/error.h"

namespace quibs {
namespace {

struct UriCase {
  const char* name;
  const char* text;
  const char* expected;  // null: the text is no URI
};

class MediaUriTest : public ::testing::TestWithParam<UriCase> {};

TEST_P(MediaUriTest, ReadsTheTextAsAnAddress) {
  const auto& c = GetParam();
  // A rejected text must throw with kind format. Any other outcome, success included, fails the
  // case.
  if (c.expected == nullptr) {
    try {
      (void)parseMediaUri(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const engine::Error& error) {
      EXPECT_EQ(error.kind(), engine::Error::Kind::format) << c.text;
    }
    return;
  }
  EXPECT_EQ(parseMediaUri(c.text), c.expected);
}

// Spaces and non-ASCII characters are percent-encoded, the latter as their UTF-8 bytes. Existing
// escapes, ports, queries, fragments and bracketed IPv6 hosts pass through unchanged. A text
// without a scheme, such as a path, "null" or the empty string, comes back untouched. The
// rejections cover a scheme that is empty, starts with a digit or holds a space, a % not followed
// by two hex digits, a non-numeric port and a malformed IPv6 host.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaUriTest,
    ::testing::Values(UriCase{"PlainUrl", "https://cdn.example/q/1.m4a", "https://cdn.example/q/1.m4a"},
                      UriCase{"PortQueryFragment", "https://cdn.example:8443/a%20b.m4a?x=1#t",
                              "https://cdn.example:8443/a%20b.m4a?x=1#t"},
                      UriCase{"SpaceEncoded", "https://cdn.example/a b.m4a", "https://cdn.example/a%20b.m4a"},
                      UriCase{"NonAsciiEncoded", "https://cdn.example/звук.m4a",
                              "https://cdn.example/%D0%B7%D0%B2%D1%83%D0%BA.m4a"},
                      UriCase{"Ipv6Host", "http://[::1]:8080/a.m4a", "http://[::1]:8080/a.m4a"},
                      UriCase{"FileUri", "file:///tmp/a.m4a", "file:///tmp/a.m4a"},
                      UriCase{"PathUnchanged", "/tmp/my file.m4a", "/tmp/my file.m4a"},  // a path stays as it is
                      UriCase{"TheWordNull", "null", "null"}, UriCase{"Empty", "", ""},
                      UriCase{"SchemeStartingWithDigit", "1http://cdn.example/a", nullptr},
                      UriCase{"SchemeWithSpace", "ht tp://cdn.example/a", nullptr},
                      UriCase{"EmptyScheme", ":foo", nullptr},
                      UriCase{"BadEscape", "https://cdn.example/%zz.m4a", nullptr},
                      UriCase{"CutEscape", "https://cdn.example/a%2", nullptr},
                      UriCase{"PortNotANumber", "https://cdn.example:80a/x", nullptr},
                      UriCase{"UnclosedIpv6", "http://[::1/x", nullptr}, UriCase{"BadIpv6", "http://[::g]/x", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quibs
