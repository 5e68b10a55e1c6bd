// The common set-up of tests that reach the service through the app's REST
// client: a manual clock, the fake transport, a fresh session on an
// in-memory token store, a fresh offline gate whose prompt is scripted.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/event_loop.h"
#include "engine/error.h"
#include "services/network/offline_gate.h"
#include "services/rest/app_http.h"
#include "services/session/auth_state.h"
#include "services/settings/app_config.h"
#include "support/fake_token_storage.h"
#include "support/fake_transport.h"

namespace quibs::testing {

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
