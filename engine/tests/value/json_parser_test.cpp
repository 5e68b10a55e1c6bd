/*
 * Checks parseJson against valid and malformed text, either writing the accepted value back with
 * toJson or reading it through Value accessors to see what the parser kept. Failures go through
 * parseFailure, which returns the message of a format Error, so most cases only look for a
 * fragment of it. Further tests cover UTF-8 checks in string values, keys and text after escapes,
 * the kMaxJsonDepth nesting limit, repeated keys in a large map, line and column positions, and
 * reply files read from the source tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "build_path.h"
#include "engine/error.h"
#include "engine/value/json.h"

namespace engine {
namespace {

// The message of the Error that parsing `text` fails with ("" when it does
// not fail or fails otherwise).
std::string parseFailure(std::string_view text) {
  // Only Error is caught here; any other exception leaves parseFailure and fails the calling test
  // outright.
  try {
    (void)parseJson(text);
  } catch (const Error& e) {
    // An Error of another kind keeps its message behind a prefix. Exact comparisons, as in
    // TellsWhereTheFaultIs, then fail on the kind, while substring checks still look only at the
    // message.
    return e.kind() == Error::Kind::format ? e.message() : "wrong kind: " + e.message();
  }
  // Reached when parsing succeeds. No case looks for an empty fragment, so this empty result fails
  // every check that uses find.
  return "";
}

// Wraps inner in depth opening and depth closing brackets. For example, nested(2) gives "[[1]]",
// two lists around the integer 1.
std::string nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

// The expected text shows which kind of number was kept. Integers come back without a decimal
// point and reals always with one, so "-0" becomes the real -0.0. Integers one past either end of
// the signed 64-bit range fall back to reals. Underflow to zero keeps its sign. Maps keep
// first-seen key order, and a repeated key keeps its first place with its last value: "a" ends as
// 3 but stays first.
TEST(JsonParserTest, AcceptsValidTextAndKeepsIntegersApartFromReals) {
  // input → the value written back as JSON
  const struct {
    std::string input;
    std::string json;
  } cases[] = {
      {"1", "1"},
      {"1.0", "1.0"},
      {"2.50", "2.5"},
      {"-0", "-0.0"},
      {"-0.0", "-0.0"},
      {"0", "0"},
      {"1e2", "100.0"},
      {"1E+2", "100.0"},
      {"1e-2", "0.01"},
      {"-1.5e3", "-1500.0"},
      {"9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"9223372036854775808", "9223372036854776000.0"},
      {"-9223372036854775809", "-9223372036854776000.0"},
      {"12345678901234567890123", "1.2345678901234568e+22"},
      {"1.7976931348623157e308", "1.7976931348623157e+308"},
      {"1e-400", "0.0"},
      {"-1e-400", "-0.0"},
      {"0e999999999999", "0.0"},
      {" \t\r\n[ 1 ,\n2 ] \n", "[1,2]"},
      {"{ }", "{}"},
      {"[]", "[]"},
      {"true", "true"},
      {"null", "null"},
      {R"({"z":1,"a":2,"m":{"y":true,"b":null}})", R"({"z":1,"a":2,"m":{"y":true,"b":null}})"},
      {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
      {R"("\"\\\/\b\f\n\r\t")", R"("\"\\/\b\f\n\r\t")"},
      {R"("\u00e9\u00C9")", "\"\xC3\xA9\xC3\x89\""},
      {R"("\ud83d\ude00")", "\"\xF0\x9F\x98\x80\""},
      {R"("\u0000")", R"("\u0000")"},
      {"\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF\"",
       "\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF\""},
      {"\"\x7F\"", "\"\x7F\""},
  };
  for (const auto& c : cases) EXPECT_EQ(toJson(parseJson(c.input)), c.json) << c.input;
}

// A high-surrogate escape without a low one after it, or a low one on its own, yields U+FFFD
// instead of an error. The next character is kept as it stands, and a valid pair right after a
// lone high half still combines into one character.
TEST(JsonParserTest, LoneSurrogateEscapesBecomeTheReplacementCharacter) {
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    const char* input;
    std::string text;
  } cases[] = {
      {R"("\ud83d")", fffd},
      {R"("\ude00")", fffd},
      {R"("\ud83dx")", fffd + "x"},
      {R"("\ud83d\u0041")", fffd + "A"},
      {R"("\ud83d\ud83d\ude00")", fffd + "\xF0\x9F\x98\x80"},
      {R"("\ude00\ud83d")", fffd + fffd},
      {R"("a\ud83d\n")", "a" + fffd + "\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(parseJson(c.input).asString(), c.text) << c.input;
}

// Reparsing what toJson wrote must give a deepEquals match with the same kinds, so 1 stays an
// integer, 1.0 a real and -0.0 keeps its sign bit. 1e21 comes back in exponent form as 1e+21, and
// toText writes the real 2.0 with its decimal point.
TEST(JsonParserTest, IntegersAndRealsSurviveARoundTrip) {
  const std::string text = R"({"a":1,"b":1.0,"c":2.0,"d":[1,1.0,-0.0],"e":1e21,"f":0.1})";
  const Value first = parseJson(text);
  EXPECT_TRUE(first["a"].isInt());
  EXPECT_TRUE(first["b"].isReal());
  EXPECT_EQ(first["c"].toText(), "2.0");
  const std::string written = toJson(first);
  EXPECT_EQ(written, R"({"a":1,"b":1.0,"c":2.0,"d":[1,1.0,-0.0],"e":1e+21,"f":0.1})");
  const Value second = parseJson(written);
  EXPECT_TRUE(deepEquals(first, second));
  EXPECT_TRUE(second["d"][0].isInt());
  EXPECT_TRUE(second["d"][1].isReal());
  EXPECT_TRUE(std::signbit(second["d"][2].asReal()));
}

// The position suffix is not checked here. Leading zeros, a bare '.' or '+', NaN and numbers past
// the double range are refused. "-Infinity" gives "invalid number" rather than an unexpected
// character because the '-' has already begun a number. "1e400" is out of range while "1e-400"
// above parses as 0.0. Only space, tab, CR and LF count as white space; any other leading byte is
// reported by its hex value.
TEST(JsonParserTest, RejectsMalformedText) {
  // input → a part of the message
  const struct {
    std::string input;
    const char* message;
  } cases[] = {
      {"", "unexpected end of input"},
      {"  \n ", "unexpected end of input"},
      {"[1,]", "unexpected character ']'"},
      {R"({"a":1,})", "expected a key in double quotes"},
      {"{a:1}", "expected a key in double quotes"},
      {R"({"a" 1})", "expected ':'"},
      {"[1 2]", "expected ',' or ']'"},
      {R"({"a":1 "b":2})", "expected ',' or '}'"},
      {"[1", "unexpected end of input"},
      {R"({"a":)", "unexpected end of input"},
      {"01", "leading zero"},
      {"-01", "leading zero"},
      {"00.5", "leading zero"},
      {"1.", "invalid number"},
      {"1.e5", "invalid number"},
      {"-", "invalid number"},
      {"-a", "invalid number"},
      {"1e", "invalid number"},
      {"1e+", "invalid number"},
      {".5", "unexpected character '.'"},
      {"+1", "unexpected character '+'"},
      {"0x10", "unexpected text after the value"},
      {"NaN", "unexpected character 'N'"},
      {"Infinity", "unexpected character 'I'"},
      {"-Infinity", "invalid number"},
      {"1e400", "number out of range"},
      {"-1e400", "number out of range"},
      {"1" + std::string(309, '0'), "number out of range"},
      {"tru", "unexpected character 't'"},
      {"True", "unexpected character 'T'"},
      {"nul", "unexpected character 'n'"},
      {"'a'", "unexpected character '''"},
      {R"({"a":1} x)", "unexpected text after the value"},
      {"[1]]", "unexpected text after the value"},
      {"1 2", "unexpected text after the value"},
      {"\"abc", "unterminated string"},
      {"\"abc\\", "unterminated string"},
      {R"("\x")", "invalid escape"},
      {R"("\U0041")", "invalid escape"},
      {R"("\u12")", "invalid \\u escape"},
      {R"("\u12g4")", "invalid \\u escape"},
      {R"("\ud83d\u12")", "invalid \\u escape"},
      {"\"a\tb\"", "control character"},
      {"\"a\nb\"", "control character"},
      {"\"\x01\"", "control character"},
      {"\"\x1F\\n\"", "control character"},
      {std::string("\"a\0b\"", 5), "control character"},
      {"\f1", "unexpected byte 0xc"},
      {"\v1", "unexpected byte 0xb"},
      {"\xC2\xA0"
       "1",
       "unexpected byte 0xc2"},
      {"\xEF\xBB\xBF{}", "unexpected byte 0xef"},
  };
  // parseFailure runs a second time only inside the streamed message, so the actual message is
  // printed only when the fragment is missing.
  for (const auto& c : cases)
    EXPECT_NE(parseFailure(c.input).find(c.message), std::string::npos)
        << c.input << " gave: " << parseFailure(c.input);
}

// Each bad sequence is placed in a string value, in a map key and after a \n escape, so every way
// of scanning a string must check UTF-8. The last case puts the bad bytes after an ASCII run.
TEST(JsonParserTest, RejectsBytesThatAreNotUtf8) {
  const std::string cases[] = {
      "\xC3",                      // cut off
      "\xE2\x82",                  // cut off
      "\x80",                      // stray continuation byte
      "\xC0\xAF",                  // overlong '/'
      "\xC1\xBF",                  // overlong
      "\xE0\x80\xAF",              // overlong, 3 bytes
      "\xF0\x80\x80\xAF",          // overlong, 4 bytes
      "\xED\xA0\x80",              // encoded surrogate
      "\xED\xBF\xBF",              // encoded surrogate
      "\xF4\x90\x80\x80",          // past U+10FFFF
      "\xF5\x80\x80\x80",          // no such lead byte
      "\xFE",                      //
      "\xFF",                      //
      "\xC3\x28",                  // continuation missing
      "long ascii run \xE9t\xE9",  // Latin-1 after a fast-scanned run
  };
  // Each wrapping closes its string, so the only fault in each input is the bad sequence itself.
  for (const std::string& bad : cases) {
    EXPECT_NE(parseFailure("\"" + bad + "\"").find("invalid UTF-8"), std::string::npos) << bad;
    EXPECT_NE(parseFailure("{\"" + bad + "\":1}").find("invalid UTF-8"), std::string::npos) << bad;
    EXPECT_NE(parseFailure("[\"\\n" + bad + "\"]").find("invalid UTF-8"), std::string::npos) << bad;
  }
}

// Exactly kMaxJsonDepth nested lists parse, and toText of the result gives back the input. One
// level more is refused.
TEST(JsonParserTest, NestingIsLimited) {
  EXPECT_EQ(parseJson(nested(kMaxJsonDepth)).toText(), nested(kMaxJsonDepth));
  EXPECT_NE(parseFailure(nested(kMaxJsonDepth + 1)).find("nested too deep"), std::string::npos);
  // Far beyond the limit it fails the same way, without exhausting the stack.
  EXPECT_NE(parseFailure(std::string(1'000'000, '[')).find("nested too deep"), std::string::npos);

  // Alternates levels, with a map at even i and a list at odd i, so maps and lists count toward
  // the same depth. With kMaxJsonDepth levels the scalar 0 is accepted; writing [0] instead adds
  // one level and is refused.
  std::string maps;
  for (int i = 0; i < kMaxJsonDepth; ++i) maps += i % 2 == 0 ? R"({"a":)" : "[";
  std::string closing;
  // Closers run from the innermost level outward, so each level i opened by a map at an even i is
  // closed with '}'.
  for (int i = kMaxJsonDepth - 1; i >= 0; --i) closing += i % 2 == 0 ? "}" : "]";
  EXPECT_NO_THROW((void)parseJson(maps + "0" + closing));
  EXPECT_NE(parseFailure(maps + "[0]" + closing).find("nested too deep"), std::string::npos);
}

// Two hundred distinct keys are followed by repeats of k3 and k150. The map keeps 200 entries and
// the repeats replace the values. Iterating asMap still finds k3 in its first place, the fourth
// from the start.
TEST(JsonParserTest, LargeMapsWithDuplicateKeysKeepFirstPlaceAndLastValue) {
  std::string text = "{";
  for (int i = 0; i < 200; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += R"("k3":"x","k150":"y"})";
  const Value map = parseJson(text);
  EXPECT_EQ(map.size(), 200u);
  EXPECT_EQ(map["k3"].asString(), "x");
  EXPECT_EQ(map["k150"].asString(), "y");
  EXPECT_EQ(map["k199"].asInt(), 199);
  auto it = map.asMap()->begin();
  std::advance(it, 3);
  EXPECT_EQ(it->first, "k3");
}

// Lines and columns start at 1. The x follows two spaces, "a", a colon and a space, so it is at
// column 8. The second case counts a two-byte character as one column. A leading zero is reported
// where its number starts.
TEST(JsonParserTest, TellsWhereTheFaultIs) {
  EXPECT_EQ(parseFailure("{\n  \"a\": x\n}"), "Invalid JSON: unexpected character 'x' at line 2, column 8");
  // Columns count characters, not bytes.
  EXPECT_EQ(parseFailure("[\"\xC3\xA9\", x]"), "Invalid JSON: unexpected character 'x' at line 1, column 7");
  EXPECT_EQ(parseFailure("[1,\n 01]"), "Invalid JSON: leading zero in a number at line 2, column 2");
}

// Each file is read as raw bytes from engine/tests/value/inputs under the directory that buildPath
// gives for QUIBS_SOURCE_DIR. Binary mode keeps the bytes exactly as stored.
TEST(JsonParserTest, RejectsMalformedReplies) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"latin1_title.json", "invalid UTF-8 in a string at line 1, column 48"},
      {"overlong_quote.json", "invalid UTF-8"},
      {"encoded_surrogate.json", "invalid UTF-8"},
      {"truncated_reply.json", "unterminated string"},
  };
  for (const auto& c : cases) {
    std::ifstream in(quibs::testing::buildPath(QUIBS_SOURCE_DIR) + "/engine/tests/value/inputs/" + c.file,
                     std::ios::binary);
    // A file that fails to open stops this test at that file instead of checking an empty text.
    ASSERT_TRUE(in) << c.file;
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(parseFailure(text.str()).find(c.message), std::string::npos)
        << c.file << " gave: " << parseFailure(text.str());
  }
}

}  // namespace
}  // namespace engine
