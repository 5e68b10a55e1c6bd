// The home feed against the stand-in service and a real player: the feed
// loads the service's tags and first page, the shared player plays the
// first quib's generated audio through libmpv with a null output, a swipe
// plays the next one, and nearing the end of the page loads the next page
// into the pager and the player's queue. The service's English feed has 30
// quibs: two pages of 15.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/value/readers.h"
#include "feed/feed_api.h"
#include "feed/feed_body.h"
#include "feed/feed_mode_controller.h"
#include "kit/probe_key.h"
#include "player/quibs_feed.h"
#include "player/tags_row.h"
#include "services/audio/audio_service.h"
#include "services/audio/quib_audio_source.h"
#include "services/settings/playback_settings_controller.h"
#include "support/service_screen_test.h"
#include "toolkit/layout/sized_box.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;

constexpr std::size_t kPageSize = 15;

class HomeFeedEndToEndTest : public testing::ServiceScreenTest {
 protected:
  HomeFeedEndToEndTest() { usePlayer(TestPlayer::silentMpv); }
  ~HomeFeedEndToEndTest() override {
    tester.pumpView(SizedBox{});  // the views let go of the player first
  }

  engine::AudioPlayer& player() { return services->audio->player(); }

  std::string playingId() {
    const engine::AudioSource* now = player().sequenceState().currentSource();
    return now && now->tag ? now->tag->id : std::string();
  }
  bool plays(const std::string& id) {
    return playingId() == id && player().playing() && player().processingState() == engine::ProcessingState::ready &&
           player().position() > 200ms;
  }
  std::vector<std::string> queueIds() {
    std::vector<std::string> ids;
    for (const auto& source : *player().sequence()) ids.push_back(source.tag ? source.tag->id : std::string());
    return ids;
  }
  static std::vector<std::string> idsOf(const std::vector<Value>& quibs) {
    std::vector<std::string> ids;
    for (const Value& quib : quibs) ids.push_back(engine::textOf(quib["id"]));
    return ids;
  }

  // A swipe up on the pages, as a user turns to the next quib.
  void swipeUp() {
    tester.fling(find::byKey(probeKey("quibs_feed.pages")), {0, -300}, 1500);
    for (int i = 0; i < 8; ++i) tester.pump(100ms);
  }
};

TEST_F(HomeFeedEndToEndTest, TheFeedPlaysTurnsAndLoadsTheNextPage) {
  // What the service's feed holds, asked for apart from the screen.
  const FeedPage first = await(FeedApi(api()).getQuibs(std::nullopt, {.lang = "en", .mode = "mixed", .page = 1}));
  const FeedPage second = await(FeedApi(api()).getQuibs(std::nullopt, {.lang = "en", .mode = "mixed", .page = 2}));
  const std::vector<std::string> firstIds = idsOf(playableQuibs(first.quibs));
  const std::vector<std::string> secondIds = idsOf(playableQuibs(second.quibs));
  ASSERT_EQ(firstIds.size(), kPageSize) << "the service seeds two full pages of English quibs";
  ASSERT_EQ(secondIds.size(), kPageSize);

  show(FeedBody{.player = &player()});
  ASSERT_TRUE(waitFor([&] { return tester.exists(find::byType<QuibsFeed>()); })) << "the feed loads";
  EXPECT_EQ(idsOf(*tester.viewOf<QuibsFeed>(find::byType<QuibsFeed>()).quibs), firstIds);
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("tags.all"))));
  EXPECT_GT(tester.count(find::byType<TagsRow>()), 0u);

  // The first quib plays by itself (autoplay is on).
  ASSERT_TRUE(waitFor([&] { return plays(firstIds[0]); })) << "playing " << playingId();
  EXPECT_EQ(queueIds(), firstIds);

  // A swipe plays the next one, from its start.
  swipeUp();
  ASSERT_TRUE(waitFor([&] { return plays(firstIds[1]) && player().currentIndex() == 1; })) << "playing " << playingId();
  EXPECT_LT(player().position(), 5s);

  // Nearing the end of the page loads the next page into the pager and the
  // player's queue.
  for (std::size_t page = 2; page <= kPageSize - 3; ++page) {
    swipeUp();
    ASSERT_TRUE(waitFor([&] { return player().currentIndex() == static_cast<int>(page); }))
        << "page " << page << ", playing " << playingId();
  }
  ASSERT_TRUE(waitFor([&] { return queueIds().size() == 2 * kPageSize; })) << queueIds().size() << " queued";
  std::vector<std::string> both = firstIds;
  both.insert(both.end(), secondIds.begin(), secondIds.end());
  EXPECT_EQ(queueIds(), both);
  EXPECT_TRUE(waitFor([&] { return plays(firstIds[kPageSize - 3]); })) << "playing " << playingId();

  // The next page's quibs have pages of their own.
  for (std::size_t page = kPageSize - 2; page <= kPageSize; ++page) swipeUp();
  ASSERT_TRUE(waitFor([&] { return plays(secondIds[0]); })) << "playing " << playingId();
  EXPECT_TRUE(tester.exists(find::byKey(QuibsFeed::pageKey(secondIds[0]))));
}

}  // namespace
}  // namespace quibs
