/*
 * Tests the two transcript time functions and TranscriptEditorScreen. The time functions turn a
 * typed field into signed whole seconds and seconds back into text. The screen tests push the
 * editor over a blank /create page with the lines as the navigation extra, just as the create
 * screen does. They then edit rows through keyed text fields and read the Future that the push
 * returns. The PlayerViewTest fixture supplies the shared player with one loaded item and a
 * backend that the tests drive to set the playback position.
 */
#include "create/transcript_editor_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/value/json.h"
#include "kit/probe_key.h"
#include "kit/theme/app_icons.h"
#include "player/player_view_test.h"
#include "services/models/transcript_line.h"
#include "toolkit/controls/seek_bar.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/navigation/router.h"
#include "toolkit/text_input/text_field.h"

namespace quibs {
namespace {

using namespace std::chrono_literals;
using namespace toolkit;
using engine::Value;

// Blank or unreadable text gives 0, as does text outside the int64 range. With a colon, each side
// is read on its own, an unreadable side counts as 0, and the result is minutes*60+seconds; any
// third part is ignored. Examples: "1:02:03" gives 60+2=62, "1:75" gives 60+75=135, and "-1:-5"
// gives -60-5=-65.
TEST(TranscriptTimeTest, ATimeFieldReadsAsWholeSeconds) {
  const struct {
    const char* text;
    std::int64_t seconds;
  } cases[] = {
      {"", 0},
      {"   ", 0},
      {"75", 75},
      {" 75 ", 75},
      {"12.5", 0},
      {"abc", 0},
      {"-5", -5},
      {"+5", 5},
      {"--5", 0},
      {"+-5", 0},
      {"-", 0},
      {"0x10", 0},
      {"1e2", 0},
      {"99999999999999999999", 0},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", 0},
      {"1:05", 65},
      {"01:05", 65},
      {"2 : 7", 127},
      {" 1 : 05 ", 65},
      {"1:75", 135},
      {"1:02:03", 62},
      {"1:x", 60},
      {"x:30", 30},
      {":", 0},
      {":30", 30},
      {"1:", 60},
      {"1:-5", 55},
      {"-1:-5", -65},
      {"00:-5", -5},
      {"1::2", 60},
      {"\u00A01:05\u3000", 65},  // no-break and ideographic spaces are white space too
      {"１:05", 5},              // full-width digits are no number
  };
  for (const auto& c : cases) EXPECT_EQ(parseTranscriptTime(c.text), c.seconds) << '"' << c.text << '"';
}

// Fractions are cut off, and minutes wrap at the hour: 3725 s is 62 min 5 s, so it shows "02:05".
// For negative times each field keeps its own sign, so -65 s becomes "-1:-5".
TEST(TranscriptTimeTest, TimesShowMinutesAndSecondsWithinTheHour) {
  const struct {
    engine::Duration time;
    const char* text;
  } cases[] = {
      {0s, "00:00"},      {75900ms, "01:15"}, {3725s, "02:05"}, {83600ms, "01:23"}, {12700ms, "00:12"},
      {59999ms, "00:59"}, {600s, "10:00"},    {-5s, "00:-5"},   {-65s, "-1:-5"},
  };
  for (const auto& c : cases) EXPECT_EQ(transcriptTimeText(c.time), c.text);
}

TEST(TranscriptTimeTest, AShownTimeReadsBackAsItsWholeSeconds) {
  // The range stays within one hour each way, so the minute wrap never loses information.
  for (std::int64_t s = -3599; s < 3600; s += 7) {
    // A fraction of a second further from 0, which the text leaves out.
    const engine::Duration time = std::chrono::seconds(s) + (s < 0 ? -400ms : 400ms);
    EXPECT_EQ(parseTranscriptTime(transcriptTimeText(time)), s) << s;
  }
}

class TranscriptEditorTest : public testing::PlayerViewTest {
 protected:
  TranscriptEditorTest() { loadQueue(1); }  // 30 s

  // Opens the editor over another page, as the create screen does, with
  // `extra` as the navigation's extra value.
  void open(Value extra) {
    // The builder keeps only the map elements of a list extra, and any other extra gives no lines
    // at all.
    router = openPath(
        {GoRoute{.path = "/create", .builder = [](BuildContext&, const RouterState&) -> ViewRef { return SizedBox{}; }},
         GoRoute{.path = "/create/transcript",
                 .builder = [](BuildContext&, const RouterState& state) -> ViewRef {
                   std::vector<Value> lines;
                   if (state.extra.isList()) {
                     for (std::size_t i = 0; i < state.extra.size(); ++i) {
                       if (state.extra[i].isMap()) lines.push_back(state.extra[i].shallowCopy());
                     }
                   }
                   return TranscriptEditorScreen{.lines = std::move(lines)};
                 }}},
        "/create");
    // The future settles to the edited lines on Done, or to nullopt when the page is left by going
    // back.
    answer = router->push<Value>("/create/transcript", std::move(extra));
    tester.pumpAndSettle();
  }

  // Presses Done; the transcript the page answered with, as JSON.
  std::string done() {
    tester.tap(find::byKey(probeKey("transcript_editor.done")));
    tester.pumpAndSettle();
    // The answer future settles on the loop, which pumping alone does not run.
    loop.runUntilIdle();
    EXPECT_TRUE(answer->isCompleted());
    // Returning a marker string keeps a missing answer a plain comparison failure instead of a
    // dereference of an empty value.
    if (!answer->isCompleted() || !answer->value()) return "no answer";
    return engine::toJson(*answer->value());
  }

  std::string timeText(int row) const { return field("transcript_editor.time", row); }
  std::string lineText(int row) const { return field("transcript_editor.text", row); }
  std::string field(const char* element, int row) const {
    // A row's keys carry its opening index, and that index is kept when other rows are removed.
    const auto& view = tester.viewOf<TextField>(find::byKey(probeKey(element, std::to_string(row))));
    return view.controller->text();
  }
  void type(const char* element, int row, const std::string& text) {
    tester.enterText(find::byKey(probeKey(element, std::to_string(row))), text);
    tester.pump();
  }
  bool hasRow(int row) const {
    return tester.exists(find::byKey(probeKey("transcript_editor.row", std::to_string(row))));
  }

  std::shared_ptr<Router> router;
  // Empty until open pushes the editor.
  std::optional<engine::Future<std::optional<Value>>> answer;
};

// The hint is shown only while there are no rows.
const std::string kHint = "Add timecoded lines — they highlight in sync as the audio plays.";

TEST_F(TranscriptEditorTest, WithoutLinesItShowsTheHintAndDoneAnswersAnEmptyList) {
  open(Value::list());
  EXPECT_TRUE(tester.exists(find::text(kHint)));
  EXPECT_TRUE(tester.exists(find::text("Add line")));
  EXPECT_TRUE(tester.exists(find::text("Done")));
  EXPECT_EQ(done(), "[]");
}

TEST_F(TranscriptEditorTest, ExtraThatIsNotAListOpensEmpty) {
  open(Value::map({{"t", 1}}));
  EXPECT_TRUE(tester.exists(find::text(kHint)));
}

TEST_F(TranscriptEditorTest, LinesOpenAsTimeTextsAndComeBackInWholeSeconds) {
  // 12.7 and 75.9 are cut to whole seconds, and a missing or string time reads as 00:00. A numeric
  // text shows as its digits.
  open(engine::parseJson(R"([{"t": 12.7, "text": "hello"}, {"text": "no time"}, {"t": 75.9}, {"t": "5", "text": 7}])"));
  EXPECT_FALSE(tester.exists(find::text(kHint)));
  const struct {
    const char* time;
    const char* text;
  } rows[] = {{"00:12", "hello"}, {"00:00", "no time"}, {"01:15", ""}, {"00:00", "7"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(timeText(i), rows[i].time) << "row " << i;
    EXPECT_EQ(lineText(i), rows[i].text) << "row " << i;
  }
  // The line without text is dropped; rows at the same second keep no
  // promised order, so the two at 0 are told apart by their text.
  const std::string answered = done();
  EXPECT_TRUE(answered == R"([{"t":0,"text":"no time"},{"t":0,"text":"7"},{"t":12,"text":"hello"}])" ||
              answered == R"([{"t":0,"text":"7"},{"t":0,"text":"no time"},{"t":12,"text":"hello"}])")
      << answered;
}

TEST_F(TranscriptEditorTest, DoneAnswersTheTrimmedLinesInTimeOrder) {
  open(Value::list({makeTranscriptLine(0, "x"), makeTranscriptLine(0, "x"), makeTranscriptLine(0, "x"),
                    makeTranscriptLine(0, "x")}));
  type("transcript_editor.time", 0, "01:00");
  type("transcript_editor.text", 0, "b");
  type("transcript_editor.time", 1, "00:10");
  type("transcript_editor.text", 1, "  a  ");
  type("transcript_editor.time", 2, "0:30");
  type("transcript_editor.text", 2, "   ");  // a time but blank text: dropped
  type("transcript_editor.time", 3, "");
  type("transcript_editor.text", 3, "c");  // text and a blank time: 0
  // Times are parsed, texts trimmed, lines with blank text dropped, and the rest sorted by time.
  EXPECT_EQ(done(), R"([{"t":0,"text":"c"},{"t":10,"text":"a"},{"t":60,"text":"b"}])");
}

TEST_F(TranscriptEditorTest, AddLinePutsARowAtThePlayersPositionAtTheEnd) {
  open(Value::list({makeTranscriptLine(20, "later line")}));
  // 23.6 s is cut to 23, so the new row shows 00:23.
  backend->sendPosition(23600ms);
  loop.runUntilIdle();
  tester.pump();
  tester.tap(find::byKey(probeKey("transcript_editor.add")));
  tester.pumpAndSettle();
  ASSERT_TRUE(hasRow(1));
  EXPECT_EQ(timeText(1), "00:23");
  EXPECT_EQ(lineText(1), "");
  EXPECT_GT(tester.rectOf(find::byKey(probeKey("transcript_editor.row", "1"))).top,
            tester.rectOf(find::byKey(probeKey("transcript_editor.row", "0"))).top)
      << "at the end, not in time order";
  // Its text field has the focus: typing goes there.
  tester.sendTextInput({.text = "new words"});
  tester.pump();
  EXPECT_EQ(lineText(1), "new words");
  EXPECT_EQ(done(), R"([{"t":20,"text":"later line"},{"t":23,"text":"new words"}])");
}

TEST_F(TranscriptEditorTest, RemovingARowDropsItsLine) {
  open(Value::list({makeTranscriptLine(1, "one"), makeTranscriptLine(2, "two"), makeTranscriptLine(3, "three")}));
  tester.tap(find::byKey(probeKey("transcript_editor.remove", "1")));
  tester.pumpAndSettle();
  EXPECT_FALSE(hasRow(1));
  // Row 2 keeps its key after row 1 goes, so "three" is still found under index 2.
  EXPECT_EQ(lineText(2), "three");
  EXPECT_EQ(done(), R"([{"t":1,"text":"one"},{"t":3,"text":"three"}])");
}

TEST_F(TranscriptEditorTest, RemovingTheLastRowShowsTheHint) {
  open(Value::list({makeTranscriptLine(1, "one")}));
  tester.tap(find::byKey(probeKey("transcript_editor.remove", "0")));
  tester.pumpAndSettle();
  EXPECT_TRUE(tester.exists(find::text(kHint)));
  EXPECT_EQ(done(), "[]");
}

TEST_F(TranscriptEditorTest, LeavingAnyWayPausesThePlayerAndBackAnswersNothing) {
  const struct {
    const char* name;
    bool pressDone;
  } cases[] = {{"back", false}, {"done", true}};
  // Both ways out must stop playback.
  for (const auto& c : cases) {
    open(Value::list({makeTranscriptLine(1, "one")}));
    engine::unawaited(player().play());
    loop.runUntilIdle();
    ASSERT_TRUE(player().playing());
    if (c.pressDone) {
      EXPECT_EQ(done(), R"([{"t":1,"text":"one"}])");
    } else {
      // Popping answers nullopt, unlike Done, which answers a list even when it is empty.
      router->pop();
      tester.pumpAndSettle();
      loop.runUntilIdle();
      ASSERT_TRUE(answer->isCompleted()) << c.name;
      EXPECT_FALSE(answer->value().has_value()) << c.name;
    }
    loop.runUntilIdle();
    EXPECT_FALSE(player().playing()) << c.name;
  }
}

TEST_F(TranscriptEditorTest, ThePlayerBarPlaysPausesAndSeeks) {
  open(Value::list());
  const auto play = find::byKey(probeKey("transcript_editor.play"));
  EXPECT_TRUE(tester.exists(testing::findIcon(AppIcons::play_arrow).within(play)));
  tester.tap(play);
  loop.runUntilIdle();
  tester.pump();
  EXPECT_TRUE(player().playing());
  EXPECT_TRUE(tester.exists(testing::findIcon(AppIcons::pause).within(play)));
  tester.tap(play);
  loop.runUntilIdle();
  tester.pump();
  EXPECT_FALSE(player().playing());

  // The bar shows the position against the item's duration.
  backend->sendPosition(12s);
  loop.runUntilIdle();
  tester.pump();
  const auto& bar = tester.viewOf<SeekBar>(find::byKey(probeKey("transcript_editor.seek")));
  EXPECT_EQ(bar.position, 12s);
  EXPECT_EQ(bar.duration, 30s);
  // The bar's labels are m:ss without a leading zero on the minutes, unlike the row fields.
  EXPECT_TRUE(tester.exists(find::text("0:12")));
  EXPECT_TRUE(tester.exists(find::text("0:30")));

  // A tap three quarters along seeks there.
  const Rect track = tester.rectOf(find::byKey(probeKey("transcript_editor.seek")));
  // Three quarters of the 30 s item is 22.5 s; the check allows 1.5 s either way.
  tester.tapAt({track.left + 0.75 * track.width(), track.top + 10});
  tester.pumpAndSettle();
  loop.runUntilIdle();
  ASSERT_FALSE(backend->seeks().empty());
  EXPECT_NEAR(std::chrono::duration<double>(backend->seeks().back()).count(), 22.5, 1.5);
}

}  // namespace
}  // namespace quibs
