// The report sheet and the follow-list sheet against the stand-in service in
// this process, over real HTTP: a report reaches the moderators' list with
// what the user chose and typed, and a follow list longer than a page is
// paged through to its end, pictures and all.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/value/json.h"
#include "engine/value/readers.h"
#include "feed/feed_api.h"
#include "kit/alert.h"
#include "kit/probe_key.h"
#include "patience.h"
#include "profile/follow_list_sheet.h"
#include "report/report_sheet.h"
#include "service/options.h"
#include "service/service.h"
#include "services/settings/app_config.h"
#include "signin/signin_api.h"
#include "support/screen_test.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/raw_image.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/list_view.h"
#include "toolkit/text_input/text_field.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;

// The screen test kit with the real service behind the app's HTTP client
// instead of the scripted one. The clock stays manual; replies come from
// the service's thread, so the test waits for them in real time.
class ReportFollowEndToEndTest : public testing::ScreenTest {
 protected:
  ReportFollowEndToEndTest() {
    service = std::make_unique<quibs_service::Service>(quibs_service::testOptions());
    if (service->bind() < 0) throw std::runtime_error("the service cannot bind a port");
    serviceThread = std::thread([this] { service->run(); });
    baseUrl = service->baseUrl();
    apiBase = baseUrl;
    services = makeServices(nullptr);
  }
  ~ReportFollowEndToEndTest() override {
    tester.pumpView(SizedBox{});  // the views let go before the service goes
    services->http->client().close();
    service->stop();
    serviceThread.join();
  }

  template <class T>
  decltype(auto) await(const engine::Future<T>& f) {
    EXPECT_TRUE(tester.runUntil([&] { return f.isCompleted(); }, quibs::testing::kPatience)) << "no answer in time";
    return f.value();
  }
  // Frames until `shown` holds (at most kPatience of real time). A reply may be
  // taken in while a frame is pumped and then need one more frame to show,
  // so the waits between frames are short.
  bool waitFor(const std::function<bool()>& shown) {
    const auto deadline = std::chrono::steady_clock::now() + quibs::testing::kPatience;
    for (;;) {
      tester.pump();
      if (shown()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      tester.runUntil([] { return false; }, std::chrono::milliseconds(10));
    }
  }

  // A client of the service's control endpoint (see docs/service.md), as
  // patient as the rest of the test.
  httplib::Client controlClient() const {
    httplib::Client client("127.0.0.1", service->port());
    client.set_connection_timeout(quibs::testing::kPatience);
    client.set_read_timeout(quibs::testing::kPatience);
    client.set_write_timeout(quibs::testing::kPatience);
    return client;
  }
  // A control call of the service.
  Value control(const std::string& path, const Value& body) const {
    httplib::Client client = controlClient();
    const auto reply = client.Post("/__control/" + path, engine::toJson(body), "application/json");
    if (!reply) throw std::runtime_error("no answer from the control endpoint");
    return engine::parseJson(reply->body);
  }
  // What the service received for `target` ("Reports/Create"), oldest first.
  std::vector<Value> received(const std::string& target) const {
    httplib::Client client = controlClient();
    const auto reply = client.Get("/__control/requests?target=" + target);
    if (!reply) throw std::runtime_error("no answer from the control endpoint");
    const Value data = engine::parseJson(reply->body)["data"];
    std::vector<Value> calls;
    for (std::size_t i = 0; i < data.size(); ++i) calls.push_back(data[i]);
    return calls;
  }

  void signInAsDemo() {
    SigninApi signin(api());
    const engine::Value started =
        await(signin.signIn(SignInMethod::email, "demo@example.com", services->language->language.value()));
    const engine::Value verified =
        await(signin.verifyCode("123456", "demo@example.com", engine::textOrEmpty(started["token"])));
    ASSERT_TRUE(engine::isTrue(verified["success"])) << verified.toText();
    await(services->auth->login(
        verified["token"], verified["refresh_token"], verified["refresh_token_expires_in"],
        verified["token_expires_in"],
        {.userId = verified["user_id"], .userName = verified["username"], .sessionId = verified["session_id"]}));
  }

  // The routed app at "/@demo", a profile page standing for whatever screen
  // opens the sheets; `/:username` shows which profile is open.
  std::shared_ptr<Router> openApp() {
    return openPath({GoRoute{.path = "/:username",
                             .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                               return Text{.text = "profile " + state.pathParameters.at("username")};
                             }}},
                    "/@demo");
  }
  BuildContext& page(const std::string& username) { return tester.findOne(find::text("profile " + username)); }

  std::unique_ptr<quibs_service::Service> service;
  std::thread serviceThread;
  std::string baseUrl;
};

// Given this entity, the report gets this answer and the user reads this.
struct ReportCase {
  const char* name;
  bool existing;
  std::string alert;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class ReportEndToEndTest : public ReportFollowEndToEndTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportEndToEndTest, AReportReachesTheModerators) {
  signInAsDemo();
  const FeedPage feed = await(FeedApi(api()).getQuibs(std::nullopt, {.lang = "en", .limit = 1}));
  ASSERT_FALSE(feed.quibs.empty());
  const std::string quibId = GetParam().existing ? engine::textOf(feed.quibs[0]["id"]) : "999999";

  openApp();
  unawaited(showReportSheet(page("@demo"), quibId, "quib"));
  tester.pumpAndSettle();
  tester.tap(find::byKey(probeKey("report.reason", "copyright")));
  tester.pump();
  tester.enterText(find::byType<TextField>(), "  Not theirs to share \n");
  tester.pump();
  tester.tap(find::byKey(probeKey("report.send")));
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::byType<Alert>()); }));
  EXPECT_EQ(tester.viewOf<Alert>(find::byType<Alert>()).message, GetParam().alert);
  tester.pumpAndSettle();
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("report.send")))) << "the sheet closed";

  const std::vector<Value> calls = received("Reports/Create");
  ASSERT_EQ(calls.size(), 1u);
  const Value& params = calls[0]["params"];
  EXPECT_EQ(engine::textOf(params["entity_type"]), "quib");
  EXPECT_EQ(engine::textOf(params["entity_id"]), quibId);
  EXPECT_EQ(engine::textOf(params["reason"]), "copyright");
  EXPECT_EQ(engine::textOf(params["details"]), "Not theirs to share");
  EXPECT_EQ(engine::intOr(calls[0]["status"]), 200);
}

INSTANTIATE_TEST_SUITE_P(Quibs, ReportEndToEndTest,
                         ::testing::Values(ReportCase{"existing_quib", true, "Report submitted"},
                                           ReportCase{"unknown_quib", false,
                                                      "An error occurred. Please try again later."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Given a list of this many users, paging through it asks for these
// offsets and shows every one of them, newest first.
struct FollowsCase {
  const char* name;
  std::string type;
  int users;
  std::vector<int> offsets;
};

void PrintTo(const FollowsCase& c, std::ostream* out) { *out << c.name; }

class FollowsEndToEndTest : public ReportFollowEndToEndTest, public ::testing::WithParamInterface<FollowsCase> {};

TEST_P(FollowsEndToEndTest, PagesThroughAListLongerThanAPage) {
  const FollowsCase& c = GetParam();
  // A user of our own, whose list holds the crowd only.
  const Value owner = control("users", Value::map({{"count", 1}}))["users"][0];
  const std::string ownerName = engine::textOf(owner["username"]);
  const char* relation = c.type == "followers" ? "follow" : "followed_by";
  const Value crowd = control("users", Value::map({{"count", c.users}, {relation, ownerName}}))["users"];
  ASSERT_EQ(crowd.size(), static_cast<std::size_t>(c.users));
  // Made oldest first: the newest is the last.
  const std::string newest = engine::textOf(crowd[crowd.size() - 1]["id"]);
  const std::string oldest = engine::textOf(crowd[0]["id"]);
  const std::string oldestName = engine::textOf(crowd[0]["username"]);

  const auto router = openApp();
  unawaited(showFollowListSheet(page("@demo"), "Followers", c.type, engine::textOf(owner["id"])));
  for (int frame = 0; frame < 10; ++frame) tester.pump(std::chrono::milliseconds(100));  // the sheet slides in
  const Finder list = find::byKey(probeKey("follows.list"));
  auto length = [&] { return tester.exists(list) ? tester.viewOf<ListView>(list).itemCount.value_or(0) : 0; };
  ASSERT_TRUE(waitFor([&] { return length() > 0; }));

  // The newest first, with its picture from the service.
  const Finder firstRow = find::byKey(probeKey("follows.row", newest));
  ASSERT_TRUE(tester.exists(firstRow));
  EXPECT_TRUE(waitFor([&] { return tester.exists(find::byType<RawImage>().within(firstRow)); })) << "the avatar loads";

  // Each turn of the wheel to the end brings the next page: the list grows,
  // or, for a last page that fills only the spinner's place, the spinner goes.
  const Finder spinner = find::byKey(probeKey("follows.more"));
  for (std::size_t next = 1; next < c.offsets.size(); ++next) {
    const int before = length();
    tester.scrollAt(tester.centerOf(list), Offset{0, 100000});
    tester.pump();
    ASSERT_TRUE(waitFor([&] { return length() != before || !tester.exists(spinner); })) << "page " << next + 1;
  }
  tester.scrollAt(tester.centerOf(list), Offset{0, 100000});
  tester.pump();
  EXPECT_EQ(length(), c.users) << "every user once, and the paging ended";
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("follows.row", oldest)))) << "the oldest last";

  std::vector<int> offsets;
  for (const Value& call : received("User/Follows")) {
    offsets.push_back(std::stoi(engine::textOf(call["params"]["offset"])));
    EXPECT_EQ(engine::textOf(call["params"]["limit"]), "30");
    EXPECT_EQ(engine::textOf(call["params"]["type"]), c.type);
  }
  EXPECT_EQ(offsets, c.offsets);

  // A row opens that user's profile.
  tester.tap(find::byKey(probeKey("follows.row", oldest)));
  tester.pumpAndSettle();
  EXPECT_EQ(router->location().toString(), "/@" + oldestName);
  EXPECT_TRUE(tester.exists(find::text("profile @" + oldestName)));
}

INSTANTIATE_TEST_SUITE_P(Lists, FollowsEndToEndTest,
                         ::testing::Values(FollowsCase{"followers_65", "followers", 65, {0, 30, 60}},
                                           FollowsCase{"following_31", "following", 31, {0, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quibs
