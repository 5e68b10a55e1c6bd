// Fakes for the REST client's tests: an HTTP transport that answers from a
// script and records what was sent, and an in-memory token store.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "api/auth_state.h"
#include "support/fake_token_storage.h"
#include "core/config/app_config.h"
#include "core/network/app_http.h"
#include "core/network/offline_gate.h"
#include "engine/async/event_loop.h"
#include "engine/error.h"
#include "engine/net/http_transport.h"

namespace quibs::testing {

struct SentRequest {
  engine::HttpMethod method = engine::HttpMethod::get;
  std::string url;
  engine::HttpHeaders headers;
  std::string body;
  std::optional<std::chrono::milliseconds> idleTimeout;
};

// What the fake answers to one request.
struct FakeReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};
// Headers arrive, the body never does; a request with an idle limit then
// fails as the HTTP client fails it, with a plain Error, once the limit has
// passed on the loop's clock.
struct StallAfterHead {};
// No answer at all, until the client gives up.
struct NoAnswer {};
using FakeAnswer = std::variant<FakeReply, engine::Error, StallAfterHead, NoAnswer>;

class FakeTransport final : public engine::HttpTransport {
 public:
  // Answers requests whose address ends with the key; the first matching
  // answer is used up, the last one stays.
  void answer(std::string pathSuffix, FakeAnswer reply) { script_[std::move(pathSuffix)].push_back(std::move(reply)); }
  // Replaces whatever was scripted for that path.
  void answerOnly(const std::string& pathSuffix, FakeAnswer reply) {
    script_[pathSuffix].clear();
    answer(pathSuffix, std::move(reply));
  }

  engine::TransferId start(engine::OutgoingRequest request,
                           std::shared_ptr<engine::HttpResponseSink> sink) override {
    SentRequest sent{request.method, request.url, request.headers, {}, request.idleTimeout};
    if (request.body) {
      char buffer[4096];
      while (auto n = request.body->read(buffer, sizeof buffer)) sent.body.append(buffer, n);
    }
    sent_.push_back(sent);
    const auto id = ++nextId_;
    FakeAnswer reply = next(sent.url);
    if (auto* r = std::get_if<FakeReply>(&reply)) {
      engine::HttpHeaders headers;
      headers.add("Content-Type", r->contentType);
      sink->onHead(r->status, headers);
      sink->onBody(r->body);
      sink->onEnd(std::nullopt);
    } else if (auto* e = std::get_if<engine::Error>(&reply)) {
      sink->onEnd(*e);
    } else {
      stalled_.emplace(id, sink);
      if (std::holds_alternative<StallAfterHead>(reply)) {
        sink->onHead(200, {});
        if (request.idleTimeout) {
          engine::EventLoop::current().addTimer(*request.idleTimeout,
                                                [this, id] { end(id, engine::Error("The reply stalled")); });
        }
      }
    }
    return id;
  }

  void cancel(engine::TransferId id) override { end(id, engine::Error("Request cancelled")); }

  const std::vector<SentRequest>& sent() const { return sent_; }
  std::size_t countSentTo(const std::string& suffix) const {
    std::size_t n = 0;
    for (const auto& s : sent_) n += s.url.substr(0, s.url.find('?')).ends_with(suffix);
    return n;
  }

 private:
  void end(engine::TransferId id, engine::Error error) {
    auto it = stalled_.find(id);
    if (it == stalled_.end()) return;
    auto sink = it->second;
    stalled_.erase(it);
    sink->onEnd(std::move(error));
  }

  FakeAnswer next(const std::string& url) {
    for (auto& [suffix, replies] : script_) {
      const std::string path = url.substr(0, url.find('?'));
      if (!path.ends_with(suffix) || replies.empty()) continue;
      FakeAnswer reply = replies.front();
      if (replies.size() > 1) replies.pop_front();
      return reply;
    }
    return FakeReply{404, R"({"success":false,"message":"no script"})"};
  }

  std::map<std::string, std::deque<FakeAnswer>> script_;
  std::vector<SentRequest> sent_;
  std::map<engine::TransferId, std::shared_ptr<engine::HttpResponseSink>> stalled_;
  engine::TransferId nextId_ = 0;
};

// The common set-up: a manual clock, the fake transport behind the app's
// HTTP client, a fresh session on an in-memory store, a fresh offline gate
// with a presenter that records its prompts and answers from a queue.
class ApiTestBase : public ::testing::Test {
 protected:
  ApiTestBase() {
    loop.setWallTime(engine::WallTime(std::chrono::seconds(1'800'000'000)));
    loop.setUncaughtErrorHandler([this](std::exception_ptr e) { uncaught.push_back(engine::describeException(e)); });
    setHttpTransportForTesting(transport);
    const std::string base = "https://api.test/";
    AppConfig::setApiBaseUrlForTesting(&base);
    auto storage = std::make_unique<FakeTokenStorage>(store);
    tokenStore = storage.get();
    AuthState::resetForTesting(std::move(storage));
    OfflineGate::resetForTesting();
    OfflineGate::instance().setPresenter([this]() -> engine::Future<std::optional<bool>> {
      ++prompts;
      if (holdPrompts) {
        openPrompts.emplace_back();
        return openPrompts.back().future();
      }
      if (promptAnswers.empty()) return engine::Future<std::optional<bool>>::ready(std::optional<bool>(false));
      auto answer = promptAnswers.front();
      promptAnswers.pop_front();
      return engine::Future<std::optional<bool>>::ready(answer);
    });
  }
  ~ApiTestBase() override {
    setHttpTransportForTesting(nullptr);
    AppConfig::setApiBaseUrlForTesting(nullptr);
    OfflineGate::resetForTesting();
    AuthState::resetForTesting(std::make_unique<FakeTokenStorage>(std::make_shared<std::map<std::string, std::string>>()));
  }

  std::int64_t now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(loop.wallNow().time_since_epoch()).count();
  }

  // Signs in with tokens whose access expiry is `accessLeft` seconds away.
  void signIn(std::int64_t accessLeft = 3600, std::int64_t refreshLeft = 86400) {
    auto done = AuthState::instance()->login("access-1", "refresh-1", refreshLeft, accessLeft,
                                             {.userId = "u1", .userName = "ann", .sessionId = "s1"});
    loop.runUntilIdle();
    done.value();
  }

  // Runs the loop until idle and gives the future's value (rethrowing its
  // failure).
  template <class T>
  decltype(auto) settle(const engine::Future<T>& f) {
    loop.runUntilIdle();
    EXPECT_TRUE(f.isCompleted());
    return f.value();
  }

  engine::EventLoop loop{engine::ClockKind::manual};
  std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
  std::shared_ptr<std::map<std::string, std::string>> store = std::make_shared<std::map<std::string, std::string>>();
  FakeTokenStorage* tokenStore = nullptr;
  // Answers given at once, in order; none left: refuse.
  std::deque<std::optional<bool>> promptAnswers;
  // Or: prompts stay open, as a sheet waiting for the user, until answered.
  bool holdPrompts = false;
  std::deque<engine::Completer<std::optional<bool>>> openPrompts;
  void answerPrompt(bool retry) {
    auto prompt = openPrompts.front();
    openPrompts.pop_front();
    prompt.complete(retry);
  }
  int prompts = 0;
  std::vector<std::string> uncaught;
};

}  // namespace quibs::testing
