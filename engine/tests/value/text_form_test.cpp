/*
 * Checks two text forms. realToText writes a double in its shortest round-tripping form, always
 * with a decimal point or an exponent. Value::toText prints every kind of value the way the
 * dynamic language does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/value/json.h"
#include "engine/value/value.h"

namespace engine {
namespace {

// The cases fix where the notation switches. 1e20 is still written out in full with ".0", but 1e21
// takes an exponent. 0.000001 stays decimal, but 1e-7 goes exponential, with a signed exponent and
// no leading zeros.
TEST(TextFormTest, RealsUseTheShortestRoundTripForm) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.0, "1.0"},
      {2.0, "2.0"},
      {-1.5, "-1.5"},
      {1.25, "1.25"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {100.0, "100.0"},
      {12345.678, "12345.678"},
      {1e20, "100000000000000000000.0"},
      {123456789012345680000.0, "123456789012345680000.0"},
      {1e21, "1e+21"},
      {1.5e21, "1.5e+21"},
      {0.000001, "0.000001"},
      {0.0000015, "0.0000015"},
      {1e-7, "1e-7"},
      {1.5e-7, "1.5e-7"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {inf, "Infinity"},
      {-inf, "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(realToText(c.value), c.text);
    // Only finite values are read back, since NaN is unequal to itself and could never pass
    // EXPECT_EQ.
    if (std::isfinite(c.value)) {
      EXPECT_EQ(parseJson(c.text).asReal(), c.value) << c.text;
    }
  }
}

TEST(TextFormTest, ValuesReadLikeTheDynamicLanguagePrintsThem) {
  const struct {
    Value value;
    const char* text;
  } cases[] = {
      {Value(), "null"},
      {true, "true"},
      {false, "false"},
      {42, "42"},
      {-7, "-7"},
      {Value(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {2.0, "2.0"},
      {"a text, unchanged ", "a text, unchanged "},
      {"", ""},
      {Value::list(), "[]"},
      {Value::map(), "{}"},
      {Value::list({1, "a", Value(), 2.5, Value::list({true})}), "[1, a, null, 2.5, [true]]"},
      {parseJson(R"({"k":"v","n":{"x":[]},"id":42})"), "{k: v, n: {x: []}, id: 42}"},
  };
  // Strings print bare, without quotes, even inside lists and maps. Map entries keep the JSON
  // text's key order (k, n, id).
  for (const auto& c : cases) EXPECT_EQ(c.value.toText(), c.text);
}

}  // namespace
}  // namespace engine
