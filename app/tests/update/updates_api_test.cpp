/*
 * Checks UpdatesApi::check against scripted replies from the wrapper fixture. reply() sets what
 * "App/Version" answers, and last() and lastParams() read back the request that was sent. One test
 * pins the request: a GET carrying the platform, the app's version and the locale. One test is a
 * table of whole replies, each with the offer it must yield, no offer, or a failed check. The last
 * test covers a refused connection, which fails at once without a prompt.
 */
#include "update/updates_api.h"

#include <gtest/gtest.h>

#include "engine/platform/app_version.h"
#include "support/wrapper_test_support.h"

namespace quibs {
namespace {

using testing::Params;

class UpdatesApiTest : public testing::WrapperTest {};

TEST_F(UpdatesApiTest, CheckSendsThePlatformVersionAndLocale) {
  reply("App/Version", R"({"success":true,"update_available":false})");
  const UpdateCheck answer = settle(UpdatesApi(api()).check("ja"));
  EXPECT_FALSE(answer.update.has_value());
  EXPECT_EQ(last().method, engine::HttpMethod::get);
  EXPECT_EQ(lastParams(),
            (Params{{"platform", "windows"}, {"version", engine::appVersion().version}, {"locale", "ja"}}));
}

TEST_F(UpdatesApiTest, OfferIsReadFromTheWholeReply) {
  struct Case {
    const char* reply;
    // The check fails (the reply could not be read).
    bool fails;
    std::optional<AppUpdate> update;
  };
  const auto offer = [](std::string channel, std::string sha, std::int64_t size, std::string notes) {
    return AppUpdate{"2.0.0", std::move(channel), "https://dl.test/q.exe", std::move(sha), size, std::move(notes)};
  };
  const Case cases[] = {
      {R"({"update_available":true,"version":"2.0.0","url":"https://dl.test/q.exe"})", false,
       offer("store", "", 0, "")},
      {R"({"success":false,"update_available":true,"version":"2.0.0","url":"https://dl.test/q.exe","channel":"direct",)"
       R"("sha256":"AB","size":1536.9,"notes":"Faster"})",
       false, offer("direct", "AB", 1536, "Faster")},
      {R"({"update_available":true,"version":"2.0.0","url":"https://dl.test/q.exe","channel":null,"size":null})", false,
       offer("store", "", 0, "")},
      {R"({"update_available":true,"version":"2.0.0","url":"https://dl.test/q.exe","channel":""})", false,
       offer("", "", 0, "")},
      {R"({"update_available":"true","version":"2.0.0","url":"https://dl.test/q.exe"})", false, std::nullopt},
      {R"({"update_available":1,"version":"2.0.0","url":"https://dl.test/q.exe"})", false, std::nullopt},
      {R"({"update_available":true,"version":"2.0.0","url":"http://dl.test/q.exe"})", false, std::nullopt},
      {R"({"update_available":true,"version":"2.0.0","url":"HTTPS://dl.test/q.exe"})", false, std::nullopt},
      {R"({"update_available":true,"version":"","url":"https://dl.test/q.exe"})", false, std::nullopt},
      {R"({"update_available":true,"version":"2.0.0","url":"https://dl.test/q.exe","size":"12"})", true, std::nullopt},
      {R"({"error":"maintenance"})", true, std::nullopt},
      {"<html></html>", true, std::nullopt},
  };
  for (const auto& c : cases) {
    reply("App/Version", c.reply);
    auto checked = UpdatesApi(api()).check("ja");
    loop.runUntilIdle();
    // Failure is read from error() alone, so a case that must fail never reaches value().
    ASSERT_EQ(checked.error() != nullptr, c.fails) << c.reply;
    if (c.fails) continue;
    const UpdateCheck& answer = checked.value();
    ASSERT_EQ(answer.update.has_value(), c.update.has_value()) << c.reply;
    if (!answer.update) continue;
    const AppUpdate& u = *answer.update;
    const AppUpdate& e = *c.update;
    EXPECT_EQ(std::tie(u.version, u.channel, u.url, u.sha256, u.size, u.notes),
              std::tie(e.version, e.channel, e.url, e.sha256, e.size, e.notes))
        << c.reply;
  }
}

TEST_F(UpdatesApiTest, CheckThatCannotConnectFailsAtOnceWithoutAPrompt) {
  refuseConnection("App/Version");
  auto answer = UpdatesApi(api()).check("ja");
  loop.runUntilIdle();
  // Runs only until idle, with no time passing, so the refusal has to settle the future at once.
  ASSERT_TRUE(answer.isCompleted()) << "no time passed";
  EXPECT_EQ(failureOf(answer), "Connection refused");
  EXPECT_EQ(prompts, 0);
}

}  // namespace
}  // namespace quibs
