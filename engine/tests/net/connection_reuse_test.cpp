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
using engine::MultipartForm;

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

}  // namespace
