// The contract of the system's HTTP transport (libcurl on Linux, WinHTTP on
// Windows): one table of cases, run through HttpClient against the scripted
// loopback server of testing/transport_contract/. The Linux program runs
// the server itself; the Windows program, under Wine, reaches the native
// server scripts/test-windows starts, named by QUIBS_CONTRACT_SERVER.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/error.h"
#include "engine/net/http_client.h"
#include "engine/net/trusting_transport.h"
#include "engine/platform/sha256.h"
#include "patience.h"
#include "support/temp_folder.h"

#if !defined(_WIN32)
#include "contract_server.h"
#endif

namespace engine {
namespace {

using namespace std::chrono_literals;
using quibs::testing::kPatience;

// Where the server listens.
struct ServerAddress {
  std::string host;
  int port = 0;
  int otherPort = 0;
  int closedPort = 0;
  int httpsPort = 0;
  int untrustedPort = 0;
  // The trusted port's certificate (DER; PEM beside it as certificate.pem).
  std::string certificate;

  std::string url(const std::string& path, int on = 0) const {
    return "http://" + host + ":" + std::to_string(on ? on : port) + path;
  }
};

std::optional<ServerAddress> readAddress(const std::string& text) {
  ServerAddress address;
  std::istringstream in(text);
  if (!(in >> address.host >> address.port >> address.otherPort >> address.closedPort >> address.httpsPort >>
        address.untrustedPort >> address.certificate)) {
    return std::nullopt;
  }
  return address;
}

// HTTPS to the server: with the certificate the run trusts, or with one
// nobody vouches for.
enum class Https { no, trusted, untrusted };

const std::optional<ServerAddress>& server() {
#if defined(_WIN32)
  static const auto address = [] {
    const char* given = std::getenv("QUIBS_CONTRACT_SERVER");
    return given ? readAddress(given) : std::nullopt;
  }();
#else
  static quibs::testing::ContractServer* running = new quibs::testing::ContractServer();
  static const auto address = readAddress(running->address());
#endif
  return address;
}

struct ContractCase {
  const char* name;
  HttpMethod method = HttpMethod::get;
  // On the server; "closed" is a port nothing listens on.
  const char* path = "/echo";
  Https https = Https::no;
  HttpHeaders headers;
  std::string body;
  std::optional<HttpTimeout> timeout;
  std::optional<std::chrono::milliseconds> idle;
  std::optional<std::int64_t> maxBody;
  // Sent first on the same client, so that the case's request may go on
  // the connection it kept.
  const char* warmUp = nullptr;

  // The reply's status; 0 when the exchange is to fail, with this kind and
  // a message that holds `message`.
  int status = 200;
  Error::Kind failure = Error::Kind::plain;
  std::string message;
  // Texts the body holds, in this order, and texts it does not hold.
  std::vector<std::string> bodyHas;
  std::vector<std::string> bodyLacks;
  // The reply's fields of these names, in the order received.
  std::vector<HttpHeader> fields;
  // Afterwards, GET <countPath> answers this many arrivals.
  const char* countPath = nullptr;
  int arrivals = 0;
};

HttpHeaders headers(std::initializer_list<HttpHeader> fields) {
  HttpHeaders out;
  for (const auto& field : fields) out.add(field.name, field.value);
  return out;
}

HttpTimeout whole(int ms) { return {std::chrono::milliseconds(ms), TimeoutScope::wholeRequest}; }
HttpTimeout untilHeaders(int ms) { return {std::chrono::milliseconds(ms), TimeoutScope::untilHeaders}; }

const std::vector<ContractCase>& cases() {
  static const std::vector<ContractCase> table = {
      {.name = "HeadersGoOutInTheGivenOrder",
       .headers = headers({{"X-Second", "2"}, {"X-First", "1"}, {"Authorization", "Bearer t"}}),
       .bodyHas = {"GET /echo HTTP/1.1\r\n", "X-Second: 2\r\nX-First: 1\r\nAuthorization: Bearer t\r\n"},
       .bodyLacks = {"Cookie", "Expect"}},
      {.name = "PostBodyArrivesWholeWithItsLength",
       .method = HttpMethod::post,
       .headers = headers({{"Content-Type", "text/plain; charset=utf-8"}}),
       .body = "Zo\xC3\xAB \xE2\x9C\x93 r\xC3\xA9sum\xC3\xA9",
       .bodyHas = {"POST /echo HTTP/1.1\r\n", "Content-Length: 17\r\n",
                   "\r\nZo\xC3\xAB \xE2\x9C\x93 r\xC3\xA9sum\xC3\xA9"},
       .bodyLacks = {"Expect", "x-www-form-urlencoded"}},
      {.name = "ReplyFieldsKeepTheirOrderAndBodyItsBytes",
       .path = "/head-order",
       .bodyHas = {"h\xC3\xA9llo \xE2\x9C\x93"},
       .fields = {{"Set-Cookie", "a=1"}, {"X-Z", "z"}, {"Set-Cookie", "b=2"}}},
      {.name = "WholeRequestLimitEndsASilentServer",
       .path = "/silent",
       .timeout = whole(300),
       .status = 0,
       .failure = Error::Kind::timeout,
       .message = "Timed out after 300 ms"},
      {.name = "UntilHeadersLimitEndsASilentServer",
       .path = "/silent",
       .timeout = untilHeaders(300),
       .status = 0,
       .failure = Error::Kind::timeout,
       .message = "Timed out after 300 ms"},
      {.name = "UntilHeadersLimitEndsSlowHeaders",
       .path = "/slow-head",
       .timeout = untilHeaders(400),
       .status = 0,
       .failure = Error::Kind::timeout,
       .message = "Timed out after 400 ms"},
      {.name = "IdleLimitBeforeTheHeadIsATimeout",
       .path = "/silent",
       .idle = 300ms,
       .status = 0,
       .failure = Error::Kind::timeout,
       .message = "nothing moved for 300 ms"},
      // Wide enough for the head, sent at once, to come before it.
      {.name = "IdleLimitAfterTheHeadIsAPlainStall",
       .path = "/stall-after-head",
       .idle = 1000ms,
       .status = 0,
       .failure = Error::Kind::plain,
       .message = "The reply stalled: nothing arrived for 1000 ms"},
      // A byte every 100 ms for 1.2 s.
      {.name = "ATrickleKeepsTheIdleLimitFromFiring", .path = "/trickle", .idle = 1000ms, .bodyHas = {"abcdefghijkl"}},
      // The idle limit runs out after the time limit whatever the trickle's pace.
      {.name = "WholeRequestLimitEndsATrickle",
       .path = "/trickle",
       .timeout = whole(500),
       .idle = 1000ms,
       .status = 0,
       .failure = Error::Kind::timeout,
       .message = "Timed out after 500 ms"},
      {.name = "ContentLengthOverTheBoundFailsAtTheHead",
       .path = "/large",
       .maxBody = 1000,
       .status = 0,
       .failure = Error::Kind::plain,
       .message = "Reply too large: over 1000 bytes"},
      {.name = "EndlessBodyFailsAtTheBound",
       .path = "/endless",
       .maxBody = 100'000,
       .status = 0,
       .failure = Error::Kind::plain,
       .message = "Reply too large: over 100000 bytes"},
      {.name = "BodyCutShortIsAClientError", .path = "/cut-short", .status = 0, .failure = Error::Kind::client},
      {.name = "RefusedConnectionIsASocketError", .path = "closed", .status = 0, .failure = Error::Kind::socket},
      {.name = "PostIsNeverSentTwice",
       .method = HttpMethod::post,
       .path = "/drop-second/post",
       .body = "once",
       .warmUp = "/drop-second/post",
       .status = 0,
       .failure = Error::Kind::socket,
       .message = "Connection lost after the request was sent",
       .countPath = "/count/post",
       .arrivals = 2},
      {.name = "GetIsSentOnceMoreWhenItsConnectionDiedBeforeAReply",
       .path = "/drop-second/get",
       .warmUp = "/drop-second/get",
       .bodyHas = {"3"},
       .countPath = "/count/get",
       .arrivals = 3},
      {.name = "RedirectToAnotherOriginLeavesTheHeadersBehind",
       .path = "/redirect-other",
       .headers = headers({{"Authorization", "Bearer t"}, {"X-Refresh-Token", "r"}, {"X-Plain", "p"}}),
       .bodyHas = {"GET /echo HTTP/1.1\r\n"},
       .bodyLacks = {"Authorization", "X-Refresh-Token", "X-Plain"}},
      {.name = "RedirectOnTheSameOriginKeepsThem",
       .path = "/redirect-same",
       .headers = headers({{"Authorization", "Bearer t"}}),
       .bodyHas = {"GET /echo HTTP/1.1\r\n", "Authorization: Bearer t\r\n"}},
      {.name = "ASixthRedirectIsAClientError",
       .path = "/redirect-loop",
       .status = 0,
       .failure = Error::Kind::client,
       .message = "Too many redirects"},
      {.name = "PostGetsARedirectAsData",
       .method = HttpMethod::post,
       .path = "/redirect-same",
       .body = "x",
       .status = 302,
       .fields = {{"Location", "/echo"}}},
      {.name = "HttpsWithATrustedCertificateArrives",
       .https = Https::trusted,
       .headers = headers({{"Authorization", "Bearer t"}}),
       .bodyHas = {"GET /echo HTTP/1.1\r\n", "Authorization: Bearer t\r\n"}},
      {.name = "HttpsWithAnUntrustedCertificateIsAClientError",
       .https = Https::untrusted,
       .status = 0,
       .failure = Error::Kind::client},
  };
  return table;
}

class TransportContractTest : public ::testing::TestWithParam<ContractCase> {
 protected:
  void SetUp() override {
    if (!server()) GTEST_SKIP() << "QUIBS_CONTRACT_SERVER does not name the contract server";
  }

  // Runs the loop until `future` completes; false when it did not.
  template <class T>
  bool settle(const Future<T>& future) {
    return loop.runUntil([&] { return future.isCompleted(); }, kPatience);
  }

  std::string url(const char* path, Https https = Https::no) const {
    if (https != Https::no) {
      const int port = https == Https::trusted ? server()->httpsPort : server()->untrustedPort;
      return "https://" + server()->host + ":" + std::to_string(port) + path;
    }
    return std::string(path) == "closed" ? server()->url("/", server()->closedPort) : server()->url(path);
  }

#if defined(_WIN32)
  EventLoop loop{ClockKind::manual};
#else
  // With the real clock the exchanges run on the loop's own thread, as in
  // the app; the other tests of the client (manual clock) cover the worker.
  EventLoop loop{ClockKind::real};
#endif
  HttpClient client;
};

TEST_P(TransportContractTest, Holds) {
  const ContractCase& c = GetParam();
#if !defined(_WIN32)
  // libcurl reads the CA bundle it was built with, which a test cannot add
  // to for one run: HTTPS goes through a transport of its own that trusts
  // the server's certificate (and so still refuses the untrusted one).
  // Under Wine scripts/test-windows adds the certificate to the prefix's
  // own store.
  std::optional<HttpClient> trusting;
  if (c.https != Https::no) {
    trusting.emplace(httpTransportTrustingForTesting(
        std::filesystem::path(server()->certificate).replace_filename("certificate.pem")));
  }
  HttpClient& client = trusting ? *trusting : this->client;
#endif
  if (c.warmUp) {
    auto warm = client.send({.url = url(c.warmUp)});
    ASSERT_TRUE(settle(warm));
    ASSERT_EQ(warm.value().status, 200);
  }
  HttpRequest request{.method = c.method,
                      .url = url(c.path, c.https),
                      .headers = c.headers,
                      .timeout = c.timeout,
                      .maxBodyBytes = c.maxBody,
                      .idleTimeout = c.idle};
  if (c.method == HttpMethod::post) request.body = c.body;
  auto sent = client.send(std::move(request));
  ASSERT_TRUE(settle(sent));
  if (c.status == 0) {
    ASSERT_TRUE(sent.hasError()) << "status " << sent.value().status;
    const Error* error = asError(sent.error());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->kind(), c.failure) << error->message();
    EXPECT_NE(error->message().find(c.message), std::string::npos) << error->message();
  } else {
    ASSERT_FALSE(sent.hasError()) << asError(sent.error())->message();
    const HttpReply& reply = sent.value();
    EXPECT_EQ(reply.status, c.status);
    std::size_t at = 0;
    for (const auto& text : c.bodyHas) {
      const auto found = reply.body.find(text, at);
      EXPECT_NE(found, std::string::npos) << "no " << text << " in order in:\n" << reply.body;
      if (found != std::string::npos) at = found + text.size();
    }
    for (const auto& text : c.bodyLacks) EXPECT_EQ(reply.body.find(text), std::string::npos) << text;
    std::vector<HttpHeader> fields;
    for (const auto& field : reply.headers) {
      for (const auto& wanted : c.fields) {
        if (sameHeaderName(field.name, wanted.name)) {
          fields.push_back(field);
          break;
        }
      }
    }
    ASSERT_EQ(fields.size(), c.fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(fields[i].name, c.fields[i].name);
      EXPECT_EQ(fields[i].value, c.fields[i].value);
    }
  }
  if (c.countPath) {
    auto counted = client.send({.url = url(c.countPath)});
    ASSERT_TRUE(settle(counted));
    EXPECT_EQ(counted.value().body, std::to_string(c.arrivals));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TransportContractTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A download streams into its file, whose name is Unicode on every system.
TEST_F(TransportContractTest, DownloadStreamsIntoAFileOfAnyName) {
  testing::TempFolder folder;
  const auto target = folder.path() / u8"t\u00e9l\u00e9chargement \u65e5\u672c.bin";
  auto download = client.download({.url = url("/download")}, target);
  auto result = download.result();
  ASSERT_TRUE(settle(result));
  ASSERT_FALSE(result.hasError()) << asError(result.error())->message();
  EXPECT_EQ(result.value().size, 1 << 20);
  std::string expected(1 << 20, '\0');
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  auto digest = sha256OfFile(target);
  ASSERT_TRUE(settle(digest));
  EXPECT_EQ(digest.value(), sha256Hex(expected));
}

// Cancelling ends an exchange that waits on the server at once.
TEST_F(TransportContractTest, CloseEndsAWaitingRequest) {
  auto reply = client.send({.url = url("/silent")});
  loop.runUntil([] { return false; }, 200ms);
  client.close();
  ASSERT_TRUE(settle(reply));
  ASSERT_TRUE(reply.hasError());
  EXPECT_EQ(asError(reply.error())->message(), "Request cancelled");
}

TEST_F(TransportContractTest, CancelEndsAWaitingDownload) {
  testing::TempFolder folder;
  auto download = client.download({.url = url("/silent")}, folder.path() / "never");
  auto result = download.result();
  loop.runUntil([] { return false; }, 200ms);
  download.cancel();
  ASSERT_TRUE(settle(result));
  ASSERT_TRUE(result.hasError());
  EXPECT_EQ(asError(result.error())->message(), "Download cancelled");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace engine
