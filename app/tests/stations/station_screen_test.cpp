#include "stations/station_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/paint/png_encoder.h"
#include "engine/value/json.h"
#include "engine/value/readers.h"
#include "kit/probe_key.h"
#include "signin/sign_in_screen.h"
#include "support/fake_images.h"
#include "support/screen_test.h"
#include "support/tab_walk.h"
#include "support/wrapper_test_support.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/blurred_image.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"
#include "toolkit/scroll/scrollable.h"
#include "toolkit/testing/semantics_probe.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::Value;
using testing::FakeReply;

// Wraps extra members into a successful station body with id "s1" and name "Mix". A comma is
// written before members, so members must be non-empty and must not end with a comma; station("")
// would give invalid JSON.
FakeReply station(const std::string& members) {
  return FakeReply{200, R"({"success": true, "id": "s1", "name": "Mix", )" + members + "}"};
}
// Wraps a comma-joined list of quib objects into a successful feed body; an empty data gives
// "data": [], a station with no quibs.
FakeReply quibs(const std::string& data) { return FakeReply{200, R"({"success": true, "data": [)" + data + "]}"}; }

std::string quibJson(int id, const std::string& artwork) {
  const std::string n = std::to_string(id);
  return R"({"id": "q)" + n + R"(", "title": "Quib )" + n + R"(", "file_url": "https://cdn.test/)" + n +
         R"(.m4a", "artwork_url": ")" + artwork + R"("})";
}

// Someone else's public station with 12 subscribers that the viewer has not subscribed to. It has
// an owner with a display name, two tags (the second with an empty title) and one author; the
// tests expect the owner line, "night" and "@cleo" from it.
const std::string kOthers =
    R"("visibility": "public", "subscribers_count": 12, "is_subscribed": false,
       "owner": {"id": "u2", "username": "bea", "display_name": "Bea Lind"},
       "tags": [{"id": 1, "title": "night"}, {"id": 2, "title": ""}], "authors": [{"id": "u3", "username": "cleo"}])";
// An owned private station whose subscribers_count is a non-numeric string, which the owner test
// expects to read as "no subscribers". It has no owner, tags or authors, so no owner or sources
// rows are expected.
const std::string kOwn = R"("visibility": "private", "is_owner": true, "subscribers_count": "x")";

// The station page on a routed app over a plain page ("/stations"), with
// stand-ins for the editor and the station player.
class StationScreenTest : public testing::ScreenTest {
 protected:
  // With overAList the app starts on "/stations" and pushes "/station/mix" over it, keeping the
  // push's future so delete tests can check how the page was popped. Without it the station is the
  // first page, with nothing beneath it. Either way, open ends settled.
  void open(bool overAList = true) {
    router = openPath(
        {GoRoute{.path = "/stations",
                 .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "stations list"}; }},
         GoRoute{.path = "/station/:id",
                 .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                   // The path parameter becomes the page's id, so "/station/mix" gives "mix". The
                   // tests expect this id, not the reply's "s1", in the station_id and id request
                   // parameters.
                   return StationScreen{.id = state.pathParameter("id")};
                 }},
         GoRoute{.path = "/station/:id/play",
                 .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                   return Text{.text = "player " + state.pathParameter("id") + " of " +
                                       std::to_string(state.extra["quibs"].asList()->size())};
                 }},
         GoRoute{.path = "/stations/edit",
                 .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                   return Text{.text = "editing " + engine::textOrEmpty(state.extra["name"])};
                 }}},
        overAList ? "/stations" : "/station/mix");
    if (overAList) {
      // The result is kept in unawaitedResult and never awaited here; it completes only when the
      // station page is popped.
      unawaitedResult = router->push<bool>("/station/mix");
    }
    settleAll();
  }
  // Another person's station of eight quibs, read out to assistive
  // technology.
  void openWithMoreQuibsThanTheWindowHolds() {
    tester.platform().setSemanticsEnabled(true);
    transport->answer("Stations/Get", station(kOthers));
    std::string many;
    // Eight comma-joined quibs, none with artwork, so no cover has to be served.
    for (int i = 1; i <= 8; ++i) many += (i > 1 ? "," : "") + quibJson(i, "");
    transport->answer("Stations/Feed", quibs(many));
    open();
  }
  // The event loop runs first so queued replies and timers are delivered; frames are then pumped
  // until settled so what those replies changed is laid out and drawn.
  void settleAll() {
    loop.runUntilIdle();
    tester.pumpAndSettle();
  }
  // Taps and then settles fully. Tests that need to look at a state part way through tap through
  // tester directly and pump instead.
  void tapKey(const char* element) {
    tester.tap(find::byKey(probeKey(element)));
    settleAll();
  }
  // shows needs the exact whole text, showsContaining a substring, and has a probe key anywhere in
  // the tree.
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  bool showsContaining(const std::string& text) const { return tester.exists(find::textContaining(text)); }
  bool has(const char* element) const { return tester.exists(find::byKey(probeKey(element))); }
  // Collects the source location of every Image under the collage key, in tree order, so the cover
  // cases can compare order as well as content.
  std::vector<std::string> collagePictures() const {
    std::vector<std::string> out;
    for (const Node* node :
         tester.findAll(find::descendant(find::byKey(probeKey("station.collage")), find::byType<Image>()))) {
      out.push_back(node->view()->as<Image>()->source.location());
    }
    return out;
  }

  std::shared_ptr<Router> router;
  // Stays default-constructed when open(false) is used, because nothing was pushed.
  engine::Future<std::optional<bool>> unawaitedResult;
  // Covers come from here; nothing is served unless a test says so.
  testing::FakeImages images{tester};
};

TEST_F(StationScreenTest, AnotherPersonsPublicStation) {
  transport->answer("Stations/Get", station(kOthers));
  transport->answer("Stations/Feed", quibs(quibJson(1, "a.png") + "," + quibJson(2, "b.png")));
  open();
  // The last request sent is expected to be the feed, for station "mix", with a limit of 100 and
  // page 1.
  const auto params = testing::paramsOf(transport->sent().back());
  EXPECT_EQ(params, (testing::Params{{"station_id", "mix"}, {"limit", "100"}, {"page", "1"}}));
  EXPECT_TRUE(shows("Station by Bea Lind"));
  // Joins kOthers' 12 subscribers with the two loaded quibs.
  EXPECT_TRUE(shows("12 subscribers · 2 quibs"));
  EXPECT_TRUE(has("station.share"));
  EXPECT_TRUE(has("station.report"));
  // Not the owner: share and report are shown, but the menu and edit controls are not.
  EXPECT_FALSE(has("station.menu"));
  EXPECT_FALSE(has("station.edit"));
  EXPECT_TRUE(shows("Subscribe"));
  EXPECT_TRUE(shows("Tuned to"));
  EXPECT_TRUE(shows("night"));
  EXPECT_TRUE(shows("@cleo"));
  EXPECT_TRUE(shows("Quib 1"));
}

TEST_F(StationScreenTest, TheOwnersPrivateStationWithoutQuibs) {
  // Signing in first makes the is_owner member take effect, giving the edit and menu controls in
  // place of share, report and subscribe.
  signIn();
  transport->answer("Stations/Get", station(kOwn));
  transport->answer("Stations/Feed", quibs(""));
  open();
  EXPECT_TRUE(shows("Private · no subscribers · no quibs"));
  EXPECT_FALSE(has("station.share"));
  EXPECT_FALSE(has("station.report"));
  EXPECT_FALSE(has("station.subscribe"));
  EXPECT_TRUE(has("station.edit"));
  EXPECT_TRUE(has("station.menu"));
  EXPECT_FALSE(has("station.sources"));
  EXPECT_FALSE(has("station.owner"));
  EXPECT_TRUE(shows("This station has no quibs yet.\nAdd tags, authors or quibs to fill it."));
  tapKey("station.play");
  EXPECT_TRUE(has("station.play"));  // nothing to play: the page stays
}

// Given these covers of the loaded quibs, the collage shows these pictures.
struct CoverCase {
  // Names the case in test names and, through PrintTo, in failure output.
  const char* name;
  std::vector<std::string> artworks;
  std::vector<std::string> shown;
};

// Lets googletest print a case by its name instead of dumping its bytes.
void PrintTo(const CoverCase& c, std::ostream* out) { *out << c.name; }

class StationCoverTest : public StationScreenTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(StationCoverTest, UsesUpToFourDistinctCovers) {
  std::string data;
  int id = 1;
  for (const std::string& artwork : GetParam().artworks) {
    if (!data.empty()) data += ",";
    data += quibJson(id++, artwork);
  }
  transport->answer("Stations/Get", station(kOthers));
  transport->answer("Stations/Feed", quibs(data));
  open();
  EXPECT_EQ(collagePictures(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, StationCoverTest,
    ::testing::Values(CoverCase{"none", {}, {}},
                      CoverCase{"same_twice_and_blank", {"a.png", " ", "a.png"}, {"https://api.test/a.png"}},
                      CoverCase{"four_distinct_of_five",
                                {"a.png", "b.png", "a.png", "c.png", "d.png", "e.png"},
                                {"https://api.test/a.png", "https://api.test/b.png", "https://api.test/c.png",
                                 "https://api.test/d.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A cover of four colour bands, so that its blur shows where it is cut.
testing::FakeImages::Bytes bandedCover() {
  // A 64 by 64 picture whose rows are split into four bands of 16; row y takes band y * 4 / 64, so
  // row 15 is band 0, row 16 is band 1 and row 63 is band 3.
  constexpr int kSide = 64;
  const std::uint32_t bands[] = {0xFFE53935, 0xFF1E88E5, 0xFFFDD835, 0xFF43A047};
  std::vector<std::uint32_t> pixels(kSide * kSide);
  for (int y = 0; y < kSide; ++y) std::fill_n(pixels.begin() + y * kSide, kSide, bands[y * 4 / kSide]);
  // Encoded as PNG so it can be served as a cover like a downloaded file.
  return engine::encodePng(engine::Image::fromPixels(kSide, kSide, std::move(pixels)));
}

// The most any colour channel of a pixel differs between two pictures.
int mostDifference(const engine::Image& a, const engine::Image& b) {
  // 256 is more than any channel can differ (at most 255), so a size mismatch fails every bound a
  // test sets.
  if (a.width() != b.width() || a.height() != b.height()) return 256;
  int most = 0;
  for (std::size_t i = 0; i < std::size_t(a.width()) * a.height(); ++i) {
    // Each 32-bit pixel is read as four 8-bit channels at shifts 0, 8, 16 and 24.
    for (int shift = 0; shift < 32; shift += 8) {
      most = std::max(most, std::abs(int((a.pixels()[i] >> shift) & 0xFF) - int((b.pixels()[i] >> shift) & 0xFF)));
    }
  }
  return most;
}

// A station with a cover and more quibs than the window holds, scrolled
// with the wheel down through the header's fold and back up, a frame per
// turn, rasterized as the window does (kept layers, only what changed
// drawn): each frame is the same frame drawn whole (within a few levels of
// 255: kept pixels laid over blend in another order at antialiased edges),
// the cover is blurred once for the whole way (the folding header cuts it,
// it is not blurred again at each height), and no frame after the first on
// the way down is drawn whole (on the way up the list moves by fractions of
// a device pixel, which are drawn where they land).
class StationScrollTest : public StationScreenTest, public ::testing::WithParamInterface<double> {};

TEST_P(StationScrollTest, ScrollingThroughTheFoldMatchesFullRedrawsFrameByFrame) {
  using namespace std::chrono_literals;
  // The parameter is the device pixel ratio, so the same logical scroll lands on different
  // device-pixel positions.
  tester.setPixelRatio(GetParam());
  // Every frame is rasterized as the window would draw it, keeping layers and drawing only what
  // changed, so lastRaster can be checked against a full redraw.
  tester.platform().setRasterize(engine::HeadlessPlatformView::Rasterize::eachFrame);
  // All eight quibs share this one cover, served as banded pixels so a wrongly cut blur shows up
  // in the comparison.
  images.serve("https://api.test/a.png", bandedCover());
  transport->answer("Stations/Get", station(kOthers));
  std::string many;
  for (int i = 1; i <= 8; ++i) many += (i > 1 ? "," : "") + quibJson(i, "a.png");
  transport->answer("Stations/Feed", quibs(many));
  // The station is the first page, so no route transition is on screen while scrolling.
  open(false);
  // Fails instead of hanging if the cover never finishes loading; the settle afterwards draws it.
  ASSERT_TRUE(tester.runUntil([&] { return images.idle(); }));
  settleAll();
  auto& list = tester.stateOf<ScrollableState>(
      find::descendant(find::byKey(probeKey("station.scroll")), find::byType<Scrollable>()));
  // Taken after loading, so only blurs made while scrolling change the count.
  const std::uint64_t blurs = BlurredImage::debugBlurCount();
  double deepest = 0;
  // Down by whole pixels past the fold (the header folds over its first
  // 264), then up by fractions of a device pixel at both scales.
  for (int frame = 0; frame < 30; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame) + " at " + std::to_string(list.position().pixels()));
    // Frames 0 to 15 scroll down 24 each, 384 in all, past the 264 fold. Frames 16 to 29 scroll up
    // 21.25 each, 297.5 in all, less than went down. That is a quarter of a device pixel off the
    // grid at ratio 1 and a half at ratio 2.
    tester.scrollAt({215, 600}, {0, frame < 16 ? 24.0 : -21.25});
    tester.pump(16ms);
    const engine::RasterFrame& raster = tester.platform().lastRaster();
    ASSERT_FALSE(raster.image.isEmpty());
    // The kept-layer raster must be within 3 levels per channel of the same frame rasterized
    // whole.
    EXPECT_LE(mostDifference(raster.image, tester.platform().rasterizeLastFrame()), 3);
    // Frame 0 may redraw everything; frames 1 to 15 (the rest of the way down) must not. The
    // upward frames are not checked.
    if (frame > 0 && frame < 16) {
      EXPECT_FALSE(raster.stats.fullRedraw);
    }
    // The deepest position shows whether the header really folded, since the list may stop short
    // of the full scroll.
    deepest = std::max(deepest, list.position().pixels());
  }
  EXPECT_GT(deepest, 264) << "the header never folded";
  EXPECT_EQ(BlurredImage::debugBlurCount(), blurs) << "the cover was blurred again";
}

// Runs the scroll test at pixel ratios 1 and 2.
INSTANTIATE_TEST_SUITE_P(Scales, StationScrollTest, ::testing::Values(1.0, 2.0));

// Given this first load, the page shows the error or the station.
struct LoadCase {
  const char* name;
  // Answers for the first Get and Feed; failed is whether the error state is expected.
  testing::FakeAnswer get;
  testing::FakeAnswer feed;
  bool failed;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class StationLoadTest : public StationScreenTest, public ::testing::WithParamInterface<LoadCase> {};

// The error text and the failed key with Retry must appear exactly when failed, and the station
// name key exactly when not.
TEST_P(StationLoadTest, ShowsTheErrorWhenThereIsNoStation) {
  transport->answer("Stations/Get", GetParam().get);
  transport->answer("Stations/Feed", GetParam().feed);
  open();
  EXPECT_EQ(shows("An error occurred. Please try again later."), GetParam().failed);
  EXPECT_EQ(has("station.failed") && shows("Retry"), GetParam().failed);
  EXPECT_EQ(has("station.name"), !GetParam().failed);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, StationLoadTest,
    ::testing::Values(LoadCase{"loaded", station(kOthers), quibs(""), false},
                      LoadCase{"get_refused", FakeReply{200, R"({"success": false})"}, quibs(""), true},
                      LoadCase{"get_failed", engine::Error("refused", engine::Error::Kind::socket), quibs(""), true},
                      LoadCase{"feed_refused_shows_no_quibs", station(kOthers), FakeReply{200, R"({"success": false})"},
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StationScreenTest, PullingTheErrorRetries) {
  // Get answers are used in the order queued: a refused one for the first load, then the station
  // for the reload.
  transport->answer("Stations/Get", FakeReply{200, R"({"success": false})"});
  transport->answer("Stations/Get", station(kOthers));
  transport->answer("Stations/Feed", quibs(""));
  open();
  // Flinging the error text downwards is a pull, which is expected to load again.
  tester.fling(find::text("An error occurred. Please try again later."), {0, 400}, 1200);
  settleAll();
  EXPECT_TRUE(has("station.name"));
}

TEST_F(StationScreenTest, RetryAfterAFailedLoadShowsTheStation) {
  transport->answer("Stations/Get", engine::Error("refused", engine::Error::Kind::socket));
  // The second Get answer arrives only after a second of loop time, so the loading state can be
  // seen in between.
  transport->answer("Stations/Get", testing::LateReply{std::chrono::seconds(1), station(kOthers)});
  transport->answer("Stations/Feed", quibs(""));
  open();
  tester.tap(find::text("Retry"));
  // One frame after Retry the page must show the loading state, not the failed one.
  tester.pump();
  EXPECT_TRUE(has("station.loading"));
  EXPECT_FALSE(has("station.failed"));
  // Advancing the loop's clock by a second delivers the late reply.
  loop.advance(std::chrono::seconds(1));
  settleAll();
  EXPECT_TRUE(has("station.name"));
  EXPECT_EQ(transport->countSentTo("Stations/Get"), 2u);
}

// Given the answer to a pull on the page shown, the page reads this.
struct PullCase {
  const char* name;
  testing::FakeAnswer get;
  bool failedState;
  // An empty nameShown means no name is checked.
  std::string nameShown;
};

void PrintTo(const PullCase& c, std::ostream* out) { *out << c.name; }

class StationPullTest : public StationScreenTest, public ::testing::WithParamInterface<PullCase> {};

// The first Get loads the page; the pull on the scroll area sends a second Get with the case's
// answer. A socket failure keeps the loaded page and its name, a refused reply shows the failed
// state, and a reply with only id and name shows the new name.
TEST_P(StationPullTest, APullLoadsAgainAndAFailureKeepsThePage) {
  transport->answer("Stations/Get", station(kOthers));
  transport->answer("Stations/Get", GetParam().get);
  transport->answer("Stations/Feed", quibs(""));
  open();
  tester.fling(find::byKey(probeKey("station.scroll")), {0, 400}, 1200);
  settleAll();
  EXPECT_EQ(transport->countSentTo("Stations/Get"), 2u);
  EXPECT_EQ(has("station.failed"), GetParam().failedState);
  if (!GetParam().nameShown.empty()) {
    EXPECT_TRUE(shows(GetParam().nameShown));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StationPullTest,
    ::testing::Values(
        PullCase{"loaded", FakeReply{200, R"({"success": true, "id": "s1", "name": "Renamed"})"}, false, "Renamed"},
        PullCase{"failed_keeps_the_page", engine::Error("refused", engine::Error::Kind::socket), false, "Mix"},
        PullCase{"refused_shows_the_failed_state", FakeReply{200, R"({"success": false})"}, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Signed out, tapping subscribe is expected to open the sign-in screen and send nothing.
TEST_F(StationScreenTest, SubscribingSignedOutAsksToSignInFirst) {
  transport->answer("Stations/Get", station(kOthers));
  transport->answer("Stations/Feed", quibs(""));
  open();
  tapKey("station.subscribe");
  EXPECT_TRUE(tester.exists(find::byType<SignInScreen>()));
  EXPECT_EQ(transport->countSentTo("Stations/Subscribe"), 0u);
}

// Given the answer to a subscription, the control and count read this.
struct SubscribeCase {
  const char* name;
  testing::FakeAnswer answer;
  std::string control;
  // Expected counts line after the reply, with the feed empty.
  std::string counts;
  bool failedNotice;
};

void PrintTo(const SubscribeCase& c, std::ostream* out) { *out << c.name; }

class StationSubscribeTest : public StationScreenTest, public ::testing::WithParamInterface<SubscribeCase> {};

// After the tap, the loop is run and one frame pumped, so the state is read while any notice is
// still showing. The final five-second settle lets timed notices run out before teardown.
TEST_P(StationSubscribeTest, TheReplyTellsTheNewState) {
  signIn();
  transport->answer("Stations/Get", station(kOthers));
  transport->answer("Stations/Feed", quibs(""));
  transport->answer("Stations/Subscribe", GetParam().answer);
  open();
  tester.tap(find::byKey(probeKey("station.subscribe")));
  loop.runUntilIdle();
  tester.pump();
  // The subscription names the page's id, "mix".
  EXPECT_EQ(testing::paramsOf(transport->sent().back()), (testing::Params{{"station_id", "mix"}}));
  EXPECT_TRUE(shows(GetParam().control));
  EXPECT_TRUE(shows(GetParam().counts));
  EXPECT_EQ(shows("Failed to update subscription"), GetParam().failedNotice);
  tester.pumpAndSettle(std::chrono::seconds(5));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StationSubscribeTest,
    ::testing::Values(
        SubscribeCase{"subscribed", FakeReply{200, R"({"success": true, "subscribed": true, "subscribers_count": 13})"},
                      "Subscribed", "13 subscribers · no quibs", false},
        SubscribeCase{"without_a_count", FakeReply{200, R"({"success": true, "subscribed": true})"}, "Subscribed",
                      "12 subscribers · no quibs", false},
        SubscribeCase{"unsubscribed",
                      FakeReply{200, R"({"success": true, "subscribed": false, "subscribers_count": "1"})"},
                      "Subscribe", "1 subscriber · no quibs", false},
        SubscribeCase{"refused", FakeReply{200, R"({"success": false})"}, "Subscribe", "12 subscribers · no quibs",
                      true},
        SubscribeCase{"failed", engine::Error("refused", engine::Error::Kind::socket), "Subscribe",
                      "12 subscribers · no quibs", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StationScreenTest, TwoQuickTapsSendOneSubscription) {
  signIn();
  transport->answer("Stations/Get", station(kOthers));
  transport->answer("Stations/Feed", quibs(""));
  // NoAnswer leaves the subscription pending, so the control stays busy for the rest of the test.
  transport->answer("Stations/Subscribe", testing::NoAnswer{});
  open();
  tester.tap(find::byKey(probeKey("station.subscribe")));
  // Both taps land before a frame is pumped, so the control has not yet rebuilt as disabled; only
  // one request may still go out.
  tester.tap(find::byKey(probeKey("station.subscribe")));  // the same frame: not disabled yet
  tester.pump();
  tester.tap(find::byKey(probeKey("station.subscribe")));  // a frame later: disabled
  EXPECT_EQ(transport->countSentTo("Stations/Subscribe"), 1u);
}

TEST_F(StationScreenTest, PlayOpensTheStationPlayerWithTheLoadedQuibs) {
  transport->answer("Stations/Get", station(kOthers));
  transport->answer("Stations/Feed", quibs(quibJson(1, "") + "," + quibJson(2, "")));
  open();
  tapKey("station.play");
  EXPECT_TRUE(shows("player mix of 2"));
}

TEST_F(StationScreenTest, AnEditThatSavedLoadsAgain) {
  signIn();
  transport->answer("Stations/Get", station(kOwn));
  transport->answer("Stations/Feed", quibs(""));
  open();
  tapKey("station.edit");
  EXPECT_TRUE(shows("editing Mix"));
  // Popping without a result must not load the station again.
  router->pop();
  settleAll();
  EXPECT_EQ(transport->countSentTo("Stations/Get"), 1u);
  tapKey("station.edit");
  // Popping with true reports a save, after which a second Get is expected.
  router->pop(true);
  settleAll();
  EXPECT_EQ(transport->countSentTo("Stations/Get"), 2u);
  EXPECT_TRUE(has("station.name"));
}

// Given where the page was opened and the answer, a delete goes here.
struct DeleteCase {
  const char* name;
  bool overAList;
  testing::FakeAnswer answer;
  // Text expected on screen after the delete's reply.
  std::string shown;
};

void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

class StationDeleteTest : public StationScreenTest, public ::testing::WithParamInterface<DeleteCase> {};

// Menu, then Delete, opens a confirmation naming the station; the second tap on "Delete" is
// expected to hit the confirmation's button. The request sends the page's id as "id".
TEST_P(StationDeleteTest, DeletesAfterConfirmingAndLeaves) {
  signIn();
  transport->answer("Stations/Get", station(kOwn));
  transport->answer("Stations/Feed", quibs(""));
  transport->answer("Stations/Delete", GetParam().answer);
  open(GetParam().overAList);
  tapKey("station.menu");
  tester.tap(find::text("Delete"));
  settleAll();
  EXPECT_TRUE(shows("Delete \"Mix\"?"));
  tester.tap(find::text("Delete"));
  loop.runUntilIdle();
  tester.pump();
  EXPECT_EQ(testing::paramsOf(transport->sent().back()), (testing::Params{{"id", "mix"}}));
  EXPECT_TRUE(shows(GetParam().shown));
  tester.pumpAndSettle(std::chrono::seconds(5));
  // Only a page pushed over the list is popped; there the push's future must complete with true. A
  // first page goes to the list route instead, and a refusal stays on the page with a notice.
  if (GetParam().overAList && GetParam().shown == "stations list") {
    ASSERT_TRUE(unawaitedResult.isCompleted());
    EXPECT_EQ(unawaitedResult.value(), std::optional<bool>(true));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StationDeleteTest,
    ::testing::Values(DeleteCase{"back_to_the_list", true, FakeReply{200, R"({"success": true})"}, "stations list"},
                      DeleteCase{"first_page_goes_to_stations", false, FakeReply{200, R"({"success": true})"},
                                 "stations list"},
                      DeleteCase{"refused", true, FakeReply{200, R"({"success": false})"}, "Failed to delete station"}),
    [](const auto& info) { return std::string(info.param.name); });

// To assistive technology, in the interface's language and direction: the
// Play button is a button labelled `station_play`, available once quibs
// are loaded, reached by Tab and pressed as a tap would; the report
// button is named by its tooltip `report`.
struct SpokenStation {
  std::string language;
  // play and report are the labels expected in the case's language.
  std::string play;
  std::string report;
  engine::SemanticsTextDirection direction;
};

class StationScreenSemanticsTest : public StationScreenTest, public ::testing::WithParamInterface<SpokenStation> {};

TEST_P(StationScreenSemanticsTest, ThePlayAndReportButtonsAreNamedAndAct) {
  const SpokenStation& c = GetParam();
  // The language is set before open, so the page is first built in it.
  language = c.language;
  tester.platform().setSemanticsEnabled(true);
  transport->answer("Stations/Get", station(kOthers));
  transport->answer("Stations/Feed", quibs(quibJson(1, "") + "," + quibJson(2, "")));
  open();
  const engine::SemanticsTree& tree = tester.platform().semanticsTree();
  // only requires exactly one button with the play label.
  const engine::SemanticsNode& play = semantics::only(tree, SemanticsRole::button, c.play);
  EXPECT_EQ(play.direction, c.direction);
  EXPECT_EQ(play.states & engine::kSemanticsDisabled, 0u);
  // Exactly press and focus, nothing more; a disabled play button would have none.
  EXPECT_EQ(play.actions, engine::kSemanticsPress | engine::kSemanticsFocus) << "pressed, and reached by Tab";
  EXPECT_NE(play.states & engine::kSemanticsFocusable, 0u);
  EXPECT_TRUE(play.children.empty()) << "the icon and tooltip add nothing";
  // The station's own report button, then each quib card's.
  const auto reports = semantics::findAll(tree, SemanticsRole::button, c.report);
  // One report button for the station and one for each of the two quib cards; on failure, the tree
  // dump shows what was found.
  ASSERT_EQ(reports.size(), 3u) << semantics::dump(tree);
  const engine::SemanticsNode& report = *reports.front();
  EXPECT_EQ(report.direction, c.direction);
  EXPECT_NE(report.actions & engine::kSemanticsPress, 0u);

  // Pressing through semantics must act as a tap and open the player with both quibs.
  tester.platform().sendSemanticsAction(play.id, engine::kSemanticsPress);
  settleAll();
  EXPECT_TRUE(shows("player mix of 2"));
}

TEST_P(StationScreenSemanticsTest, PlayIsUnavailableWhileNothingIsLoaded) {
  language = GetParam().language;
  tester.platform().setSemanticsEnabled(true);
  transport->answer("Stations/Get", station(kOthers));
  transport->answer("Stations/Feed", quibs(""));
  open();
  const engine::SemanticsNode& play =
      semantics::only(tester.platform().semanticsTree(), SemanticsRole::button, GetParam().play);
  // With an empty feed, play is marked disabled and offers no actions.
  EXPECT_NE(play.states & engine::kSemanticsDisabled, 0u);
  EXPECT_EQ(play.actions, 0u);
}

// A station with more quibs than the window holds: Tab goes down the page
// through each control, and the page scrolls each quib into view with its
// ring whole.
TEST_P(StationScreenSemanticsTest, TabBringsEachQuibIntoView) {
  language = GetParam().language;
  openWithMoreQuibsThanTheWindowHolds();
  // Checks each quib ring as Tab reaches it on the eight-quib station.
  testing::expectTabShowsEachRingDownThePage(tester);
}

// Round the page with Tab and back with Shift+Tab, in both layouts: the
// header folds over the content as the page scrolls down and unfolds on the
// way up; each control shows whole, never under the folded header, and the
// walk comes round to where it started.
class StationScreenWalkTest : public StationScreenTest, public ::testing::WithParamInterface<Size> {};

TEST_P(StationScreenWalkTest, TabGoesRoundThePageAndBack) {
  // The window size is set before the page is built, so it lays out in that layout from the start.
  tester.setWindowSize(GetParam());
  openWithMoreQuibsThanTheWindowHolds();
  testing::expectTabReachesEveryControlOnce(tester);
}

INSTANTIATE_TEST_SUITE_P(Windows, StationScreenWalkTest,
                         ::testing::Values(testing::kCompactWindow, testing::kWideWindow),
                         [](const auto& info) { return info.param.width < 1000 ? "compact" : "wide"; });

INSTANTIATE_TEST_SUITE_P(
    Languages, StationScreenSemanticsTest,
    ::testing::Values(SpokenStation{"en", "Play", "Report", engine::SemanticsTextDirection::leftToRight},
                      SpokenStation{"ar", "تشغيل", "إبلاغ", engine::SemanticsTextDirection::rightToLeft}),
    [](const auto& info) { return info.param.language; });

}  // namespace
}  // namespace quibs
