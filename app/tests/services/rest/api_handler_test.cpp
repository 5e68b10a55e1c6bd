/*
 * Tests ApiHandler over ApiTestBase's fake transport and event loop. They cover how parameters
 * become POST body texts or GET query texts, the header order, how replies are decoded by shape,
 * the reply size bound and the single resend after a 401 with a token refresh. They also cover the
 * connection prompt: which failures ask it, how concurrent failures share one, and how a refusal
 * starts a quiet period. Multipart uploads are checked for part order, validation and the idle
 * limit. Every helper request goes to the "Quibs" service.
 */
#include "services/rest/api_handler.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/value/json.h"
#include "engine/value/readers.h"
#include "support/api_test_base.h"
#include "support/temp_dir.h"

namespace quibs {
namespace {

using engine::Error;
using engine::Value;
using namespace std::chrono_literals;
using testing::FakeReply;

class ApiHandlerTest : public testing::ApiTestBase {
 protected:
  // A background request fails without asking the prompt.
  engine::Future<Value> get(std::string action, Value params = {}, bool background = false) {
    return api().request(std::move(action), "Quibs", {.params = std::move(params), .background = background});
  }
  engine::Future<Value> post(std::string action, Value params = {}) {
    return api().request(std::move(action), "Quibs", {.params = std::move(params), .isPost = true});
  }
  // The failure's message and kind.
  static std::pair<std::string, Error::Kind> failureOf(const engine::Future<Value>& f) {
    // If the future's error is not an engine::Error, this gives ("?", plain), so comparisons fail
    // visibly instead of dereferencing null.
    const Error* e = engine::asError(f.error());
    return e ? std::make_pair(e->message(), e->kind()) : std::make_pair(std::string("?"), Error::Kind::plain);
  }
};

TEST_F(ApiHandlerTest, ParametersAreSentAsTextsInOrder) {
  // Null becomes empty, flags become 1 and 0, and a whole-valued real keeps ".0", so 2.0 and 2 are
  // sent differently.
  EXPECT_EQ(ApiHandler::serializeValue(Value()), "");
  EXPECT_EQ(ApiHandler::serializeValue(true), "1");
  EXPECT_EQ(ApiHandler::serializeValue(false), "0");
  EXPECT_EQ(ApiHandler::serializeValue(15), "15");
  EXPECT_EQ(ApiHandler::serializeValue(1.5), "1.5");
  EXPECT_EQ(ApiHandler::serializeValue(2.0), "2.0");
  EXPECT_EQ(ApiHandler::serializeValue("text"), "text");

  transport->answer("Quibs/Like", FakeReply{200, R"({"success":true})"});
  // The POST body is a JSON object of texts in insertion order: true is sent as "1", null as ""
  // and 3 as "3".
  auto reply = post("Like", Value::map({{"quib_id", "q1"}, {"flag", true}, {"none", Value()}, {"n", 3}}));
  settle(reply);
  ASSERT_EQ(transport->sent().size(), 1u);
  EXPECT_EQ(transport->sent()[0].body, R"({"quib_id":"q1","flag":"1","none":"","n":"3"})");

  transport->answer("Quibs/Feed", FakeReply{200, R"({"success":true})"});
  // GET parameters go into the query in the same order, with a space encoded as '+' and false sent
  // as 0.
  settle(get("Feed", Value::map({{"limit", 15}, {"page", 1}, {"lang", "pt BR"}, {"on", false}})));
  EXPECT_EQ(transport->sent()[1].url, "https://api.test/Quibs/Feed?limit=15&page=1&lang=pt+BR&on=0");
}

// signIn provides the access-1 and refresh-1 tokens, and the comparison fixes both the set of
// headers and their order.
TEST_F(ApiHandlerTest, HeadersCarryTheSessionInOrder) {
  signIn();
  transport->answer("Quibs/Feed", FakeReply{200, "{}"});
  settle(get("Feed"));
  const engine::HttpHeaders expected{{"Content-Type", "application/json"},
                                     {"User-Agent", "Quibs"},
                                     {"X-Requested-With", "XMLHttpRequest"},
                                     {"Authorization", "Bearer access-1"},
                                     {"X-Refresh-Token", "refresh-1"}};
  EXPECT_EQ(transport->sent().back().headers, expected);
}

// Any JSON object is returned, whatever the status or success flag, unless it has a non-null
// "error". Even an empty error fails, as "API error: ", and an object error is rendered as "{code:
// 7}". A top-level array and a non-JSON or unknown-charset reply fail with their own messages.
// None of these cases asks the prompt.
TEST_F(ApiHandlerTest, RepliesAreDecodedByTheirShape) {
  struct Case {
    FakeReply reply;
    std::string failure;  // empty: the object is returned
  };
  const Case cases[] = {
      {{200, R"({"success":false,"error":null})"}, ""},
      {{500, R"({"success":false})"}, ""},
      {{404, R"({"success":true,"data":[]})"}, ""},
      {{200, R"({"success":false,"error":""})"}, "API error: "},
      {{200, R"({"error":"Too many requests"})"}, "API error: Too many requests"},
      {{200, R"({"error":{"code":7}})"}, "API error: {code: 7}"},
      {{200, R"([{"success":true}])"}, "Invalid API response format"},
      {{502, "<html><body>Bad gateway</body></html>", "text/html"}, "Invalid response format"},
      {{200, R"({"success":true})", "application/json; charset=klingon"}, "Invalid response format"},
  };
  for (const auto& c : cases) {
    transport->answerOnly("Quibs/Feed", c.reply);
    auto reply = get("Feed");
    // The loop runs until idle instead of settling, so failed replies can be inspected too.
    loop.runUntilIdle();
    ASSERT_TRUE(reply.isCompleted());
    if (c.failure.empty()) {
      EXPECT_FALSE(reply.hasError()) << c.reply.body;
    } else {
      EXPECT_EQ(failureOf(reply).first, c.failure) << c.reply.body;
    }
  }
  EXPECT_EQ(prompts, 0);
}

TEST_F(ApiHandlerTest, ReplyOverTheBoundFailsWithoutAPrompt) {
  // A well-formed object, one byte too long.
  std::string body = R"({"success":true})";
  // resize pads the object with spaces up to kReplyLimit + 1 bytes. The body stays valid JSON, so
  // only its size can cause the failure.
  body.resize(static_cast<std::size_t>(ApiHandler::kReplyLimit) + 1, ' ');
  transport->answer("Quibs/Feed", FakeReply{200, body});
  auto reply = get("Feed");
  loop.runUntilIdle();
  ASSERT_TRUE(reply.hasError());
  const auto [message, kind] = failureOf(reply);
  EXPECT_TRUE(message.starts_with("Reply too large")) << message;
  EXPECT_EQ(kind, Error::Kind::plain);
  EXPECT_EQ(prompts, 0);
}

// Without a session, a 401 body is returned as an ordinary object. Nothing is resent and no
// refresh is tried.
TEST_F(ApiHandlerTest, Unauthorized401WithoutASessionIsNotResent) {
  transport->answer("Quibs/Feed", FakeReply{401, R"({"success":false,"message":"unauthorized"})"});
  auto reply = get("Feed");
  EXPECT_EQ(settle(reply)["message"].asString(), "unauthorized");
  EXPECT_EQ(transport->countSentTo("Quibs/Feed"), 1u);
  EXPECT_EQ(transport->countSentTo("User/RefreshToken"), 0u);
}

// With a session, the first 401 triggers User/RefreshToken and one resend carrying access-2. The
// second 401 comes back as is: n is 2 and there are two sends, so there is no third attempt.
TEST_F(ApiHandlerTest, Answered401TwiceIsSentExactlyTwice) {
  signIn();
  transport->answer("Quibs/Feed", FakeReply{401, R"({"success":false,"n":1})"});
  transport->answer("Quibs/Feed", FakeReply{401, R"({"success":false,"n":2})"});
  transport->answer("User/RefreshToken",
                    FakeReply{200, R"({"success":true,"access_token":"access-2","token_expires_in":3600})"});
  auto reply = get("Feed");
  EXPECT_EQ(settle(reply)["n"].asInt(), 2);
  EXPECT_EQ(transport->countSentTo("Quibs/Feed"), 2u);
  EXPECT_EQ(transport->sent().back().headers.value("Authorization"), "Bearer access-2");
}

// A GET timeout is turned into a plain "Request timeout" without a prompt. A POST timeout keeps
// the timeout kind and asks the prompt once.
TEST_F(ApiHandlerTest, GetTimeoutFailsPlainlyButPostTimeoutAsksThePrompt) {
  const Error timeout("Operation timed out", Error::Kind::timeout);
  transport->answer("Quibs/Feed", timeout);
  auto getReply = get("Feed");
  loop.runUntilIdle();
  EXPECT_EQ(failureOf(getReply), std::make_pair(std::string("Request timeout"), Error::Kind::plain));
  EXPECT_EQ(prompts, 0);

  transport->answer("Quibs/Like", timeout);
  auto postReply = post("Like");
  loop.runUntilIdle();
  EXPECT_EQ(failureOf(postReply), std::make_pair(std::string("Request timeout"), Error::Kind::timeout));
  EXPECT_EQ(prompts, 1);
}

// A background request passes the socket error through unchanged, with its message and kind.
TEST_F(ApiHandlerTest, BackgroundRequestFailsAtOnceWithoutAPrompt) {
  transport->answer("Quibs/Feed", Error("Connection refused", Error::Kind::socket));
  auto reply = get("Feed", {}, /*background=*/true);
  loop.runUntilIdle();
  EXPECT_EQ(failureOf(reply), std::make_pair(std::string("Connection refused"), Error::Kind::socket));
  EXPECT_EQ(prompts, 0);
}

// holdPrompts keeps the first prompt open, so all three failures arrive while it is shown and
// share it. Try again resends each of them: three first sends plus three repeats make six.
TEST_F(ApiHandlerTest, ConcurrentFailuresShareOnePromptAndAllRepeatOnTryAgain) {
  transport->answer("Quibs/Feed", Error("reset", Error::Kind::socket));
  transport->answer("Quibs/Feed", Error("reset", Error::Kind::socket));
  transport->answer("Quibs/Feed", Error("reset", Error::Kind::socket));
  transport->answer("Quibs/Feed", FakeReply{200, R"({"success":true})"});
  holdPrompts = true;
  auto a = get("Feed");
  auto b = get("Feed");
  auto c = get("Feed");
  loop.runUntilIdle();
  EXPECT_EQ(prompts, 1);
  answerPrompt(true);
  loop.runUntilIdle();
  for (auto* f : {&a, &b, &c}) EXPECT_TRUE(engine::isTrue(f->value()["success"]));
  EXPECT_EQ(transport->countSentTo("Quibs/Feed"), 6u);
}

// Refusing starts a quiet period. 10 s later a failure gets no prompt, and 31 s after the first
// one it gets a second prompt. So the period ends somewhere after 10 s and no later than 31 s.
TEST_F(ApiHandlerTest, RefusedPromptStartsAQuietPeriod) {
  transport->answer("Quibs/Feed", Error("unreachable", Error::Kind::client));
  promptAnswers = {false, false};
  auto first = get("Feed");
  loop.runUntilIdle();
  EXPECT_EQ(failureOf(first).first, "unreachable");
  EXPECT_EQ(prompts, 1);

  loop.advance(10s);
  auto second = get("Feed");
  loop.runUntilIdle();
  EXPECT_TRUE(second.hasError());
  EXPECT_EQ(prompts, 1) << "inside the quiet period: no prompt";

  loop.advance(21s);
  auto third = get("Feed");
  loop.runUntilIdle();
  EXPECT_TRUE(third.hasError());
  EXPECT_EQ(prompts, 2);
}

// A repeat that fails again after try again asks the prompt at once, which makes two prompts. The
// refusal then fails the request.
TEST_F(ApiHandlerTest, FailingAgainAfterTryAgainPromptsAgainAtOnce) {
  transport->answer("Quibs/Feed", Error("reset", Error::Kind::socket));
  promptAnswers = {true, false};
  auto reply = get("Feed");
  loop.runUntilIdle();
  EXPECT_EQ(prompts, 2);
  EXPECT_TRUE(reply.hasError());
}

// With no presenter the prompt counts as refused, but no quiet period starts. The second failure
// reaches the new presenter, which refuses at once.
TEST_F(ApiHandlerTest, WithoutANavigatorThePromptRefusesWithoutAQuietPeriod) {
  services->offline->setPresenter(nullptr);  // nothing to show the prompt on
  transport->answer("Quibs/Feed", Error("reset", Error::Kind::socket));
  auto first = get("Feed");
  loop.runUntilIdle();
  EXPECT_TRUE(first.hasError());
  services->offline->setPresenter([this] {
    ++prompts;
    return engine::Future<std::optional<bool>>::ready(std::optional<bool>(false));
  });
  auto second = get("Feed");
  loop.runUntilIdle();
  EXPECT_EQ(prompts, 1) << "no quiet period followed the first refusal";
}

class UploadTest : public ApiHandlerTest {
 protected:
  // The file is written in binary mode so its bytes stay unchanged. The name prefix shows up as
  // the part's filename in the body.
  std::filesystem::path writeFile(const std::string& name, const std::string& content) {
    auto path = dir / ("quibs_upload_test_" + name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  const testing::TempDir dir{"upload-test"};
};

// Part order: the plain fields in insertion order, then the main file under the given field name,
// then each extra file under its paired field name. The request is not sent as JSON. When both a
// path and bytes are given, the file on disk is sent and the bytes are not, and the parts are
// typed application/octet-stream.
TEST_F(UploadTest, FieldsThenTheMainFileThenExtrasWithoutJsonContentType) {
  signIn();
  const auto cover = writeFile("cover.jpg", "JPEGDATA");
  const auto audio = writeFile("audio.m4a", "AUDIODATA");
  transport->answer("Quibs/Create", FakeReply{200, R"({"success":true})"});
  auto reply =
      api().multipartRequest("Create", "artwork", "Quibs", Value::map({{"title", "Hello"}, {"tags", "[\"a\"]"}}),
                             {.file = cover,
                              .fileBytes = "ignored bytes",
                              .extraFiles = std::vector{audio},
                              .extraFileFields = std::vector<std::string>{"audio"}});
  EXPECT_TRUE(engine::isTrue(settle(reply)["success"]));
  const auto& sent = transport->sent().back();
  EXPECT_FALSE(sent.headers.value("Content-Type")->starts_with("application/json"));
  EXPECT_EQ(sent.headers.value("Authorization"), "Bearer access-1");
  const auto& body = sent.body;
  const auto title = body.find("name=\"title\"");
  const auto tags = body.find("name=\"tags\"");
  const auto artwork = body.find("name=\"artwork\"; filename=\"quibs_upload_test_cover.jpg\"");
  const auto extra = body.find("name=\"audio\"; filename=\"quibs_upload_test_audio.m4a\"");
  ASSERT_NE(artwork, std::string::npos);
  ASSERT_NE(extra, std::string::npos);
  EXPECT_LT(title, tags);
  EXPECT_LT(tags, artwork);
  EXPECT_LT(artwork, extra);
  EXPECT_NE(body.find("JPEGDATA"), std::string::npos);
  EXPECT_EQ(body.find("ignored bytes"), std::string::npos) << "the file on disk wins";
  EXPECT_NE(body.find("Content-Type: application/octet-stream"), std::string::npos);
}

// Bytes given without a file are sent under the filename "file".
TEST_F(UploadTest, BytesAreNamedFileUnlessNamed) {
  transport->answer("User/Patch", FakeReply{200, R"({"success":true})"});
  settle(api().multipartRequest("Patch", "avatar", "User", Value::map(), {.fileBytes = "PNG"}));
  EXPECT_NE(transport->sent().back().body.find("name=\"avatar\"; filename=\"file\""), std::string::npos);
}

// Both misuse cases fail before anything is sent: neither a file nor bytes, and two extra files
// paired with one field name.
TEST_F(UploadTest, MissingOrUnpairedFilesFailBeforeSending) {
  auto none = api().multipartRequest("Create", "audio", "Quibs", Value::map(), {});
  loop.runUntilIdle();
  EXPECT_EQ(failureOf(none).first, "multipartRequest: either file or fileBytes required");

  auto unpaired = api().multipartRequest("Create", "audio", "Quibs", Value::map(),
                                         {.fileBytes = "x",
                                          .extraFiles = std::vector<std::filesystem::path>{"a", "b"},
                                          .extraFileFields = std::vector<std::string>{"a"}});
  loop.runUntilIdle();
  EXPECT_EQ(failureOf(unpaired).first, "extraFiles and extraFileFields must be non-null and same length");
  EXPECT_TRUE(transport->sent().empty());
}

// The head arrives but the body never does, and the request carries kUploadIdleLimit as its idle
// timeout. It is still pending 1 s before the limit and fails at the limit as a plain stall. There
// is no prompt and no resend, even though a true answer is queued.
TEST_F(UploadTest, ReplyThatStallsAfterItsHeadFailsOnceWithoutAPrompt) {
  transport->answer("Quibs/Create", testing::StallAfterHead{});
  promptAnswers = {true};
  auto reply = api().multipartRequest("Create", "audio", "Quibs", Value::map(), {.fileBytes = "x"});
  loop.runUntilIdle();
  ASSERT_EQ(transport->sent().size(), 1u);
  EXPECT_EQ(transport->sent()[0].idleTimeout, ApiHandler::kUploadIdleLimit);
  // Nothing arrives after the head: the client's idle limit ends the exchange.
  loop.advance(ApiHandler::kUploadIdleLimit - 1s);
  EXPECT_FALSE(reply.isCompleted());
  loop.advance(1s);
  ASSERT_TRUE(reply.isCompleted());
  EXPECT_EQ(failureOf(reply), std::make_pair(std::string("The reply stalled"), Error::Kind::plain));
  EXPECT_EQ(prompts, 0) << "the service answered: this is no connection failure";
  EXPECT_EQ(transport->countSentTo("Quibs/Create"), 1u);
}

// A timeout before any head counts as a connection failure: the upload asks the prompt, and after
// the refusal it fails with the timeout kind.
TEST_F(UploadTest, TimeoutBeforeTheHeadAsksThePrompt) {
  transport->answer("Quibs/Create", Error("Timed out after 30000 ms", Error::Kind::timeout));
  promptAnswers = {false};
  auto reply = api().multipartRequest("Create", "audio", "Quibs", Value::map(), {.fileBytes = "x"});
  loop.runUntilIdle();
  EXPECT_EQ(failureOf(reply), std::make_pair(std::string("Request timeout"), Error::Kind::timeout));
  EXPECT_EQ(prompts, 1);
}

}  // namespace
}  // namespace quibs
