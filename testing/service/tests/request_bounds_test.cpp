// What one request can make the service do: replies never longer than the
// file asked for, bodies refused from their declared length or at the limit
// as they arrive, and an answer for a client that closed its sending side.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "service_fixture.h"

namespace quibs_service::testing {
namespace {

using quibs::testing::kPatience;
using namespace std::chrono_literals;

// A client on a raw connection, for requests no HTTP library would send.
class RawClient {
 public:
  // connected_ stays false when either the socket or connect fails, and every send then returns
  // false.
  explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool send(std::string_view bytes) {
    // MSG_NOSIGNAL makes a write to a connection the service has closed return an error instead of
    // raising SIGPIPE. A short write counts as failure too, which is what stops the trickle loops.
    return connected_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // SHUT_WR ends only the sending side. The client can still read the reply.
  void halfClose() { ::shutdown(fd_, SHUT_WR); }

  // What arrives until the reply's head and `Content-Length` bytes of body
  // are in, the connection ends, or the patience runs out.
  std::string readReply() {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + kPatience;
    char buffer[65536];
    while (!complete(got) && std::chrono::steady_clock::now() < until) {
      pollfd watch{fd_, POLLIN, 0};
      // The 100 ms poll rechecks the deadline even when nothing arrives. A timeout or a poll error
      // just loops again.
      if (::poll(&watch, 1, 100) <= 0) continue;
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      // Zero means the service closed the connection and negative means an error. Either way the
      // bytes gathered so far are returned.
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }

 private:
  // A reply counts as complete only when its head has ended and carries a Content-Length inside
  // it. For example, with the head ending at index 40 and "Content-Length: 5", a 49-byte reply
  // gives 49-40-4 = 5 ≥ 5. A head without that exact header never completes, so reading lasts
  // until close or the deadline.
  static bool complete(const std::string& reply) {
    const auto headEnd = reply.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    const auto field = reply.find("Content-Length: ");
    if (field == std::string::npos || field > headEnd) return false;
    return reply.size() - headEnd - 4 >= std::stoull(reply.substr(field + 16));
  }

  int fd_;
  bool connected_ = false;
};

struct RawReply {
  int status = -1;
  std::string head, body;
};

// status stays -1 and head and body stay empty unless the text starts with "HTTP/1.1 " and
// contains a blank line. The status is read from the three characters at offset 9.
RawReply parse(const std::string& reply) {
  RawReply parsed;
  const auto headEnd = reply.find("\r\n\r\n");
  if (reply.rfind("HTTP/1.1 ", 0) != 0 || headEnd == std::string::npos) return parsed;
  parsed.status = std::stoi(reply.substr(9, 3));
  parsed.head = reply.substr(0, headEnd);
  parsed.body = reply.substr(headEnd + 4);
  return parsed;
}

class RequestBoundsTest : public ServiceTest {
 protected:
  // Each exchange uses its own connection, which closes when the client leaves scope after the
  // reply is read.
  RawReply exchange(const std::string& request, bool halfClose = false) const {
    RawClient client(service_->port());
    EXPECT_TRUE(client.send(request));
    if (halfClose) client.halfClose();
    return parse(client.readReply());
  }
  // framing must end in "\r\n". The added "\r\n" closes the head, and the body follows with no
  // framing of its own.
  static std::string played(const std::string& framing, const std::string& body) {
    return "POST /Quibs/Played HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + framing + "\r\n" +
           body;
  }
};

TEST_F(RequestBoundsTest, RangesAskForAtMostTheFileOnce) {
  const std::string file = client().Get("/media/audio/1001.wav")->body;
  ASSERT_GT(file.size(), 1000u);
  const auto size = std::to_string(file.size());
  // This makes 400 ranges that each start at 0 and cover the whole file. The expected answer is
  // one plain 200 copy, not 400 copies.
  std::string manyStarts = "0-";
  for (int i = 0; i < 399; ++i) manyStarts += ",0-";
  const struct {
    const char* name;
    std::string range;
    int status;
    std::string body;
    const char* contentRange;
  } cases[] = {
      {"one range", "bytes=10-19", 206, file.substr(10, 10), "bytes 10-19/"},
      {"from an offset", "bytes=1000-", 206, file.substr(1000), "bytes 1000-"},
      {"the last bytes", "bytes=-4", 206, file.substr(file.size() - 4), "bytes "},
      {"an end past the file", "bytes=0-99999999", 206, file, "bytes 0-"},
      {"the whole file four hundred times", "bytes=" + manyStarts, 200, file, nullptr},
      {"two small ranges", "bytes=0-1,5-6", 200, file, nullptr},
      {"a start past the end", "bytes=" + size + "-", 416, "", "bytes */"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RawReply reply =
        exchange("GET /media/audio/1001.wav HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: " + c.range + "\r\n\r\n");
    EXPECT_EQ(reply.status, c.status) << reply.head;
    // A 416 body is not compared. Only its size is bounded below.
    if (c.status != 416) {
      EXPECT_EQ(reply.body, c.body);
    }
    EXPECT_LE(reply.body.size(), file.size());
    // Cases with a null contentRange expect a plain 200 and skip the check. The others match only
    // a prefix, because the file's total size follows it.
    if (c.contentRange) {
      EXPECT_NE(reply.head.find(std::string("Content-Range: ") + c.contentRange), std::string::npos);
    }
  }
  // An error is never cut to a range.
  const RawReply missing =
      exchange("GET /media/audio/999999.wav HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: bytes=0-3\r\n\r\n");
  EXPECT_EQ(missing.status, 404);
  EXPECT_TRUE(Json::parse(missing.body, nullptr, false).is_object()) << missing.body;
}

TEST_F(RequestBoundsTest, DeclaredLengthsThatCannotBeReadAreRefusedFromTheHead) {
  const struct {
    const char* length;
    int status;
  } cases[] = {
      {"abc", 400}, {"-5", 400}, {"12x", 400}, {"1 2", 400}, {"200000000", 413}, {"99999999999999999999999", 413},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    // The body trickles for ever: only a service that decides from the head
    // answers.
    RawClient client(service_->port());
    // The body opens with "{" so that it is never complete JSON.
    ASSERT_TRUE(client.send(played(std::string("Content-Length: ") + c.length + "\r\n", "{")));
    std::atomic<bool> answered{false};
    // Spaces are sent 1 KiB every 5 ms until the reply has been read or a send fails after the
    // service closes. A fixed body length would let a service that waits for the whole body answer
    // anyway.
    std::thread trickle([&] {
      while (!answered.load() && client.send(std::string(1024, ' '))) std::this_thread::sleep_for(5ms);
    });
    const RawReply reply = parse(client.readReply());
    // The flag is set before join, because otherwise the thread would keep sending as long as the
    // connection accepts data.
    answered = true;
    trickle.join();
    EXPECT_EQ(reply.status, c.status) << reply.head;
    EXPECT_NE(reply.head.find("Connection: close"), std::string::npos);
    EXPECT_EQ(Json::parse(reply.body, nullptr, false)["success"], false) << reply.body;
  }
  // The service still serves other requests after these refusals.
  EXPECT_EQ(get("/Tags/Feed").status, 200);
}

TEST_F(RequestBoundsTest, ChunkedBodyOverTheLimitIsRefusedAsTooLarge) {
  const size_t limit = Options().maxUploadBytes;
  const std::string chunk(1 << 20, ' ');
  char size[16];
  // The chunk-size line is hex followed by CRLF. For example, 1 << 20 gives "100000\r\n".
  std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
  RawClient client(service_->port());
  ASSERT_TRUE(client.send(played("Transfer-Encoding: chunked\r\n", "")));
  // sent is checked before each chunk, so the loop stops only once more than the limit has gone
  // out. For example, a 2 MiB limit sends chunks at 0, 1 and 2 MiB, 3 MiB in all. A failed send
  // ends the loop early.
  for (size_t sent = 0; sent <= limit && client.send(size + chunk + "\r\n"); sent += chunk.size()) {
  }
  // The send result is ignored here, because the service may already have refused the body and
  // closed.
  client.send("0\r\n\r\n");
  const RawReply reply = parse(client.readReply());
  EXPECT_EQ(reply.status, 413) << reply.head;

  const std::string small = R"({"quib_id": "1001"})";
  // The buffer is reused for the 19-byte body, whose size line is "13\r\n".
  std::snprintf(size, sizeof size, "%zx\r\n", small.size());
  const RawReply fits = exchange(played("Transfer-Encoding: chunked\r\n", size + small + "\r\n0\r\n\r\n"));
  EXPECT_EQ(fits.status, 200) << fits.head;
  EXPECT_TRUE(Json::parse(fits.body, nullptr, false)["plays"].is_number()) << fits.body;
}

// The whole request is sent before the half-close, and the service must still answer both the POST
// and the GET.
TEST_F(RequestBoundsTest, ARequestFollowedByAHalfCloseIsAnswered) {
  const std::string body = R"({"quib_id": "1001"})";
  const RawReply post =
      exchange(played("Content-Length: " + std::to_string(body.size()) + "\r\n", body), /*halfClose=*/true);
  EXPECT_EQ(post.status, 200) << post.head;
  EXPECT_TRUE(Json::parse(post.body, nullptr, false)["plays"].is_number()) << post.body;
  const RawReply get = exchange("GET /Tags/Feed?limit=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", /*halfClose=*/true);
  EXPECT_EQ(get.status, 200) << get.head;
}

}  // namespace
}  // namespace quibs_service::testing
