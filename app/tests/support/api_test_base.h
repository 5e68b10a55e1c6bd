// The common set-up of tests that reach the service through the app's REST
// client: a manual clock and the app's services (AppServices) made as the
// root makes them, on the fake transport, an in-memory token store, a
// preferences file of the test's own and an offline gate whose prompt is
// scripted. Screen tests hand the same services to the views through
// AppScope.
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
#include "engine/store/preferences.h"
#include "root/app_services.h"
#include "support/fake_token_storage.h"
#include "support/fake_transport.h"
#include "support/temp_dir.h"

namespace quibs::testing {

// The common set-up: a manual clock, the services on the fake transport
// and an in-memory token store, an offline gate with a presenter that
// records its prompts and answers from a queue.
class ApiTestBase : public ::testing::Test {
 protected:
  ApiTestBase() {
    loop.setWallTime(engine::WallTime(std::chrono::seconds(1'800'000'000)));
    loop.setUncaughtErrorHandler([this](std::exception_ptr e) { uncaught.push_back(engine::describeException(e)); });
    services = makeServices(transport);
  }

  // The settings' writes answer through this test's loop: they are waited
  // for, so that none is left awaiting a loop that is gone.
  void TearDown() override {
    if (preferences) loop.runUntil([&] { return !preferences->writing(); }, std::chrono::seconds(10));
  }

  // Services as the root makes them, sending through `over` (null: the
  // system's transport) to `apiBase` (links on `webBase`); the session (signed
  // out) on `tokens` (none: `store`), the settings in settingsStore(), the
  // scripted offline prompt.
  std::shared_ptr<AppServices> makeServices(std::shared_ptr<engine::HttpTransport> over,
                                            std::unique_ptr<TokenStorage> tokens = nullptr) {
    if (!tokens) {
      auto storage = std::make_unique<FakeTokenStorage>(store);
      tokenStore = storage.get();
      tokens = std::move(storage);
    }
    auto made = makeAppServices(
        {.transport = std::move(over),
         .tokens = std::move(tokens),
         .preferences = [this] { return engine::Future<std::shared_ptr<engine::Preferences>>::ready(settingsStore()); },
         .apiBaseUrl = apiBase,
         .webUrl = webBase});
    made->offline->setPresenter([this]() -> engine::Future<std::optional<bool>> {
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
    return made;
  }

  // The settings' store: `preferences` when a test set one, else a file of
  // the test's own, opened on first use.
  std::shared_ptr<engine::Preferences> settingsStore() {
    if (!preferences) preferences = engine::Preferences::open(preferencesDir / "preferences.json");
    return preferences;
  }

  const ApiHandler& api() const { return *services->api; }

  std::int64_t now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(loop.wallNow().time_since_epoch()).count();
  }

  // Signs in with tokens whose access expiry is `accessLeft` seconds away.
  void signIn(std::int64_t accessLeft = 3600, std::int64_t refreshLeft = 86400) {
    auto done = services->auth->login("access-1", "refresh-1", refreshLeft, accessLeft,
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
  // The addresses makeServices gives the run's AppConfig (empty: the
  // configured one).
  std::string apiBase = "https://api.test/";
  std::string webBase;
  std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
  std::shared_ptr<std::map<std::string, std::string>> store = std::make_shared<std::map<std::string, std::string>>();
  FakeTokenStorage* tokenStore = nullptr;
  const TempDir preferencesDir{"settings"};
  std::shared_ptr<engine::Preferences> preferences;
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
  // Last: made in the constructor from the members above.
  std::shared_ptr<AppServices> services;
};

}  // namespace quibs::testing
