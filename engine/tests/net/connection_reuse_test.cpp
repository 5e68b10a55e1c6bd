// Kept-alive connections that turn out dead: what the transport sends again
// on its own and what it reports instead.
#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "net/net_fixture.h"

namespace {

using namespace nettest;
using engine::Error;
using engine::HttpBody;
using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpTimeout;
using engine::MultipartForm;
using engine::TimeoutScope;

// Warm-up GETs to /warm leave kept-alive connections behind: the server holds
// its answers until `warm` of them are waiting, so each has a connection of
// its own. On such a connection it then reads the next request and drops the
// connection without a word. A request that comes first on a new connection
// is answered and the connection closed.
class DyingKeepAliveServer {
 public:
  explicit DyingKeepAliveServer(int warm)
      : warm_(warm), server_([this](RawConnection& c) { serve(c); }, RawServer::Serving::concurrently) {}

  std::string url(const std::string& path) const { return server_.url(path); }
  // How many requests other than the warm-up ones arrived.
  int arrivals() {
    std::lock_guard lock(mutex_);
    return arrivals_;
  }
  // Leaves `warm` idle connections in the client's pool.
  void warmUp(engine::EventLoop& loop, HttpClient& client) {
    std::vector<engine::Future<engine::HttpReply>> replies;
    for (int i = 0; i < warm_; ++i) replies.push_back(client.send({.url = url("/warm")}));
    for (auto& reply : replies) {
      ASSERT_TRUE(settle(loop, reply));
      ASSERT_EQ(reply.value().body, "ok");
    }
  }

 private:
  void serve(RawConnection& c) {
    RawRequest request;
    if (!c.readRequest(request)) return;
    if (request.requestLine.starts_with("GET /warm ")) {
      {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait_for(lock, 10s, [&] { return waiting_ >= warm_; });
      }
      c.write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
      RawRequest next;
      if (c.readRequest(next)) count();
      return;
    }
    count();
    c.write("HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nserved");
  }
  void count() {
    std::lock_guard lock(mutex_);
    ++arrivals_;
  }

  const int warm_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int waiting_ = 0;
  int arrivals_ = 0;
  RawServer server_;
};

class ConnectionReuseTest : public ::testing::Test {
 protected:
  engine::EventLoop loop{engine::ClockKind::manual};
  HttpClient client;
};

HttpBody multipartBody() {
  MultipartForm form;
  form.addField("title", "Hello");
  form.addFileBytes("audio", std::string(3000, 'a'), "quib.m4a", "audio/mp4");
  return form;
}

TEST_F(ConnectionReuseTest, PostThatWentOutIsNeverSentAgain) {
  const struct {
    const char* name;
    HttpBody body;
  } cases[] = {
      {"bytes", std::string(R"({"quib_id":"15","comment":"hi"})")},
      {"multipart", multipartBody()},
      // Nothing to rewind: the resend would need no seek at all.
      {"empty", std::monostate{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DyingKeepAliveServer server(/*warm=*/3);
    server.warmUp(loop, client);
    HttpRequest request{.method = HttpMethod::post, .url = server.url("/Comments/Add"), .body = c.body};
    auto reply = client.send(std::move(request));
    ASSERT_TRUE(settle(loop, reply));
    EXPECT_EQ(server.arrivals(), 1);
    const auto error = errorOf(reply);
    EXPECT_EQ(error.kind(), Error::Kind::socket) << error.message();
  }
}

TEST_F(ConnectionReuseTest, GetIsTriedOnceMoreOnAnotherConnection) {
  const struct {
    int warm;
    bool answered;  // the second try found a fresh connection
  } cases[] = {{1, true}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warm);
    DyingKeepAliveServer server(c.warm);
    server.warmUp(loop, client);
    auto reply = client.send({.url = server.url("/App/Version")});
    ASSERT_TRUE(settle(loop, reply));
    EXPECT_EQ(server.arrivals(), 2);
    if (c.answered) {
      EXPECT_EQ(reply.value().body, "served");
    } else {
      EXPECT_EQ(errorOf(reply).kind(), Error::Kind::socket);
    }
  }
}

// Requests one after another on one kept-alive connection, each unlike the
// one before: nothing of an ended exchange (method, body, headers, time
// limit) goes along with the next.
TEST_F(ConnectionReuseTest, NothingOfARequestGoesAlongWithTheNext) {
  const struct {
    const char* name;
    HttpRequest request;
    std::chrono::milliseconds replyAfter;
    const char* requestLine;
    std::vector<std::pair<std::string, std::string>> headers;  // those named X-, and Content-Length
    const char* body;
  } cases[] = {
      {"post with a header and a short limit",
       {.method = HttpMethod::post,
        .url = "/Comments/Add",
        .headers = {{"X-First", "1"}},
        .body = std::string("abc"),
        .timeout = HttpTimeout{1s, TimeoutScope::wholeRequest},
        .idleTimeout = 1s},
       0ms,
       "POST /Comments/Add HTTP/1.1",
       {{"X-First", "1"}, {"Content-Length", "3"}},
       "abc"},
      // Slower than the last request's limits allowed.
      {"get without limits", {.url = "/App/Version"}, 1200ms, "GET /App/Version HTTP/1.1", {}, ""},
      {"get with a header of its own",
       {.url = "/Quibs/Feed", .headers = {{"X-Second", "2"}}},
       0ms,
       "GET /Quibs/Feed HTTP/1.1",
       {{"X-Second", "2"}},
       ""},
      {"post without a body",
       {.method = HttpMethod::post, .url = "/Quibs/Listen"},
       0ms,
       "POST /Quibs/Listen HTTP/1.1",
       {{"Content-Length", "0"}},
       ""},
  };
  std::mutex mutex;
  std::vector<RawRequest> seen;
  std::atomic<int> connections = 0;
  RawServer server([&](RawConnection& c) {
    ++connections;
    for (std::size_t i = 0;; ++i) {
      RawRequest request;
      if (!c.readRequest(request)) return;
      {
        std::lock_guard lock(mutex);
        seen.push_back(request);
      }
      if (i < std::size(cases)) std::this_thread::sleep_for(cases[i].replyAfter);
      if (!c.write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")) return;
    }
  });
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    HttpRequest request = c.request;
    request.url = server.url(request.url);
    auto reply = client.send(std::move(request));
    ASSERT_TRUE(settle(loop, reply));
    ASSERT_FALSE(reply.hasError()) << errorOf(reply).message();
    EXPECT_EQ(reply.value().body, "ok");
    std::lock_guard lock(mutex);
    ASSERT_EQ(seen.size(), i + 1);
    EXPECT_EQ(seen[i].requestLine, c.requestLine);
    std::vector<std::pair<std::string, std::string>> headers;
    for (const auto& [name, value] : seen[i].headers) {
      if (name.starts_with("X-") || name == "Content-Length") headers.emplace_back(name, value);
    }
    EXPECT_EQ(headers, c.headers);
    EXPECT_EQ(seen[i].body, c.body);
  }
  EXPECT_EQ(connections.load(), 1);
}

}  // namespace
