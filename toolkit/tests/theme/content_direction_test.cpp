// contentDirection: the first strong letter decides; what is not a letter
// is passed over.
#include "toolkit/paint/content_direction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace toolkit {
namespace {

using engine::TextDirection;

// A named input and the direction expected for it; nullopt means no letter in the text decides.
struct DirectionCase {
  const char* name;
  std::string text;
  std::optional<TextDirection> expected;
};

// Lets gtest print only the case's name in failure messages, instead of the struct's raw bytes.
void PrintTo(const DirectionCase& c, std::ostream* out) { *out << c.name; }

class ContentDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(ContentDirectionTest, TheFirstStrongLetterDecides) {
  EXPECT_EQ(contentDirection(GetParam().text), GetParam().expected);
}

// Each case's name becomes its test-name suffix, so the names must be unique and made of letters,
// digits and underscores. The cases include "@ann علي", which is ltr because "ann" comes first,
// and "\xFF\xC3 ok", where the bad bytes are skipped and "ok" decides.
INSTANTIATE_TEST_SUITE_P(
    Texts, ContentDirectionTest,
    ::testing::Values(DirectionCase{"latin", "Morning jam", TextDirection::ltr},
                      DirectionCase{"arabic", "صباح الخير", TextDirection::rtl},
                      DirectionCase{"hebrew", "שלום", TextDirection::rtl},
                      DirectionCase{"arabic_after_digits_and_signs", "#12 — «صباح» jazz", TextDirection::rtl},
                      DirectionCase{"latin_after_arabic_digits", "١٢٣ jazz", TextDirection::ltr},
                      DirectionCase{"handle_before_arabic_name", "@ann علي", TextDirection::ltr},
                      DirectionCase{"accented_latin", "Élan", TextDirection::ltr},
                      DirectionCase{"cyrillic", "Привет", TextDirection::ltr},
                      DirectionCase{"devanagari", "नमस्ते", TextDirection::ltr},
                      DirectionCase{"japanese", "「朝」のジャム", TextDirection::ltr},
                      DirectionCase{"emoji_then_arabic", "🎧 موسيقى", TextDirection::rtl},
                      DirectionCase{"presentation_forms", "\xEF\xBB\xBB", TextDirection::rtl},
                      DirectionCase{"digits_and_signs_only", "12:30 — #1!", std::nullopt},
                      DirectionCase{"multiplication_sign_is_not_a_letter", "× 2", std::nullopt},
                      DirectionCase{"empty", "", std::nullopt},
                      DirectionCase{"malformed_bytes_are_passed_over", "\xFF\xC3 ok", TextDirection::ltr},
                      DirectionCase{"truncated_sequence_at_the_end", "12 \xD8", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toolkit
