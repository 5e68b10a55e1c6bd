/*
 * Checks the readers that turn a Value into flags, counts, integers, numbers and texts, and the
 * helpers for whole-number text and blank text. The cases show how each reader treats values of
 * the wrong kind. A missing key reads like null in every case here, so each reader also has a case
 * for an absent member.
 */
#include "engine/value/readers.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/value/json.h"

namespace engine {
namespace {

// A record with a member of every kind; `missing` is not in it.
const Value& record() {
  // The function-local static parses the record once, on first use. Every test shares it and only
  // reads it.
  static const Value r = parseJson(R"({
    "flag": true, "off": false, "text_true": "true", "one": 1, "real_one": 1.0, "nothing": null,
    "count_text": "12", "count_int": 12, "count_spaced": " 12 ", "count_real_text": "12.0",
    "count_word": "abc", "count_real": 12.0, "count_negative": "-3", "count_hex": "0x1F",
    "count_huge": "99999999999999999999", "count_empty": "", "id": 42, "title": "Song",
    "blank": "", "list": [1, "a"]
  })");
  return r;
}

// Only a JSON boolean counts. The text "true", the integer 1, the real 1.0, null, a missing key
// and a list are neither true nor false.
TEST(ReadersTest, AFlagIsSetOnlyByJsonTrue) {
  const struct {
    const char* key;
    bool isTrue, isFalse;
  } cases[] = {
      {"flag", true, false},      {"off", false, true},      {"text_true", false, false}, {"one", false, false},
      {"real_one", false, false}, {"nothing", false, false}, {"missing", false, false},   {"list", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isTrue(record()[c.key]), c.isTrue) << c.key;
    EXPECT_EQ(isFalse(record()[c.key]), c.isFalse) << c.key;
  }
}

// An integer counts as itself, and a text counts when it is a whole number, so padding, a sign and
// a hex prefix are accepted. A real gives 0 even when it is whole, as do real-looking texts,
// words, empty text, out-of-range text, booleans and lists.
TEST(ReadersTest, CountsAcceptNumbersAndNumericTexts) {
  const struct {
    const char* key;
    std::int64_t count;
  } cases[] = {
      {"count_text", 12},
      {"count_int", 12},
      {"count_spaced", 12},
      {"count_real_text", 0},
      {"count_word", 0},
      {"missing", 0},
      {"nothing", 0},
      {"count_real", 0},
      {"count_negative", -3},
      {"count_hex", 31},
      {"count_huge", 0},
      {"count_empty", 0},
      {"flag", 0},
      {"list", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(countOf(record()[c.key]), c.count) << c.key;
}

// An optional sign, leading zeros, a 0x prefix in either case and surrounding white space,
// non-ASCII spaces included, are all accepted. Out-of-range values give nullopt rather than
// wrapping: 0x7FFFFFFFFFFFFFFF is accepted, but sixteen F digits are refused. Fractions,
// exponents, binary prefixes, non-ASCII digits and stray bytes are refused as well.
TEST(ReadersTest, WholeNumbersParseLikeTheServicesClients) {
  const std::optional<std::int64_t> none;
  const struct {
    std::string text;
    std::optional<std::int64_t> number;
  } cases[] = {
      {"0", 0},
      {"-0", 0},
      {"+4", 4},
      {"007", 7},
      {" \t\n42\r ", 42},
      {"\xC2\xA0"
       "5\xE3\x80\x80",
       5},  // no-break and ideographic spaces
      {"0x1f", 31},
      {"0X1F", 31},
      {"-0x10", -16},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"0x7FFFFFFFFFFFFFFF", std::numeric_limits<std::int64_t>::max()},
      {"9223372036854775808", none},
      {"-9223372036854775809", none},
      {"0xFFFFFFFFFFFFFFFF", none},
      {"184467440737095516150", none},
      {"", none},
      {"   ", none},
      {"+", none},
      {"0x", none},
      {"0x-1", none},
      {"--1", none},
      {"+-1", none},
      {"- 1", none},
      {"1 2", none},
      {"12a", none},
      {"1e3", none},
      {"1.5", none},
      {"12.0", none},
      {"0b101", none},
      {"\xD9\xA1\xD9\xA2", none},  // Arabic-Indic digits
      {"1\xFF", none},
  };
  for (const auto& c : cases) EXPECT_EQ(parseWholeNumber(c.text), c.number) << c.text;
}

// intOr truncates a real toward zero and clamps one beyond the int64 range to its limit, so 1e300
// gives the maximum. NaN, text and null take the fallback. numberOr widens an integer to double
// but, like intOr, does not parse text.
TEST(ReadersTest, NumbersReadAsNumbersOrTheFallback) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(intOr(5), 5);
  EXPECT_EQ(intOr(5.9), 5);
  EXPECT_EQ(intOr(-5.9), -5);
  EXPECT_EQ(intOr(1e300), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(intOr(-1e300), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(intOr(nan, -1), -1);
  EXPECT_EQ(intOr("5", -1), -1);
  EXPECT_EQ(intOr(Value(), 7), 7);
  EXPECT_EQ(numberOr(2), 2.0);
  EXPECT_EQ(numberOr(2.5), 2.5);
  EXPECT_EQ(numberOr("2", -1.0), -1.0);
  EXPECT_EQ(numberOr(record()["missing"], 3.0), 3.0);
}

// textOf gives the text form of any value, lists as "[1, a]" and null or a missing member as
// "null". textOrEmpty and optionalText differ from it only there, giving "" and nullopt.
TEST(ReadersTest, TextsUseTheTextFormOfAnyValue) {
  const struct {
    const char* key;
    const char* text;
    const char* orEmpty;
    std::optional<std::string> optional;
  } cases[] = {
      {"title", "Song", "Song", "Song"},
      {"id", "42", "42", "42"},
      {"real_one", "1.0", "1.0", "1.0"},
      {"flag", "true", "true", "true"},
      {"blank", "", "", ""},
      {"list", "[1, a]", "[1, a]", "[1, a]"},
      {"nothing", "null", "", std::nullopt},
      {"missing", "null", "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textOf(record()[c.key]), c.text) << c.key;
    EXPECT_EQ(textOrEmpty(record()[c.key]), c.orEmpty) << c.key;
    EXPECT_EQ(optionalText(record()[c.key]), c.optional) << c.key;
  }
}

// Non-ASCII white space also counts as blank. A zero-width space or a byte that is not UTF-8 makes
// the text not blank.
TEST(ReadersTest, BlankMeansEmptyOrWhiteSpaceOnly) {
  const struct {
    std::string text;
    bool blank;
  } cases[] = {
      {"", true},   {"   ", true},        {"\t\r\n", true}, {"\xC2\xA0\xE2\x80\x83", true},
      {"a", false}, {"  /a.png ", false}, {"\xFF", false},  {"\xE2\x80\x8B", false},  // zero-width space is no blank
  };
  for (const auto& c : cases) EXPECT_EQ(isBlank(c.text), c.blank) << c.text;
}

}  // namespace
}  // namespace engine
