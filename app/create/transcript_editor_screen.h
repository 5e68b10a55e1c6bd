// TranscriptEditorScreen: the page where the author writes a quib's
// transcript as timed lines (TranscriptLine) against the quib's audio, which
// the create screen has loaded into the shared player beforehand.
//
//   TranscriptEditorScreen{.lines = lines}   // the route "/create/transcript"
//   auto edited = co_await Router::of(context).push<engine::Value>("/create/transcript", transcript);
//
// From the top: a band as high as the window's top inset; the player bar
// (a round play/pause button that follows the player's playing flag, and a
// seek bar of the player's position against the current item's duration,
// 0 while unknown, with its times; a drag or tap seeks); a divider; the
// lines (one row each, in list order: the time field, 80 wide, centred,
// hint "0:00"; the text field, hint S::transcript_line_hint; a remove
// button), or, with no lines, the subtitles icon and S::transcript_hint;
// at the bottom, above the bottom inset, the 52-high "Add line" button and
// the Done button. In a wide window the page is at most 720 wide, centred.
//
// - The lines are made once, when the page opens: each line's start as
//   transcriptTimeText and its text. Nothing checks what is typed.
// - Add line: a row at the end with the player's position as time text and
//   no text; it scrolls into view and its text field takes the focus.
// - Done pops the page through the router with the transcript: for each row
//   in order with text left after trimming white space, {"t":
//   parseTranscriptTime(time text), "text": the trimmed text}, sorted by
//   `t` (rows with equal `t` in no promised order). Leaving any other way
//   answers nothing.
// - Leaving the page in any way pauses the shared player.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/event_loop.h"
#include "engine/value/value.h"
#include "toolkit/core/view.h"

namespace quibs {

struct TranscriptEditorScreen : toolkit::StatefulView {
  // TranscriptLine maps.
  std::vector<engine::Value> lines;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

// A time as the time fields show it: whole minutes modulo 60 and
// whole seconds modulo 60, each at least two digits, joined by ":" (75.9 s:
// "01:15"; 3,725 s: "02:05": hours are not shown). A negative time keeps
// its sign in each part ("-1:-5" for −65 s), so it reads back the same.
[[nodiscard]] std::string transcriptTimeText(engine::Duration time);

// A time field's text as whole seconds (`parse`), never failing: trimmed;
// empty: 0; without ":", a whole decimal number with an optional sign, else
// 0 ("75": 75, "12.5": 0); with ":", minutes × 60 + seconds from the first
// two pieces, each trimmed, a piece that is not a whole number counting as
// 0 (minutes) or leaving the seconds out ("1:05": 65, "1:75": 135,
// "1:02:03": 62, "1:x": 60, "x:30": 30). Numbers too large for seconds of
// 64 bits read as not numbers; a sum beyond them is held at the limit.
[[nodiscard]] std::int64_t parseTranscriptTime(std::string_view text);

}  // namespace quibs
