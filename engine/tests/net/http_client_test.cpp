// HttpClient against real servers on loopback: what goes on the wire, what
// comes back, and how failures are classified.
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include "net/net_fixture.h"

namespace {

using namespace nettest;
using engine::Error;
using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpReply;
using engine::HttpRequest;
using engine::HttpTimeout;
using engine::TimeoutScope;

class HttpClientTest : public ::testing::Test {
 protected:
  engine::EventLoop loop{engine::ClockKind::manual};
  HttpClient client;
};

// The URL's own query "old=1" and its fragment "#top" are both dropped, and the query list takes
// their place, form-encoded in the given order. The space becomes "+", "&" and "=" are
// percent-escaped so they cannot split the pair, "é" becomes its two UTF-8 bytes %C3%A9, and an
// empty value still keeps its "=".
TEST_F(HttpClientTest, GetSendsQueryAndHeadersInOrder) {
  RawRequest seen;
  RawServer server([&](RawConnection& c) {
    if (!c.readRequest(seen)) return;
    c.write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
  });
  auto reply = client.send({.url = server.url("/Quibs/Feed?old=1#top"),
                            .query = {{"page", "2"}, {"q", "a b&c=é"}, {"empty", ""}},
                            .headers = {{"X-Zeta", "1"}, {"Authorization", "Bearer t"}, {"X-Alpha", "2"}}});
  ASSERT_TRUE(settle(loop, reply));
  EXPECT_EQ(reply.value().body, "ok");
  EXPECT_EQ(seen.requestLine, "GET /Quibs/Feed?page=2&q=a+b%26c%3D%C3%A9&empty= HTTP/1.1");
  // Only the test's own fields are compared, so fields the client adds by itself, wherever it puts
  // them, do not disturb the order check.
  std::vector<std::string> ours;
  for (const auto& [name, value] : seen.headers) {
    if (name.starts_with("X-") || name == "Authorization") ours.push_back(name + "=" + value);
  }
  EXPECT_EQ(ours, (std::vector<std::string>{"X-Zeta=1", "Authorization=Bearer t", "X-Alpha=2"}));
}

// The raw head mixes letter case and repeats Set-Cookie. Fields must come back in wire order, with
// names spelled as sent, and with the blanks around "spaced" trimmed. values() matches names
// without regard to case, so "SET-COOKIE" finds both cookies in order.
TEST_F(HttpClientTest, ReplyHeadersKeepTheirOrderAndDuplicates) {
  RawServer server([](RawConnection& c) {
    RawRequest request;
    if (!c.readRequest(request)) return;
    c.write(
        "HTTP/1.1 200 OK\r\nZ-Last: 1\r\nset-cookie: a=1\r\nA-First:  spaced  \r\nSet-Cookie: b=2\r\n"
        "Content-Length: 0\r\nConnection: close\r\n\r\n");
  });
  auto reply = client.send({.url = server.url("/")});
  ASSERT_TRUE(settle(loop, reply));
  std::vector<engine::HttpHeader> expected{{"Z-Last", "1"},       {"set-cookie", "a=1"},   {"A-First", "spaced"},
                                           {"Set-Cookie", "b=2"}, {"Content-Length", "0"}, {"Connection", "close"}};
  EXPECT_EQ(reply.value().headers.fields(), expected);
  EXPECT_EQ(reply.value().headers.values("SET-COOKIE"), (std::vector<std::string>{"a=1", "b=2"}));
}

// The 100 Continue head is interim, so its X-Early field must not reach the final reply. A line
// that starts with a tab or spaces continues the field above it. The break folds to one space,
// giving "text/plain; charset=utf-8", and the empty "Late:" takes its whole value from the next
// line.
TEST_F(HttpClientTest, FoldedLinesJoinTheirFieldAndAnInformationalReplysFieldsAreDropped) {
  RawServer server([](RawConnection& c) {
    RawRequest request;
    if (!c.readRequest(request)) return;
    c.write(
        "HTTP/1.1 100 Continue\r\nX-Early: gone\r\n\r\n"
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain;\r\n\t charset=utf-8 \r\nLate:\r\n  arrives\r\n"
        "Content-Length: 0\r\nConnection: close\r\n\r\n");
  });
  auto reply = client.send({.url = server.url("/")});
  ASSERT_TRUE(settle(loop, reply));
  EXPECT_EQ(reply.value().status, 200);
  std::vector<std::string> fields;
  for (const auto& field : reply.value().headers) fields.push_back(field.name + "=[" + field.value + "]");
  EXPECT_EQ(fields, (std::vector<std::string>{"Content-Type=[text/plain; charset=utf-8]", "Late=[arrives]",
                                              "Content-Length=[0]", "Connection=[close]"}));
}

// The caller's Content-Type must arrive exactly once and unchanged, with no default type added
// beside it. No Expect field may hold the body back, and the body must reach the server byte for
// byte.
TEST_F(HttpClientTest, PostSendsBodyWithoutDefaultContentTypeOrExpect) {
  RawRequest seen;
  RawServer server([&](RawConnection& c) {
    if (!c.readRequest(seen)) return;
    c.write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 16\r\n\r\n{\"success\":true}");
  });
  const std::string body = R"({"quib_id":"15","flag":"1"})";
  auto reply = client.send({.method = HttpMethod::post,
                            .url = server.url("/Quibs/Like"),
                            .headers = {{"Content-Type", "application/json"}, {"User-Agent", "Quibs"}},
                            .body = body});
  ASSERT_TRUE(settle(loop, reply));
  EXPECT_EQ(reply.value().status, 200);
  EXPECT_EQ(reply.value().text(), R"({"success":true})");
  EXPECT_EQ(seen.requestLine, "POST /Quibs/Like HTTP/1.1");
  EXPECT_EQ(seen.body, body);
  // Names are compared without case, so a second Content-Type in any spelling would still be
  // counted.
  int contentTypes = 0;
  for (const auto& [name, value] : seen.headers) {
    EXPECT_NE(name, "Expect");
    if (strcasecmp(name.c_str(), "Content-Type") == 0) {
      ++contentTypes;
      EXPECT_EQ(value, "application/json");
    }
  }
  EXPECT_EQ(contentTypes, 1);
}

// 4xx and 5xx statuses come back as replies that keep their bodies, not as errors. Both requests
// are sent before either one is settled, so the two are in flight together.
TEST_F(HttpClientTest, ErrorStatusesAreReplies) {
  LoopbackServer server;
  server.server().Get("/denied", [](const httplib::Request&, httplib::Response& res) {
    res.status = 401;
    res.set_content(R"({"error":"unauthorized"})", "application/json");
  });
  server.server().Post("/broken", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("<html>oops</html>", "text/html");
  });
  server.start();
  auto denied = client.send({.url = server.url("/denied")});
  auto broken = client.send({.method = HttpMethod::post, .url = server.url("/broken"), .body = "{}"});
  ASSERT_TRUE(settle(loop, denied));
  ASSERT_TRUE(settle(loop, broken));
  EXPECT_EQ(denied.value().status, 401);
  EXPECT_EQ(denied.value().body, R"({"error":"unauthorized"})");
  EXPECT_EQ(broken.value().status, 500);
  EXPECT_FALSE(broken.value().isSuccess());
  EXPECT_EQ(broken.value().body, "<html>oops</html>");
}

// httplib's set_redirect answers 302 with Location "/new". The GET follows it, so its reply is the
// final one: it has X-Where and no Location. The POST is not followed and gets the 302 itself.
TEST_F(HttpClientTest, GetFollowsRedirectsAndPostDoesNot) {
  LoopbackServer server;
  server.server().Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
  server.server().Get("/new", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Where", "new");
    res.set_content("moved here", "text/plain");
  });
  server.server().Post("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
  server.start();
  auto get = client.send({.url = server.url("/old")});
  auto post = client.send({.method = HttpMethod::post, .url = server.url("/old"), .body = "{}"});
  ASSERT_TRUE(settle(loop, get));
  ASSERT_TRUE(settle(loop, post));
  EXPECT_EQ(get.value().status, 200);
  EXPECT_EQ(get.value().body, "moved here");
  EXPECT_EQ(get.value().headers.value("X-Where"), "new");
  EXPECT_FALSE(get.value().headers.contains("Location"));
  EXPECT_EQ(post.value().status, 302);
  EXPECT_EQ(post.value().headers.value("Location"), "/new");
}

TEST_F(HttpClientTest, RefusedPortIsASocketError) {
  // The query holds "secret" only so that the check below can look for it in the error message.
  auto reply = client.send({.url = "http://127.0.0.1:" + std::to_string(unusedPort()) + "/x?token=secret"});
  ASSERT_TRUE(settle(loop, reply));
  const auto error = errorOf(reply);
  EXPECT_EQ(error.kind(), Error::Kind::socket);
  EXPECT_TRUE(error.isConnectionFailure());
  // Queries may carry personal data: messages name the address without them.
  EXPECT_EQ(error.message().find("secret"), std::string::npos) << error.message();
}

// The handler reads the request and then holds the connection open without ever answering. With no
// head arriving, each scope in turn must end the exchange with a timeout.
TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
  RawServer server([](RawConnection& c) {
    RawRequest request;
    c.readRequest(request);
    c.holdOpen();
  });
  for (const auto scope : {TimeoutScope::wholeRequest, TimeoutScope::untilHeaders}) {
    auto reply = client.send({.url = server.url("/silent"), .timeout = HttpTimeout{150ms, scope}});
    ASSERT_TRUE(settle(loop, reply));
    EXPECT_EQ(errorOf(reply).kind(), Error::Kind::timeout);
  }
}

// The server sends its head at once and the body only after the tests'
// limits have passed.
class SlowBodyServer {
 public:
  // The head promises 4 bytes and goes out at once; the body waits on release_ for up to 1.2 s.
  SlowBodyServer()
      : server_([this](RawConnection& c) {
          RawRequest request;
          if (!c.readRequest(request)) return;
          c.write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\n");
          release_.wait(1200ms);
          c.write("late");
        }) {}
  // The gate opens before server_ is torn down, so a handler still waiting can write and return
  // instead of sitting out the full 1.2 s.
  ~SlowBodyServer() { release_.open(); }
  SlowBodyServer(const SlowBodyServer&) = delete;
  SlowBodyServer& operator=(const SlowBodyServer&) = delete;
  std::string url() const { return server_.url("/slow"); }

 private:
  Gate release_;  // opened when the test is done: the body always comes after 1.2 s
  // Declared after release_, so it is built after the gate its handler waits on and destroyed
  // before that gate.
  RawServer server_;
};

// The head arrives well inside 1 s, where the untilHeaders limit stops counting. The body, sent up
// to 1.2 s later, must still complete.
TEST_F(HttpClientTest, HeadersLimitLeavesTheBodyUnlimited) {
  SlowBodyServer server;
  // Wide enough for the head, sent at once, to come before it.
  auto reply = client.send({.url = server.url(), .timeout = HttpTimeout{1s, TimeoutScope::untilHeaders}});
  ASSERT_TRUE(settle(loop, reply));
  EXPECT_EQ(reply.value().body, "late");
}

// 100 ms runs out while the body is still held back, so the whole-request scope gives a timeout
// instead of "late".
TEST_F(HttpClientTest, WholeRequestLimitCoversTheBody) {
  SlowBodyServer server;
  auto reply = client.send({.url = server.url(), .timeout = HttpTimeout{100ms, TimeoutScope::wholeRequest}});
  ASSERT_TRUE(settle(loop, reply));
  EXPECT_EQ(errorOf(reply).kind(), Error::Kind::timeout);
}

// Each request is malformed in one way: no URL, a scheme other than http, no host, CR LF in the
// URL, CR LF in a header value, a space in a header name, a body on a GET, or a zero timeout.
// Every one must end as a client error.
TEST_F(HttpClientTest, RequestsThatCannotBeSentFailAsClientErrors) {
  const std::vector<HttpRequest> cases{
      {.url = "not a url"},
      {.url = "ftp://example.org/file"},
      {.url = "http:///no-host"},
      {.url = "http://127.0.0.1:1/\r\nX: y"},
      {.url = "http://127.0.0.1:1/", .headers = {{"X-Bad", "a\r\nInjected: 1"}}},
      {.url = "http://127.0.0.1:1/", .headers = {{"Bad Name", "1"}}},
      {.url = "http://127.0.0.1:1/", .body = "a GET has no body"},
      {.url = "http://127.0.0.1:1/", .timeout = HttpTimeout{0ms}},
  };
  for (const auto& request : cases) {
    auto reply = client.send(request);
    ASSERT_TRUE(settle(loop, reply));
    EXPECT_EQ(errorOf(reply).kind(), Error::Kind::client) << request.url;
  }
}

TEST_F(HttpClientTest, MalformedReplyIsAClientError) {
  RawServer server([](RawConnection& c) {
    RawRequest request;
    if (!c.readRequest(request)) return;
    // Content-Length promises 10 bytes, but only the 5 of "short" come before the handler ends.
    c.write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\nshort");
  });
  auto reply = client.send({.url = server.url("/")});
  ASSERT_TRUE(settle(loop, reply));
  EXPECT_EQ(errorOf(reply).kind(), Error::Kind::client);
}

// requested.wait() blocks this thread until the server has read the request. That way close()
// cancels an exchange that is really in flight, not one still connecting.
TEST_F(HttpClientTest, CloseCancelsRequestsInFlight) {
  Gate requested;
  RawServer server([&](RawConnection& c) {
    RawRequest request;
    c.readRequest(request);
    requested.open();
    c.holdOpen();
  });
  auto reply = client.send({.url = server.url("/never")});
  ASSERT_TRUE(requested.wait());
  client.close();
  ASSERT_TRUE(settle(loop, reply));
  EXPECT_EQ(errorOf(reply).message(), "Request cancelled");
}

// send returns before any reply arrives; the future completes only once the loop is run.
TEST_F(HttpClientTest, RepliesArriveThroughTheLoop) {
  LoopbackServer server;
  server.server().Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
  server.start();
  auto reply = client.send({.url = server.url("/")});
  EXPECT_FALSE(reply.isCompleted());
  ASSERT_TRUE(settle(loop, reply));
  EXPECT_EQ(reply.value().text(), "x");
}

}  // namespace
