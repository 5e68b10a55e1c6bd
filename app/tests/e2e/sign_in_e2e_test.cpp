// Signing in and registering through the sign-in sheet itself, against the
// stand-in service running in this process in test mode (every code is
// 123456): the views on the manual clock, the requests over real HTTP
// (libcurl on loopback), the session stored through the token store.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "engine/net/http_client.h"
#include "engine/value/json.h"
#include "engine/value/readers.h"
#include "patience.h"
#include "profile/profile_body.h"
#include "service/options.h"
#include "service/service.h"
#include "services/rest/profile_api.h"
#include "services/settings/app_config.h"
#include "signin/sign_in_screen.h"
#include "signin/sign_in_sheet_test.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;

const std::filesystem::path kPicture = testing::samplePicture();
using testing::bytesOf;

class SignInEndToEndTest : public testing::SignInSheetTest {
 protected:
  SignInEndToEndTest() {
    service = std::make_unique<quibs_service::Service>(quibs_service::testOptions());
    if (service->bind() < 0) throw std::runtime_error("the service cannot bind a port");
    serviceThread = std::thread([this] { service->run(); });
    baseUrl = service->baseUrl();
    apiBase = baseUrl;
    services = makeServices(nullptr);
  }
  ~SignInEndToEndTest() override {
    tester.pumpView(SizedBox{});
    services->http->client().close();
    service->stop();
    serviceThread.join();
  }

  // Frames 50 ms apart on the view's clock while the service answers in
  // real time, until `done` (at most kPatience of real time).
  bool waitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + quibs::testing::kPatience;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      tester.runUntil(done, 20ms);
      tester.pump(50ms);
    }
    return true;
  }
  bool waitFor(const Finder& finder) {
    return waitFor([&] { return tester.exists(finder); });
  }
  template <class T>
  T result(const engine::Future<T>& f) {
    EXPECT_TRUE(tester.runUntil([&] { return f.isCompleted(); }, 20s));
    return f.value();
  }
  // A GET of the service's own (a picture, the control endpoint).
  engine::HttpReply get(const std::string& path) {
    engine::HttpClient client;
    engine::HttpRequest request;
    request.url = baseUrl + path;
    return result(client.send(std::move(request)));
  }

  // The contact page sends `contact`; on the code page, `code` is typed.
  void signInWith(const std::string& contact, const std::string& code = "123456") {
    openSheet();
    type("signin_sheet.contact", contact);
    tap("signin_sheet.continue");
    ASSERT_TRUE(waitFor([&] { return pageShown() == 1 && tester.exists(key("signin_sheet.sent_to")); }));
    run(800ms);  // the focus arrives
    type("signin_sheet.code", code);
  }

  std::unique_ptr<quibs_service::Service> service;
  std::thread serviceThread;
  std::string baseUrl;
};

TEST_F(SignInEndToEndTest, AReturningUserSignsInWithTheEmailCodeAndLandsOnTheirProfile) {
  table = {ShellRoute{
      .builder = [](BuildContext&, const RouterState&, ViewRef child) { return child; },
      .routes = {GoRoute{.path = "/signin",
                         .builder = [](BuildContext&, const RouterState&) -> ViewRef { return SignInScreen{}; }},
                 GoRoute{.path = "/:username", .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                           return ProfileBody{.username = state.pathParameter("username")};
                         }}}}};
  signInWith(" demo@example.com ");
  ASSERT_TRUE(waitFor([&] { return services->auth->isLoggedIn() && alert().has_value(); }));
  run(600ms);
  EXPECT_EQ(alert(), "Welcome back!");
  EXPECT_EQ(location(), "/demo");
  EXPECT_FALSE(exists(key("signin_sheet.pager")));
  // Then the user's own profile, loaded from the service.
  ASSERT_TRUE(waitFor(key("profile.edit")));
  EXPECT_TRUE(shows("Demo Listener"));

  // The session is stored, and it is one the service accepts.
  EXPECT_EQ((*store)["username"], "demo");
  EXPECT_FALSE((*store)["auth_token"].empty());
  EXPECT_FALSE((*store)["refresh_token"].empty());
  EXPECT_FALSE((*store)["session_id"].empty());
  EXPECT_FALSE((*store)["user_id"].empty());
  const RecordList blocked = result(ProfileApi(api()).blocked());
  EXPECT_EQ(blocked.size(), 2u) << "the demo account's blocked users";
}

TEST_F(SignInEndToEndTest, ANewContactRegistersWithAPictureAndIsSignedIn) {
  signInWith("newcomer@example.com");
  ASSERT_TRUE(waitFor([&] { return pageShown() == 2; }));
  run(400ms);

  picker.paths = {kPicture.string()};
  tester.tap(key("signin_sheet.avatar"));
  ASSERT_TRUE(waitFor(key("signin_sheet.avatar_picture")));
  type("signin_sheet.display_name", "New Comer");
  type("signin_sheet.username", "newcomer");
  EXPECT_EQ(tester.viewOf<TextField>(field("signin_sheet.username")).controller->text(), "@newcomer");
  tap("signin_sheet.finish");

  ASSERT_TRUE(waitFor([&] { return services->auth->isLoggedIn() && alert().has_value(); }));
  run(600ms);
  EXPECT_EQ(alert(), "Welcome to Quibs!");
  EXPECT_EQ(location(), "/signin") << "a new account stays where it was";
  EXPECT_FALSE(exists(key("signin_sheet.pager")));
  EXPECT_EQ((*store)["username"], "newcomer");
  const std::string userId = (*store)["user_id"];
  ASSERT_FALSE(userId.empty());

  // The service has the account, with the picture as it was chosen.
  const engine::Value profile = result(ProfileApi(api()).getProfile("newcomer"));
  EXPECT_EQ(engine::textOrEmpty(profile["display_name"]), "New Comer");
  const engine::HttpReply avatar = get("User/Avatar?user_id=" + userId);
  EXPECT_EQ(avatar.status, 200);
  EXPECT_TRUE(avatar.body == bytesOf(kPicture)) << "the picture as chosen, " << avatar.body.size() << " bytes";
}

TEST_F(SignInEndToEndTest, TheBotsCodeRegistersTheBotUser) {
  openBotSheet();
  type("signin_sheet.code", "123456");
  ASSERT_TRUE(waitFor([&] { return pageShown() == 2; }));
  run(400ms);
  EXPECT_EQ(tester.viewOf<TextField>(field("signin_sheet.username")).controller->text(), "@tg_listener");
  tap("signin_sheet.finish");
  ASSERT_TRUE(waitFor([&] { return services->auth->isLoggedIn() && alert().has_value(); }));
  EXPECT_EQ((*store)["username"], "tg_listener");
}

TEST_F(SignInEndToEndTest, AWrongCodeIsRefused) {
  signInWith("demo@example.com", "000000");
  ASSERT_TRUE(waitFor([&] { return alert().has_value(); }));
  EXPECT_EQ(alert(), "The code provided is invalid");
  EXPECT_FALSE(services->auth->isLoggedIn());
  EXPECT_TRUE(store->empty());
  EXPECT_EQ(pageShown(), 1);
}

}  // namespace
}  // namespace quibs
