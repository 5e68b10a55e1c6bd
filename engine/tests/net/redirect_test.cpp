// Redirects that GETs follow: the caller's headers (tokens among them) stay
// with the origin they were meant for.
#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "net/net_fixture.h"

namespace {

using namespace nettest;
using engine::Error;
using engine::HttpClient;
using engine::HttpHeaders;

// An httplib server that redirects as its routes say and records, for every
// request it serves, the path and the caller's headers that came along.
class RecordingServer {
 public:
  // What one request brought: its path plus each of three caller headers, with no value when a
  // header was absent, so absence differs from an empty value.
  struct Seen {
    std::string path;
    std::optional<std::string> authorization, refreshToken, custom;
  };

  RecordingServer() {
    // The ".*" route catches every path; a path found in redirects_ gets a redirect to its target,
    // and any other path answers with its own path so the test can tell where a chain ended.
    server_.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      record(req);
      const auto to = redirects_.find(req.path);
      if (to != redirects_.end()) {
        res.set_redirect(to->second);
        return;
      }
      res.set_content("landed at " + req.path, "text/plain");
    });
  }
  // Before start().
  void redirect(std::string from, std::string to) { redirects_[std::move(from)] = std::move(to); }
  void start() { server_.start(); }
  std::string url(const std::string& path) const { return server_.url(path); }
  // The same server under another host name: another origin.
  std::string urlAsLocalhost(const std::string& path) const {
    auto address = server_.url(path);
    return address.replace(address.find("127.0.0.1"), 9, "localhost");
  }
  std::vector<Seen> seen() {
    // Returns a copy under the lock because record runs on the server thread.
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  void record(const httplib::Request& req) {
    auto header = [&](const char* name) -> std::optional<std::string> {
      if (!req.has_header(name)) return std::nullopt;
      return req.get_header_value(name);
    };
    std::lock_guard lock(mutex_);
    seen_.push_back({req.path, header("Authorization"), header("X-Refresh-Token"), header("X-Custom")});
  }

  LoopbackServer server_;
  std::map<std::string, std::string> redirects_;
  std::mutex mutex_;
  std::vector<Seen> seen_;
};

class RedirectTest : public ::testing::Test {
 protected:
  // Every request carries the same three caller headers, so each hop's record shows whether the
  // client kept them.
  engine::Future<engine::HttpReply> get(const std::string& url) {
    return client.send(
        {.url = url,
         .headers = {{"Authorization", "Bearer access-1"}, {"X-Refresh-Token", "refresh-1"}, {"X-Custom", "1"}}});
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  HttpClient client;
};

TEST_F(RedirectTest, SameOriginKeepsTheHeadersAndAnotherOriginNeverSeesThem) {
  RecordingServer home;
  RecordingServer other;
  home.redirect("/same", "/landing");
  // /away goes to another port, /by-name to another host name on the same port, and /round leaves
  // and then comes back to this origin.
  home.redirect("/away", other.url("/landing"));
  home.redirect("/by-name", home.urlAsLocalhost("/landing"));
  // Away and back: the headers do not come back with it.
  home.redirect("/round", other.url("/back"));
  other.redirect("/back", home.url("/landing"));
  home.start();
  other.start();

  struct Case {
    std::string path;
    std::string landedAt;
    bool headersArrive;
  };
  const Case cases[] = {
      {"/same", "landed at /landing", true},
      {"/away", "landed at /landing", false},
      {"/by-name", "landed at /landing", false},
      {"/round", "landed at /landing", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Counts taken before the request, so only this case's requests are compared; both servers
    // live through every case.
    const auto homeBefore = home.seen().size();
    const auto otherBefore = other.seen().size();
    auto reply = get(home.url(c.path));
    ASSERT_TRUE(settle(loop, reply));
    ASSERT_FALSE(reply.hasError()) << errorOf(reply).message();
    EXPECT_EQ(reply.value().body, c.landedAt);

    auto seen = home.seen();
    // Joins this case's requests, home's first and then other's; seen[0] is always the initial
    // request because it goes to home, though for /round the later entries are not in hop order.
    seen.erase(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(homeBefore));
    const auto others = other.seen();
    seen.insert(seen.end(), others.begin() + static_cast<std::ptrdiff_t>(otherBefore), others.end());
    // At least the first request and one redirected request.
    ASSERT_GE(seen.size(), 2u);
    // The first request always carries them.
    EXPECT_EQ(seen[0].authorization, "Bearer access-1");
    EXPECT_EQ(seen[0].refreshToken, "refresh-1");
    // Every hop after the first must carry all three headers or none; once a chain leaves the
    // origin they stay dropped, even back at home.
    for (std::size_t i = 1; i < seen.size(); ++i) {
      SCOPED_TRACE(seen[i].path);
      EXPECT_EQ(seen[i].authorization.has_value(), c.headersArrive);
      EXPECT_EQ(seen[i].refreshToken.has_value(), c.headersArrive);
      EXPECT_EQ(seen[i].custom.has_value(), c.headersArrive);
    }
  }
}

TEST_F(RedirectTest, EndlessRedirectsStopAfterFive) {
  RecordingServer server;
  // A path that redirects to itself, so only the client's limit ends the chain.
  server.redirect("/loop", "/loop");
  server.start();
  auto reply = get(server.url("/loop"));
  ASSERT_TRUE(settle(loop, reply));
  EXPECT_EQ(errorOf(reply).kind(), Error::Kind::client);
  // Six requests recorded: the first one and five followed redirects, after which the client fails
  // with a client-kind error.
  EXPECT_EQ(server.seen().size(), 6u) << "the request and five redirects";
}

TEST_F(RedirectTest, RelativeLocationsResolveAgainstTheCurrentAddress) {
  RecordingServer server;
  // "c?x=1" resolves against /a/b to /a/c with a query, and "../d" from /a/c goes up to /d;
  // req.path holds no query, so the /a/c route still matches.
  server.redirect("/a/b", "c?x=1");
  server.redirect("/a/c", "../d");
  server.start();
  auto reply = get(server.url("/a/b"));
  ASSERT_TRUE(settle(loop, reply));
  EXPECT_EQ(reply.value().body, "landed at /d");
}

}  // namespace
