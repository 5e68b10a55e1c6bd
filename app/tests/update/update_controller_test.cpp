// The update check: when it goes to the service, what it publishes, and
// that failures change nothing and are tried again at the next resume.
#include "update/update_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "services/settings/language_controller.h"
#include "support/api_test_base.h"
#include "support/screen_test.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;
using testing::FakeAnswer;
using testing::FakeReply;
using testing::replyFixture;

// The request target every check goes to, both for scripting replies and for counting requests.
constexpr const char* kVersion = "App/Version";

// Each test gets its own services, so the controller starts with no check made and nothing
// published.
class UpdateControllerTest : public testing::ApiTestBase {
 protected:
  UpdateController& controller() { return *services->updates; }
  // Counts every request sent to the version target, including ones that failed.
  std::size_t checks() const { return transport->countSentTo(kVersion); }

  // The root view's resume: a check it does not wait for.
  void resume() {
    // The future is dropped unawaited, so a failure must not surface as an uncaught error; the
    // loop is then run so the reply is handled before the test looks.
    engine::unawaited(controller().check());
    loop.runUntilIdle();
  }
  void startUp() {
    controller().init();
    loop.runUntilIdle();
  }
  // Replaces whatever reply was scripted before, so later checks get this one.
  void answer(FakeAnswer reply) { transport->answerOnly(kVersion, std::move(reply)); }
};

// The 6-hour throttle counts from the last answered check: 5min plus 6h-5min-1s is one second
// short, the next second reaches 6h and checks; one hour later that newer check holds again.
TEST_F(UpdateControllerTest, StartUpChecksOnceAndResumesAskAgainOnlyAfterSixHours) {
  answer(replyFixture("updates/no_offer"));
  startUp();
  EXPECT_EQ(checks(), 1u);
  controller().init();
  loop.runUntilIdle();
  EXPECT_EQ(checks(), 1u) << "init starts a check once a run";

  loop.advance(5min);
  resume();
  EXPECT_EQ(checks(), 1u) << "5 minutes after an answered check";

  loop.advance(6h - 5min - 1s);
  resume();
  EXPECT_EQ(checks(), 1u) << "a second short of 6 hours";

  loop.advance(1s);
  resume();
  EXPECT_EQ(checks(), 2u) << "6 hours after the last answered check";

  loop.advance(1h);
  resume();
  EXPECT_EQ(checks(), 2u) << "the 6 hours count from the newest answered check";
}

TEST_F(UpdateControllerTest, TheRequestIsABackgroundGetOfTheVersion) {
  answer(replyFixture("updates/no_offer"));
  startUp();
  ASSERT_EQ(checks(), 1u);
  const testing::SentRequest& sent = transport->sent().back();
  EXPECT_EQ(sent.method, engine::HttpMethod::get);
  // The query names the platform; the reply fixtures are written for the windows one.
  EXPECT_NE(sent.url.find("platform=windows"), std::string::npos) << sent.url;
}

// What an answered check publishes.
struct PublishCase {
  const char* name;
  const char* fixture;
  // std::nullopt where the reply should publish no offer.
  std::optional<AppUpdate> expected;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const PublishCase& c, std::ostream* out) { *out << c.name; }

class UpdateControllerPublishTest : public UpdateControllerTest, public ::testing::WithParamInterface<PublishCase> {};

TEST_P(UpdateControllerPublishTest, PublishesTheOfferOfTheReply) {
  const PublishCase& c = GetParam();
  answer(replyFixture(c.fixture));
  startUp();
  // Publishing compares whole offers, so every field read from the fixture must match, including
  // size and notes.
  EXPECT_EQ(controller().available.value(), c.expected);
  loop.advance(5min);
  resume();
  // Even when nothing is published, the answered check starts the 6-hour wait.
  EXPECT_EQ(checks(), 1u) << "an answered check counts, offer or not";
}

// An offer at a plain http address is published as no offer at all, like a reply without one.
INSTANTIATE_TEST_SUITE_P(
    Replies, UpdateControllerPublishTest,
    ::testing::Values(
        PublishCase{"direct_offer", "updates/offer_direct",
                    AppUpdate{.version = "1.2.0",
                              .channel = "direct",
                              .url = "https://downloads.example.test/quibs-1.2.0.exe",
                              .sha256 = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08",
                              .size = 52428800,
                              .notes = "Faster start-up."}},
        PublishCase{"store_offer_without_channel", "updates/offer_store",
                    AppUpdate{.version = "1.2.0", .channel = "store", .url = "https://store.example.test/quibs"}},
        PublishCase{"plain_http_address", "updates/offer_http", std::nullopt},
        PublishCase{"no_offer", "updates/no_offer", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks that did not reach the service (or whose reply could not be read).
struct FailureCase {
  const char* name;
  // Either a transport error or a reply the controller cannot accept as an answer.
  FakeAnswer reply;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class UpdateControllerFailureTest : public UpdateControllerTest, public ::testing::WithParamInterface<FailureCase> {};

// Starts from a published offer so that a failure can be seen not to clear it or to tell the
// listeners.
TEST_P(UpdateControllerFailureTest, AFailedCheckChangesNothingAndIsAskedAgainAtTheNextResume) {
  answer(replyFixture("updates/offer_direct"));
  startUp();
  ASSERT_TRUE(controller().available.value().has_value());
  int heard = 0;
  auto listening = controller().available.addListener([&] { ++heard; });

  loop.advance(6h);
  answer(GetParam().reply);
  resume();
  EXPECT_EQ(checks(), 2u);
  EXPECT_TRUE(controller().available.value().has_value()) << "the offer stays";
  EXPECT_EQ(heard, 0);
  // The fixture's prompt count: a failed background check must not ask about the connection.
  EXPECT_EQ(prompts, 0) << "a background check never asks about the connection";

  // Only 5 minutes after the failed check: had it counted, the throttle would skip this resume.
  loop.advance(5min);
  resume();
  EXPECT_EQ(checks(), 3u) << "the failed check did not count";
  // The dropped futures of resume() must not leave failures uncaught.
  EXPECT_TRUE(uncaught.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, UpdateControllerFailureTest,
    ::testing::Values(FailureCase{"no_connection", engine::Error("Connection refused", engine::Error::Kind::socket)},
                      FailureCase{"not_json", replyFixture("updates/not_json")},
                      FailureCase{"server_error_page", FakeReply{502, "Bad gateway", "text/plain"}},
                      FailureCase{"api_error", FakeReply{200, R"({"error":"maintenance"})"}},
                      FailureCase{"size_as_text", replyFixture("updates/size_as_text")}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a failure, an answered check without an offer clears the one published.
TEST_F(UpdateControllerTest, ALaterAnsweredCheckWithoutAnOfferClearsIt) {
  answer(replyFixture("updates/offer_direct"));
  startUp();
  ASSERT_TRUE(controller().available.value().has_value());
  loop.advance(6h);
  answer(replyFixture("updates/no_offer"));
  resume();
  EXPECT_FALSE(controller().available.value().has_value());
}

// The same reply at start-up and at a resume six hours later, and whether
// the second tells the listeners.
struct AgainCase {
  const char* name;
  const char* reply;
  int heard;
};

void PrintTo(const AgainCase& c, std::ostream* out) { *out << c.name; }

class UpdateControllerAgainTest : public UpdateControllerTest, public ::testing::WithParamInterface<AgainCase> {};

// The same offer again tells the listeners once; no offer after no offer tells them nothing.
TEST_P(UpdateControllerAgainTest, TheSameAnswerAgainIsToldOnlyWhenItIsAnOffer) {
  answer(replyFixture(GetParam().reply));
  startUp();
  int heard = 0;
  auto listening = controller().available.addListener([&] { ++heard; });
  loop.advance(6h);
  resume();
  EXPECT_EQ(checks(), 2u);
  EXPECT_EQ(heard, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Replies, UpdateControllerAgainTest,
                         ::testing::Values(AgainCase{"the_same_offer", "updates/offer_direct", 1},
                                           AgainCase{"no_offer_again", "updates/no_offer", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateControllerTest, AResumeDuringTheStartUpCheckIsSkipped) {
  // The reply arrives only after 2 seconds, so both resumes fall while the start-up check is still
  // pending.
  answer(testing::LateReply{2s, replyFixture("updates/offer_store")});
  startUp();
  resume();
  resume();
  EXPECT_EQ(checks(), 1u);
  loop.advance(2s);
  EXPECT_TRUE(controller().available.value().has_value());
  // The check answered at this moment, so the 6-hour wait starts now.
  resume();
  EXPECT_EQ(checks(), 1u) << "answered just now";
}

TEST_F(UpdateControllerTest, AClockSetBackBeforeTheLastCheckAsksAgain) {
  answer(replyFixture("updates/no_offer"));
  startUp();
  // The wall clock now reads an hour before the last check; the controller asks again instead of
  // waiting out the 6 hours.
  loop.setWallTime(loop.wallNow() - 1h);
  resume();
  EXPECT_EQ(checks(), 2u);
}

}  // namespace
}  // namespace quibs
