// End-to-end fixture: the stand-in service runs in this process on a thread,
// and the app's wrappers reach it over real HTTP (libcurl on loopback) on a
// real-clock loop, through the app's services (AppServices) on the system's
// transport. The session lives in an in-memory token store, the settings in
// a preferences file of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <thread>

#include "engine/async/event_loop.h"
#include "engine/value/value.h"
#include "patience.h"
#include "root/app_services.h"
#include "service/service.h"
#include "support/temp_dir.h"

namespace quibs::testing {

class EndToEndTest : public ::testing::Test {
 protected:
  EndToEndTest();
  ~EndToEndTest() override;

  // Runs the loop until `f` completes (at most kPatience) and gives its value.
  template <class T>
  decltype(auto) await(const engine::Future<T>& f) {
    const bool done = loop.runUntil([&] { return f.isCompleted(); }, kPatience);
    EXPECT_TRUE(done) << "no answer in time";
    return f.value();
  }

  // A call of the service's control endpoint ("faults", "tokens", …).
  engine::Value control(const std::string& path, engine::Value body = engine::Value::map());
  // Signs in as the demo account with the test code, through the app's own
  // sign-in wrappers (the code page sends the typed contact as the
  // recipient), and stores the session.
  void signInAsDemo();

  const ApiHandler& api() const { return *services->api; }

  engine::EventLoop loop{engine::ClockKind::real};
  std::unique_ptr<quibs_service::Service> service;
  std::thread serviceThread;
  std::string baseUrl;
  std::shared_ptr<std::map<std::string, std::string>> store = std::make_shared<std::map<std::string, std::string>>();
  // Answers of the offline prompt, in order; none left: refuse.
  std::vector<bool> promptAnswers;
  int prompts = 0;
  const TempDir preferencesDir{"e2e-settings"};
  // Made in the constructor, once the service's address is known.
  std::shared_ptr<AppServices> services;
};

}  // namespace quibs::testing
