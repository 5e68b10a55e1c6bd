/*
 * Builds and reads transcript lines as maps keyed "t" and "text", falling back to 0 or the empty
 * text through the engine's readers.
 */
#include "services/models/transcript_line.h"

#include <utility>

#include "engine/value/readers.h"

namespace quibs {

engine::Value makeTranscriptLine(std::int64_t t, std::string text) {
  return engine::Value::map({{"t", t}, {"text", std::move(text)}});
}

double transcriptLineStart(const engine::Value& line) { return engine::numberOr(line["t"], 0); }

std::string transcriptLineText(const engine::Value& line) { return engine::textOrEmpty(line["text"]); }

}  // namespace quibs
