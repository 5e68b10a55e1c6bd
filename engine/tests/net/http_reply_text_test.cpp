// Reply bodies decoded by their Content-Type charset.
#include "engine/net/http_reply.h"

#include <gtest/gtest.h>

#include "engine/error.h"
#include "engine/net/http_client.h"
#include "net/net_fixture.h"

namespace {

using engine::Error;
using engine::HttpReply;

// Builds a 200 reply without any network; a contentType holding no value leaves the Content-Type
// header out entirely, which the no-header default case needs.
HttpReply replyWith(std::optional<std::string> contentType, std::string body) {
  HttpReply reply;
  reply.status = 200;
  if (contentType) reply.headers.add("Content-Type", *contentType);
  reply.body = std::move(body);
  return reply;
}

// One row: the header value or none, the raw body bytes, and the UTF-8 text that text() must
// return.
struct DecodeCase {
  std::optional<std::string> contentType;
  std::string body;
  std::string text;
};

TEST(HttpReplyText, DecodesByCharsetWithDefaults) {
  const std::string cafeLatin1 = "caf\xE9";
  const std::string cafeUtf8 = "caf\xC3\xA9";
  // Rows whose body is cafeLatin1 yield cafeUtf8 only when the bytes were read as Latin-1, so each
  // expected text shows which charset was chosen.
  const std::vector<DecodeCase> cases{
      {"application/json", cafeUtf8, cafeUtf8},                        // JSON without charset: UTF-8
      {"application/problem+json", cafeUtf8, cafeUtf8},                // any +json type too
      {"text/plain", cafeLatin1, cafeUtf8},                            // other text: Latin-1
      {std::nullopt, cafeLatin1, cafeUtf8},                            // no Content-Type: Latin-1
      {"application/json; charset=ISO-8859-1", cafeLatin1, cafeUtf8},  // the named charset wins
      {"text/html; charset=\"utf-8\"", cafeUtf8, cafeUtf8},            // quoted
      {"Text/HTML ; Charset=UTF8", cafeUtf8, cafeUtf8},                // loose spacing and case
      {"text/plain; format=flowed; charset=us-ascii", "plain", "plain"},
      {"text/plain;", "abc", "abc"},  // a stray ';'
  };
  for (const auto& c : cases) {
    // The streamed header value names a failing row; rows without a Content-Type show as "(none)".
    EXPECT_EQ(replyWith(c.contentType, c.body).text(), c.text) << c.contentType.value_or("(none)");
  }
}

TEST(HttpReplyText, BrokenCharsetsAreFormatErrors) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"text/plain; charset=klingon-8", "abc"},       // unknown charset
      {"text/plain; charset=", "abc"},                // empty value
      {"text/plain; charset=\"utf-8", "abc"},         // unclosed quote
      {"text plain", "abc"},                          // no subtype
      {"application/json", "caf\xE9"},                // invalid UTF-8 (default)
      {"text/plain; charset=utf-8", "\xED\xA0\x80"},  // an encoded surrogate
      {"text/plain; charset=utf-8", "\xC0\xAF"},      // overlong
      {"text/plain; charset=us-ascii", "caf\xE9"},    // 8-bit in ASCII
  };
  // Each row must make text() throw an Error of kind format; a row that returns normally is
  // reported by ADD_FAILURE, which does not stop the loop, so later rows still run.
  for (const auto& [contentType, body] : cases) {
    try {
      (void)replyWith(contentType, body).text();
      ADD_FAILURE() << "no error for " << contentType;
    } catch (const Error& error) {
      // An exception of another type is not caught here and fails the whole test instead.
      EXPECT_EQ(error.kind(), Error::Kind::format) << contentType;
    }
  }
}

TEST(HttpReplyText, TextAsIgnoresTheReplyCharset) {
  // textAs uses the charset it is given even though the header names ISO-8859-1; read as Latin-1,
  // these bytes would turn into a different, longer string.
  EXPECT_EQ(replyWith("text/plain; charset=iso-8859-1", "caf\xC3\xA9").textAs("utf-8"), "caf\xC3\xA9");
}

TEST(HttpReplyText, CharsetComesFromTheWire) {
  engine::EventLoop loop(engine::ClockKind::manual);
  nettest::LoopbackServer server;
  // The server sends Latin-1 bytes and names the charset in its header, so the UTF-8 result shows
  // the header reached the reply and text() used it.
  server.server().Get("/latin", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(
        "Gr\xFC\xDF"
        "e",
        "text/plain; charset=ISO-8859-1");
  });
  server.start();
  engine::HttpClient client;
  auto reply = client.send({.url = server.url("/latin")});
  ASSERT_TRUE(nettest::settle(loop, reply));
  EXPECT_EQ(reply.value().text(),
            "Gr\xC3\xBC\xC3\x9F"
            "e");
}

}  // namespace
