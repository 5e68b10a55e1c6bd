// Bounds on what a peer can make the client take: the size of a reply body,
// a transfer that stops moving, and one that trickles.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/net/http_client.h"
#include "engine/net/http_transport.h"
#include "net/net_fixture.h"

namespace {

using namespace nettest;
using engine::Error;
using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpTimeout;
using engine::TimeoutScope;

constexpr std::int64_t kMiB = 1 << 20;

std::string okHead(std::optional<std::int64_t> length) {
  std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
  if (length) head += "Content-Length: " + std::to_string(*length) + "\r\n";
  return head + "\r\n";
}

// Sends `chunk` every `pause` until the client is gone or `times` have gone.
void trickle(RawConnection& c, std::string_view chunk, std::chrono::milliseconds pause, int times = 500) {
  for (int i = 0; i < times && c.write(chunk); ++i) std::this_thread::sleep_for(pause);
}

class ReplyLimitsTest : public ::testing::Test {
 protected:
  // The outcome of `request` as send() and as download(): the failure, or
  // nothing when it arrived whole.
  std::optional<Error> sendFailure(HttpRequest request) {
    auto reply = client.send(std::move(request));
    EXPECT_TRUE(settle(loop, reply));
    if (!reply.hasError()) return std::nullopt;
    return errorOf(reply);
  }
  std::optional<Error> downloadFailure(HttpRequest request) {
    auto download = client.download(std::move(request), dir / "file.bin");
    auto result = download.result();
    EXPECT_TRUE(settle(loop, result));
    if (!result.hasError()) return std::nullopt;
    return errorOf(result);
  }
  static void expectTooLarge(const std::optional<Error>& error) {
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), Error::Kind::plain);
    EXPECT_NE(error->message().find("Reply too large"), std::string::npos) << error->message();
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  HttpClient client;
  TempDir dir{"quibs_limits"};
};

TEST_F(ReplyLimitsTest, EndlessBodyFailsAtItsBoundAndLeavesNothing) {
  std::atomic<std::int64_t> sent{0};
  RawServer server([&](RawConnection& c) {
    RawRequest request;
    if (!c.readRequest(request)) return;
    c.write(okHead(std::nullopt));
    const std::string chunk(64 * 1024, 'x');
    // Bounded only so that a client that never stops cannot hold the test.
    while (sent.load() < 512 * kMiB && c.write(chunk)) sent += static_cast<std::int64_t>(chunk.size());
  });
  const HttpRequest request{.url = server.url("/endless"), .maxBodyBytes = kMiB};

  expectTooLarge(sendFailure(request));
  EXPECT_LT(sent.load(), 64 * kMiB) << "the client stopped reading at its bound";

  sent = 0;
  expectTooLarge(downloadFailure(request));
  EXPECT_LT(sent.load(), 64 * kMiB);
  EXPECT_TRUE(dir.entries().empty()) << "the partial file is removed";
}

TEST_F(ReplyLimitsTest, AnnouncedLengthOverTheBoundFailsAtTheHead) {
  std::atomic<std::int64_t> announced{0};
  // Announces `announced` bytes, sends a few and waits: only a client that
  // gives up at the head ends the exchange.
  RawServer server(
      [&](RawConnection& c) {
        RawRequest request;
        if (!c.readRequest(request)) return;
        c.write(okHead(announced.load()) + "head");
        c.holdOpen();
      },
      RawServer::Serving::concurrently);
  const struct {
    const char* name;
    bool download;
    std::optional<std::int64_t> limit;
    std::int64_t announced;
  } cases[] = {
      {"send, stated bound", false, kMiB, kMiB + 1},
      {"send, default bound", false, std::nullopt, HttpClient::kReplyBodyLimit + 1},
      {"download, stated size", true, 5000, 5001},
      {"download, default bound", true, std::nullopt, HttpClient::kDownloadBodyLimit + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    announced = c.announced;
    const HttpRequest request{.url = server.url("/big"), .maxBodyBytes = c.limit};
    expectTooLarge(c.download ? downloadFailure(request) : sendFailure(request));
    EXPECT_TRUE(dir.entries().empty());
  }
}

TEST_F(ReplyLimitsTest, BodyOfExactlyTheBoundArrives) {
  const std::string body(5000, 'b');
  RawServer server([&](RawConnection& c) {
    RawRequest request;
    if (!c.readRequest(request)) return;
    c.write(okHead(std::nullopt) + body);
  });
  const HttpRequest request{.url = server.url("/exact"), .maxBodyBytes = 5000};
  auto reply = client.send(request);
  ASSERT_TRUE(settle(loop, reply));
  EXPECT_EQ(reply.value().body, body);
  EXPECT_EQ(downloadFailure(request), std::nullopt);
  EXPECT_EQ(std::filesystem::file_size(dir / "file.bin"), body.size());
}

TEST_F(ReplyLimitsTest, StallBeforeTheHeadTimesOutAndInTheBodyFailsPlainly) {
  std::atomic<bool> answer{false};
  // Reads the request; then either nothing, or a head and part of the body.
  RawServer server(
      [&](RawConnection& c) {
        RawRequest request;
        if (!c.readRequest(request)) return;
        if (answer.load()) c.write(okHead(100) + "part");
        c.holdOpen();
      },
      RawServer::Serving::concurrently);
  engine::MultipartForm form;
  form.addFileBytes("audio", "AUDIO", "quib.m4a");
  const struct {
    const char* name;
    bool answer;
    HttpRequest request;
    Error::Kind kind;
  } cases[] = {
      {"GET, no answer", false, {.url = server.url("/a")}, Error::Kind::timeout},
      {"GET, body stalls", true, {.url = server.url("/a")}, Error::Kind::plain},
      {"upload, body stalls",
       true,
       {.method = HttpMethod::post, .url = server.url("/a"), .body = form},
       Error::Kind::plain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer = c.answer;
    auto request = c.request;
    // Wide enough that the head, sent at once, always comes before it; the
    // stall must be caught by the idle limit, not by a time limit.
    request.idleTimeout = 1s;
    request.timeout = HttpTimeout{5s, TimeoutScope::untilHeaders};
    const auto error = sendFailure(request);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), c.kind) << error->message();
    EXPECT_FALSE(c.kind == Error::Kind::plain && error->isConnectionFailure());
  }
  answer = true;
  HttpRequest request{.url = server.url("/file"), .idleTimeout = 1s};
  EXPECT_EQ(downloadFailure(request).value_or(Error("none")).kind(), Error::Kind::plain);
  EXPECT_TRUE(dir.entries().empty());
}

TEST_F(ReplyLimitsTest, TrickleIsEndedByATimeLimit) {
  std::atomic<bool> inHead{false};
  // One byte of the body, or one header line, every 20 ms for ever.
  RawServer server([&](RawConnection& c) {
    RawRequest request;
    if (!c.readRequest(request)) return;
    if (inHead.load()) {
      c.write("HTTP/1.1 200 OK\r\n");
      trickle(c, "X-Pad: 1\r\n", 20ms);
    } else {
      c.write(okHead(std::nullopt));
      trickle(c, "z", 20ms);
    }
  });
  const struct {
    const char* name;
    bool inHead;
    TimeoutScope scope;
  } cases[] = {
      {"body, whole request", false, TimeoutScope::wholeRequest},
      {"headers, whole request", true, TimeoutScope::wholeRequest},
      {"headers, until headers", true, TimeoutScope::untilHeaders},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    inHead = c.inHead;
    // The idle limit runs out after the time limit whatever the server's
    // pace: only the time limit can end the exchange.
    const auto error =
        sendFailure({.url = server.url("/drip"), .timeout = HttpTimeout{300ms, c.scope}, .idleTimeout = 2s});
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), Error::Kind::timeout) << error->message();
  }
}

TEST_F(ReplyLimitsTest, InvalidLimitsAreRefusedBeforeSending) {
  const HttpRequest cases[] = {
      {.url = "http://127.0.0.1:1/", .maxBodyBytes = -1},
      {.url = "http://127.0.0.1:1/", .idleTimeout = 0ms},
  };
  for (const auto& request : cases) {
    const auto error = sendFailure(request);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), Error::Kind::client);
  }
}

// A request body that takes at least `pause` to give each of its chunks, as
// an upload on a slow link does.
class SlowBody final : public engine::HttpBodySource {
 public:
  SlowBody(int chunks, std::chrono::milliseconds pause) : left_(chunks), pause_(pause) {}
  std::uint64_t size() const override { return static_cast<std::uint64_t>(left_) * kChunk.size(); }
  std::size_t read(char* buffer, std::size_t capacity) override {
    if (sent_ == size()) return 0;
    std::this_thread::sleep_for(pause_);
    const std::size_t n = std::min<std::size_t>(capacity, kChunk.size());
    std::memcpy(buffer, kChunk.data(), n);
    sent_ += n;
    return n;
  }

 private:
  static constexpr std::string_view kChunk = "0123456789abcdef";
  int left_;
  std::chrono::milliseconds pause_;
  std::uint64_t sent_ = 0;
};

// What the transport reported; a server thread may wait until the client
// has received some bytes of the body.
struct OutcomeSink final : engine::HttpResponseSink {
  engine::SinkAnswer onHead(int headStatus, engine::HttpHeaders) override {
    status = headStatus;
    return engine::SinkAnswer::proceed;
  }
  engine::SinkAnswer onBody(std::string_view bytes) override {
    {
      std::lock_guard lock(mutex_);
      body += bytes;
    }
    received_.notify_all();
    return engine::SinkAnswer::proceed;
  }
  void onEnd(std::optional<Error> end) override {
    failure = std::move(end);
    ended.open();
  }
  // False when `size` bytes had not come within the patience.
  bool waitForBody(std::size_t size) {
    std::unique_lock lock(mutex_);
    return received_.wait_for(lock, quibs::testing::kPatience, [&] { return body.size() >= size; });
  }

  int status = 0;
  std::string body;  // under mutex_ until ended
  std::optional<Error> failure;
  Gate ended;

 private:
  std::mutex mutex_;
  std::condition_variable received_;
};

TEST_F(ReplyLimitsTest, SlowButMovingReplyIsReadToTheEnd) {
  // Each byte of the body comes a quarter of the idle limit after the client
  // received the one before, so no gap comes near the limit however late
  // either side runs; together they take longer than it.
  constexpr int kBytes = 6;
  auto sink = std::make_shared<OutcomeSink>();
  RawServer server([&](RawConnection& c) {
    RawRequest request;
    if (!c.readRequest(request)) return;
    c.write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBytes) + "\r\nConnection: close\r\n\r\n");
    for (int i = 0; i < kBytes; ++i) {
      if (!sink->waitForBody(static_cast<std::size_t>(i))) return;
      std::this_thread::sleep_for(250ms);
      if (!c.write("z")) return;
    }
  });
  engine::OutgoingRequest request;
  request.url = server.url("/slow");
  request.idleTimeout = 1s;
  engine::systemHttpTransport()->start(std::move(request), sink);
  ASSERT_TRUE(sink->ended.wait());
  EXPECT_FALSE(sink->failure.has_value()) << sink->failure->message();
  EXPECT_EQ(sink->body, "zzzzzz");
}

TEST(UploadLimitsTest, TheWaitForTheHeadStartsWhenTheWholeBodyIsSent) {
  // The server answers once it has the body; sending it takes longer than
  // the limit on the wait for the head.
  RawServer server([](RawConnection& c) {
    RawRequest request;
    if (c.readRequest(request)) c.write("HTTP/1.1 201 Created\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  });
  engine::OutgoingRequest request;
  request.method = HttpMethod::post;
  request.url = server.url("/upload");
  request.body = std::make_unique<SlowBody>(3, 400ms);
  request.timeout = HttpTimeout{1s, TimeoutScope::untilHeaders};
  request.idleTimeout = 5s;
  auto sink = std::make_shared<OutcomeSink>();
  engine::systemHttpTransport()->start(std::move(request), sink);
  ASSERT_TRUE(sink->ended.wait());
  EXPECT_FALSE(sink->failure.has_value()) << sink->failure->message();
  EXPECT_EQ(sink->status, 201);
}

}  // namespace
