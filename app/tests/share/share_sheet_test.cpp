/*
 * Tests the share sheet for quibs, stations and profiles, opened from a home page under a
 * one-route router. The fixture ShareSheetTest wires a fake share dialog, fake pictures that serve
 * known colours, an in-memory clipboard, and temporary and runtime folders. Each test runs an
 * Opener, taps the probe-keyed actions and checks four things: what the dialog received, the
 * clipboard, the `result` future, and the saved PNG card decoded and sampled inside its picture
 * block. The `result` future is true after a done share, false after a copied link and empty after
 * a dismissal. Image shares run on other threads, so tests wait through waitFor, which interleaves
 * frames with the tester's runUntil.
 */
#include "share/share_sheet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/image_decoder.h"
#include "engine/platform/clipboard.h"
#include "engine/value/json.h"
#include "kit/alert.h"
#include "kit/buttons/primary.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "scoped_env.h"
#include "support/fake_images.h"
#include "support/fake_share_dialog.h"
#include "support/laid_out_direction.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"
#include "toolkit/focus/keys.h"
#include "toolkit/navigation/bottom_sheet.h"
#include "toolkit/navigation/dialog.h"
#include "toolkit/paint/clip_oval.h"
#include "toolkit/paint/icon.h"
#include "toolkit/paint/image.h"
#include "toolkit/paint/text.h"

namespace quibs {
namespace {

using namespace toolkit;
using engine::TextDirection;
using Opener = std::function<engine::Future<std::optional<bool>>(BuildContext&)>;

const std::string kWeb = "https://quibs.test/";
// The four artwork colours, cycled by index. Sampling the saved card at a point then tells which
// picture landed in which place.
constexpr Color kRed{0xFFE53935};
constexpr Color kGreen{0xFF43A047};
constexpr Color kBlue{0xFF1E88E5};
constexpr Color kYellow{0xFFFDD835};
// The ground expected in the saved card where a picture failed and its fallback glyph is drawn
// instead.
constexpr Color kFallbackGround{0xFF26262C};

// Parses the JSON body of the reply fixture "share/<name>". It runs when an opener fires, so each
// opening gets a freshly parsed record.
engine::Value record(const std::string& name) { return engine::parseJson(testing::replyFixture("share/" + name).body); }

Opener quib(const std::string& fixture) {
  // The fixture name is captured by value, so the opener outlives the argument. The record is only
  // read when the sheet opens.
  return [fixture](BuildContext& context) { return showShareQuibSheet(context, record(fixture)); };
}

// The id is always "st9", so every station's address ends in "/station/st9". The card cases show
// that a null owner and an empty owner both leave the card without a subtitle.
Opener station(std::vector<std::string> artworks, std::optional<std::string> owner = "@ann",
               std::string name = "Night drive") {
  return [artworks, owner, name](BuildContext& context) {
    return showShareStationSheet(context, artworks, name, "st9", owner);
  };
}

// The username is handed over exactly as given. "@ann" keeps its "@" in the shared text and in the
// address.
Opener profile(const std::string& fixture, const std::string& username) {
  return
      [fixture, username](BuildContext& context) { return showShareProfileSheet(context, record(fixture), username); };
}

std::string artwork(int i) { return "https://api.test/static/art" + std::to_string(i) + ".jpg"; }

// Returns art0 up to art(count-1). A count of 0 gives an empty list, which is the station without
// artwork.
std::vector<std::string> artworks(int count) {
  std::vector<std::string> urls;
  for (int i = 0; i < count; ++i) urls.push_back(artwork(i));
  return urls;
}

// A clipboard that refuses every write.
class BrokenClipboard final : public engine::Clipboard {
 public:
  // Reads always find nothing.
  engine::Future<std::optional<std::string>> getText() override {
    return engine::Future<std::optional<std::string>>::ready(std::nullopt);
  }
  // Writes fail with an engine::Error. The link test expects this failure to show the error text
  // and keep the sheet open.
  engine::Future<void> setText(std::string) override {
    return engine::Future<void>::failed(std::make_exception_ptr(engine::Error("no clipboard")));
  }
};

// The sheet opened the way the app opens it: from a page under the root
// navigator, with a fake share dialog, pictures from a table, a clipboard
// in memory, and the temporary and runtime folders of the test.
class ShareSheetTest : public testing::ScreenTest {
 protected:
  // Members are built before this body runs: the temporary folder, then TMPDIR and XDG_RUNTIME_DIR
  // pointing into it. Only "run" is made here. The card folder "run/quibs" is left to the share
  // itself, and one test plants a plain file at that path instead.
  ShareSheetTest() {
    std::filesystem::create_directory(temp / "run");
    webBase = kWeb;
    services = makeServices(transport);
    // Link copies land in this in-memory clipboard, and clipboardText reads them back. The
    // destructor clears it, and one test swaps in BrokenClipboard after this constructor has run.
    engine::setClipboard(std::make_shared<engine::MemoryClipboard>());
    // art0 is kRed, art1 kGreen, art2 kBlue, art3 kYellow, then art4 kRed and art5 kGreen. No
    // other artwork address is served, so "missing.jpg" fails to load.
    for (int i = 0; i < 6; ++i) images.serve(artwork(i), testing::FakeImages::png(kColours[i % 4]));
    // The quib_full cover is served as kRed, the default artwork as kBlue and the avatar of u7 as
    // kGreen. These are the colours the saved-card tests sample.
    images.serve("https://api.test/covers/q1.jpg", testing::FakeImages::png(kRed));
    images.serve("https://api.test/static/images/default_artwork.jpg", testing::FakeImages::png(kBlue));
    images.serve("https://api.test/User/Avatar?user_id=u7", testing::FakeImages::png(kGreen));
  }
  // Clears the process-wide clipboard so that neither the memory clipboard nor the broken one
  // carries into the next test.
  ~ShareSheetTest() override { engine::setClipboard(nullptr); }

  // Opens the sheet and lets it settle, with its pictures unless some are
  // held.
  void open(const Opener& opener, bool waitForPictures = true) {
    // A single page at "/" showing "home". Tests check that "home" is still present to show that
    // closing the sheet popped nothing beyond it.
    openPath({GoRoute{.path = "/",
                      .builder = [](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "home"}; }}},
             "/");
    // The sheet is opened with the home page's context. Its future is kept in `result` so later
    // checks can see how the sheet ended.
    result = opener(tester.findOne(find::text("home")));
    tester.pump();  // the sheet is built and starts loading
    if (waitForPictures) {
      // Waits until the fake pictures have no loads pending. This is skipped when a test holds a
      // picture and must tap before it arrives.
      ASSERT_TRUE(waitFor([&] { return images.idle(); }));
    }
    // Settles the sheet's entry animation so the card has its final size before any rect is read.
    tester.pumpAndSettle();
  }

  // Runs frames, timers and the work of other threads (decoding, the
  // writer) until `done()`; false after about ten seconds.
  bool waitFor(const std::function<bool()>& done) {
    // Each round pumps one 16 ms frame, then lets runUntil process work from other threads for up
    // to 20 ms. `done` is checked after the frame and inside runUntil. After 500 rounds it gives
    // up, and callers wrap the result in ASSERT_TRUE.
    for (int round = 0; round < 500; ++round) {
      tester.pump(std::chrono::milliseconds(16));
      if (done() || tester.runUntil(done, std::chrono::milliseconds(20))) return true;
    }
    return false;
  }

  // The sheet counts as shown while its card probe is in the tree.
  bool sheetShown() const { return tester.exists(find::byKey(probeKey("share.card"))); }
  std::string textOf(const std::string& probe) const { return tester.viewOf<Text>(find::byKey(probeKey(probe))).text; }
  // The "Share image" button's busy flag. The tests expect it to be set while an image share is in
  // flight and cleared once that share ends.
  bool busy() const { return tester.viewOf<PrimaryButton>(find::byKey(probeKey("share.image"))).busy; }

  // The addresses of the pictures in the picture block, in order.
  std::vector<std::string> blockPictures() const {
    std::vector<std::string> urls;
    // Only Image views inside the picture block are collected, in the finder's order. The grid
    // cases expect this order to match the artwork order.
    for (Node* node : tester.findAll(find::byType<Image>().within(find::byKey(probeKey("share.block"))))) {
      urls.push_back(node->view()->as<Image>()->source.location());
    }
    return urls;
  }
  bool showsGlyph(const IconData& glyph) const {
    // Matches icons by code point only, and only inside the block, so the same glyph elsewhere on
    // the sheet does not count.
    return tester.exists(find::byPredicate("the glyph", [glyph](const Node& node) {
                           const auto* icon = node.view()->as<Icon>();
                           return icon && icon->icon.codePoint == glyph.codePoint;
                         }).within(find::byKey(probeKey("share.block"))));
  }

  void tapAction(const std::string& probe) {
    // Pumps a single frame rather than settling, so tests can observe states while the tap is
    // still being handled.
    tester.tap(find::byKey(probeKey(probe)));
    tester.pump();
  }
  // Taps "Share image" and waits until the dialog has been asked
  // `shares` times in all (capturing and writing run on other threads).
  void shareImage(std::size_t shares = 1) {
    tapAction("share.image");
    // Counts shares in total, so a second try passes 2. Once the count is reached, runUntilIdle
    // and the pump handle the dialog's answer and rebuild.
    ASSERT_TRUE(waitFor([&] { return dialog.shared().size() >= shares; }));
    tester.runUntilIdle();
    tester.pump();
  }
  std::int64_t nowMs() const {
    // The loop's wall clock in milliseconds. It brackets the timestamp written into a card's file
    // name.
    return std::chrono::duration_cast<std::chrono::milliseconds>(loop.wallNow().time_since_epoch()).count();
  }
  std::optional<std::string> clipboardText() {
    auto text = engine::clipboard()->getText();
    // Lets the getText future complete before its value is read.
    tester.runUntilIdle();
    return text.value();
  }
  // Where the cards go: the private folder under the runtime folder.
  std::filesystem::path cardFolder() const { return temp / "run" / "quibs"; }
  std::vector<std::filesystem::path> savedCards() const {
    std::vector<std::filesystem::path> files;
    // directory_iterator throws when the folder is missing. This is only called after a share has
    // created it.
    for (const auto& entry : std::filesystem::directory_iterator(cardFolder())) files.push_back(entry.path());
    return files;
  }
  // Keeps a copy of a saved card to look at: in $QUIBS_PICTURES when set,
  // else in the system's temporary folder.
  void keepPicture(const std::string& path, const std::string& name) const {
    // Uses TMPDIR as it was before the fixture replaced it, so the copy lands outside the test's
    // own temporary folder. QUIBS_PICTURES wins over both.
    const char* folder = tmpBefore ? tmpBefore->c_str() : "/tmp";
    if (const char* pictures = std::getenv("QUIBS_PICTURES")) folder = pictures;
    std::filesystem::create_directories(folder);
    // Overwrites, so each run replaces the earlier "share_card_quib.png" and the others like it.
    std::filesystem::copy_file(path, std::filesystem::path(folder) / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  static engine::Image decodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes and decodes it with default options.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return engine::ImageDecoder::decode(bytes, {});
  }
  // The pixel of the saved picture at a point of the picture block, given
  // as fractions of the block's size.
  Color blockPixel(const engine::Image& picture, double fx, double fy) const {
    const Rect card = tester.rectOf(find::byKey(probeKey("share.card")));
    const Rect block = tester.rectOf(find::byKey(probeKey("share.block")));
    // Scales on-screen units to saved pixels: kShareCardPixelRatio * kShareCardWidth pixels span
    // the drawn card's width. With the 1080-pixel width the tests expect, a card drawn 270 wide
    // gives a factor of 4. This also holds when the card is drawn smaller than its full size.
    const double toPixels = kShareCardPixelRatio * kShareCardWidth / card.width();
    // The fraction picks a point in the block. The point is shifted to the card's origin and then
    // scaled; for example, 10 units in at a factor of 4 gives pixel 40. The cast truncates toward
    // zero.
    const double x = (block.left + fx * block.width() - card.left) * toPixels;
    const double y = (block.top + fy * block.height() - card.top) * toPixels;
    return picture.pixelAt(static_cast<int>(x), static_cast<int>(y));
  }

  // Indexed by i % 4 when serving artworks.
  static constexpr Color kColours[4] = {kRed, kGreen, kBlue, kYellow};

  // The system's temporary folder, before the test's took its place.
  const std::optional<std::string> tmpBefore =
      std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
  // Declared first because the two ScopedEnvs below take their paths from it.
  testing::TempDir temp{"share"};
  testing::ScopedEnv tmp{"TMPDIR", temp.path().string()};
  // Points at temp/run, which the constructor body creates.
  testing::ScopedEnv runtime{"XDG_RUNTIME_DIR", (temp / "run").string()};
  // Records each share request. It answers from `answers`, from `otherwise`, or holds the request
  // while `hold` is set until answerHeld.
  testing::FakeShareDialog dialog;
  testing::FakeImages images{tester};
  // Empty after a dismissal, false after a copied link, true after a done share.
  engine::Future<std::optional<bool>> result;
};

// --- what is shared -------------------------------------------------------------

// Given this item, "Text" shares this text and subject and "Link" copies
// this address.
struct SharedCase {
  const char* name;
  Opener opener;
  std::string text;
  std::string subject;
  std::string link;
};

// Prints only the case name, so gtest output does not try to dump the opener.
void PrintTo(const SharedCase& c, std::ostream* out) { *out << c.name; }

class ShareSheetSharedTest : public ShareSheetTest, public ::testing::WithParamInterface<SharedCase> {};

TEST_P(ShareSheetSharedTest, TextAndLinkCarryTheItemsWebAddress) {
  // With the text share answered as dismissed, the sheet stays open for the link tap in the same
  // test.
  dialog.otherwise = "dismissed";
  open(GetParam().opener);
  tapAction("share.text");
  tester.pumpAndSettle();
  ASSERT_EQ(dialog.shared().size(), 1u);
  EXPECT_EQ(dialog.shared()[0].text, GetParam().text);
  EXPECT_EQ(dialog.shared()[0].subject, GetParam().subject);
  // A text share carries no files.
  EXPECT_TRUE(dialog.shared()[0].files.empty());
  EXPECT_TRUE(sheetShown()) << "a dismissed dialog leaves the sheet open";

  tapAction("share.link");
  tester.pumpAndSettle();
  EXPECT_EQ(clipboardText(), GetParam().link);
  ASSERT_TRUE(result.isCompleted());
  // Copying the link closes the sheet with false.
  EXPECT_EQ(result.value(), std::optional<bool>(false));
}

// Examples: a quib with an empty title yields empty quotes and an empty subject. A station's
// subject is its name plus "on Quibs" and the address, while a quib's subject is its title alone.
// A profile opened with "@ann" keeps the "@" in its address.
INSTANTIATE_TEST_SUITE_P(
    Items, ShareSheetSharedTest,
    ::testing::Values(
        SharedCase{"quib_by_its_short_key", quib("quib_full"),
                   "Listen to the quib \"Morning jam\" on Quibs: https://quibs.test/listen/abc12", "Morning jam",
                   "https://quibs.test/listen/abc12"},
        SharedCase{"quib_without_short_key_by_its_audio", quib("quib_audio_link"),
                   "Listen to the quib \"\" on Quibs: https://cdn.test/q2.m4a", "", "https://cdn.test/q2.m4a"},
        SharedCase{"quib_without_either_by_the_web_address", quib("quib_no_links"),
                   "Listen to the quib \"Rain\" on Quibs: https://quibs.test/", "Rain", "https://quibs.test/"},
        SharedCase{"station", station(artworks(2)),
                   "Listen to the station \"Night drive\" on Quibs: https://quibs.test/station/st9",
                   "Night drive on Quibs: https://quibs.test/station/st9", "https://quibs.test/station/st9"},
        SharedCase{"profile", profile("profile_full", "ann"), "Check out ann profile on Quibs: https://quibs.test/ann",
                   "ann on Quibs: https://quibs.test/ann", "https://quibs.test/ann"},
        SharedCase{"profile_opened_with_an_at", profile("profile_no_avatar", "@ann"),
                   "Check out @ann profile on Quibs: https://quibs.test/@ann", "@ann on Quibs: https://quibs.test/@ann",
                   "https://quibs.test/@ann"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- what the card shows ----------------------------------------------------------

// Given this item, the card shows these lines, tags and pictures.
struct CardCase {
  const char* name;
  Opener opener;
  std::string title;
  // An empty optional means the subtitle view must be absent, not merely empty.
  std::optional<std::string> subtitle;
  // The expected tags in order, without their "#".
  std::vector<std::string> chips;
  // The expected source addresses of the block's pictures, in order.
  std::vector<std::string> pictures;
  // The glyph in place of a picture, when there is none.
  std::optional<IconData> fallback;
};

void PrintTo(const CardCase& c, std::ostream* out) { *out << c.name; }

class ShareSheetCardTest : public ShareSheetTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(ShareSheetCardTest, ShowsTheItem) {
  const CardCase& c = GetParam();
  open(c.opener);
  EXPECT_EQ(textOf("share.title"), c.title);
  if (c.subtitle) {
    EXPECT_EQ(textOf("share.subtitle"), *c.subtitle);
  } else {
    EXPECT_FALSE(tester.exists(find::byKey(probeKey("share.subtitle"))));
  }
  // Checks chip keys 0 to 5. Chips within the list must show "#" plus the tag, and every key
  // beyond the list must be absent, so profile_six_interests fails if more than four chips appear.
  for (std::size_t i = 0; i < 6; ++i) {
    const Finder chip = find::byKey(probeKey("share.chip", std::to_string(i)));
    if (i < c.chips.size()) {
      EXPECT_TRUE(tester.exists(find::text("#" + c.chips[i]).within(chip))) << c.chips[i];
    } else {
      EXPECT_FALSE(tester.exists(chip)) << "chip " << i;
    }
  }
  EXPECT_EQ(blockPictures(), c.pictures);
  // The glyph is checked only when a case names one. Its absence is never asserted.
  if (c.fallback) {
    EXPECT_TRUE(showsGlyph(*c.fallback));
  }
  // Every card carries the "Listen on Quibs" line.
  EXPECT_TRUE(tester.exists(find::text("Listen on Quibs")));
}

// Served as kBlue by the fixture.
const std::string kDefaultArtwork = "https://api.test/static/images/default_artwork.jpg";

// Examples: a station with three artworks shows only the first, while four or six show the first
// four in a grid. A null owner and an empty owner both give no subtitle. A profile with no avatar
// shows no picture, only the person glyph.
INSTANTIATE_TEST_SUITE_P(
    Items, ShareSheetCardTest,
    ::testing::Values(
        CardCase{"quib", quib("quib_full"), "Morning jam", "Ann Lee", {}, {"https://api.test/covers/q1.jpg"}, {}},
        // An empty display name: the user name with one "@" and no blank.
        CardCase{"quib_without_title_or_display_name",
                 quib("quib_audio_link"),
                 "",
                 "@bob",
                 {},
                 {"https://api.test/covers/q2.jpg"},
                 {}},
        // No user: the top-level user name; a cover path of blanks: the default picture.
        CardCase{"quib_without_user_or_cover", quib("quib_no_links"), "Rain", "@carol", {}, {kDefaultArtwork}, {}},
        CardCase{
            "quib_whose_user_is_not_a_map", quib("quib_user_not_a_map"), "Birds", "@dave", {}, {kDefaultArtwork}, {}},
        CardCase{"station_without_artwork", station({}), "Night drive", "@ann", {}, {}, AppIcons::radio},
        CardCase{"station_with_one_artwork", station(artworks(1)), "Night drive", "@ann", {}, {artwork(0)}, {}},
        CardCase{"station_with_three_shows_the_first",
                 station(artworks(3), std::nullopt),
                 "Night drive",
                 std::nullopt,
                 {},
                 {artwork(0)},
                 {}},
        CardCase{"station_with_four_in_a_grid", station(artworks(4)), "Night drive", "@ann", {}, artworks(4), {}},
        CardCase{
            "station_with_six_shows_four", station(artworks(6), ""), "Night drive", std::nullopt, {}, artworks(4), {}},
        // Interests: a text, a map whose title is null (dropped), a map with a title, an empty text (dropped).
        CardCase{"profile",
                 profile("profile_full", "ann"),
                 "Ann Lee",
                 "@ann",
                 {"jazz", "Field recording"},
                 {"https://api.test/User/Avatar?user_id=u7"},
                 {}},
        // Without a display name the title is the user name as handed in; the subtitle has one "@".
        CardCase{
            "profile_without_avatar", profile("profile_no_avatar", "@ann"), "@ann", "@ann", {}, {}, AppIcons::person},
        CardCase{"profile_with_six_interests",
                 profile("profile_six_interests", "ivo"),
                 "Ivo",
                 "@ivo",
                 {"one", "two", "three", "four"},
                 {},
                 AppIcons::person}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShareSheetTest, APictureThatFailsShowsTheGlyphInItsPlace) {
  // The second address is not served, so exactly one of the four pictures fails. It alone is
  // replaced by the radio glyph on the fallback key.
  open(station({artwork(0), "https://api.test/static/missing.jpg", artwork(2), artwork(3)}));
  EXPECT_TRUE(showsGlyph(AppIcons::radio));
  EXPECT_EQ(tester.count(find::byKey(probeKey("share.fallback"))), 1u);
}

TEST_F(ShareSheetTest, AProfilePictureIsRoundAndAQuibsIsNot) {
  open(profile("profile_full", "ann"));
  // The profile picture is clipped by a ClipOval inside the block.
  EXPECT_TRUE(tester.exists(find::byType<ClipOval>().within(find::byKey(probeKey("share.block")))));
  // Escape closes the first sheet so the quib sheet opens over the same home page.
  tester.sendKey(Keys::escape);
  tester.pumpAndSettle();
  open(quib("quib_full"));
  EXPECT_FALSE(tester.exists(find::byType<ClipOval>().within(find::byKey(probeKey("share.block")))));
}

TEST_F(ShareSheetTest, NamesAndTagsReadInTheirOwnDirectionInARightToLeftScreen) {
  // "ar" makes the screen right to left. The title is expected to follow its own text's direction:
  // the Latin name lays out left to right and the Arabic name right to left. The subtitle "@ann"
  // stays left to right in both.
  language = "ar";
  struct Named {
    std::string name;
    TextDirection direction;
  };
  for (const Named& named : {Named{"Night drive", TextDirection::ltr}, Named{"رحلة الليل", TextDirection::rtl}}) {
    open(station({}, "@ann", named.name));
    EXPECT_EQ(testing::laidOutDirection(tester, find::byKey(probeKey("share.title"))), named.direction) << named.name;
    EXPECT_EQ(testing::laidOutDirection(tester, find::byKey(probeKey("share.subtitle"))), TextDirection::ltr);
    // Each sheet is closed before the next round opens another.
    tester.sendKey(Keys::escape);
    tester.pumpAndSettle();
  }
}

// --- the sheet's height ------------------------------------------------------------

// Given this window, the sheet opens in this form, no taller than 0.85 of
// the window, with the card at this height.
struct HeightCase {
  const char* name;
  Size window;
  // True when the sheet is expected as a Dialog rather than a bottom sheet.
  bool dialog;
  // The card's drawn size: its full size, smaller, or the least the sheet
  // shows before it scrolls.
  enum class Card { full, smaller, least } card;
};

void PrintTo(const HeightCase& c, std::ostream* out) { *out << c.name; }

class ShareSheetHeightTest : public ShareSheetTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ShareSheetHeightTest, TheCardFitsTheRoomAndNeverGrows) {
  const HeightCase& c = GetParam();
  // The window size must be set before opening, because the card's size is fixed as the sheet lays
  // out.
  tester.setWindowSize(c.window);
  open(quib("quib_full"));
  EXPECT_EQ(tester.exists(find::byType<Dialog>()), c.dialog);
  const Rect sheet = tester.rectOf(find::byType<ShareSheet>());
  // The extra 0.5 allows for rounding of the sheet's laid-out height.
  EXPECT_LE(sheet.height(), 0.85 * c.window.height + 0.5);

  const Rect card = tester.rectOf(find::byKey(probeKey("share.card")));
  // Whatever its size, the card keeps its 9:16 ratio.
  EXPECT_NEAR(card.width() / card.height(), 9.0 / 16.0, 1e-3) << "scaled as a whole";
  switch (c.card) {
    case HeightCase::Card::full:
      EXPECT_NEAR(card.height(), kShareCardHeight, 0.01);
      break;
    case HeightCase::Card::smaller:
      EXPECT_LT(card.height(), kShareCardHeight - 1);
      EXPECT_GT(card.height(), kMinCardHeight);
      break;
    case HeightCase::Card::least:
      EXPECT_NEAR(card.height(), kMinCardHeight, 0.01);
      break;
  }
  // Only a card at its least height sits in the scroll view.
  EXPECT_EQ(tester.exists(find::byKey(probeKey("share.scroll"))), c.card == HeightCase::Card::least);
  // Every button is there to be reached (scrolled to, when the sheet scrolls).
  for (const char* action : {"share.image", "share.text", "share.link"}) {
    EXPECT_TRUE(tester.exists(find::byKey(probeKey(action)))) << action;
  }
}

// Examples: a 1400-tall window still gives the full height, so the card never grows past
// kShareCardHeight. A 300-wide window gives a smaller card. A 380 by 380 window caps the sheet at
// 0.85 * 380 = 323 and scrolls.
INSTANTIATE_TEST_SUITE_P(
    Windows, ShareSheetHeightTest,
    ::testing::Values(HeightCase{"compact_full_size", testing::kCompactWindow, false, HeightCase::Card::full},
                      HeightCase{"tall_never_larger", {430, 1400}, false, HeightCase::Card::full},
                      HeightCase{"narrow_smaller", {300, 900}, false, HeightCase::Card::smaller},
                      HeightCase{"wide_dialog_smaller", testing::kWideWindow, true, HeightCase::Card::smaller},
                      HeightCase{"short_scrolls", {380, 380}, false, HeightCase::Card::least}),
    [](const auto& info) { return std::string(info.param.name); });

// --- share image --------------------------------------------------------------------

TEST_F(ShareSheetTest, ShareImageHandsTheDialogThe1080By1920CardWithTheText) {
  open(quib("quib_full"));
  // Taken before the tap, as the lower bound for the timestamp in the file name.
  const std::int64_t tapped = nowMs();
  shareImage();
  ASSERT_EQ(dialog.shared().size(), 1u);
  const auto& shared = dialog.shared()[0];
  EXPECT_EQ(shared.text, "Listen to the quib \"Morning jam\" on Quibs: https://quibs.test/listen/abc12");
  EXPECT_EQ(shared.subject, "Morning jam");
  ASSERT_EQ(shared.files.size(), 1u);
  EXPECT_EQ(shared.files[0].mimeType, "image/png");
  // Named by the time in milliseconds (of the capture) and random letters,
  // in the private folder.
  const std::string prefix = cardFolder().string() + "/quibs_share_";
  const std::string& path = shared.files[0].path;
  ASSERT_EQ(path.substr(0, prefix.size()), prefix);
  ASSERT_EQ(path.substr(path.size() - 4), ".png");
  // Strips the prefix and ".png". For example, a name "123_abcdefghijkl" has its separator at 3,
  // so the time is "123" and 16 - 3 - 1 = 12 letters remain.
  const std::string name = path.substr(prefix.size(), path.size() - prefix.size() - 4);
  const auto separator = name.find('_');
  ASSERT_NE(separator, std::string::npos) << name;
  const std::string millis = name.substr(0, separator);
  // The time part must be digits only.
  ASSERT_EQ(millis.find_first_not_of("0123456789"), std::string::npos) << millis;
  EXPECT_GE(std::stoll(millis), tapped);
  EXPECT_LE(std::stoll(millis), nowMs());
  EXPECT_EQ(name.size() - separator - 1, 12u) << name;

  const engine::Image picture = decodeFile(shared.files[0].path);
  EXPECT_EQ(picture.width(), 1080);
  EXPECT_EQ(picture.height(), 1920) << "9:16 exactly, no row added by rounding";
  // The block's centre must show the cover as it was loaded before the capture.
  EXPECT_EQ(blockPixel(picture, 0.5, 0.5), kRed) << "the cover, as loaded before the capture";
  EXPECT_EQ(picture.pixelAt(0, 0).alpha(), 0) << "outside the rounded corner";
  keepPicture(path, "share_card_quib");

  // The sheet closes with true once the dialog reports done.
  tester.pumpAndSettle();
  ASSERT_TRUE(result.isCompleted());
  EXPECT_EQ(result.value(), std::optional<bool>(true));
  EXPECT_EQ(savedCards().size(), 1u) << "the file stays after the share";
}

TEST_F(ShareSheetTest, TheSavedPictureShowsFourArtworksRowByRowAndAFailedOneAsTheFallback) {
  // The third artwork fails. In the 2 by 2 grid, filled row by row, top-left is art0 (kRed),
  // top-right art1 (kGreen) and bottom-right art3 (kYellow).
  open(station({artwork(0), artwork(1), "https://api.test/static/missing.jpg", artwork(3)}));
  shareImage();
  ASSERT_EQ(dialog.shared().size(), 1u);
  const engine::Image picture = decodeFile(dialog.shared()[0].files.at(0).path);
  EXPECT_EQ(blockPixel(picture, 0.25, 0.25), kRed);
  EXPECT_EQ(blockPixel(picture, 0.75, 0.25), kGreen);
  // The bottom-left cell is sampled near its left edge, where the fallback's ground shows.
  EXPECT_EQ(blockPixel(picture, 0.1, 0.6), kFallbackGround);
  EXPECT_EQ(blockPixel(picture, 0.75, 0.75), kYellow);
  keepPicture(dialog.shared()[0].files.at(0).path, "share_card_station");
}

TEST_F(ShareSheetTest, TheSavedProfileCardHasItsRoundPictureAndTags) {
  open(profile("profile_full", "ann"));
  shareImage();
  ASSERT_EQ(dialog.shared().size(), 1u);
  const engine::Image picture = decodeFile(dialog.shared()[0].files.at(0).path);
  EXPECT_EQ(picture.width(), 1080);
  EXPECT_EQ(picture.height(), 1920);
  // The avatar fills the block's centre. Near the block's corner the round clip leaves something
  // other than the avatar.
  EXPECT_EQ(blockPixel(picture, 0.5, 0.5), kGreen) << "the avatar";
  EXPECT_NE(blockPixel(picture, 0.05, 0.05), kGreen) << "cut round";
  keepPicture(dialog.shared()[0].files.at(0).path, "share_card_profile");
}

TEST_F(ShareSheetTest, OnAShortScreenTheCardIsSmallerButItsPictureIs1080Wide) {
  // The wide window draws the card smaller, as in the wide_dialog_smaller height case. The saved
  // picture is still expected at the full 1080 by 1920, and blockPixel's scale absorbs the
  // difference.
  tester.setWindowSize(testing::kWideWindow);
  open(station(artworks(1)));
  ASSERT_LT(tester.rectOf(find::byKey(probeKey("share.card"))).height(), kShareCardHeight - 1);
  shareImage();
  ASSERT_EQ(dialog.shared().size(), 1u);
  const engine::Image picture = decodeFile(dialog.shared()[0].files.at(0).path);
  EXPECT_EQ(picture.width(), 1080);
  EXPECT_EQ(picture.height(), 1920);
  EXPECT_EQ(blockPixel(picture, 0.5, 0.5), kRed);
}

TEST_F(ShareSheetTest, TwoQuickTapsMakeOneCaptureAndOneDialog) {
  // While hold is set the dialog keeps each share request unanswered until answerHeld.
  dialog.hold = true;
  open(quib("quib_full"));
  // Two taps one frame apart, before the capture ends, must produce only one capture.
  tapAction("share.image");
  tapAction("share.image");
  ASSERT_TRUE(waitFor([&] { return dialog.heldCount() == 1; }));
  // A third tap while the dialog waits is also ignored. Exactly one file and one dialog share are
  // expected, and the button stays busy.
  tapAction("share.image");
  tester.pump(std::chrono::milliseconds(100));
  tester.runUntilIdle();
  EXPECT_EQ(dialog.shared().size(), 1u);
  EXPECT_EQ(savedCards().size(), 1u);
  EXPECT_TRUE(busy());

  // The held request is answered done, and the sheet closes with true.
  dialog.answerHeld("done");
  tester.runUntilIdle();
  tester.pumpAndSettle();
  EXPECT_EQ(result.value(), std::optional<bool>(true));
}

// Given this answer of the dialog to an image share, the sheet closes with
// this result, or stays open and ready for another try.
struct AnswerCase {
  const char* name;
  std::string answer;
  bool closes;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class ShareSheetAnswerTest : public ShareSheetTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ShareSheetAnswerTest, OnlyADoneShareClosesTheSheet) {
  // Only the first share gets the listed answer. For the non-closing answers the test expects the
  // second share to close the sheet with true.
  dialog.answers = {GetParam().answer};
  open(quib("quib_full"));
  shareImage();
  tester.pumpAndSettle();
  // Only "done" completes the result. "dismissed", "unavailable" and an unknown answer such as
  // "shared?" leave the sheet open.
  EXPECT_EQ(result.isCompleted(), GetParam().closes);
  if (GetParam().closes) {
    EXPECT_EQ(result.value(), std::optional<bool>(true));
    return;
  }
  EXPECT_TRUE(sheetShown());
  // The button is no longer busy, so another try can start.
  EXPECT_FALSE(busy());
  shareImage(2);  // another try works
  EXPECT_EQ(dialog.shared().size(), 2u);
  tester.pumpAndSettle();
  EXPECT_EQ(result.value(), std::optional<bool>(true));
}

INSTANTIATE_TEST_SUITE_P(Answers, ShareSheetAnswerTest,
                         ::testing::Values(AnswerCase{"done", "done", true},
                                           AnswerCase{"dismissed", "dismissed", false},
                                           AnswerCase{"unavailable", "unavailable", false},
                                           AnswerCase{"an_answer_it_does_not_know", "shared?", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShareSheetTest, ThePictureWaitsForArtworkStillLoading) {
  // Keeps art0 loading until it is released. The sheet is opened without waiting for pictures.
  images.hold(artwork(0));
  open(station(artworks(1)), /*waitForPictures=*/false);
  tapAction("share.image");
  tester.pump(std::chrono::milliseconds(100));
  tester.runUntilIdle();
  // The share waits for the artwork. Nothing reaches the dialog and the button stays busy.
  EXPECT_TRUE(dialog.shared().empty()) << "the artwork has not arrived";
  EXPECT_TRUE(busy());

  // Once the artwork arrives, the pending share goes on by itself.
  images.release(artwork(0));
  ASSERT_TRUE(waitFor([&] { return !dialog.shared().empty(); }));
  const engine::Image picture = decodeFile(dialog.shared()[0].files.at(0).path);
  // kRed at the centre shows the capture used the artwork itself.
  EXPECT_EQ(blockPixel(picture, 0.5, 0.5), kRed) << "captured with the artwork, not its placeholder";
}

TEST_F(ShareSheetTest, TheCardIsANewFileOnlyTheUserCanReachAndNoPlantedLinkIsFollowed) {
  // Links at every name a card of the next few seconds would once have had
  // in the shared temporary folder, all to a file of the user's.
  const auto victim = temp / "victim";
  // A file whose content "keep" must survive every planted link below.
  std::ofstream(victim) << "keep";
  const std::int64_t from = nowMs();
  constexpr std::int64_t kPlanted = 5000;
  // Plants one link quibs_share_<ms>.png in TMPDIR for every millisecond of the next 5000. Each
  // link points at the file above.
  for (std::int64_t ms = from; ms < from + kPlanted; ++ms) {
    std::filesystem::create_symlink(victim, temp / ("quibs_share_" + std::to_string(ms) + ".png"));
  }
  open(quib("quib_full"));
  shareImage();
  ASSERT_EQ(dialog.shared().size(), 1u);
  // Asserts the capture's time falls within the planted names, so a card written to TMPDIR under
  // its timestamp name would have met a link.
  ASSERT_LT(nowMs(), from + kPlanted) << "the capture fell within the planted names";
  std::ifstream kept(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
  const std::filesystem::path card = dialog.shared()[0].files.at(0).path;
  // The card lives in the private runtime folder, not in TMPDIR.
  EXPECT_EQ(card.parent_path(), cardFolder());
  using std::filesystem::perms;
  // The folder is owner-only (rwx). The file is owner read and write only, and is read with
  // symlink_status so a link would not be followed.
  EXPECT_EQ(std::filesystem::status(cardFolder()).permissions(), perms::owner_all);
  EXPECT_EQ(std::filesystem::symlink_status(card).permissions(), perms::owner_read | perms::owner_write);
  EXPECT_EQ(decodeFile(card.string()).width(), 1080);
}

TEST_F(ShareSheetTest, AFailedWriteEndsTheShareQuietlyWithTheSheetOpen) {
  // A plain file sits where the card folder would go, so the card cannot be written.
  std::ofstream(cardFolder()) << "a file where the folder should be";
  open(quib("quib_full"));
  tapAction("share.image");
  // The share ends when the button stops being busy.
  ASSERT_TRUE(waitFor([&] { return !busy(); }));
  EXPECT_TRUE(dialog.shared().empty());
  EXPECT_TRUE(sheetShown());
  // No alert is shown and the result stays pending.
  EXPECT_FALSE(tester.exists(find::byType<Alert>()));
  EXPECT_FALSE(result.isCompleted());
}

TEST_F(ShareSheetTest, TextAndLinkStayActiveWhileAnImageShareRuns) {
  dialog.hold = true;
  open(quib("quib_full"));
  tapAction("share.image");
  ASSERT_TRUE(waitFor([&] { return dialog.heldCount() == 1; }));
  // The link copy works while the image share waits on the dialog, and closes the sheet with
  // false.
  tapAction("share.link");
  tester.runUntilIdle();
  tester.pump(std::chrono::milliseconds(500));
  EXPECT_EQ(clipboardText(), "https://quibs.test/listen/abc12");
  ASSERT_TRUE(result.isCompleted());
  EXPECT_EQ(result.value(), std::optional<bool>(false));

  // The dialog answering after the sheet closed changes nothing.
  dialog.answerHeld("done");
  tester.runUntilIdle();
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text("home")));
  EXPECT_FALSE(sheetShown());
}

TEST_F(ShareSheetTest, ADoneShareAfterTheSheetWasDismissedClosesNothingElse) {
  dialog.hold = true;
  open(quib("quib_full"));
  // The text share is held. Escape then starts closing the sheet, and the done answer arrives
  // mid-animation while the sheet is still mounted.
  tapAction("share.text");
  tester.runUntilIdle();
  ASSERT_EQ(dialog.heldCount(), 1u);
  tester.sendKey(Keys::escape);
  tester.pump(std::chrono::milliseconds(50));  // leaving, still mounted
  dialog.answerHeld("done");
  tester.runUntilIdle();
  tester.pumpAndSettle();
  ASSERT_TRUE(result.isCompleted());
  // The dismissal's empty result wins over the late done.
  EXPECT_EQ(result.value(), std::nullopt);
  EXPECT_TRUE(tester.exists(find::text("home")));
}

TEST_F(ShareSheetTest, ASheetDismissedDuringAnImageShareSharesNothing) {
  open(quib("quib_full"));
  tapAction("share.image");
  // Escape is sent right after the tap, before the capture and write have finished.
  tester.sendKey(Keys::escape);
  ASSERT_TRUE(waitFor([&] { return result.isCompleted() && !sheetShown(); }));
  // Anything still running on the writer's thread ends meanwhile.
  EXPECT_FALSE(tester.runUntil([&] { return !dialog.shared().empty(); }, std::chrono::milliseconds(300)));
  tester.pumpAndSettle();
  EXPECT_EQ(result.value(), std::nullopt);
  EXPECT_TRUE(dialog.shared().empty());
  EXPECT_TRUE(tester.exists(find::text("home")));
}

// --- share text and copy link --------------------------------------------------------

TEST_F(ShareSheetTest, ADoneTextShareClosesWithTrue) {
  // No answer is set on the fake dialog here, and the profile's text share is expected to end with
  // true.
  open(profile("profile_full", "ann"));
  tapAction("share.text");
  tester.runUntilIdle();
  tester.pumpAndSettle();
  ASSERT_TRUE(result.isCompleted());
  EXPECT_EQ(result.value(), std::optional<bool>(true));
}

TEST_F(ShareSheetTest, CopyingTheLinkSaysSoAndClosesWithFalse) {
  open(quib("quib_full"));
  tapAction("share.link");
  tester.runUntilIdle();
  // Gives the "Link copied" notice time to appear.
  tester.pump(std::chrono::milliseconds(300));
  EXPECT_TRUE(tester.exists(find::text("Link copied")));
  EXPECT_EQ(clipboardText(), "https://quibs.test/listen/abc12");
  tester.pumpAndSettle();
  ASSERT_TRUE(result.isCompleted());
  EXPECT_EQ(result.value(), std::optional<bool>(false));
  // Copying the link never calls the share dialog.
  EXPECT_TRUE(dialog.shared().empty());
}

TEST_F(ShareSheetTest, ALinkThatCouldNotBeCopiedKeepsTheSheetOpen) {
  // Replaces the fixture's memory clipboard, so the link copy fails.
  engine::setClipboard(std::make_shared<BrokenClipboard>());
  open(quib("quib_full"));
  tapAction("share.link");
  tester.runUntilIdle();
  tester.pump(std::chrono::milliseconds(300));
  EXPECT_FALSE(tester.exists(find::text("Link copied")));
  // The generic error text shows, the sheet stays open and the result stays pending.
  EXPECT_TRUE(tester.exists(find::text("An error occurred. Please try again later.")));
  EXPECT_TRUE(sheetShown());
  EXPECT_FALSE(result.isCompleted());
}

TEST_F(ShareSheetTest, DismissingCompletesWithNothing) {
  open(quib("quib_full"));
  // Escape dismisses the sheet. The result is empty and nothing is shared.
  tester.sendKey(Keys::escape);
  tester.pumpAndSettle();
  ASSERT_TRUE(result.isCompleted());
  EXPECT_EQ(result.value(), std::nullopt);
  EXPECT_TRUE(dialog.shared().empty());
}

}  // namespace
}  // namespace quibs
