// The feed: paging, filters, feed modes and the shape of quib records.
#include <set>

#include "service_fixture.h"

namespace quibs_service::testing {
namespace {

// Tests the quib feed and related reads over HTTP. idsOf collects record ids into a set for repeat
// and overlap checks. decodedLength recovers the byte length behind a padded Base64 string, which
// is used to size waveform data. The tests cover paging without repeats, the members and JSON
// types of a quib record, serving artwork and audio including byte ranges, filtering by tag and
// language, signed-in feed modes, and single quibs with their related ones. The last test checks
// that a fixed seed reproduces the same feed in services started separately.
class FeedTest : public ServiceTest {};

std::set<std::string> idsOf(const Json& list) {
  std::set<std::string> ids;
  // get<std::string> throws if an id is not a string, and the test then fails.
  for (const auto& item : list) ids.insert(item["id"].get<std::string>());
  return ids;
}

int decodedLength(const std::string& base64) {
  // Counts the trailing = signs, which are subtracted from the full length of the groups.
  size_t padding = 0;
  while (padding < base64.size() && base64[base64.size() - 1 - padding] == '=') ++padding;
  // Every four characters carry three bytes, minus the padding: Zm8= gives 4/4*3-1 = 2 bytes.
  return static_cast<int>(base64.size() / 4 * 3 - padding);
}

TEST_F(FeedTest, PagesFollowEachOtherWithoutRepeats) {
  std::set<std::string> seen;
  for (int page = 1; page <= 4; ++page) {
    auto answer = get("/Quibs/Feed", {{"limit", "15"}, {"page", std::to_string(page)}});
    ASSERT_EQ(answer.body["success"], true);
    EXPECT_EQ(answer.body["has_subscriptions"], false);
    ASSERT_EQ(answer.body["data"].size(), 15u) << "page " << page;
    // Every id must be new across all pages; a repeat means two pages overlap.
    for (const auto& id : idsOf(answer.body["data"])) EXPECT_TRUE(seen.insert(id).second) << id;
  }
  // A page far beyond the data still succeeds, with an empty list.
  auto last = get("/Quibs/Feed", {{"limit", "15"}, {"page", "99"}});
  EXPECT_EQ(last.body["success"], true);
  EXPECT_TRUE(last.body["data"].empty());
  // Four full pages of fifteen, all distinct, give at least sixty ids.
  EXPECT_GE(seen.size(), 60u);
}

TEST_F(FeedTest, QuibRecordsCarryTheMembersAndTypesClientsRead) {
  auto answer = get("/Quibs/Feed", {{"limit", "5"}});
  ASSERT_FALSE(answer.body["data"].empty());
  const Json& quib = answer.body["data"][0];
  for (const char* key : {"id", "title", "description", "file_url", "short_url", "artwork_url", "lang", "username"}) {
    EXPECT_TRUE(quib[key].is_string()) << key;
  }
  // rfind at position 0 is a prefix check: file_url must start with the service's own loopback
  // origin and port.
  EXPECT_EQ(quib["file_url"].get<std::string>().rfind("http://127.0.0.1:" + std::to_string(service_->port()) + "/", 0),
            0u);
  for (const char* key : {"plays", "likes", "comments", "bookmarks", "shares"}) {
    EXPECT_TRUE(quib["stats"][key].is_number_integer()) << key;
  }
  for (const char* key : {"liked", "bookmarked", "shared"}) EXPECT_EQ(quib["actions"][key], false) << key;
  EXPECT_TRUE(quib["ai_generated"].is_boolean());
  EXPECT_FALSE(quib.contains("status"));  // only in the author's own lists
  EXPECT_TRUE(quib["user"]["id"].is_string());
  EXPECT_TRUE(quib["user"]["avatar"].is_boolean());
  EXPECT_TRUE(quib["user"]["followers_count"].is_number_integer());
  EXPECT_TRUE(quib["tags"][0]["id"].is_string());
  EXPECT_TRUE(quib["transcript"][0]["t"].is_number());
  const Json& waveform = quib["waveform"];
  ASSERT_EQ(waveform["bands"], 20);
  // The data holds twenty bytes per frame, one per band, so the decoded length divided by twenty
  // is the frame count.
  const int frames = decodedLength(waveform["data"]) / 20;
  EXPECT_GE(frames, 50);  // ten frames a second of at least six seconds
  // A remainder would mean a partial frame.
  EXPECT_EQ(decodedLength(waveform["data"]) % 20, 0);
}

TEST_F(FeedTest, TheAudioAndPicturesOfRecordsAreServed) {
  auto answer = get("/Quibs/Feed", {{"limit", "15"}});
  auto c = client();
  int covers = 0;
  for (const auto& quib : answer.body["data"]) {
    const std::string artwork = quib["artwork_url"];
    // Artwork that is empty or only spaces means the quib has none, so it is skipped; covers
    // counts the rest.
    if (artwork.find_first_not_of(' ') == std::string::npos) continue;
    auto picture = c.Get("/" + artwork);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/jpeg");
    ++covers;
  }
  EXPECT_GT(covers, 0);
  const std::string fileUrl = answer.body["data"][0]["file_url"];
  auto audio = c.Get(fileUrl.substr(fileUrl.find('/', 7)));
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->status, 200);
  // A WAV file begins with RIFF.
  EXPECT_EQ(audio->body.substr(0, 4), "RIFF");
  auto ranged = c.Get(fileUrl.substr(fileUrl.find('/', 7)), {{"Range", "bytes=0-99"}});
  ASSERT_TRUE(ranged);
  // A range of bytes 0 to 99 must give a partial reply of exactly 100 bytes.
  EXPECT_EQ(ranged->status, 206);
  EXPECT_EQ(ranged->body.size(), 100u);
  for (const char* path : {"/static/images/default_artwork.jpg", "/static/images/default_artwork_inversed.jpg"}) {
    auto picture = c.Get(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->body.substr(0, 2), "\xFF\xD8") << path;
  }
}

TEST_F(FeedTest, FiltersByTagAndLanguage) {
  auto tags = get("/Tags/Feed", {{"limit", "40"}});
  ASSERT_FALSE(tags.body["data"].empty());
  const std::string tagId = tags.body["data"][0]["id"];
  auto tagged = get("/Quibs/Feed", {{"tag_id", tagId}, {"limit", "50"}});
  ASSERT_FALSE(tagged.body["data"].empty());
  for (const auto& quib : tagged.body["data"]) {
    bool has = false;
    // A quib passes if any of its tags has the requested id.
    for (const auto& tag : quib["tags"]) has = has || tag["id"] == tagId;
    EXPECT_TRUE(has) << quib["id"];
  }
  auto japanese = get("/Quibs/Feed", {{"lang", "ja"}, {"limit", "50"}});
  // Exactly three quibs are expected in Japanese, and every one must carry that language.
  EXPECT_EQ(japanese.body["data"].size(), 3u);
  for (const auto& quib : japanese.body["data"]) EXPECT_EQ(quib["lang"], "ja");
  auto japaneseTags = get("/Tags/Feed", {{"lang", "ja"}});
  EXPECT_LE(japaneseTags.body["data"].size(), 9u);
  // An empty tag id filters nothing.
  EXPECT_EQ(get("/Quibs/Feed", {{"tag_id", ""}, {"limit", "5"}}).body["data"].size(), 5u);
}

TEST_F(FeedTest, SignedInModesSplitSubscriptionsFromRecommendations) {
  const Signed demo = signIn();
  auto mixed = get("/Quibs/Feed", {{"limit", "100"}}, demo.token);
  EXPECT_EQ(mixed.body["has_subscriptions"], true);
  auto subscriptions = get("/Quibs/Feed", {{"limit", "100"}, {"mode", "subscriptions"}}, demo.token);
  auto recommendations = get("/Quibs/Feed", {{"limit", "100"}, {"mode", "recommendations"}}, demo.token);
  const auto a = idsOf(subscriptions.body["data"]);
  const auto b = idsOf(recommendations.body["data"]);
  EXPECT_FALSE(a.empty());
  EXPECT_FALSE(b.empty());
  // No id may appear in both modes, and together they must fit within the mixed feed of up to a
  // hundred.
  for (const auto& id : a) EXPECT_EQ(b.count(id), 0u) << id;
  EXPECT_LE(a.size() + b.size(), mixed.body["data"].size());
  // A mode sent while signed out is the mixed feed.
  EXPECT_EQ(get("/Quibs/Feed", {{"limit", "100"}, {"mode", "subscriptions"}}).body["data"].size(),
            get("/Quibs/Feed", {{"limit", "100"}}).body["data"].size());
}

TEST_F(FeedTest, SingleQuibsAndRelatedOnes) {
  auto first = get("/Quibs/Feed", {{"limit", "1"}});
  const std::string shortUrl = first.body["data"][0]["short_url"];
  auto listen = get("/Quibs/Listen", {{"short_url", shortUrl}});
  ASSERT_TRUE(listen.body["data"].is_object());
  EXPECT_EQ(listen.body["data"]["short_url"], shortUrl);
  auto related = get("/Quibs/Recommendations", {{"short_url", shortUrl}});
  EXPECT_EQ(related.body["success"], true);
  for (const auto& quib : related.body["data"]) EXPECT_NE(quib["short_url"], shortUrl);
  auto missing = get("/Quibs/Listen", {{"short_url", "nope"}});
  EXPECT_EQ(missing.body["success"], false);
  EXPECT_FALSE(missing.body.contains("data"));
}

TEST(SeedTest, TheSameSeedGivesTheSameFeed) {
  // Each call starts its own service with the given seed and stops it when the lambda returns, so
  // the three runs share no state.
  auto feedOf = [](uint64_t seed) {
    Options options = testOptions();
    options.seed = seed;
    RunningService service(options);
    httplib::Client c = loopbackClient(service.port());
    auto result = c.Get("/Quibs/Feed?limit=20");
    Json list = Json::array();
    const Json body = Json::parse(result->body);
    for (const auto& quib : body["data"]) {
      // Only members drawn from generated content are compared: id, title, short url, author and
      // waveform.
      list.push_back({quib["id"], quib["title"], quib["short_url"], quib["user"]["username"], quib["waveform"]});
    }
    return list;
  };
  const Json one = feedOf(7);
  EXPECT_EQ(one, feedOf(7));
  // A different seed must change at least one of these members.
  EXPECT_NE(one, feedOf(8));
}

}  // namespace
}  // namespace quibs_service::testing
