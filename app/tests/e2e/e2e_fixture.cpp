/*
 * Starts the test service in-process on its own thread and builds the app's services against its
 * base URL, with fake token storage and file-backed preferences. The offline presenter is replaced
 * by one that counts prompts and answers from promptAnswers. control posts JSON straight to the
 * service's control endpoint. signInAsDemo runs the email sign-in and code verification, then logs
 * the auth service in with the returned tokens.
 */
#include "e2e_fixture.h"

#include "engine/net/http_client.h"
#include "engine/value/json.h"
#include "engine/value/readers.h"
#include "service/options.h"
#include "services/settings/app_config.h"
#include "signin/signin_api.h"
#include "support/fake_token_storage.h"
#include "support/preferences_source.h"

namespace quibs::testing {

EndToEndTest::EndToEndTest() {
  service = std::make_unique<quibs_service::Service>(quibs_service::testOptions());
  // Throwing here, before the thread starts, leaves no joinable thread for destruction to deal
  // with.
  if (service->bind() < 0) throw std::runtime_error("the service cannot bind a port");
  serviceThread = std::thread([this] { service->run(); });
  baseUrl = service->baseUrl();
  auto preferences = engine::Preferences::open(preferencesDir / "preferences.json");
  services = makeAppServices({.tokens = std::make_unique<FakeTokenStorage>(store),
                              .preferences = preferencesSourceOf(std::move(preferences)),
                              .apiBaseUrl = baseUrl});
  services->offline->setPresenter([this] {
    ++prompts;
    // Each prompt takes the front answer, and an empty queue answers false, meaning no retry.
    const bool retry = !promptAnswers.empty() && promptAnswers.front();
    if (!promptAnswers.empty()) promptAnswers.erase(promptAnswers.begin());
    return engine::Future<std::optional<bool>>::ready(std::optional<bool>(retry));
  });
}

EndToEndTest::~EndToEndTest() {
  // The thread is joined only after stop, so that run can return. A std::thread that is still
  // joinable when destroyed would call std::terminate.
  services->http->client().close();
  service->stop();
  serviceThread.join();
}

engine::Value EndToEndTest::control(const std::string& path, engine::Value body) {
  // A separate client, so control calls do not go through the app's auth or offline handling.
  engine::HttpClient client;
  engine::HttpRequest request;
  request.method = engine::HttpMethod::post;
  request.url = baseUrl + "__control/" + path;
  request.headers.add("Content-Type", "application/json");
  request.body = engine::toJson(body);
  auto reply = await(client.send(std::move(request)));
  // The reply body is parsed whatever its status.
  return engine::parseJson(reply.text());
}

void EndToEndTest::signInAsDemo() {
  SigninApi signin(api());
  const engine::Value started =
      await(signin.signIn(SignInMethod::email, "demo@example.com", services->language->language.value()));
  ASSERT_FALSE(started["token"].asString().empty());
  const engine::Value verified = await(signin.verifyCode("123456", "demo@example.com", started["token"].asString()));
  ASSERT_TRUE(engine::isTrue(verified["success"])) << verified.toText();
  // The tokens, expiries and user details come straight from the verification reply.
  await(services->auth->login(
      verified["token"], verified["refresh_token"], verified["refresh_token_expires_in"], verified["token_expires_in"],
      {.userId = verified["user_id"], .userName = verified["username"], .sessionId = verified["session_id"]}));
  ASSERT_TRUE(services->auth->isLoggedIn());
}

}  // namespace quibs::testing
