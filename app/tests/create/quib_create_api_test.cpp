/*
 * Tests the requests QuibCreateApi builds for creating and updating a quib, against canned replies
 * and refused connections from the WrapperTest fixture. Each test fills a NewQuib or QuibEdit,
 * calls the API, settles the returned future and then reads the last recorded request: its path,
 * ordered form parameters, file parts and HTTP method. Create settles to a boolean taken from the
 * reply's success flag, while update settles to the reply itself. The fixture's constructor writes
 * two small files whose contents the upload cases expect to find in the file parts.
 */
#include "create/quib_create_api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/value/readers.h"
#include "support/temp_dir.h"
#include "support/wrapper_test_support.h"

namespace quibs {
namespace {

using engine::Value;
using testing::FilePart;
using testing::Params;

class QuibCreateApiTest : public testing::WrapperTest {
 protected:
  QuibCreateApiTest() {
    // The file contents are known text, so the FilePart expectations below can match uploaded
    // bytes exactly.
    std::ofstream(audio, std::ios::binary) << "AUDIO";
    std::ofstream(cover, std::ios::binary) << "COVER";
  }

  // Holds no audio source, so each test chooses bytes, a file name or a path itself.
  NewQuib baseQuib() const {
    return {.title = "Hello",
            .description = "About",
            .language = "en",
            .tags = Value::list({"jazz", "live"}),
            .mode = "record"};
  }

  // Declared before audio and cover because members initialise in declaration order and both paths
  // are built from dir.
  const testing::TempDir dir{"create-api-test"};
  const std::filesystem::path audio = dir / "take.m4a";
  const std::filesystem::path cover = dir / "cover.jpg";
};

TEST_F(QuibCreateApiTest, CreateSendsItsFieldsInOrder) {
  reply("Quibs/Create", R"({"success":true})");
  NewQuib plain = baseQuib();
  plain.audioBytes = "B";
  EXPECT_TRUE(settle(QuibCreateApi(api()).createQuib(plain, "ann")));
  EXPECT_EQ(testing::pathOf(last()), "Quibs/Create");
  // Params is an ordered list, so field order is part of what is checked. Tags go as JSON text and
  // flags as "0"/"1", and transcript and ai_generated are absent when unset.
  EXPECT_EQ(lastParams(), (Params{{"title", "Hello"},
                                  {"description", "About"},
                                  {"language", "en"},
                                  {"tags", R"(["jazz","live"])"},
                                  {"mode", "record"},
                                  {"auto_transcribe", "0"}}))
      << "no transcript, no AI mark";

  NewQuib full = baseQuib();
  full.audioBytes = "B";
  full.transcript = Value::list({Value::map({{"t", 0.5}, {"text", "hi"}})});
  full.autoTranscribe = true;
  full.aiGenerated = true;
  EXPECT_TRUE(settle(QuibCreateApi(api()).createQuib(full, "ann")));
  EXPECT_EQ(lastParams(), (Params{{"title", "Hello"},
                                  {"description", "About"},
                                  {"language", "en"},
                                  {"tags", R"(["jazz","live"])"},
                                  {"mode", "record"},
                                  {"transcript", R"([{"t":0.5,"text":"hi"}])"},
                                  {"auto_transcribe", "1"},
                                  {"ai_generated", "1"}}));

  full.transcript = Value::list();
  EXPECT_TRUE(settle(QuibCreateApi(api()).createQuib(full, "ann")));
  // Index 5 held transcript in the previous call; auto_transcribe moving up into it shows that the
  // empty list was not sent.
  EXPECT_EQ(lastParams()[5], (std::pair<std::string, std::string>("auto_transcribe", "1")))
      << "an empty transcript is left out";
}

TEST_F(QuibCreateApiTest, CreateChoosesItsFilesByWhatItIsGiven) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
    std::optional<std::string> fileName;
    bool withCover;
    std::vector<FilePart> expected;
  };
  // Bytes win over the path, and bytes with no name are sent as "quib.webm". The cover is sent
  // only alongside a path, and the artwork part comes before the audio part.
  const Case cases[] = {
      {"bytes", "BYTES", std::nullopt, false, {{"audio", "quib.webm", "BYTES"}}},
      {"named bytes, cover left out", "BYTES", "voice.ogg", true, {{"audio", "voice.ogg", "BYTES"}}},
      {"path", std::nullopt, std::nullopt, false, {{"audio", "take.m4a", "AUDIO"}}},
      {"path and cover",
       std::nullopt,
       std::nullopt,
       true,
       {{"artwork", "cover.jpg", "COVER"}, {"audio", "take.m4a", "AUDIO"}}},
  };
  reply("Quibs/Create", R"({"success":true})");
  for (const auto& c : cases) {
    NewQuib quib = baseQuib();
    quib.audioBytes = c.bytes;
    quib.audioFileName = c.fileName;
    // The path is set in every case, so the byte cases show that bytes take precedence over the
    // file on disk.
    quib.audioPath = audio;
    if (c.withCover) quib.artwork = cover;
    EXPECT_TRUE(settle(QuibCreateApi(api()).createQuib(quib, "ann"))) << c.name;
    EXPECT_EQ(testing::filesOf(last()), c.expected) << c.name;
  }
}

TEST_F(QuibCreateApiTest, CreateIsFalseWhenRefusedAndFailsWhenUnreachable) {
  NewQuib quib = baseQuib();
  quib.audioBytes = "B";
  // A refusal by the service settles the future to false rather than failing it.
  reply("Quibs/Create", R"({"success":false,"message":"too_long"})");
  EXPECT_FALSE(settle(QuibCreateApi(api()).createQuib(quib, "ann")));

  refuseConnection("Quibs/Create");
  // A failed connection fails the future with the socket error, and the offline presenter is shown
  // once.
  EXPECT_EQ(settleFailure(QuibCreateApi(api()).createQuib(quib, "ann")), "Connection refused");
  EXPECT_EQ(prompts, 1);

  // NaN has no JSON form, so encoding the tags cannot succeed.
  quib.tags = Value::list({std::nan("")});
  auto notJson = QuibCreateApi(api()).createQuib(quib, "ann");  // fails through the future, not at the call
  // The error only appears once the loop has run, which is why the call itself returns normally.
  loop.runUntilIdle();
  EXPECT_NE(notJson.error(), nullptr) << "a tag list that is not JSON";
}

TEST_F(QuibCreateApiTest, UpdatePostsOrUploadsTheSameFields) {
  const Params expected{{"quib_id", "q1"},  {"title", "New"},     {"description", "D"},
                        {"language", "de"}, {"tags", R"(["a"])"}, {"transcript", R"([{"t":1,"text":"x"}])"}};
  QuibEdit edit{.quibId = "q1",
                .title = "New",
                .description = "D",
                .language = "de",
                .tags = Value::list({"a"}),
                .transcript = Value::list({Value::map({{"t", 1}, {"text", "x"}})})};
  // The reply comes back whole even when success is false.
  reply("Quibs/Update", R"({"success":false,"message":"no_changes"})");
  const Value answer = settle(QuibCreateApi(api()).updateQuib(edit));
  EXPECT_EQ(answer["message"].asString(), "no_changes") << "a copy whatever success says";
  EXPECT_EQ(last().method, engine::HttpMethod::post);
  // Without artwork the fields go as a plain post; setting artwork turns the same fields into a
  // multipart upload with one artwork part.
  EXPECT_FALSE(testing::detail::isMultipart(last()));
  EXPECT_EQ(lastParams(), expected);

  edit.artwork = cover;
  settle(QuibCreateApi(api()).updateQuib(edit));
  EXPECT_EQ(lastParams(), expected);
  EXPECT_EQ(testing::filesOf(last()), (std::vector<FilePart>{{"artwork", "cover.jpg", "COVER"}}));

  edit.artwork.reset();
  edit.transcript = Value::list();
  settle(QuibCreateApi(api()).updateQuib(edit));
  // Five fields remain: quib_id, title, description, language and tags.
  EXPECT_EQ(lastParams().size(), 5u) << "an empty transcript is left out";
}

TEST_F(QuibCreateApiTest, UpdateThatCannotConnectFails) {
  refuseConnection("Quibs/Update");
  // Only quibId is set; the failure comes from the connection, not from the empty fields.
  EXPECT_EQ(settleFailure(QuibCreateApi(api()).updateQuib({.quibId = "q1"})), "Connection refused");
  EXPECT_EQ(prompts, 1);
}

}  // namespace
}  // namespace quibs
