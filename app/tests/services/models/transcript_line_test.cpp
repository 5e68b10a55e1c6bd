/*
 * Tests the transcript line helpers. makeTranscriptLine writes an object with "t" before "text".
 * transcriptLineStart and transcriptLineText read a parsed line back with fallbacks. The start is
 * taken only from a JSON number, including fractions and negatives; a missing start, a text, null
 * or a flag gives 0. The text is empty when missing or null, and a number becomes its text form,
 * so 42 gives "42".
 */
#include "services/models/transcript_line.h"

#include <gtest/gtest.h>

#include "engine/value/json.h"

namespace quibs {
namespace {

using engine::Value;

TEST(TranscriptLineTest, ALineIsWrittenStartFirst) {
  EXPECT_EQ(engine::toJson(makeTranscriptLine(65, "Hello there")), R"({"t":65,"text":"Hello there"})");
}

TEST(TranscriptLineTest, StartsAndTextsAreReadWithTheirFallbacks) {
  const struct {
    const char* json;
    double start;
    const char* text;
  } cases[] = {
      {R"({"t": 12, "text": "whole"})", 12, "whole"},
      {R"({"t": 12.7, "text": "fraction"})", 12.7, "fraction"},
      {R"({"t": -3, "text": "negative"})", -3, "negative"},
      {R"({"text": "no start"})", 0, "no start"},
      {R"({"t": "12", "text": "start as text"})", 0, "start as text"},
      {R"({"t": null, "text": "start null"})", 0, "start null"},
      {R"({"t": true, "text": "start a flag"})", 0, "start a flag"},
      {R"({"t": 1})", 1, ""},
      {R"({"t": 1, "text": null})", 1, ""},
      {R"({"t": 1, "text": 42})", 1, "42"},
  };
  // Each case is parsed from JSON before it is read, and a failure names the JSON it came from.
  for (const auto& c : cases) {
    const Value line = engine::parseJson(c.json);
    EXPECT_DOUBLE_EQ(transcriptLineStart(line), c.start) << c.json;
    EXPECT_EQ(transcriptLineText(line), c.text) << c.json;
  }
}

}  // namespace
}  // namespace quibs
