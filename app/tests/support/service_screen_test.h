// testing::ServiceScreenTest: the screen test kit with the stand-in service
// in place of the scripted transport. The views run on the manual clock; the
// requests go over real HTTP on loopback and are waited for in real time.
// A service in its https mode is reached through a transport that trusts
// its certificate (and only the test's services use that transport).
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/trusting_transport.h"
#include "engine/value/json.h"
#include "engine/value/readers.h"
#include "patience.h"
#include "service/options.h"
#include "service/service.h"
#include "services/settings/app_config.h"
#include "signin/signin_api.h"
#include "support/screen_test.h"
#include "toolkit/layout/sized_box.h"

namespace quibs::testing {

class ServiceScreenTest : public ScreenTest {
 protected:
  explicit ServiceScreenTest(quibs_service::Options options = quibs_service::testOptions())
      : service(std::make_unique<quibs_service::Service>(std::move(options))) {
    if (service->bind() < 0) throw std::runtime_error("the service cannot bind a port");
    serviceThread = std::thread([this] { service->run(); });
    baseUrl = service->baseUrl();
    apiBase = baseUrl;
    if (!service->certificateFile().empty()) {
      transportToService = engine::httpTransportTrustingForTesting(service->certificateFile());
    }
    services = makeServices(transportToService);
    // Token expiries are read against the app's clock: make it the real time.
    loop.setWallTime(std::chrono::system_clock::now());
  }
  ~ServiceScreenTest() override {
    tester.pumpView(toolkit::SizedBox{});  // the views let go before the service goes
    services->http->client().close();
    service->stop();
    serviceThread.join();
  }

  // Pumps frames until `done` (at most kPatience of real time).
  bool waitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < until) {
      tester.pump();
      if (done()) return true;
      tester.runUntil(done, std::chrono::milliseconds(50));
    }
    tester.pump();
    return done();
  }
  template <class T>
  T await(engine::Future<T> future) {
    EXPECT_TRUE(waitFor([&] { return future.isCompleted(); })) << "no answer in time";
    return future.value();
  }

  // Signs in as the seeded demo user with the e-mail code of the test mode,
  // and stores the session as the sign-in sheet does.
  void signInAsDemo() {
    SigninApi signin(api());
    const engine::Value started =
        await(signin.signIn(SignInMethod::email, "demo@example.com", services->language->language.value()));
    ASSERT_FALSE(engine::textOrEmpty(started["token"]).empty());
    const engine::Value verified = await(signin.verifyCode("123456", "demo@example.com", started["token"].asString()));
    ASSERT_TRUE(engine::isTrue(verified["success"])) << verified.toText();
    auto stored = services->auth->login(
        verified["token"], verified["refresh_token"], verified["refresh_token_expires_in"],
        verified["token_expires_in"],
        {.userId = verified["user_id"], .userName = verified["username"], .sessionId = verified["session_id"]});
    await(std::move(stored));
  }

  // A call of the service's control endpoint (docs/service.md), on a
  // service in its plain http mode.
  engine::Value control(const std::string& path, const engine::Value& body) const {
    httplib::Client client = controlClient();
    const auto reply = client.Post("/__control/" + path, engine::toJson(body), "application/json");
    if (!reply) throw std::runtime_error("no answer from the control endpoint");
    return engine::parseJson(reply->body);
  }
  // What the service received for `target` ("Feedback/Create"), oldest
  // first, as its request log holds it (form, params, files, headers).
  std::vector<engine::Value> received(const std::string& target) const {
    httplib::Client client = controlClient();
    const auto reply = client.Get("/__control/requests?target=" + target);
    if (!reply) throw std::runtime_error("no answer from the control endpoint");
    const engine::Value data = engine::parseJson(reply->body)["data"];
    std::vector<engine::Value> calls;
    for (std::size_t i = 0; i < data.size(); ++i) calls.push_back(data[i]);
    return calls;
  }

  std::unique_ptr<quibs_service::Service> service;
  std::thread serviceThread;
  std::string baseUrl;
  // The https mode's: trusts the service's certificate; none: the system's.
  std::shared_ptr<engine::HttpTransport> transportToService;

 private:
  httplib::Client controlClient() const {
    httplib::Client client("127.0.0.1", service->port());
    client.set_read_timeout(kPatience);
    return client;
  }
};

}  // namespace quibs::testing
