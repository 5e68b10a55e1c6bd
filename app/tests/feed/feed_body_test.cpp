/*
 * Tests FeedBody, the home screen, over scripted service replies and the shared player, whose back
 * end plays nothing. showFeed() routes "/feed" to the screen, and settle() runs the loop and
 * frames until requests, post-frame work and the pager's first play are done. sentTo() parses the
 * URLs the transport recorded into query maps, so each test can check what was asked for and how
 * often. The pager accessors read the QuibsFeed the screen builds. The suites cover the first load
 * and its fallback to mixed, the shown state, the start-up prefetch, when the player is allowed to
 * prepare, tag chips, paging, refresh, layout, search, the result cached across screens, and
 * sign-in changes.
 */
#include "feed/feed_body.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/error.h"
#include "engine/image/image_cache.h"
#include "engine/store/preferences.h"
#include "engine/value/readers.h"
#include "feed/feed_mode_controller.h"
#include "kit/cover_picture.h"
#include "kit/probe_key.h"
#include "player/player_view_test.h"
#include "player/quibs_feed.h"
#include "player/tags_row.h"
#include "services/audio/audio_service.h"
#include "services/rest/api_handler.h"
#include "services/session/auth_state.h"
#include "services/settings/app_config.h"
#include "support/fake_images.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"
#include "toolkit/core/provider.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/router.h"
#include "toolkit/navigation/uri.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"
#include "toolkit/theme/media_query.h"

namespace quibs {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using engine::Value;
using testing::FakeAnswer;
using testing::FakeReply;
using testing::replyFixture;

using Query = std::map<std::string, std::string>;

// Reply fixtures for the home screen, looked up by name under "home/".
FakeReply home(const std::string& name) { return replyFixture("home/" + name); }

const std::string kEmptyTitle = "Nothing here yet";
// The apostrophe is the typographic one; a plain ' would make find::text miss the title.
const std::string kErrorTitle = "Couldn’t load";
const std::string kTagEmptyTitle = "No quibs here yet";

// The screen over the scripted service and the shared player over a back
// end that plays nothing.
class FeedBodyTest : public testing::PlayerViewTest {
 protected:
  // The play-count action is answered for every test, so that a play the pager reports gets a
  // reply.
  FeedBodyTest() { transport->answer("Quibs/Played", FakeReply{200, R"({"success":true,"plays":1})"}); }
  ~FeedBodyTest() override {
    // Replacing the screen with an empty box and running the loop dry lets the screen's views let
    // go of the player and finish their pending work before the fixture tears down.
    tester.pumpView(SizedBox{});
    loop.runUntilIdle();
  }

  FeedModeController& modes() const { return *services->feedMode; }

  // Queues one reply for the tags and one for the first page; later answer() calls queue further
  // replies, used in the order given.
  void answerHome(FakeAnswer tags, FakeAnswer page) {
    transport->answer("Tags/Feed", std::move(tags));
    transport->answer("Quibs/Feed", std::move(page));
  }

  // Lets requests, post-frame work and the pager's player start run out.
  void settle() {
    // Four rounds of draining the loop and pumping 50 ms, about 200 ms of frames, so that work
    // started by one round can finish in the next.
    for (int i = 0; i < 4; ++i) {
      loop.runUntilIdle();
      tester.pump(50ms);
    }
  }

  // The routed app at "/feed" (sheets need its navigator), with a plain
  // search page.
  void showFeed(std::function<ViewRef(ViewRef)> around = nullptr) {
    // The router is kept so that the search tests can read its location and stack.
    router = openPath(
        {GoRoute{.path = "/feed",
                 .builder = [this, around](BuildContext&, const RouterState&) -> ViewRef {
                   ViewRef feed = FeedBody{.player = &player()};
                   // `around` wraps the screen in an outer view, as the failing REST client test
                   // does; without it the screen is routed as it is.
                   return around ? around(feed) : feed;
                 }},
         GoRoute{.path = "/search",
                 .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "Search page"}; }}},
        "/feed");
    settle();
  }

  // The queries sent to an action, in order.
  std::vector<Query> sentTo(const std::string& action) const {
    std::vector<Query> queries;
    for (const auto& sent : transport->sent()) {
      // Splits off the query at '?'. The path must end in the action, and the query is parsed by
      // prefixing "/?". For example ".../Quibs/Feed?limit=15&page=1" gives {limit: 15, page: 1},
      // and a URL without '?' gives an empty map.
      const std::size_t question = sent.url.find('?');
      const std::string path = sent.url.substr(0, question);
      if (!path.ends_with(action)) continue;
      queries.push_back(
          Uri::parse("/?" + (question == std::string::npos ? "" : sent.url.substr(question + 1))).queryParameters());
    }
    return queries;
  }
  std::size_t feedRequests() const { return sentTo("Quibs/Feed").size(); }
  std::size_t tagRequests() const { return sentTo("Tags/Feed").size(); }

  bool hasPager() const { return tester.exists(find::byType<QuibsFeed>()); }
  const QuibsFeed& pager() const { return tester.viewOf<QuibsFeed>(find::byType<QuibsFeed>()); }
  Key pagerKey() const { return pager().key; }
  // The feed key of the pager's list (the pager is keyed "<feed key>#<load>").
  std::string pagerFeedKey() const {
    // The describe text is quoted, so for "'t1|en|mixed|0#…'" this takes what lies between the
    // opening quote and '#', which is "t1|en|mixed|0".
    const std::string quoted = pagerKey().describe();
    return quoted.substr(1, quoted.find('#') - 1);
  }
  std::vector<std::string> pagerIds() const {
    std::vector<std::string> ids;
    for (const Value& quib : *pager().quibs) ids.push_back(engine::textOf(quib["id"]));
    return ids;
  }
  const TagsRow& tagsRow() const { return tester.viewOf<TagsRow>(find::byKey(probeKey("home.tags"))); }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }

  static std::vector<std::string> idsOf(const std::vector<Value>& quibs) {
    std::vector<std::string> ids;
    for (const Value& quib : quibs) ids.push_back(engine::textOf(quib["id"]));
    return ids;
  }

  // Runs the pager's load-more as the pager would, and gives its quibs.
  std::vector<std::string> loadMore() {
    // Calls the pager's own callback and drains the loop; a call that has not completed is
    // reported, and an empty list is returned so the test can go on.
    auto more = pager().onLoadMore();
    loop.runUntilIdle();
    EXPECT_TRUE(more.isCompleted());
    return more.isCompleted() ? idsOf(more.value()) : std::vector<std::string>{};
  }

  // A swipe up on the pages, as a user turns to the next quib.
  void turnPage() {
    // An upward fling of 300 px at 1500 px/s, then ten 100 ms frames (one second) for the page to
    // turn, then settle for the load it may start.
    tester.fling(find::byKey(probeKey("quibs_feed.pages")), {0, -300}, 1500);
    for (int i = 0; i < 10; ++i) tester.pump(100ms);
    settle();
  }

  void tapChip(const std::optional<std::string>& id) {
    // The finder is limited to the home tags row; no id taps the "all" chip.
    tester.tap(
        find::byKey(id ? probeKey("tags.chip", *id) : probeKey("tags.all")).within(find::byKey(probeKey("home.tags"))));
    settle();
  }

  // No picture is served: covers fail as they would offline.
  testing::FakeImages images{tester};
  std::shared_ptr<Router> router;
};

// Turns the case's description into a gtest parameter name, which allows only letters, digits and
// '_'; for example "899 across" becomes "899_across".
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  for (auto& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// --- what the first load asks for, and the mode it falls back to -------------------

struct ModeCase {
  const char* name;
  bool signedIn;
  FeedMode stored;
  const char* page;  // reply fixture of the first page
  // The mode of the first request, and of the one more when the screen
  // loads once more after falling back to mixed.
  std::vector<std::string> modesSent;
  FeedMode storedAfter;
};

// gtest prints a failing parameter through PrintTo, so failures show the case's name and not its
// bytes.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class FeedBodyModeTest : public FeedBodyTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FeedBodyModeTest, SendsTheEffectiveModeAndFallsBackToMixedOnce) {
  const ModeCase& c = GetParam();
  if (c.signedIn) signIn();
  modes().mode.set(c.stored);
  answerHome(home("tags"), home(c.page));
  showFeed();

  const std::vector<Query> pages = sentTo("Quibs/Feed");
  // Two requests are expected when the fallback loads again, and one otherwise, one for each entry
  // in modesSent.
  ASSERT_EQ(pages.size(), c.modesSent.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // Every first page goes out with exactly these four parameters, the mode being the only one
    // that differs.
    EXPECT_EQ(pages[i], (Query{{"limit", "15"}, {"page", "1"}, {"lang", "en"}, {"mode", c.modesSent[i]}})) << i;
  }
  // Each load asks for the tags too.
  const std::vector<Query> tags = sentTo("Tags/Feed");
  // Tags are asked for once per load, so a fallback asks for them twice.
  ASSERT_EQ(tags.size(), c.modesSent.size());
  EXPECT_EQ(tags[0], (Query{{"limit", "40"}, {"lang", "en"}}));

  EXPECT_EQ(modes().mode.value(), c.storedAfter);
  // The subscription flag follows the fixture: only "first_page_subscriptions" reports
  // subscriptions.
  EXPECT_EQ(modes().hasSubscriptions.value(), std::string(c.page) == "first_page_subscriptions");
  ASSERT_TRUE(hasPager());
  EXPECT_EQ(pagerIds(), (std::vector<std::string>{"q1", "q2", "q3", "q4"}));
}

// Traced: signed in with subscriptions stored and a first page without subscriptions, the first
// request says "subscriptions", the mode falls to mixed and a second request says "mixed". Signed
// out with subscriptions stored, both requests say "mixed" and two loads are still made.
INSTANTIATE_TEST_SUITE_P(Sessions, FeedBodyModeTest,
                         ::testing::Values(ModeCase{"signed out asks for mixed whatever is stored",
                                                    false,
                                                    FeedMode::subscriptions,
                                                    "first_page_subscriptions",
                                                    {"mixed", "mixed"},
                                                    FeedMode::mixed},
                                           ModeCase{"signed out with mixed stored loads once",
                                                    false,
                                                    FeedMode::mixed,
                                                    "first_page",
                                                    {"mixed"},
                                                    FeedMode::mixed},
                                           ModeCase{"signed in with subscriptions keeps the stored mode",
                                                    true,
                                                    FeedMode::recommendations,
                                                    "first_page_subscriptions",
                                                    {"recommendations"},
                                                    FeedMode::recommendations},
                                           ModeCase{"signed in without subscriptions falls back to mixed",
                                                    true,
                                                    FeedMode::subscriptions,
                                                    "first_page",
                                                    {"subscriptions", "mixed"},
                                                    FeedMode::mixed},
                                           ModeCase{"signed in with mixed stored loads once",
                                                    true,
                                                    FeedMode::mixed,
                                                    "first_page",
                                                    {"mixed"},
                                                    FeedMode::mixed}),
                         caseName<ModeCase>);

TEST_F(FeedBodyTest, TheFallBackToMixedIsStored) {
  signIn();
  modes().mode.set(FeedMode::subscriptions);
  answerHome(home("tags"), home("first_page"));
  showFeed();
  ASSERT_EQ(modes().mode.value(), FeedMode::mixed);
  // The preference is written after the mode changes, so the test waits until it is present before
  // reading it.
  tester.runUntil([&] { return settingsStore()->getString(FeedModeController::kPreferenceKey).has_value(); });
  EXPECT_EQ(settingsStore()->getString(FeedModeController::kPreferenceKey), "mixed");
}

// --- what the screen shows for what the service sent --------------------------------

struct StateCase {
  const char* name;
  FakeAnswer tags;
  FakeAnswer page;
  bool pager;
  bool empty;
  // The error state, with its retry.
  bool failed = false;
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

class FeedBodyStateTest : public FeedBodyTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(FeedBodyStateTest, ShowsThePagerOrTheEmptyOrErrorState) {
  const StateCase& c = GetParam();
  answerHome(c.tags, c.page);
  showFeed();
  EXPECT_EQ(hasPager(), c.pager);
  // The tags row is expected only together with the pager; an empty or error state has no chips.
  EXPECT_EQ(tester.exists(find::byKey(probeKey("home.tags"))), c.pager) << "the chips come with the pager";
  EXPECT_EQ(shows(kEmptyTitle), c.empty);
  // "Refresh" is the empty state's button and "Retry" the error state's, so each button follows
  // its state.
  EXPECT_EQ(shows("Refresh"), c.empty);
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("home.loading"))));
  EXPECT_EQ(shows(kErrorTitle), c.failed);
  EXPECT_EQ(shows("Retry"), c.failed);
  if (c.pager) {
    EXPECT_TRUE(shows("all"));
    EXPECT_TRUE(shows("field recording"));
    EXPECT_EQ(pager().initialIndex, 0);
  }
  // No cover to wait for: the player's library loads two frames after the
  // result's picture (the default one, decoded on a worker thread) is in.
  ASSERT_TRUE(tester.runUntil([&] { return images.idle(); }));
  for (int frame = 0; frame < 3; ++frame) tester.pump();
  EXPECT_FALSE(backend->preparationHeld());
  EXPECT_EQ(backend->prepares(), 1);
}

// "no tags though quibs came" counts as empty, not as a pager. A 500 for the tags or a socket
// error for the page shows the error state. A data field that is a string counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Replies, FeedBodyStateTest,
    ::testing::Values(StateCase{"tags and quibs", home("tags"), home("first_page"), true, false},
                      StateCase{"no quibs", home("tags"), home("empty_page"), false, true},
                      StateCase{"no tags though quibs came", home("tags_none"), home("first_page"), false, true},
                      StateCase{"tags failed", FakeReply{500, R"({"success":false,"error":"boom"})"},
                                home("first_page"), false, false, true},
                      StateCase{"quibs failed", home("tags"), engine::Error("refused", engine::Error::Kind::socket),
                                false, false, true},
                      StateCase{"quibs not a list", home("tags"), FakeReply{200, R"({"success":true,"data":"soon"})"},
                                false, true}),
    caseName<StateCase>);

TEST_F(FeedBodyTest, ShowsASpinnerUntilTheFirstResult) {
  // NoAnswer leaves the first page pending, so the screen stays on its spinner.
  answerHome(home("tags"), testing::NoAnswer{});
  showFeed();
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("home.loading"))));
  EXPECT_FALSE(hasPager());
  EXPECT_FALSE(shows(kEmptyTitle));
}

TEST_F(FeedBodyTest, TheEmptyStatesButtonLoadsAgain) {
  answerHome(home("tags"), home("empty_page"));
  // A second reply queued for the Refresh tap, which loads again.
  transport->answer("Quibs/Feed", home("first_page"));
  showFeed();
  ASSERT_TRUE(shows(kEmptyTitle));
  tester.tap(find::text("Refresh"));
  settle();
  ASSERT_TRUE(hasPager());
  EXPECT_EQ(tagRequests(), 2u);
  // The reload's feed key ends in 1, where a first load gives 0.
  EXPECT_EQ(pagerFeedKey(), "|en|mixed|1");
}

TEST_F(FeedBodyTest, AsksForTheTagsAndTheFirstPageTogether) {
  // The tags come late: the page is asked for meanwhile, and the screen
  // waits for both.
  answerHome(FakeAnswer{testing::LateReply{.after = 2s, .reply = home("tags")}}, home("first_page"));
  showFeed();
  EXPECT_EQ(tagRequests(), 1u);
  EXPECT_EQ(feedRequests(), 1u);
  EXPECT_FALSE(hasPager());
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("home.loading"))));
  // Pumping 2 s lets the late tags arrive; then settle finishes the load.
  tester.pump(2s);
  settle();
  ASSERT_TRUE(hasPager());
  EXPECT_EQ(pagerIds(), (std::vector<std::string>{"q1", "q2", "q3", "q4"}));
  EXPECT_EQ(tagsRow().tags.size(), 3u);
}

// --- the first result asked for at start-up -----------------------------------------

struct PrefetchCase {
  const char* name;
  // What start-up asked for.
  std::optional<std::string> language;
  FeedMode mode;
  bool signedIn;
  // The screen's own requests after the prefetched ones.
  std::size_t ownLoads;
};

void PrintTo(const PrefetchCase& c, std::ostream* out) { *out << c.name; }

class FeedBodyPrefetchTest : public FeedBodyTest, public ::testing::WithParamInterface<PrefetchCase> {};

TEST_P(FeedBodyPrefetchTest, TheScreenTakesWhatStartUpAskedForUnderItsKey) {
  const PrefetchCase& c = GetParam();
  // Signed out the screen asks for mixed whatever is stored.
  if (c.signedIn) signIn();
  // Signed out the screen uses mixed, so a stored mode only matters for the signed-in case.
  modes().mode.set(c.signedIn ? FeedMode::recommendations : FeedMode::mixed);
  transport->answer("Tags/Feed", home("tags"));
  transport->answer("Quibs/Feed", home("first_page_subscriptions"));
  // When the prefetch cannot be used, the screen makes its own load, which needs its own pair of
  // replies.
  if (c.ownLoads > 0) answerHome(home("tags"), home("first_page_subscriptions"));
  FeedBody::prefetchHome(*services->homeFeed, *services->api, c.language, c.mode);
  loop.runUntilIdle();
  // The prefetch alone has made one request by the time the screen is shown.
  ASSERT_EQ(feedRequests(), 1u) << "asked for before the screen exists";
  showFeed();
  // A prefetch whose language and mode match the screen's is taken with no request of its own; any
  // difference costs one more load of each kind.
  EXPECT_EQ(feedRequests(), 1 + c.ownLoads);
  EXPECT_EQ(tagRequests(), 1 + c.ownLoads);
  ASSERT_TRUE(hasPager());
  EXPECT_EQ(pagerIds(), (std::vector<std::string>{"q1", "q2", "q3", "q4"}));
  // A result taken from the prefetch keeps a feed key ending in 0, with the mode the screen uses.
  EXPECT_EQ(pagerFeedKey(), std::string("|en|") + (c.signedIn ? "recommendations" : "mixed") + "|0");
}

// Dropped cases: the language "ja", no language, or mixed asked for while signed in, where the
// screen wants recommendations. Each of these causes one load of the screen's own.
INSTANTIATE_TEST_SUITE_P(
    Keys, FeedBodyPrefetchTest,
    ::testing::Values(PrefetchCase{"signed out in the screen's language", "en", FeedMode::mixed, false, 0},
                      PrefetchCase{"signed in with the stored mode", "en", FeedMode::recommendations, true, 0},
                      PrefetchCase{"another language is dropped", "ja", FeedMode::mixed, false, 1},
                      PrefetchCase{"no language is dropped", std::nullopt, FeedMode::mixed, false, 1},
                      PrefetchCase{"another mode is dropped", "en", FeedMode::mixed, true, 1}),
    caseName<PrefetchCase>);

TEST_F(FeedBodyTest, APrefetchThatFailedIsTheFirstLoadsFailure) {
  // The tags fail; the retry's answers come after.
  answerHome(FakeReply{200, "not json"}, home("first_page"));
  answerHome(home("tags"), home("first_page"));
  FeedBody::prefetchHome(*services->homeFeed, *services->api, "en", FeedMode::mixed);
  loop.runUntilIdle();
  showFeed();
  EXPECT_TRUE(shows(kErrorTitle));
  // The screen shows the prefetch's failure without asking for the page again.
  EXPECT_EQ(feedRequests(), 1u);
  tester.tap(find::text("Retry"));
  settle();
  ASSERT_TRUE(hasPager());
  EXPECT_EQ(feedRequests(), 2u);
}

// Start-up asks for the first playable quib's cover as soon as the first
// page is in, before the screen exists, and as the page asks for it: the
// page's backdrop is then made from that decode, with no fetch of its own.
TEST_F(FeedBodyTest, StartUpAsksForTheFirstCoverAsSoonAsTheFirstPageIsIn) {
  // A local FakeImages declared in the test body, apart from the fixture's member, so that this
  // test serves its own cover.
  testing::FakeImages images(tester);
  const std::string cover = services->config->apiBaseUrl() + "covers/q1.png";
  images.serve(cover, testing::FakeImages::png(Color(0xFFE53935)));
  answerHome(home("tags"), FakeReply{200, R"({"success":true,"has_subscriptions":false,"total":1,"data":[
      {"id":"q1","title":"Harbour at dawn","file_url":"https://api.test/media/audio/q1.m4a",
       "artwork_url":"covers/q1.png","user":{"id":"u1","username":"user1"},"tags":[]}]})"});
  // The binding is passed so that the prefetch can fetch the first cover itself, before any screen
  // exists.
  FeedBody::prefetchHome(*services->homeFeed, *services->api, "en", FeedMode::mixed, &tester.binding());
  ASSERT_TRUE(tester.runUntil([&] { return images.fetches(cover) > 0 && images.idle(); }));
  EXPECT_EQ(images.fetches(cover), 1);

  showFeed();
  ASSERT_TRUE(tester.runUntil([&] { return images.idle(); }));
  tester.pump();
  EXPECT_EQ(feedRequests(), 1u);
  // One fetch in all: the screen's backdrop and cover must come from the prefetched decode.
  EXPECT_EQ(images.fetches(cover), 1) << "the page fetched the cover again";
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("player.background.picture"))));
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("player.cover.picture"))));
}

// The player's library, whose load holds the process's loader, loads only a
// frame after the first cover is on screen; the pager's first play, asked
// for before, waits for it (the player's own tests play it). A cover that
// does not come holds it back for a second at most, and a screen that goes
// before holds nothing back.
TEST_F(FeedBodyTest, ThePlayerGetsReadyOnlyOnceTheFirstCoverIsOnScreen) {
  const std::string cover = services->config->apiBaseUrl() + "covers/q1.png";
  images.serve(cover, testing::FakeImages::png(Color(0xFFE53935)));
  // hold() keeps the cover pending until release(), so the test controls when it appears.
  images.hold(cover);
  answerHome(home("tags"), FakeReply{200, R"({"success":true,"has_subscriptions":false,"total":1,"data":[
      {"id":"q1","title":"Harbour at dawn","file_url":"https://api.test/media/audio/q1.m4a",
       "artwork_url":"covers/q1.png","user":{"id":"u1","username":"user1"},"tags":[]}]})"});
  showFeed();
  ASSERT_TRUE(hasPager());
  // The first play has been asked for, but the library's preparation is held while the cover is
  // missing.
  ASSERT_FALSE(backend->opened().empty()) << "the pager asked for its first play";
  EXPECT_TRUE(backend->preparationHeld());

  images.release(cover);
  ASSERT_TRUE(tester.runUntil([&] { return images.idle(); }));
  tester.pump();
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("player.cover.picture"))));
  // The cover is drawn in this frame, yet preparation still waits for the frame after it.
  EXPECT_TRUE(backend->preparationHeld()) << "not before the cover's frame is out";
  settle();
  EXPECT_FALSE(backend->preparationHeld());
  EXPECT_EQ(backend->prepares(), 1);
}

// Without a cover the first page shows the default picture, decoded from the
// assets like any other: the library waits for it the same way. Here the
// picture is a large one, whose decode outlasts the first frames.
TEST_F(FeedBodyTest, WithoutACoverThePlayerGetsReadyOnceTheDefaultPictureIsOnScreen) {
  const testing::TempDir folder("feed-default-picture");
  const std::filesystem::path& root = folder.path();
  std::filesystem::create_directories(root / "images");
  const testing::FakeImages::Bytes large = testing::FakeImages::png(Color(0xFF9E9E9E), 2400, 2400);
  std::ofstream(root / "images/default_artwork.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(large.data()), static_cast<std::streamsize>(large.size()));
  tester.binding().setImageCache(std::make_unique<engine::ImageCache>(engine::ImageCache::Config{
      .assetRoot = root, .fetch = [](const std::string& url) {
        engine::Completer<testing::FakeImages::Bytes> notServed;
        notServed.completeError(engine::Error("not served: " + url, engine::Error::Kind::client));
        return notServed.future();
      }}));
  const engine::ImageRequest picture =
      Image{.source = engine::ImageSource::asset(defaultArtworkAsset(Brightness::light))}.requestAt(
          tester.binding().platform().metrics().pixelRatio);
  const auto decoded = [&] { return tester.binding().imageCache().peek(picture).has_value(); };

  answerHome(home("tags"), home("first_page"));
  showFeed();
  ASSERT_TRUE(hasPager());
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("player.cover.default"))));
  EXPECT_TRUE(decoded() || backend->preparationHeld()) << "the library loaded before the default picture did";
  ASSERT_TRUE(tester.runUntil(decoded));
  settle();
  EXPECT_FALSE(backend->preparationHeld());
  EXPECT_EQ(backend->prepares(), 1);
}

TEST_F(FeedBodyTest, ACoverThatDoesNotComeHoldsThePlayerBackForASecondAtMost) {
  const std::string cover = services->config->apiBaseUrl() + "covers/q1.png";
  images.hold(cover);
  answerHome(home("tags"), FakeReply{200, R"({"success":true,"has_subscriptions":false,"total":1,"data":[
      {"id":"q1","title":"Harbour at dawn","file_url":"https://api.test/media/audio/q1.m4a",
       "artwork_url":"covers/q1.png","user":{"id":"u1","username":"user1"},"tags":[]}]})"});
  // Traced: about 50 ms in showFeed plus 600 ms is roughly 650 ms, under one second, so
  // preparation is still held; 400 ms more passes the second and releases it.
  showFeed();  // the screen's first result is out after about 50 ms of it
  EXPECT_TRUE(backend->preparationHeld());
  tester.pump(600ms);
  EXPECT_TRUE(backend->preparationHeld());
  tester.pump(400ms);
  EXPECT_FALSE(backend->preparationHeld());
  EXPECT_EQ(backend->prepares(), 1);
  // The held cover is released so that nothing stays pending at teardown.
  images.release(cover);
}

TEST_F(FeedBodyTest, AFirstResultThatDoesNotComeHoldsThePlayerBackForThreeSecondsAtMost) {
  answerHome(home("tags"), testing::NoAnswer{});
  showFeed();
  // 2500 ms is under three seconds and still held; 600 ms more reaches 3100 ms, past the limit,
  // and preparation goes ahead.
  tester.pump(2500ms);
  EXPECT_TRUE(backend->preparationHeld());
  tester.pump(600ms);
  EXPECT_FALSE(backend->preparationHeld());
  EXPECT_EQ(backend->prepares(), 1);
}

TEST_F(FeedBodyTest, AScreenThatGoesBeforeItsFirstResultHoldsThePlayerBackNoLonger) {
  answerHome(home("tags"), testing::NoAnswer{});
  showFeed();
  EXPECT_TRUE(backend->preparationHeld());
  // Removing the screen before its first result must release the hold at once.
  tester.pumpView(SizedBox{});
  EXPECT_FALSE(backend->preparationHeld());
  EXPECT_EQ(backend->prepares(), 1);
}

// Another page (the side bar's Profile) replaces the feed while its first
// page is on its way: the page that lands afterwards still completes the
// load and falls the mode back to mixed, touching nothing of the screen that
// went.
TEST_F(FeedBodyTest, AFirstPageThatLandsAfterTheScreenWentStillCompletesTheLoad) {
  signIn();
  modes().mode.set(FeedMode::subscriptions);
  answerHome(home("tags"), testing::LateReply{.after = 5s, .reply = home("first_page")});
  showFeed();
  ASSERT_TRUE(tester.exists(find::byKey(probeKey("home.loading"))));
  // Another page replaces the feed while its first page is still 5 s away.
  show(SizedBox{});
  ASSERT_FALSE(tester.exists(find::byType<FeedBody>()));

  // The late page arrives after the screen has gone; the mode must still fall back.
  tester.pump(5s);
  settle();
  EXPECT_EQ(modes().mode.value(), FeedMode::mixed);
}

// A REST client that cannot be made the first `failures` times: the load
// fails as a whole.
struct FailingApi : StatelessView {
  // Shared so that each copy of the view counts down one counter; with failures = 1, the first
  // create sees 1 > 0 and throws, leaving 0, and the next create returns the api.
  std::shared_ptr<int> failures;
  // What it gives once it has failed enough.
  std::shared_ptr<ApiHandler> api;
  ViewRef child;
  ViewRef build(BuildContext&) const {
    return Provider<ApiHandler>{
        .create = [failures = failures, api = api](BuildContext&) -> std::shared_ptr<ApiHandler> {
          if ((*failures)-- > 0) throw engine::Error("no client");
          return api;
        },
        .child = child};
  }
};

TEST_F(FeedBodyTest, AFailedLoadShowsTheErrorStateWhoseRetryLoadsAgain) {
  answerHome(home("tags"), home("first_page"));
  showFeed([this](ViewRef feed) -> ViewRef {
    // One failure: the first load fails as a whole, and Retry then gets the real client.
    return FailingApi{.failures = std::make_shared<int>(1), .api = services->api, .child = feed};
  });
  ASSERT_TRUE(shows(kErrorTitle));
  EXPECT_TRUE(shows("An error occurred. Please try again later."));
  EXPECT_FALSE(hasPager());
  tester.tap(find::text("Retry"));
  settle();
  EXPECT_FALSE(shows(kErrorTitle));
  ASSERT_TRUE(hasPager());
  EXPECT_EQ(pagerIds(), (std::vector<std::string>{"q1", "q2", "q3", "q4"}));
}

// --- tag chips -----------------------------------------------------------------------

TEST_F(FeedBodyTest, ATagWithQuibsBecomesTheSelectionWithoutAskingAgain) {
  answerHome(home("tags"), home("first_page"));
  // The second feed reply is for the chip's page.
  transport->answer("Quibs/Feed", home("tag_page"));
  showFeed();
  tapChip("t1");

  const std::vector<Query> pages = sentTo("Quibs/Feed");
  // Only one request for the chip: the page that tells whether the tag has quibs also becomes the
  // pager's list.
  ASSERT_EQ(pages.size(), 2u) << "the chip's first page is the feed's first page";
  EXPECT_EQ(pages[1], (Query{{"limit", "15"}, {"page", "1"}, {"tag_id", "t1"}, {"lang", "en"}, {"mode", "mixed"}}));
  EXPECT_EQ(tagRequests(), 1u) << "the tags are kept";
  EXPECT_EQ(tagsRow().selectedId, std::optional<std::string>("t1"));
  EXPECT_EQ(pagerIds(), (std::vector<std::string>{"q11", "q12"}));
  // A tag selected by a chip gives a key starting with the tag id and ending in 0.
  EXPECT_EQ(pagerFeedKey(), "t1|en|mixed|0");
  EXPECT_TRUE(shows("news")) << "all the tags still show";
}

TEST_F(FeedBodyTest, ATagWithoutQuibsOpensTheSheetAndChangesNothing) {
  answerHome(home("tags"), home("first_page"));
  // The tag's page comes back empty, so the chip only opens the sheet.
  transport->answer("Quibs/Feed", home("empty_page"));
  showFeed();
  const Key before = pagerKey();
  tapChip("t2");
  tester.pumpAndSettle();

  EXPECT_TRUE(shows(kTagEmptyTitle));
  EXPECT_TRUE(shows("This tag has no content for now. Check back later or explore something else."));
  EXPECT_EQ(feedRequests(), 2u);
  EXPECT_EQ(tagRequests(), 1u);
  EXPECT_EQ(tagsRow().selectedId, std::nullopt) << "the all chip stays selected";
  // The pager keeps its key and list: the empty tag replaces nothing.
  EXPECT_EQ(pagerKey(), before);
  EXPECT_EQ(pagerIds(), (std::vector<std::string>{"q1", "q2", "q3", "q4"}));

  tester.tap(find::byKey(probeKey("home.tag_empty.back")));
  tester.pumpAndSettle();
  EXPECT_FALSE(shows(kTagEmptyTitle));
  EXPECT_EQ(pagerKey(), before);
}

TEST_F(FeedBodyTest, TheAllChipReloadsWithTheTagsItHas) {
  answerHome(home("tags"), home("first_page"));
  transport->answer("Quibs/Feed", home("tag_page"));
  // Three feed replies in order: the first page, t1's page, then the page for the "all" chip.
  transport->answer("Quibs/Feed", home("first_page"));
  showFeed();
  tapChip("t1");
  tapChip(std::nullopt);

  const std::vector<Query> pages = sentTo("Quibs/Feed");
  ASSERT_EQ(pages.size(), 3u);
  // The "all" chip's request carries no tag_id, and its result is not a reload, so the key ends in
  // 0.
  EXPECT_FALSE(pages[2].contains("tag_id"));
  EXPECT_EQ(tagRequests(), 1u);
  EXPECT_EQ(tagsRow().selectedId, std::nullopt);
  EXPECT_EQ(pagerIds(), (std::vector<std::string>{"q1", "q2", "q3", "q4"}));
  EXPECT_EQ(pagerFeedKey(), "|en|mixed|0");
}

TEST_F(FeedBodyTest, AChipThatFetchedTheListAgainShowsAndPlaysIt) {
  answerHome(home("tags"), home("first_page"));
  showFeed();
  // Another list takes the player before the chip is tapped.
  loadQueue(2, 0, /*playing=*/true);  // another list took the player
  // answerOnly makes the second page the only reply for the feed from here on.
  transport->answerOnly("Quibs/Feed", home("second_page"));
  tapChip(std::nullopt);
  EXPECT_TRUE(tester.exists(find::byKey(QuibsFeed::pageKey("q3"))));
  EXPECT_FALSE(tester.exists(find::byKey(QuibsFeed::pageKey("q1"))));
  // The player's queue becomes the new list's playable quibs and keeps playing.
  EXPECT_EQ(services->audio->currentQueueSignature(), "q3,q5,q6");
  EXPECT_TRUE(player().playing());
}

TEST_F(FeedBodyTest, OfTwoQuickChipTapsTheLastOneWinsWhicheverReplyComesFirst) {
  answerHome(home("tags"), home("first_page"));
  showFeed();
  // t1's reply arrives one second late, after t2's, which comes at once.
  transport->answerOnly("Quibs/Feed", testing::LateReply{1s, home("tag_page")});
  tapChip("t1");
  transport->answerOnly("Quibs/Feed", home("second_page"));
  tapChip("t2");
  tester.pump(1s);
  settle();
  // The late reply for t1 must not replace t2's selection, list or key.
  EXPECT_EQ(tagsRow().selectedId, std::optional<std::string>("t2"));
  EXPECT_EQ(pagerIds(), (std::vector<std::string>{"q3", "q5", "q6", "q7"}));
  EXPECT_EQ(pagerFeedKey(), "t2|en|mixed|0");
}

// --- loading more --------------------------------------------------------------------

struct MoreCase {
  const char* name;
  FakeAnswer second;
  // What the pager gets.
  std::vector<std::string> fresh;
  // The page the next load asks for; none: it asks for nothing.
  std::optional<std::string> nextPage;
};

void PrintTo(const MoreCase& c, std::ostream* out) { *out << c.name; }

class FeedBodyMoreTest : public FeedBodyTest, public ::testing::WithParamInterface<MoreCase> {};

TEST_P(FeedBodyMoreTest, HandsThePagerOnlyNewQuibsAndMovesThePage) {
  const MoreCase& c = GetParam();
  answerHome(home("tags"), home("first_page"));
  showFeed();
  // The second page's reply for this case, the only one given.
  transport->answerOnly("Quibs/Feed", c.second);
  EXPECT_EQ(loadMore(), c.fresh);
  const std::vector<Query> asked = sentTo("Quibs/Feed");
  ASSERT_EQ(asked.size(), 2u);
  // Loading more asks for page 2 with the same mode and language and no tag.
  EXPECT_EQ(asked[1], (Query{{"limit", "15"}, {"page", "2"}, {"lang", "en"}, {"mode", "mixed"}}));

  // An empty page next, to see whether the paging asks again.
  transport->answerOnly("Quibs/Feed", home("empty_page"));
  EXPECT_EQ(loadMore(), std::vector<std::string>{});
  const std::vector<Query> next = sentTo("Quibs/Feed");
  if (c.nextPage) {
    ASSERT_EQ(next.size(), 3u);
    EXPECT_EQ(next[2].at("page"), *c.nextPage);
  } else {
    EXPECT_EQ(next.size(), 2u);
  }
}

// "repeated_page" gives nothing new yet still moves the next page on to 3, while an empty or
// failed page stops the paging so that no further request goes out.
INSTANTIATE_TEST_SUITE_P(Pages, FeedBodyMoreTest,
                         ::testing::Values(
                             // The pager drops quibs without a file itself.
                             MoreCase{"new quibs", home("second_page"), {"q5", "q6", "q7"}, "3"},
                             MoreCase{"only quibs already loaded", home("repeated_page"), {}, "3"},
                             MoreCase{"an empty page ends the paging", home("empty_page"), {}, std::nullopt},
                             MoreCase{"a failed page ends the paging too",
                                      engine::Error("refused", engine::Error::Kind::socket),
                                      {},
                                      std::nullopt}),
                         caseName<MoreCase>);

TEST_F(FeedBodyTest, OneLoadOfMoreAtATime) {
  answerHome(home("tags"), home("first_page"));
  showFeed();
  transport->answerOnly("Quibs/Feed", testing::NoAnswer{});
  // Both calls are made before the loop runs; the first call's request gets no answer.
  auto first = pager().onLoadMore();
  auto second = pager().onLoadMore();
  loop.runUntilIdle();
  // Two requests in all, the first page and one load of more: the second call sends nothing.
  EXPECT_EQ(feedRequests(), 2u);
  ASSERT_TRUE(second.isCompleted());
  EXPECT_TRUE(second.value().empty());
  EXPECT_FALSE(first.isCompleted());
}

TEST_F(FeedBodyTest, ANextPageThatArrivesAfterARefreshIsDropped) {
  answerHome(home("tags"), home("first_page"));
  showFeed();
  // A load of more whose answer comes after one second, with a refresh started in between.
  transport->answerOnly("Quibs/Feed", testing::LateReply{1s, home("second_page")});
  auto late = pager().onLoadMore();
  loop.runUntilIdle();
  transport->answerOnly("Quibs/Feed", home("first_page"));
  auto refreshed = pager().onRefresh();
  settle();
  ASSERT_TRUE(refreshed.isCompleted());
  tester.pump(1s);
  settle();
  ASSERT_TRUE(late.isCompleted());
  // The late page belonged to the list the refresh replaced, so it hands the pager nothing.
  EXPECT_TRUE(late.value().empty()) << "nothing for the list that went";
  transport->answerOnly("Quibs/Feed", home("second_page"));
  EXPECT_EQ(loadMore(), (std::vector<std::string>{"q5", "q6", "q7"})) << "the new list pages from its start";
  EXPECT_EQ(sentTo("Quibs/Feed").back().at("page"), "2");
}

TEST_F(FeedBodyTest, ATagWithoutQuibsLeavesThePagingAlone) {
  answerHome(home("tags"), home("first_page"));
  transport->answer("Quibs/Feed", home("empty_page"));
  transport->answer("Quibs/Feed", home("second_page"));
  showFeed();
  // t2 has no quibs, so the sheet opens and the paging state of the list shown stays as it was.
  tapChip("t2");
  ASSERT_TRUE(shows(kTagEmptyTitle));
  EXPECT_EQ(loadMore(), (std::vector<std::string>{"q5", "q6", "q7"}));
  // The next page is still page 2 of the untagged list, with no tag_id.
  EXPECT_EQ(sentTo("Quibs/Feed").back(), (Query{{"limit", "15"}, {"page", "2"}, {"lang", "en"}, {"mode", "mixed"}}));
}

// --- refresh -------------------------------------------------------------------------

TEST_F(FeedBodyTest, RefreshKeepsTheTagAsksForTheTagsAgainAndReplacesThePager) {
  answerHome(home("tags"), home("first_page"));
  transport->answer("Quibs/Feed", home("tag_page"));
  showFeed();
  tapChip("t1");
  // The key is read after the chip, so the refresh is compared against the tag's pager.
  const Key before = pagerKey();

  auto refreshed = pager().onRefresh();
  settle();
  EXPECT_TRUE(refreshed.isCompleted());
  // A refresh asks for the tags again, unlike a chip.
  EXPECT_EQ(tagRequests(), 2u);
  const std::vector<Query> pages = sentTo("Quibs/Feed");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[2].at("tag_id"), "t1");
  EXPECT_EQ(pages[2].at("page"), "1");
  EXPECT_EQ(tagsRow().selectedId, std::optional<std::string>("t1"));
  EXPECT_NE(pagerKey(), before);
  // The refreshed tag result keeps t1 and gets a key ending in 1.
  EXPECT_EQ(pagerFeedKey(), "t1|en|mixed|1");
}

TEST_F(FeedBodyTest, RefreshStartsThePagingAgain) {
  answerHome(home("tags"), home("first_page"));
  showFeed();
  transport->answerOnly("Quibs/Feed", home("empty_page"));
  // An empty page ends the paging; the refresh must start it again from page 2.
  loadMore();  // the paging ends
  transport->answerOnly("Quibs/Feed", home("first_page"));
  auto refreshed = pager().onRefresh();
  settle();
  transport->answerOnly("Quibs/Feed", home("second_page"));
  EXPECT_EQ(loadMore(), (std::vector<std::string>{"q5", "q6", "q7"}));
  EXPECT_EQ(sentTo("Quibs/Feed").back().at("page"), "2");
}

// --- layout --------------------------------------------------------------------------

struct LayoutCase {
  const char* name;
  Size window;
  bool wide;
  // The left inset (the shell's side bar).
  double left = 0;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class FeedBodyLayoutTest : public FeedBodyTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FeedBodyLayoutTest, TheSearchFieldAndPillShowOnlyWhenWide) {
  const LayoutCase& c = GetParam();
  signIn();
  tester.setWindowSize(c.window);
  tester.setPadding(EdgeInsets{.left = c.left, .top = 24});
  answerHome(home("tags"), home("first_page_subscriptions"));
  showFeed();

  // The wide layout adds a 56 px band for the search field and pill.
  const double band = c.wide ? 56 : 0;
  EXPECT_EQ(tester.exists(find::byKey(probeKey("home.search"))), c.wide);
  EXPECT_EQ(tester.exists(find::byKey(probeKey("feed_mode.pill"))), c.wide);
  const Rect chips = tester.rectOf(find::byKey(probeKey("home.tags")));
  // The chips sit 8 px below the 24 px top padding, plus the band: 88 when wide, 32 when narrow.
  EXPECT_EQ(chips.top, 24 + 8 + band);
  EXPECT_EQ(chips.left, c.left);
  // The chips span from the left inset to the window's right edge.
  EXPECT_EQ(chips.right, c.window.width);
  const Node& pagerNode = tester.findOne(find::byType<QuibsFeed>());
  // The pager's top padding is 24 + 40, plus the band: 120 wide, 64 narrow.
  EXPECT_EQ(MediaQuery::paddingOf(const_cast<Node&>(pagerNode)).top, 24 + 40 + band);
  if (c.wide) {
    const Rect search = tester.rectOf(find::byKey(probeKey("home.search")));
    EXPECT_EQ(search.top, 24 + 8);
    EXPECT_LE(search.width(), 420);
    // The search field is centred in the area right of the inset: with a 264 px side bar in a 1280
    // px window it would be centred at 772.
    EXPECT_NEAR(search.center().x, c.left + (c.window.width - c.left) / 2, 0.5);
    const Rect pill = tester.rectOf(find::byKey(probeKey("feed_mode.pill")));
    EXPECT_EQ(pill.left, c.left + 16);
    EXPECT_EQ(pill.top, 24 + 12);
  }
}

// Wide needs a width of at least 900 and a width greater than the height: {900, 899} is wide,
// while {899, 600} and {900, 900} are not.
INSTANTIATE_TEST_SUITE_P(Windows, FeedBodyLayoutTest,
                         ::testing::Values(LayoutCase{"exactly 900 and wider than high", {900, 899}, true},
                                           LayoutCase{"the app s wide window", testing::kWideWindow, true},
                                           LayoutCase{"beside a side bar", testing::kWideWindow, true, 264},
                                           LayoutCase{"899 across", {899, 600}, false},
                                           LayoutCase{"square", {900, 900}, false},
                                           LayoutCase{"the app s compact window", testing::kCompactWindow, false}),
                         caseName<LayoutCase>);

TEST_F(FeedBodyTest, SignedOutTheWideLayoutShowsNoPill) {
  tester.setWindowSize(testing::kWideWindow);
  answerHome(home("tags"), home("first_page"));
  showFeed();
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("home.search"))));
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("feed_mode.pill"))));
}

// --- search --------------------------------------------------------------------------

struct SearchCase {
  const char* name;
  std::string typed;
  std::string location;
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class FeedBodySearchTest : public FeedBodyTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(FeedBodySearchTest, EnterGoesToTheSearchPage) {
  tester.setWindowSize(testing::kWideWindow);
  answerHome(home("tags"), home("first_page"));
  showFeed();
  // The field is filled and submitted with Enter, as a user would.
  tester.enterText(find::byKey(probeKey("home.search")), GetParam().typed);
  tester.sendKey(Keys::enter);
  settle();
  EXPECT_EQ(router->location().toString(), GetParam().location);
  // The search replaces the location, so the stack keeps one entry.
  EXPECT_EQ(router->stack().size(), 1u) << "the location is replaced, not pushed";
  EXPECT_TRUE(shows("Search page"));
}

// Leading and trailing whitespace is trimmed, reserved characters and non-Latin text are
// percent-encoded, and blank or empty input goes to "/search" with no query.
INSTANTIATE_TEST_SUITE_P(
    Texts, FeedBodySearchTest,
    ::testing::Values(SearchCase{"words", "night ferry", "/search?q=night%20ferry"},
                      SearchCase{"trimmed", "  jazz \t", "/search?q=jazz"},
                      SearchCase{"reserved characters", "rock&roll=1?", "/search?q=rock%26roll%3D1%3F"},
                      SearchCase{"not latin", "موسيقى", "/search?q=%D9%85%D9%88%D8%B3%D9%8A%D9%82%D9%89"},
                      SearchCase{"blanks only", "   ", "/search"}, SearchCase{"nothing", "", "/search"}),
    caseName<SearchCase>);

// --- the cache across screens ----------------------------------------------------------

enum class Between { nothing, playerStopped, otherListPlayed, tagSelected };

struct ReuseCase {
  const char* name;
  Between between;
  bool reused;
};

void PrintTo(const ReuseCase& c, std::ostream* out) { *out << c.name; }

class FeedBodyReuseTest : public FeedBodyTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(FeedBodyReuseTest, ANewScreenReusesTheResultWhileThePlayerPlaysItsList) {
  const ReuseCase& c = GetParam();
  answerHome(home("tags"), home("first_page"));
  // A tag chip costs two more feed replies: the tag's page and the page after it.
  if (c.between == Between::tagSelected) {
    transport->answer("Quibs/Feed", home("tag_page"));
    transport->answer("Quibs/Feed", home("first_page"));
  }
  showFeed();
  // The pager has handed the feed to the player before anything else happens.
  ASSERT_EQ(services->audio->currentQueueSignature(), "q1,q2,q3,q4") << "the pager plays the feed";
  if (c.between == Between::tagSelected) tapChip("t1");

  show(SizedBox{});
  if (c.between == Between::playerStopped) {
    // Stopping the player ends its play of the feed's list.
    auto stopped = player().stop();
    loop.runUntilIdle();
  }
  if (c.between == Between::otherListPlayed) loadQueue(2, 0, /*playing=*/true);
  const std::size_t pages = feedRequests();
  const std::size_t tags = tagRequests();
  // The audio generation and the player's position are kept to tell a taken-over player from a
  // reloaded one.
  const auto generation = services->audio->generation;
  const engine::Duration position = player().position();

  showFeed();
  ASSERT_TRUE(hasPager());
  // Reuse means no new request of either kind; any of the three changes in between causes a fresh
  // load.
  EXPECT_EQ(feedRequests() == pages && tagRequests() == tags, c.reused);
  if (c.reused) {
    EXPECT_EQ(services->audio->generation, generation) << "the player is taken over, not reloaded";
    EXPECT_GE(player().position(), position);
    EXPECT_TRUE(player().playing());
  }
  EXPECT_EQ(pagerIds(), (std::vector<std::string>{"q1", "q2", "q3", "q4"}));
  // Whichever case ran, the new screen starts on the "all" chip.
  EXPECT_EQ(tagsRow().selectedId, std::nullopt) << "a new screen starts with all quibs";
}

// The result is reused only while the player still plays the feed's own untagged list.
INSTANTIATE_TEST_SUITE_P(Between, FeedBodyReuseTest,
                         ::testing::Values(ReuseCase{"the list still plays", Between::nothing, true},
                                           ReuseCase{"the player was stopped", Between::playerStopped, false},
                                           ReuseCase{"another list plays", Between::otherListPlayed, false},
                                           ReuseCase{"the result was for a tag", Between::tagSelected, false}),
                         caseName<ReuseCase>);

TEST_F(FeedBodyTest, TheCacheKeepsTheQuibsLoadedSinceForTheNextScreen) {
  answerHome(home("tags"), home("first_page"));
  showFeed();
  // Turning to one of the last three pages makes the pager ask for more
  // and append the new quibs to the player's queue.
  transport->answerOnly("Quibs/Feed", home("second_page"));
  turnPage();
  // The queue now holds the second page's playable quibs too.
  ASSERT_EQ(services->audio->currentQueueSignature(), "q1,q2,q3,q4,q5,q6");

  show(SizedBox{});
  const std::size_t pages = feedRequests();
  showFeed();
  // The new screen takes the cache with the quibs loaded since the first page.
  EXPECT_EQ(feedRequests(), pages) << "reused";
  EXPECT_EQ(pagerIds(), (std::vector<std::string>{"q1", "q2", "q3", "q4", "q5", "q6", "q7"}));
  transport->answerOnly("Quibs/Feed", home("empty_page"));
  loadMore();
  // The cache remembers that page 2 was loaded, so the next load asks for page 3.
  EXPECT_EQ(sentTo("Quibs/Feed").back().at("page"), "3") << "the page number goes on from the cache";
}

// --- sessions --------------------------------------------------------------------------

TEST_F(FeedBodyTest, SigningInOrOutReloadsNothingTheNextLoadUsesTheNewMode) {
  signIn();
  modes().mode.set(FeedMode::subscriptions);
  answerHome(home("tags"), home("first_page_subscriptions"));
  showFeed();
  ASSERT_EQ(feedRequests(), 1u);

  // Signing out while the screen is shown must send no request.
  auto out = services->auth->logout();
  settle();
  EXPECT_EQ(feedRequests(), 1u);
  signIn();
  settle();
  EXPECT_EQ(feedRequests(), 1u);
  auto againOut = services->auth->logout();
  settle();

  // The next load is the refresh, and it must use the mode that applies now, signed out.
  auto refreshed = pager().onRefresh();
  settle();
  ASSERT_GE(feedRequests(), 2u);
  EXPECT_EQ(sentTo("Quibs/Feed")[1].at("mode"), "mixed");
  // Signed out, the stored mode falls back to mixed as well.
  EXPECT_EQ(modes().mode.value(), FeedMode::mixed) << "signed out, the stored mode falls back";
}

TEST_F(FeedBodyTest, AModeChangeClearsTheTagAndReloads) {
  signIn();
  answerHome(home("tags"), home("first_page_subscriptions"));
  transport->answer("Quibs/Feed", home("tag_page"));
  transport->answer("Quibs/Feed", home("first_page_subscriptions"));
  showFeed();
  tapChip("t1");
  // Changing the mode while t1 is selected reloads without the tag.
  auto set = modes().set(FeedMode::recommendations);
  settle();
  const std::vector<Query> pages = sentTo("Quibs/Feed");
  ASSERT_EQ(pages.size(), 3u);
  // The reload asks for page 1 with the new mode and no tag_id.
  EXPECT_EQ(pages[2], (Query{{"limit", "15"}, {"page", "1"}, {"lang", "en"}, {"mode", "recommendations"}}));
  EXPECT_EQ(tagsRow().selectedId, std::nullopt);
  EXPECT_EQ(pagerFeedKey(), "|en|recommendations|0");
}

TEST_F(FeedBodyTest, WhileAnotherResultLoadsTheLastOneStays) {
  signIn();
  answerHome(home("tags"), home("first_page_subscriptions"));
  showFeed();
  const Key before = pagerKey();
  // The reload never gets an answer.
  transport->answerOnly("Quibs/Feed", testing::NoAnswer{});
  auto set = modes().set(FeedMode::subscriptions);
  settle();
  EXPECT_EQ(feedRequests(), 2u);
  EXPECT_FALSE(tester.exists(find::byKey(probeKey("home.loading"))));
  ASSERT_TRUE(hasPager());
  // The old pager stays on screen, with no spinner, while the new result is pending.
  EXPECT_EQ(pagerKey(), before);
}

TEST_F(FeedBodyTest, TheContentLanguageIsTheInterfaceLanguage) {
  // Setting the fixture's interface language here makes both requests carry "ja".
  language = "ja";
  answerHome(home("tags"), home("first_page"));
  showFeed();
  EXPECT_EQ(sentTo("Tags/Feed").at(0).at("lang"), "ja");
  EXPECT_EQ(sentTo("Quibs/Feed").at(0).at("lang"), "ja");
}

}  // namespace
}  // namespace quibs
