// New quibs uploaded with their audio and cover, edits, and upload limits.
#include "service_fixture.h"

namespace quibs_service::testing {
namespace {

// SetUp signs in as the demo account after the service starts, so every test has demo_'s token.
class UploadTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    demo_ = signIn();
  }

  // The order of items matters: tests edit item 0 as the title and item 5 as the transcript. audio
  // is always appended last so pop_back removes it, and artwork, when given, comes just before it.
  httplib::MultipartFormDataItems quibForm(const std::string& audio, const std::string& cover = "") const {
    httplib::MultipartFormDataItems items = {
        {"title", "Fresh Upload", "", ""},
        {"description", "Made in a test", "", ""},
        {"language", "de", "", ""},
        {"tags", R"(["Rock", "brand-new tag"])", "", ""},
        {"mode", "upload", "", ""},
        {"transcript", R"([{"t": 0, "text": "Hallo"}, {"t": 2, "text": "Welt"}])", "", ""},
        {"auto_transcribe", "0", "", ""},
    };
    // With a cover the main file is the cover and the audio an extra file.
    if (!cover.empty()) items.push_back({"artwork", cover, "cover_1.jpg", "application/octet-stream"});
    items.push_back({"audio", audio, "quib_1.wav", "application/octet-stream"});
    return items;
  }

  Json ownQuib(const std::string& id) const {
    // The profile is asked for with demo's own token, so its pending and rejected quibs are listed
    // too. A missing id gives null.
    const Json profile = getData("/User/Profile", {{"username", "demo"}}, demo_.token);
    for (const auto& quib : profile["quibs"]) {
      if (quib["id"] == id) return quib;
    }
    return nullptr;
  }

  Signed demo_;
};

TEST_F(UploadTest, AnUploadWithAudioAndCoverAppearsInTheAuthorsList) {
  auto created = upload("/Quibs/Create", quibForm(toneWav(3.0), smallJpeg()), demo_.token);
  ASSERT_EQ(created.body["success"], true) << created.raw;
  const std::string id = created.body["data"]["id"];

  const Json quib = ownQuib(id);
  ASSERT_TRUE(quib.is_object());
  EXPECT_EQ(quib["status"], "pending");
  EXPECT_EQ(quib["title"], "Fresh Upload");
  EXPECT_EQ(quib["lang"], "de");
  EXPECT_EQ(quib["transcript"].size(), 2u);
  ASSERT_EQ(quib["tags"].size(), 2u);
  EXPECT_EQ(quib["tags"][1]["title"], "brand-new tag");
  EXPECT_EQ(quib["waveform"]["bands"], 20);
  EXPECT_FALSE(quib["waveform"]["data"].get<std::string>().empty());

  auto c = client();
  auto cover = c.Get("/" + quib["artwork_url"].get<std::string>());
  ASSERT_TRUE(cover);
  EXPECT_EQ(cover->body, smallJpeg());
  const std::string fileUrl = quib["file_url"];
  auto audio = c.Get(fileUrl.substr(fileUrl.find('/', 7)));
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->body, toneWav(3.0));
  EXPECT_EQ(audio->get_header_value("Content-Type"), "audio/wav");

  // Others see it once moderation approves it, and the author hears so.
  auto others = [&] {
    // Without a token the profile shows only what other users see.
    const Json profile = getData("/User/Profile", {{"username", "demo"}});
    for (const auto& q : profile["quibs"]) {
      if (q["id"] == id) return true;
    }
    return false;
  };
  EXPECT_FALSE(others());
  ASSERT_EQ(control("moderate", {{"quib_id", id}, {"decision", "approve"}}).body["status"], "approved");
  EXPECT_TRUE(others());
  // The newly approved quib is expected at the top of the feed.
  EXPECT_EQ(getData("/Quibs/Feed", {{"limit", "1"}})[0]["id"], id);
  auto notifications = getData("/Notifications/Feed", {{"limit", "1"}, {"page", "1"}}, demo_.token);
  EXPECT_EQ(notifications[0]["type"], "publish");
  EXPECT_EQ(notifications[0]["quib"]["title"], "Fresh Upload");
}

TEST_F(UploadTest, AudioThatCannotBeDecodedIsRejectedForProcessing) {
  // The 4000 bytes are not a WAV, yet the upload itself succeeds. The rejection shows only on the
  // quib's status and reason.
  auto created = upload("/Quibs/Create", quibForm(std::string(4000, 'x')), demo_.token);
  ASSERT_EQ(created.body["success"], true) << created.raw;
  const Json quib = ownQuib(created.body["data"]["id"]);
  EXPECT_EQ(quib["status"], "rejected");
  EXPECT_EQ(quib["reason"], "processing");
  // A 125-second tone is refused with reason "duration", not "processing".
  auto tooLong = upload("/Quibs/Create", quibForm(toneWav(125)), demo_.token);
  EXPECT_EQ(ownQuib(tooLong.body["data"]["id"])["reason"], "duration");
}

// One second of toneWav with its header changed: format (1 PCM, 3 float),
// channels, rate and bits per sample, the byte rate and block size to match.
std::string wavDeclaring(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
  // These offsets are the fields of a canonical 44-byte WAV header. Only the header changes and
  // the sample bytes stay as toneWav wrote them.
  std::string wav = toneWav(1.0);
  const auto put = [&wav](size_t at, uint32_t value, int bytes) {
    // Each value is written little-endian, low byte first.
    for (int i = 0; i < bytes; ++i) wav[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  // The block size is computed in 32 bits. For example, (3, 2, 48000, 32) gives block 8 and a byte
  // rate of 384000, and 4096 float channels give 16384, which still fits the 2-byte field.
  const uint32_t block = static_cast<uint32_t>(channels) * bits / 8;
  put(20, format, 2);
  put(22, channels, 2);
  put(24, rate, 4);
  put(28, rate * block, 4);
  put(32, block, 2);
  put(34, bits, 2);
  return wav;
}

TEST_F(UploadTest, AudioDeclaringAnImpossibleFormatIsRejectedBeforeItIsDecoded) {
  struct Case {
    const char* name;
    std::string wav;
  };
  // Each file is one second of real audio whose header claims an absurd rate, channel count or
  // sample width. Every case must end as rejected with reason "processing".
  const Case cases[] = {
      {"PCM at 524,288,000 Hz", wavDeclaring(1, 1, 524288000, 16)},
      {"PCM at 1 Hz", wavDeclaring(1, 1, 1, 16)},
      {"float at 524,288,000 Hz", wavDeclaring(3, 1, 524288000, 32)},
      {"float in 4096 channels", wavDeclaring(3, 4096, 8000, 32)},
      {"PCM of 4096 bits a sample", wavDeclaring(1, 1, 8000, 4096)},
  };
  for (const auto& c : cases) {
    auto created = upload("/Quibs/Create", quibForm(c.wav), demo_.token);
    ASSERT_EQ(created.body["success"], true) << c.name << ": " << created.raw;
    const Json quib = ownQuib(created.body["data"]["id"]);
    EXPECT_EQ(quib["status"], "rejected") << c.name;
    EXPECT_EQ(quib["reason"], "processing") << c.name;
  }
  // The same bytes declared as 48 kHz float stereo must stay pending, so the header's plausibility
  // alone decides.
  auto plain = upload("/Quibs/Create", quibForm(wavDeclaring(3, 2, 48000, 32)), demo_.token);
  EXPECT_EQ(ownQuib(plain.body["data"]["id"])["status"], "pending") << "a float WAV at 48 kHz in stereo";
}

TEST_F(UploadTest, UploadRefusalsAndLimits) {
  auto noAudio = quibForm("");
  // pop_back removes the audio part, which quibForm always adds last.
  noAudio.pop_back();
  EXPECT_EQ(upload("/Quibs/Create", noAudio, demo_.token).body["message"], "audio_required");
  auto badCover = quibForm(toneWav(1), "not a picture");
  EXPECT_EQ(upload("/Quibs/Create", badCover, demo_.token).body["message"], "invalid_image");
  auto shortTitle = quibForm(toneWav(1));
  shortTitle[0].content = "ab";
  EXPECT_EQ(upload("/Quibs/Create", shortTitle, demo_.token).body["message"], "invalid_title");
  auto badTranscript = quibForm(toneWav(1));
  badTranscript[5].content = R"([{"t": "zero", "text": 1}])";
  EXPECT_EQ(upload("/Quibs/Create", badTranscript, demo_.token).body["message"], "invalid_value");

  auto tooMany = quibForm(toneWav(1));
  // Four file parts are added on top of the audio. The expected refusal is a 400 with an error
  // string, not a message.
  for (int i = 0; i < 4; ++i)
    tooMany.push_back({"extra" + std::to_string(i), "x", "x.bin", "application/octet-stream"});
  auto answer = upload("/Quibs/Create", tooMany, demo_.token);
  EXPECT_EQ(answer.status, 400);
  EXPECT_TRUE(answer.body["error"].is_string());

  // 40u << 20 is 41,943,040 bytes of audio, which is expected to be refused as 413.
  auto huge = quibForm(std::string(40u << 20, 'a'));
  auto tooBig = upload("/Quibs/Create", huge, demo_.token);
  EXPECT_EQ(tooBig.status, 413);
  EXPECT_TRUE(tooBig.body.is_object());

  // Quibs/Create takes only the multipart form.
  EXPECT_EQ(post("/Quibs/Create", {{"title", "x"}}, demo_.token).status, 415);
  EXPECT_EQ(upload("/Quibs/Create", quibForm(toneWav(1))).body["message"], "unauthorized");
}

TEST_F(UploadTest, EditsOfApprovedQuibsWaitForReviewAndEmptyEditsAreRefused) {
  const Json mine = getData("/User/Profile", {{"username", "demo"}}, demo_.token)["quibs"];
  Json approved;
  for (const auto& quib : mine) {
    // This keeps the last approved quib in the list with no pending edit.
    if (quib["status"] == "approved" && quib["pending_edit"] == false) approved = quib;
  }
  ASSERT_TRUE(approved.is_object());
  Json tags = Json::array();
  for (const auto& tag : approved["tags"]) tags.push_back(tag["title"]);
  // tags goes as the JSON text of the tag titles, matching how the form sends it.
  Json same = {{"quib_id", approved["id"]},
               {"title", approved["title"]},
               {"description", approved["description"]},
               {"language", approved["lang"]},
               {"tags", tags.dump()}};
  EXPECT_EQ(post("/Quibs/Update", same, demo_.token).body["message"], "no_changes");

  Json retitled = same;
  retitled["title"] = "A Better Title";
  // A retitle of an approved quib waits for review. The old title stays until moderation approves
  // it.
  auto answer = post("/Quibs/Update", retitled, demo_.token);
  ASSERT_EQ(answer.body["success"], true) << answer.raw;
  EXPECT_EQ(answer.body["pending"], true);
  EXPECT_EQ(ownQuib(approved["id"])["pending_edit"], true);
  EXPECT_EQ(ownQuib(approved["id"])["title"], approved["title"]);
  control("moderate", {{"quib_id", approved["id"]}, {"decision", "approve"}});
  EXPECT_EQ(ownQuib(approved["id"])["title"], "A Better Title");

  Json relanguaged = same;
  relanguaged["title"] = "A Better Title";
  relanguaged["language"] = "fr";
  // The title now matches the approved one, so only the language differs, and that change applies
  // at once.
  EXPECT_EQ(post("/Quibs/Update", relanguaged, demo_.token).body["pending"], false);
  EXPECT_EQ(ownQuib(approved["id"])["lang"], "fr");

  // A new cover makes the edit wait for review again.
  auto withCover = upload("/Quibs/Update",
                          {{"quib_id", approved["id"], "", ""},
                           {"title", "A Better Title", "", ""},
                           {"description", "", "", ""},
                           {"language", "fr", "", ""},
                           {"tags", "[]", "", ""},
                           {"artwork", smallJpeg(), "cover.jpg", "application/octet-stream"}},
                          demo_.token);
  EXPECT_EQ(withCover.body["pending"], true) << withCover.raw;
  EXPECT_EQ(post("/Quibs/Update", same, "").body["message"], "unauthorized");
}

TEST_F(UploadTest, OwnersDeleteTheirQuibsOnly) {
  const Json mine = getData("/User/Profile", {{"username", "demo"}}, demo_.token)["quibs"];
  // This takes demo's first quib. Another signed-in user's delete must fail, and the owner's must
  // remove it from the own list.
  const std::string id = mine[0]["id"];
  const Signed alice = signIn("alice_w@example.com");
  EXPECT_EQ(post("/Quibs/Delete", {{"quib_id", id}}, alice.token).body["success"], false);
  EXPECT_EQ(post("/Quibs/Delete", {{"quib_id", id}}, demo_.token).body["success"], true);
  EXPECT_TRUE(ownQuib(id).is_null());
}

}  // namespace
}  // namespace quibs_service::testing
