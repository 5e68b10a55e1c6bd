// The create screen against the scripted service, a scripted recorder and
// file picker, and the shared player over a back end that plays nothing.
#include "create/create_quib_body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "create/quib_tags.h"
#include "create/record_views.h"
#include "create/shazam_check.h"
#include "create/square_crop.h"
#include "create/transcript_editor_screen.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/manual_audio_backend.h"
#include "engine/channels/method_channel.h"
#include "engine/image/image_decoder.h"
#include "engine/paint/png_encoder.h"
#include "engine/value/readers.h"
#include "kit/buttons/primary.h"
#include "kit/fields.h"
#include "kit/probe_key.h"
#include "services/audio/audio_service.h"
#include "services/audio/ignore_failure.h"
#include "services/l10n/s.h"
#include "support/fake_file_picker.h"
#include "support/fake_recorder.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"
#include "support/wrapper_test_support.h"
#include "toolkit/focus/keys.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/router.h"
#include "toolkit/paint/text.h"
#include "toolkit/testing/semantics_probe.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;
using namespace toolkit;
using engine::Value;

// The alert the screen raises whenever the two-minute cap is hit; the recorder's own limit, the
// screen's timer and a too-long upload all end in this same text.
constexpr const char* kLimitAlert = "Maximum quib duration of 2 minutes reached";

class CreateQuibBodyTest : public testing::ScreenTest {
 protected:
  // Each test starts with items that load as 30 s long, which is where the upload tests' 00:30
  // comes from. It also writes a small file at audioFile, so the paths handed to the picker name a
  // file that exists.
  CreateQuibBodyTest() {
    tester.setWindowSize({430, 2000});
    useItemsOf(30s);
    std::ofstream(audioFile, std::ios::binary) << "AUDIO";
  }
  // Swapping in an empty box and draining the loop lets the create screen be disposed, and its
  // pending work finish, here in the destructor body. The recorder, picker and backend are
  // members, so they are destroyed only after this body has run.
  ~CreateQuibBodyTest() override {
    tester.pumpView(SizedBox{});
    tester.pump();
    loop.runUntilIdle();
  }

  // Every item the shared player opens lasts `length`.
  void useItemsOf(engine::Duration length) {
    // With AutoReady::yes every source the player opens becomes ready at once with this length.
    // The raw backend pointer stays valid only while this AudioService owns the player, and each
    // new call replaces the service and moves the pointer to the new backend.
    auto owned = std::make_unique<engine::ManualAudioBackend>(engine::ManualAudioBackend::AutoReady::yes, length);
    backend = owned.get();
    services->audio = std::make_shared<AudioService>(std::make_unique<engine::AudioPlayer>(std::move(owned)));
  }

  // A page that opens the create screen at `location` over it, so the
  // screen can pop back to it.
  std::shared_ptr<Router> openFromPage(const std::string& location, std::optional<Value> extra = std::nullopt) {
    // A fresh router starts at /start, and the create screen is pushed over it. popped completes
    // with whatever the screen pops with, and two frames let the push land and the screen's first
    // work run.
    router = openPath(routes(), "/start");
    popped = router->pushLocation(location, extra.value_or(Value()));
    tester.pump();
    tester.pump();
    return router;
  }

  // /start and /feed are plain text pages that the assertions recognise by path.
  // /create/transcript turns the extra list into lines, and /quib/edit opens the screen in record
  // mode with the quib passed as the route's extra.
  std::vector<RouteBase> routes() {
    const auto page = [](std::string name) {
      return [name](BuildContext&, const RouterState&) -> ViewRef { return Text{.text = "page " + name}; };
    };
    return {GoRoute{.path = "/start", .builder = page("start")}, GoRoute{.path = "/feed", .builder = page("feed")},
            GoRoute{.path = "/create",
                    .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                      // Only mode=upload selects upload, so "/create", "?mode=record" or any other
                      // value all give a record screen.
                      return CreateQuibBody{.mode = state.queryParameter("mode") == "upload" ? "upload" : "record"};
                    }},
            GoRoute{.path = "/create/transcript",
                    .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                      std::vector<Value> lines;
                      for (std::size_t i = 0; i < state.extra.size(); ++i) lines.push_back(state.extra[i]);
                      return TranscriptEditorScreen{.lines = lines};
                    }},
            GoRoute{.path = "/quib/edit", .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                      return CreateQuibBody{.mode = "record", .quib = state.extra.shallowCopy()};
                    }}};
  }

  bool exists(const Key& key) const { return tester.exists(find::byKey(key)); }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }
  // One frame after the tap lets the screen's state change show before the caller asserts.
  void tap(const Key& key) {
    tester.tap(find::byKey(key));
    tester.pump();
  }
  // The router shows the page of that name on top.
  bool onPage(const std::string& name) const { return router && router->location().path == "/" + name; }
  // Reads the text held by the field's controller rather than what is painted.
  std::string fieldText(const char* field) const {
    return tester.viewOf<AppField>(find::byKey(probeKey(field))).controller->text();
  }

  // Records for `seconds` of the screen's clock (the levels come every 120 ms).
  void recordFor(engine::Duration span) {
    tap(probeKey("create.record"));
    tester.pump();
    // Because this helper returns void, a failed ASSERT here ends only the helper; the test goes
    // on and fails its later checks.
    ASSERT_TRUE(recorder.take.has_value()) << "the recording did not start";
    for (engine::Duration passed{}; passed < span; passed += 100ms) tester.pump(100ms);
  }
  void typeTitle(const std::string& title) { tester.enterText(find::byKey(probeKey("create.title")), title); }
  void publish() {
    tester.tap(find::byKey(probeKey("create.publish")));
    tester.pump();
  }
  // `n` frames 100 ms apart (the busy button's spinner never settles).
  void frames(int n) {
    for (int i = 0; i < n; ++i) tester.pump(100ms);
  }
  // Lets the background work (the cover's file work) finish.
  void settleWork(const std::function<bool()>& done) {
    ASSERT_TRUE(tester.runUntil([&] {
      tester.pump();
      return done();
    }));
  }

  // Members initialise in declaration order, so dir must come before audioFile, which is built
  // from it. Likewise picker comes before recorder, which is built on the picker's hub.
  const testing::TempDir dir{"create-screen-test"};
  const std::filesystem::path audioFile = dir / "take.m4a";
  testing::FakeFilePicker picker;
  testing::FakeRecorder recorder{picker.hub()};
  // Not owned here: the player inside services->audio owns the backend this points to.
  engine::ManualAudioBackend* backend = nullptr;
  std::shared_ptr<Router> router;
  engine::Future<std::any> popped;
};

// --- recording -------------------------------------------------------------------------------

TEST_F(CreateQuibBodyTest, ARecordingShowsItsLevelsAndStopsIntoTheFormWithItsLength) {
  // At a steady -30 dBFS the level bars have something to draw. 3.5 s of clock shows as 00:03,
  // whole seconds and not rounded.
  openFromPage("/create?mode=record");
  EXPECT_TRUE(shows("Tap to start recording"));
  recorder.level = -30;
  recordFor(3500ms);
  EXPECT_TRUE(shows("Tap to stop"));
  EXPECT_TRUE(shows("00:03"));
  EXPECT_TRUE(exists(probeKey("create.levels")));
  // The settings the recorder was asked for, into a new .m4a in the temporary folder.
  const auto& start = *recorder.startArguments.getIf<engine::EncodableMap>();
  EXPECT_EQ(*start.find(engine::EncodableValue("bitRate")), engine::EncodableValue(128000));
  EXPECT_EQ(*start.find(engine::EncodableValue("maxDurationMs")), engine::EncodableValue(std::int64_t{120000}));
  EXPECT_TRUE(recorder.take->ends_with(".m4a"));
  EXPECT_NE(recorder.take->find("/quib_"), std::string::npos);

  // The same key is both start and stop; once the take ends, the form with the hero card and the
  // take's length replaces the recorder.
  tap(probeKey("create.record"));  // the stop button now
  tester.pump();
  EXPECT_TRUE(exists(probeKey("create.hero")));
  EXPECT_TRUE(tester.exists(find::byKey(probeKey("create.duration"))));
  EXPECT_TRUE(shows("00:03"));
  EXPECT_TRUE(shows("Publish Record"));
}

// The record button is one control for assistive technology and the
// keyboard, before and during a take: "Record", checked while it runs,
// reached by Tab, and its press stops the take as a tap does.
TEST_F(CreateQuibBodyTest, TheRecordButtonIsACheckedRecordWhileATakeRunsAndStopsItByKeyOrAction) {
  // Semantics is switched on before the screen opens, so the tree holds the screen from its first
  // frame.
  tester.platform().setSemanticsEnabled(true);
  openFromPage("/create?mode=record");
  const engine::SemanticsTree& tree = tester.platform().semanticsTree();
  // Before a take the button reports no checked state. During the take it keeps the label "Record"
  // and is checked instead of being relabelled.
  EXPECT_EQ(semantics::only(tree, SemanticsRole::button, "Record").states & engine::kSemanticsChecked, 0u);
  recordFor(1000ms);
  const engine::SemanticsNode& stop = semantics::only(tree, SemanticsRole::button, "Record");
  EXPECT_NE(stop.states & engine::kSemanticsChecked, 0u);
  EXPECT_NE(stop.states & engine::kSemanticsFocusable, 0u) << "Tab reaches it";
  // A press sent through the accessibility tree must stop the take exactly as a tap does, with one
  // stop call and the form shown.
  tester.platform().sendSemanticsAction(stop.id, engine::kSemanticsPress);
  tester.pump();
  EXPECT_EQ(recorder.calls["stop"], 1);
  EXPECT_TRUE(exists(probeKey("create.hero")));
}

TEST_F(CreateQuibBodyTest, TheLevelBarsSpreadTheLastThirtyLevelsOverTheWidth) {
  // Bars are built for a 240×84 area. Each bar is a pair of points, and its height is second.y
  // minus first.y.
  const auto bars = [](std::vector<double> levels) {
    return LevelBarsPainter(std::make_shared<const std::vector<double>>(std::move(levels)), Color{0xFF000000})
        .bars({240, 84});
  };
  // Three levels split the 240 width into 80-wide slots with bars at their centres, x = 40, 120
  // and 200. A level of 0 fills all 84, and -30 gives 42, half the height. -75 gets the 4-high
  // minimum.
  const auto one = bars({-75, 0, -30});
  ASSERT_EQ(one.size(), 3u);
  EXPECT_DOUBLE_EQ(one[0].second.y - one[0].first.y, 4) << "the least half-height is 2";
  EXPECT_DOUBLE_EQ(one[1].second.y - one[1].first.y, 84) << "0 dBFS fills the height";
  EXPECT_DOUBLE_EQ(one[2].second.y - one[2].first.y, 42);
  EXPECT_DOUBLE_EQ(one[0].first.x, 40);
  EXPECT_DOUBLE_EQ(one[2].first.x, 200);
  // Only the newest thirty of fifty levels are drawn. The 30 slots are 8 wide with centres from 4
  // to 236, and index 20, set to -60, becomes the first bar at the minimum height.
  std::vector<double> fifty(50, -10);
  fifty[20] = -60;  // the first of the last thirty
  const auto last = bars(fifty);
  ASSERT_EQ(last.size(), 30u);
  EXPECT_DOUBLE_EQ(last[0].second.y - last[0].first.y, 4);
  EXPECT_DOUBLE_EQ(last[29].first.x, 236);
  EXPECT_TRUE(bars({}).empty());
}

// After only 2 s on the screen's timer, the recorder reports that it stopped itself at its limit.
// The form must still show the full 02:00 rather than the timer's reading, and stop is called once
// to collect the file.
TEST_F(CreateQuibBodyTest, TheRecordersOwnLimitEndsTheTakeAtTwoMinutesHoweverLateTheTimer) {
  openFromPage("/create?mode=record");
  recordFor(2s);
  // The recorder reached 120 s of audio by its own clock while the screen's
  // timer lagged behind.
  recorder.endWith("limit", "The recording reached its limit.");
  tester.pump(300ms);
  tester.pump();
  EXPECT_FALSE(recorder.take.has_value()) << "the take is collected";
  EXPECT_TRUE(exists(probeKey("create.hero")));
  EXPECT_TRUE(shows("02:00")) << "a take ended by the limit is the limit long";
  EXPECT_TRUE(shows(kLimitAlert));
  EXPECT_EQ(recorder.calls["stop"], 1);
}

// 1200 steps of 100 ms bring the timer to exactly 02:00, which still shows as a running take. The
// next one-second tick is the one that ends it with the limit alert.
TEST_F(CreateQuibBodyTest, TheTimerStopsATakeOnTheTickAfterTwoMinutes) {
  openFromPage("/create?mode=record");
  recordFor(120s);
  EXPECT_TRUE(shows("02:00"));
  EXPECT_TRUE(recorder.take.has_value()) << "02:00 shows for one tick";
  tester.pump(1s);
  tester.pump();
  EXPECT_TRUE(exists(probeKey("create.hero")));
  EXPECT_TRUE(shows(kLimitAlert));
  EXPECT_EQ(recorder.calls["stop"], 1);
}

// When the device is lost, the five seconds already captured become the take, shown as 00:05, and
// a general error is raised.
TEST_F(CreateQuibBodyTest, ALostMicrophoneEndsTheTakeKeepingWhatWasRecorded) {
  openFromPage("/create?mode=record");
  recordFor(5s);
  recorder.endWith("device_lost", "The microphone was unplugged.");
  tester.pump(300ms);
  tester.pump();
  EXPECT_TRUE(exists(probeKey("create.hero")));
  EXPECT_TRUE(shows("00:05"));
  EXPECT_TRUE(shows("An error occurred. Please try again later."));
}

TEST_F(CreateQuibBodyTest, ARecordingThatCannotStartSaysWhyAndStaysIdle) {
  // Each case sets both recorder fields, since the recorder is shared across loop iterations. A
  // refusal is the error code and message the recorder's start fails with.
  struct Case {
    const char* name;
    bool permission;
    std::optional<std::pair<std::string, std::string>> refusal;
    const char* message;
  };
  // A refused permission and any start failure (permission, no_device, failed) all give the same
  // microphone-access message.
  for (const Case& c :
       {Case{"permission refused", false, std::nullopt, "Couldn't start recording — check microphone access"},
        Case{"refused at start", true, std::pair<std::string, std::string>{"permission", "x"},
             "Couldn't start recording — check microphone access"},
        Case{"no microphone", true, std::pair<std::string, std::string>{"no_device", "x"},
             "Couldn't start recording — check microphone access"},
        Case{"no sound server", true, std::pair<std::string, std::string>{"failed", "x"},
             "Couldn't start recording — check microphone access"}}) {
    SCOPED_TRACE(c.name);
    recorder.permission = c.permission;
    recorder.startRefusal = c.refusal;
    openFromPage("/create?mode=record");
    tap(probeKey("create.record"));
    tester.pump();
    EXPECT_TRUE(shows(c.message));
    EXPECT_TRUE(shows("Tap to start recording"));
    EXPECT_FALSE(recorder.take.has_value());
    // Three more seconds with the clock still at 00:00 show that no timer was started for the
    // failed take.
    tester.pump(3s);  // no timer runs
    EXPECT_TRUE(shows("00:00"));
    // Tearing the screen down, then letting 3 s pass, lets the previous case's alert expire so it
    // cannot satisfy the next case's shows().
    tester.pumpView(SizedBox{});
    tester.pump(3s);  // the alert's time
  }
}

TEST_F(CreateQuibBodyTest, RecordingAgainFromTheCoverCardStartsAFreshTake) {
  openFromPage("/create?mode=record");
  recordFor(2s);
  tap(probeKey("create.record"));
  tester.pump();
  // Changing the audio of a recorded quib goes back to an idle recorder at 00:00. The second take
  // is counted as a second start, and its 1 s length replaces the first take's.
  tap(probeKey("create.change_audio"));
  tester.pump();
  EXPECT_TRUE(shows("Tap to start recording"));
  EXPECT_TRUE(shows("00:00"));
  recordFor(1s);
  tap(probeKey("create.record"));
  tester.pump();
  EXPECT_EQ(recorder.calls["start"], 2);
  EXPECT_TRUE(shows("00:01"));
}

// --- upload ------------------------------------------------------------------------------------

TEST_F(CreateQuibBodyTest, AnUploadedFileIsTakenUpToTwoMinutesInWholeSeconds) {
  // The cap is checked on whole seconds. 120 900 ms is 120 s and is accepted, showing as 02:00,
  // while 121 000 ms is 121 s and is refused.
  for (const auto& [length, accepted] : {std::pair{120900ms, true}, std::pair{121000ms, false}}) {
    SCOPED_TRACE(length.count());
    // Replacing the audio service per case makes every item the picker returns load with this
    // case's length.
    useItemsOf(length);
    picker.paths = {audioFile.string()};
    openFromPage("/create?mode=upload");
    tester.pump();
    tester.pump();
    // The last kind the picker was asked for shows the upload opened an audio chooser by itself,
    // without a tap.
    EXPECT_EQ(picker.kinds.back(), "audio");
    if (accepted) {
      EXPECT_TRUE(shows("Publish File"));
      EXPECT_TRUE(shows("02:00"));
    } else {
      EXPECT_TRUE(shows(kLimitAlert));
      // Refusing the very first file leaves no audio to edit, so the screen pops back to the page
      // under it.
      EXPECT_TRUE(onPage("start")) << "a refused first choice leaves the screen";
    }
    // Tearing down between cases keeps one case's screen and alert from leaking into the next.
    tester.pumpView(SizedBox{});
  }
}

TEST_F(CreateQuibBodyTest, CancellingTheFirstUploadChoiceLeavesTheScreen) {
  // An empty path list makes the picker report a cancel.
  picker.paths = {};
  openFromPage("/create?mode=upload");
  EXPECT_TRUE(onPage("start")) << "back to the page it was opened from";

  // Opened as the router's first location, the screen has no page beneath it. A cancel then lands
  // on /feed instead of popping.
  router = openPath(routes(), "/create?mode=upload");
  tester.pump();
  tester.pump();
  EXPECT_TRUE(onPage("feed")) << "nothing to go back to";
}

// With a file already in the form, a cancelled second choice leaves it untouched; the screen still
// shows Publish File and the file's 30 s.
TEST_F(CreateQuibBodyTest, ACancelledLaterChoiceKeepsTheFileChosenBefore) {
  picker.paths = {audioFile.string()};
  openFromPage("/create?mode=upload");
  ASSERT_TRUE(shows("Publish File"));
  picker.paths = {};
  tap(probeKey("create.change_audio"));
  tester.pump();
  EXPECT_EQ(picker.picks, 2);
  EXPECT_TRUE(shows("Publish File"));
  EXPECT_TRUE(shows("00:30"));
}

// --- cover -------------------------------------------------------------------------------------

// A width × height PNG: left half red, right half blue.
std::filesystem::path writePicture(const std::filesystem::path& file, int width, int height) {
  // Pixels are stored row-major, one word per pixel at y·width+x. With an odd width such as 801,
  // width/2 is 400, so columns 0–399 are red and 400–800 are blue.
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = x < width / 2 ? 0xFFFF0000u : 0xFF0000FFu;
    }
  }
  engine::writePngFile(engine::Image::fromPixels(width, height, std::move(pixels)), file);
  return file;
}

TEST(SquareCropTest, CropsTheCentredSquareAndSendsItAt1024) {
  const testing::TempDir dir{"square-crop-test"};
  struct Case {
    int width, height;
    SquareCrop crop;
  };
  // 3000×2000 keeps the middle 2000 columns (left = 1000/2 = 500). 801×1200 keeps the middle 801
  // rows (top = 399/2 = 199, truncated). A square picture is kept whole.
  for (const Case& c : {Case{3000, 2000, {.left = 500, .top = 0, .side = 2000}},
                        Case{801, 1200, {.left = 0, .top = 199, .side = 801}}, Case{5, 5, {0, 0, 5}}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(centerSquareOf(c.width, c.height), c.crop);
    const auto picture = writePicture(dir / "picked.png", c.width, c.height);
    const std::string bytes = testing::bytesOf(picture);
    const auto jpeg =
        centerCropSquareJpeg(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(jpeg);
    const engine::Image square = engine::ImageDecoder::decode(*jpeg);
    EXPECT_EQ(square.width(), c.crop.side);
    EXPECT_EQ(square.height(), c.crop.side);
    // The colour checks need room for a few pixels either side of the middle, so the 5×5 case
    // stops after the size checks.
    if (c.crop.side < 100) continue;
    // The middle of the picture stays in the middle of the square.
    const int middle = c.width / 2 - c.crop.left;
    EXPECT_GT(square.pixelAt(middle - 3, c.crop.side / 2).red(), 200);
    EXPECT_GT(square.pixelAt(middle + 3, c.crop.side / 2).blue(), 200);

    const auto cover = dir / "cover.jpg";
    std::ofstream(cover, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg->data()), std::streamsize(jpeg->size()));
    // The file is rewritten in place at kSentCoverSide and the same path comes back. Both 2000 and
    // 801 end up 1024 square, so smaller crops are enlarged.
    EXPECT_EQ(resizeJpegFile(cover, kSentCoverSide), cover);
    const std::string sent = testing::bytesOf(cover);
    const engine::Image resized =
        engine::ImageDecoder::decode(std::span(reinterpret_cast<const std::uint8_t*>(sent.data()), sent.size()));
    EXPECT_EQ(resized.width(), 1024);
    EXPECT_EQ(resized.height(), 1024);
  }
  const std::string notAPicture = "not a picture";
  // 13 is the length of the text; bytes that are not a picture give no JPEG.
  EXPECT_FALSE(centerCropSquareJpeg(std::span(reinterpret_cast<const std::uint8_t*>(notAPicture.data()), 13)));
  std::ofstream(dir / "broken.jpg") << notAPicture;
  // A file that cannot be decoded keeps its path and its bytes unchanged, so it is sent as it was.
  EXPECT_EQ(resizeJpegFile(dir / "broken.jpg", 1024), dir / "broken.jpg");
  EXPECT_EQ(testing::bytesOf(dir / "broken.jpg"), notAPicture) << "sent as it is";
}

// --- tags and the title ----------------------------------------------------------------------------

TEST(QuibTagsTest, TypedWordsBecomeTagsByTheRules) {
  // Tags are lowercased, with '#' and punctuation dropped and runs of '_' or '-' cut to one
  // ("rock__n--roll" gives "rock_n-roll"). Surrounding spaces are trimmed, and non-Latin letters
  // and digits are kept, Greek ones lowercased too. Input made only of punctuation gives an empty
  // tag.
  for (const auto& [typed, tag] : std::vector<std::pair<std::string, std::string>>{{"#Lo-Fi!!", "lo-fi"},
                                                                                   {"rock__n--roll", "rock_n-roll"},
                                                                                   {"Café", "café"},
                                                                                   {"a-", "a-"},
                                                                                   {"!!", ""},
                                                                                   {"  ΜΟΥΣΙΚΗ ", "μουσικη"},
                                                                                   {"日本語", "日本語"},
                                                                                   {"٣two", "٣two"}}) {
    EXPECT_EQ(sanitizeTag(typed), tag) << typed;
  }
  const auto added = [](std::vector<std::string> tags, const std::string& typed) {
    addTypedTags(tags, typed);
    return tags;
  };
  using Tags = std::vector<std::string>;
  // Words are split on spaces and sanitised before the duplicate check, so three spellings of
  // "rock" add one tag.
  EXPECT_EQ(added({}, "Rock rock ROCK"), (Tags{"rock"}));
  // "a" and "!!" add nothing here, while "bb" and "c-d" are kept in the order typed.
  EXPECT_EQ(added({}, "a bb !! c-d"), (Tags{"bb", "c-d"}));
  Tags nine{"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9"};
  Tags ten = nine;
  ten.push_back("x1");
  // Ten tags at most: with nine present only x1 fits, and a full list takes nothing more.
  EXPECT_EQ(added(nine, "x1 x2 x3"), ten);
  EXPECT_EQ(added(ten, "y1"), ten);
}

TEST_F(CreateQuibBodyTest, TheTagFieldAddsOnEnterAndAChipTapRemovesItsTag) {
  picker.paths = {audioFile.string()};
  openFromPage("/create?mode=upload");
  // Enter in the tag field runs the same splitting. Each kept tag becomes a chip keyed by
  // probeKey("create.tag", tag), and the field is emptied.
  tester.enterText(find::byKey(probeKey("create.tags")), "a bb !! c-d");
  tester.sendKey(Keys::enter);
  tester.pump();
  EXPECT_TRUE(exists(probeKey("create.tag", "bb")));
  EXPECT_TRUE(exists(probeKey("create.tag", "c-d")));
  EXPECT_FALSE(shows("a bb !! c-d")) << "the field is cleared";
  tap(probeKey("create.tag", "bb"));
  EXPECT_FALSE(exists(probeKey("create.tag", "bb")));
}

// --- publishing ------------------------------------------------------------------------------------

TEST_F(CreateQuibBodyTest, TheFormIsCheckedBeforeAnythingIsSent) {
  // Stopping the take is needed so the title and publish fields are on screen before the form
  // checks run.
  openFromPage("/create?mode=record");
  recordFor(1s);
  tap(probeKey("create.record"));
  // Titles are trimmed before they are checked. "   " becomes empty and asks for a title, while "
  // ab " becomes two letters and fails the three-letter minimum.
  for (const auto& [title, alert] : std::vector<std::pair<std::string, std::string>>{
           {"   ", "Please enter a title"}, {" ab ", "Title must be at least 3 characters"}}) {
    typeTitle(title);
    publish();
    EXPECT_TRUE(shows(alert)) << title;
  }
  EXPECT_EQ(transport->countSentTo("Quibs/Create"), 0u);
  // A refused form never enters the busy state, so the button stays pressable.
  EXPECT_FALSE(tester.viewOf<PrimaryButton>(find::byKey(probeKey("create.publish"))).busy);
}

TEST_F(CreateQuibBodyTest, PublishingWithoutARecognizerSendsTheQuibOnceAndLeaves) {
  signIn();
  openFromPage("/create?mode=record");
  recordFor(4s);
  tap(probeKey("create.record"));
  typeTitle("  My first take ");
  tester.enterText(find::byKey(probeKey("create.description")), " about it ");
  // The reply is held back for 1 s, so the upload is still running when the third press comes.
  transport->answer("Quibs/Create", testing::LateReply{1s, testing::FakeReply{200, R"({"success":true})"}});

  // Two presses in the same frame, then one while the upload runs.
  tester.tap(find::byKey(probeKey("create.publish")));
  tester.tap(find::byKey(probeKey("create.publish")));
  tester.pump();
  EXPECT_TRUE(tester.viewOf<PrimaryButton>(find::byKey(probeKey("create.publish"))).busy);
  publish();
  tester.pump(1s);
  tester.pump();
  EXPECT_EQ(transport->countSentTo("Quibs/Create"), 1u) << "the quib is sent once";
  EXPECT_TRUE(shows("Quib sent for moderation"));

  ASSERT_FALSE(transport->sent().empty());
  const auto& sent = transport->sent().back();
  const testing::Params params = testing::paramsOf(sent);
  // Params are checked by position: title and description are trimmed, and language is third. Only
  // positions 0, 1, 2 and 4 are checked here.
  EXPECT_EQ(params[0], (std::pair<std::string, std::string>("title", "My first take")));
  EXPECT_EQ(params[1], (std::pair<std::string, std::string>("description", "about it")));
  EXPECT_EQ(params[2], (std::pair<std::string, std::string>("language", "en")));
  EXPECT_EQ(params[4], (std::pair<std::string, std::string>("mode", "record")));
  for (const auto& [name, value] : params) EXPECT_NE(name, "transcript") << "auto-transcribe is on";
  const auto files = testing::filesOf(sent);
  // Without a cover the upload carries one file, under the field name "audio".
  ASSERT_EQ(files.size(), 1u) << "no cover chosen: the audio alone";
  EXPECT_EQ(files[0].field, "audio");

  // After 300 ms the screen has popped back to /start and completed popped with true.
  tester.pump(300ms);
  tester.pump();
  EXPECT_TRUE(onPage("start"));
  ASSERT_TRUE(popped.isCompleted());
  EXPECT_TRUE(std::any_cast<bool>(popped.value()));
}

TEST_F(CreateQuibBodyTest, AFailingRecognitionCheckCountsAsNoMatch) {
  // A handler on the recognition check's channel answers every call with an error, standing in for
  // a check that cannot run.
  engine::MethodChannel shazam(picker.hub().pluginMessenger(), kShazamChannel);
  shazam.setMethodCallHandler(
      [](const engine::MethodCall&, const engine::MethodResult& result) { result.error("failed", "no network"); });
  openFromPage("/create?mode=record");
  recordFor(1s);
  tap(probeKey("create.record"));
  typeTitle("Checked");
  transport->answer("Quibs/Create", testing::FakeReply{200, R"({"success":true})"});
  publish();
  tester.pump();
  EXPECT_EQ(transport->countSentTo("Quibs/Create"), 1u);
  // The handler is cleared so the channel does not keep calling into this test after it ends.
  shazam.setMethodCallHandler(nullptr);
}

TEST_F(CreateQuibBodyTest, AKnownRecordingIsReportedAndNothingIsSent) {
  engine::MethodChannel shazam(picker.hub().pluginMessenger(), kShazamChannel);
  std::string askedPath;
  // The handler captures askedPath by reference, so it must be cleared (see below) before that
  // local goes away. It records the path sent for checking and answers with a match.
  shazam.setMethodCallHandler([&](const engine::MethodCall& call, const engine::MethodResult& result) {
    askedPath =
        *call.arguments.getIf<engine::EncodableMap>()->find(engine::EncodableValue("path"))->getIf<std::string>();
    result.success(engine::EncodableMap{{"title", "Y"}, {"artist", "X"}});
  });
  openFromPage("/create?mode=record");
  recordFor(1s);
  tap(probeKey("create.record"));
  typeTitle("Covered");
  publish();
  tester.pump();
  EXPECT_TRUE(askedPath.ends_with(".m4a"));
  // The match is shown artist first, then title, and publishing stops there: nothing is sent and
  // the button is not left busy.
  EXPECT_TRUE(shows("Looks like copyrighted music: X — Y. Quibs with copyrighted music won't pass review"));
  EXPECT_EQ(transport->countSentTo("Quibs/Create"), 0u);
  EXPECT_FALSE(tester.viewOf<PrimaryButton>(find::byKey(probeKey("create.publish"))).busy) << "the screen stays";
  shazam.setMethodCallHandler(nullptr);

  // A match with only a title is labelled by the title alone.
  EXPECT_EQ((ShazamMatch{.title = "Y"}).label(), "Y");
}

// Choosing the cover: a closed chooser changes nothing; a chooser that
// cannot open, or a file that is no picture, says so.
TEST_F(CreateQuibBodyTest, ACoverChooserThatFailsSaysSoAndACancelSaysNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> failure;
    std::vector<std::string> paths;
    bool alerts;
  };
  // A file with a picture's extension but no picture in it, for the "not a picture" case.
  std::ofstream(dir / "notes.jpg") << "not a picture";
  const std::vector<Case> cases = {
      {"cancelled", std::nullopt, {}, false},
      {"a chooser already open", "busy", {}, true},
      {"no chooser", "unavailable", {}, true},
      {"not a picture", std::nullopt, {(dir / "notes.jpg").string()}, true},
  };
  // The cases run one after another on the same upload screen, which keeps its audio file
  // throughout.
  picker.paths = {audioFile.string()};
  openFromPage("/create?mode=upload");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // picker.failure makes the chooser fail with that code; with no failure, an empty path list is
    // a plain cancel.
    picker.failure = c.failure;
    picker.paths = c.paths;
    const int picks = picker.picks;
    tap(probeKey("create.cover"));
    const std::string failed = "An error occurred. Please try again later.";
    // The wait ends once the chooser has been asked once more and, where an alert is expected, it
    // has appeared. runUntilIdle then lets any remaining file work finish, so the negative checks
    // below are not made too early.
    settleWork([&] { return picker.picks == picks + 1 && (!c.alerts || shows(failed)); });
    tester.runUntilIdle();
    tester.pump();
    EXPECT_EQ(shows(failed), c.alerts);
    EXPECT_FALSE(exists(probeKey("create.cover_picture")));
    // Five seconds let this case's alert expire before the next case checks for one.
    tester.pump(5s);
    tester.pump();
  }
}

TEST_F(CreateQuibBodyTest, ARefusedUploadKeepsTheFormAndAChosenCoverIsSentAt1024) {
  picker.paths = {audioFile.string()};
  openFromPage("/create?mode=upload");
  // A 300×200 picture, crop 200×200, must still reach the upload as 1024×1024.
  picker.paths = {writePicture(dir / "photo.png", 300, 200).string()};
  tap(probeKey("create.cover"));
  settleWork([&] { return exists(probeKey("create.cover_picture")); });
  EXPECT_EQ(picker.kinds.back(), "image");
  typeTitle("With a cover");
  tester.tap(find::byKey(probeKey("create.ai_generated")));
  // A 200 reply with success false counts as a refusal, not a network failure.
  transport->answer("Quibs/Create", testing::FakeReply{200, R"({"success":false})"});
  publish();
  settleWork([&] { return transport->countSentTo("Quibs/Create") == 1; });
  tester.pump();
  EXPECT_TRUE(shows("Failed to publish quib. Please try again."));
  EXPECT_FALSE(tester.viewOf<PrimaryButton>(find::byKey(probeKey("create.publish"))).busy);
  // After a refusal the form keeps what was typed, so the user can publish again.
  EXPECT_EQ(fieldText("create.title"), "With a cover");

  const auto files = testing::filesOf(transport->sent().back());
  ASSERT_EQ(files.size(), 2u);
  // With a cover the upload carries two files, and the artwork comes first.
  EXPECT_EQ(files[0].field, "artwork");
  const engine::Image cover = engine::ImageDecoder::decode(
      std::span(reinterpret_cast<const std::uint8_t*>(files[0].content.data()), files[0].content.size()));
  EXPECT_EQ(cover.width(), 1024);
  EXPECT_EQ(cover.height(), 1024);
  bool aiMarked = false;
  // The AI-generated switch is sent as ai_generated=1.
  for (const auto& [name, value] : testing::paramsOf(transport->sent().back())) {
    aiMarked |= name == "ai_generated" && value == "1";
  }
  EXPECT_TRUE(aiMarked);
}

TEST_F(CreateQuibBodyTest, TryAgainAfterALostAnswerSendsTheQuibOnlyWhenTheServiceHasNotGotIt) {
  useOfflineSheet();
  signIn();
  // Builds a profile reply whose one and newest quib has the given title and description, for
  // comparing with what was just typed.
  const auto quibOf = [](const char* title, const char* description) {
    return testing::FakeReply{200, R"({"success":true,"data":{"quibs":[{"id":7,"title":")" + std::string(title) +
                                       R"(","description":")" + description + R"(","lang":"en"}]}})"};
  };
  // profile is what the profile lookup gets, creates is how many Quibs/Create requests the case
  // must send, and published says whether the screen leaves.
  const struct {
    const char* name;
    testing::FakeAnswer profile;
    std::size_t creates;
    bool published;
  } cases[] = {
      {"the service has it: the newest quib", quibOf("Lost answer", "about it"), 1, true},
      {"an older quib is the newest", quibOf("Lost answer", "another"), 2, true},
      {"no quibs yet", testing::FakeReply{200, R"({"success":true,"data":{"quibs":[]}})"}, 2, true},
      {"the look cannot be made: nothing is sent again",
       engine::Error("Connection refused", engine::Error::Kind::socket), 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tester.pump(31s);  // past the offline prompt's quiet period after a refusal
    // Counting from before each case makes creates this case's own requests, since the transport
    // is shared across cases.
    const std::size_t before = transport->countSentTo("Quibs/Create");
    openFromPage("/create?mode=record");
    recordFor(1s);
    tap(probeKey("create.record"));
    typeTitle("Lost answer");
    tester.enterText(find::byKey(probeKey("create.description")), "about it");
    // The first upload's answer never comes: the client's wait for it ends.
    transport->answerOnly("Quibs/Create", engine::Error("Timed out", engine::Error::Kind::timeout));
    transport->answer("Quibs/Create", testing::FakeReply{200, R"({"success":true})"});
    transport->answerOnly("User/Profile", c.profile);

    publish();
    frames(6);
    ASSERT_TRUE(shows("Try again"));
    tester.tap(find::text("Try again"));
    frames(6);
    if (!c.published) {
      ASSERT_TRUE(shows("Try again")) << "the look asks the prompt in its turn";
      tester.sendKey(Keys::escape);
      frames(6);
    }

    EXPECT_EQ(transport->countSentTo("Quibs/Create") - before, c.creates);
    // Searching from the back finds this case's profile lookup, the latest one sent.
    const auto looked = std::find_if(transport->sent().rbegin(), transport->sent().rend(), [](const auto& sent) {
      return sent.url.find("User/Profile") != std::string::npos;
    });
    ASSERT_NE(looked, transport->sent().rend());
    EXPECT_NE(looked->url.find("username=ann"), std::string::npos) << "the signed-in user's profile";
    tester.pump(300ms);
    tester.pump();
    // Only a completed publish pops back to /start, with true as the result.
    EXPECT_EQ(onPage("start"), c.published) << "a publish leaves the screen";
    if (c.published) {
      ASSERT_TRUE(popped.isCompleted());
      EXPECT_TRUE(std::any_cast<bool>(popped.value()));
    } else {
      EXPECT_TRUE(shows("Failed to publish quib. Please try again."));
      EXPECT_EQ(fieldText("create.title"), "Lost answer");
    }
  }
}

// --- editing -------------------------------------------------------------------------------------

Value editedQuib() {
  // Twelve tags in two shapes, maps with a title for odd i and plain strings for even i, so the
  // loader must read both. The transcript holds one valid line and one entry that is not a map,
  // and the empty artwork_url means the quib has no cover.
  Value tags = Value::list();
  for (int i = 1; i <= 12; ++i)
    tags.asList()->push_back(i % 2 ? Value::map({{"title", "tag" + std::to_string(i)}})
                                   : Value("tag" + std::to_string(i)));
  return Value::map({{"id", 42},
                     {"title", "Old title"},
                     {"description", "Old words"},
                     {"lang", "de"},
                     {"tags", tags},
                     {"transcript", Value::list({Value::map({{"t", 3}, {"text", "hi"}}), Value("not a line")})},
                     {"file_url", "https://api.test/media/q42.m4a"},
                     {"artwork_url", ""}});
}

TEST_F(CreateQuibBodyTest, AnEditIsFilledFromItsRecordAndSavedWithoutItsAudio) {
  // The quib goes in as the route's extra.
  openFromPage("/quib/edit", editedQuib());
  EXPECT_EQ(fieldText("create.title"), "Old title");
  // All twelve stored tags are shown even though the cap is ten; the cap only blocks adding.
  EXPECT_TRUE(exists(probeKey("create.tag", "tag12"))) << "all twelve tags are kept";
  EXPECT_TRUE(exists(probeKey("create.tag", "tag1")));
  EXPECT_TRUE(shows("Deutsch") || shows("German"));
  // Only the map entry counts as a transcript line, so the count is one.
  EXPECT_TRUE(shows("1")) << "one transcript line";
  // An edit keeps its audio, so the transcribe switch and the audio change control are not
  // offered.
  EXPECT_FALSE(exists(probeKey("create.auto_transcribe")));
  EXPECT_FALSE(exists(probeKey("create.change_audio")));
  tester.enterText(find::byKey(probeKey("create.tags")), "more");
  tester.sendKey(Keys::enter);
  tester.pump();
  EXPECT_FALSE(exists(probeKey("create.tag", "more"))) << "no new tag past ten";

  // no_changes gets its own message, a bare failure gets the general error, and a pending success
  // means the edit awaits review and the screen leaves. The two refusals keep the screen open, so
  // all three replies are sent from the same form.
  for (const auto& [reply, alert, leaves] : std::vector<std::tuple<std::string, std::string, bool>>{
           {R"({"success":false,"message":"no_changes"})", "Nothing changed", false},
           {R"({"success":false})", "An error occurred. Please try again later.", false},
           {R"({"success":true,"pending":true})", "Edit sent for review", true}}) {
    SCOPED_TRACE(alert);
    transport->answerOnly("Quibs/Update", testing::FakeReply{200, reply});
    publish();
    tester.pump();
    EXPECT_TRUE(shows(alert));
    tester.pump(300ms);
    tester.pump();
    EXPECT_EQ(onPage("start"), leaves);
  }
  const testing::Params params = testing::paramsOf(transport->sent().back());
  // Updates put quib_id first and keep the stored language, de, and they carry no files because
  // the audio is not resent.
  EXPECT_EQ(params[0], (std::pair<std::string, std::string>("quib_id", "42")));
  EXPECT_EQ(params[3], (std::pair<std::string, std::string>("language", "de")));
  EXPECT_TRUE(testing::filesOf(transport->sent().back()).empty());
}

// --- the shared player ---------------------------------------------------------------------------

TEST_F(CreateQuibBodyTest, ThePlayerIsBorrowedForThePreviewAndGivenBack) {
  auto& player = services->audio->player();
  // Two items are loaded, starting on the second at 4 s, and set playing, so the restore below can
  // be told apart from a fresh start.
  auto loaded = player.load(
      {engine::AudioSource{.uri = "https://api.test/a.m4a"}, engine::AudioSource{.uri = "https://api.test/b.m4a"}},
      {.initialIndex = 1, .initialPosition = 4s});
  tester.runUntilIdle();
  ignoreFailure(player.play());
  tester.runUntilIdle();
  ASSERT_TRUE(player.playing());

  openFromPage("/create?mode=record");
  // Opening the screen saves one player state and stops the player, leaving it idle.
  EXPECT_EQ(services->audio->savedStatesForTesting(), 1u);
  EXPECT_EQ(player.processingState(), engine::ProcessingState::idle) << "stopped for the new quib";
  recordFor(2s);
  tap(probeKey("create.record"));
  // The preview takes over the same player with a sequence tagged quib-preview.
  tap(probeKey("create.play"));
  tester.pump();
  ASSERT_TRUE(player.sequence() && !player.sequence()->empty());
  EXPECT_EQ(player.sequence()->front().tag->id, "quib-preview");
  EXPECT_TRUE(player.playing());

  router->pop();
  // Five 200 ms frames cover the pop's transition and then the restore of the saved state.
  for (int i = 0; i < 5; ++i) tester.pump(200ms);  // the page's way out, then the player's way back
  tester.runUntilIdle();
  tester.pump();
  // The saved state is used up on return: both items come back, still on the second item and
  // playing again.
  EXPECT_EQ(services->audio->savedStatesForTesting(), 0u);
  ASSERT_EQ(player.sequence()->size(), 2u);
  EXPECT_EQ((*player.sequence())[1].uri, "https://api.test/b.m4a");
  EXPECT_EQ(player.currentIndex(), 1);
  EXPECT_TRUE(player.playing()) << "it was playing";
}

// To assistive technology, in English and in Arabic: the title is a text
// field named by its hint that the system can fill (cut to the title's
// limit), and the publish button is named by its text.
class CreateQuibSemanticsTest : public CreateQuibBodyTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CreateQuibSemanticsTest, TheTitleFieldAndPublishButtonAreNamedAndAct) {
  // The language is set before the screen opens, so every string, including the names checked
  // below, is resolved in it.
  language = GetParam();
  tester.platform().setSemanticsEnabled(true);
  picker.paths = {audioFile.string()};
  openFromPage("/create?mode=upload");
  frames(10);  // the page's way in
  const engine::SemanticsTree& tree = tester.platform().semanticsTree();
  const S& s = *S::current();
  // Once the page is fully in, the start page under it is absent from the tree.
  EXPECT_TRUE(semantics::findAll(tree, SemanticsRole::staticText, "page start").empty()) << "the page under it";
  const engine::SemanticsNode& title = semantics::only(tree, SemanticsRole::textField, s.title_hint());
  EXPECT_NE(title.actions & engine::kSemanticsSetText, 0u);
  semantics::only(tree, SemanticsRole::button, s.publish_file());
  // Setting the text through the tree must reach the field's controller and be reported back as
  // the node's value.
  tester.platform().sendSemanticsAction(title.id, engine::kSemanticsSetText, "Night walk");
  tester.pump();
  EXPECT_EQ(fieldText("create.title"), "Night walk");
  EXPECT_EQ(semantics::only(tree, SemanticsRole::textField, s.title_hint()).value, "Night walk");
}

// Runs every semantics check once in English and once in Arabic.
INSTANTIATE_TEST_SUITE_P(Languages, CreateQuibSemanticsTest, ::testing::Values("en", "ar"));

}  // namespace
}  // namespace quibs
