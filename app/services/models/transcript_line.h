// TranscriptLine: one timed line of a quib's transcript, a map of two
// members, in this order:
//   t     the line's start, in seconds from the start of the audio: a
//         number (the editor writes whole seconds; the service may send
//         fractions)
//   text  the line's text (the editor writes it trimmed, never empty)
// A transcript is a list of them, in ascending order of `t` when the editor
// wrote it; a quib record carries it as `transcript`. The readers below are
// the rules every view of a transcript follows.
#pragma once

#include <cstdint>
#include <string>

#include "engine/value/value.h"

namespace quibs {

// {"t": t, "text": text}.
[[nodiscard]] engine::Value makeTranscriptLine(std::int64_t t, std::string text);

// The line's start in seconds: `t` when it is a number; 0 when it is
// missing or anything else.
[[nodiscard]] double transcriptLineStart(const engine::Value& line);

// The line's text: `text` in its text form (a number as its digits); the
// empty text when it is missing or null.
[[nodiscard]] std::string transcriptLineText(const engine::Value& line);

}  // namespace quibs
