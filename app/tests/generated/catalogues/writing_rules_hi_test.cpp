// Writing rules of the Hindi catalogue, checked over every text it shows:
// which texts may read as in English, and the characters, punctuation,
// spacing, Latin words and terms of the Devanagari texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/catalogues/writing_rules_ar_hi.h"

namespace quibs::writing_rules_ar_hi {
namespace {

constexpr std::string_view kCode = "hi";

// Constant texts that read exactly as in English, and why.
const std::vector<SameAsEnglish> kSameAsEnglish = {
    {"ai_generated_label", "the AI badge keeps the Latin abbreviation"},
    {"quibs", "the product's name, kept in Latin letters"},
    {"quibs_label", "the content word in the plural, kept in Latin letters"},
    {"station_tracks_title", "the content word in the plural, kept in Latin letters"},
};

// Only the keys listed in kSameAsEnglish may read exactly as their English text.
TEST(HindiWritingRules, OnlyTheListedTextsEqualEnglish) {
  // Each string from sameAsEnglishMismatches becomes its own non-fatal failure, so one run reports
  // all of them, and the test passes only when none come back.
  for (const auto& problem : sameAsEnglishMismatches(kCode, kSameAsEnglish)) ADD_FAILURE() << problem;
}

// The Devanagari block.
constexpr Range kDevanagari{0x0900, 0x097F};

// The second field is true, so the parameterised test below runs this rule only on samples whose
// origin is constant. The four listed keys pass at once. Any other text passes as soon as one code
// point falls in kDevanagari, and fails otherwise.
Rule hasDevanagari() {
  return {"every constant text not listed as English is written in Devanagari", true,
          [](const Sample& s) -> std::string {
            for (const auto& a : kSameAsEnglish) {
              if (s.key == a.key) return "";
            }
            // The text is decoded before the range check. A byte is never above 0xFF, so a scan
            // over raw bytes could never land in 0x0900..0x097F.
            for (const char32_t cp : codePoints(s.text)) {
              if (kDevanagari.contains(cp)) return "";
            }
            // An empty text also ends here, because the loop finds nothing.
            return "holds no Devanagari letter";
          }};
}

// The full stop stands only in three dots and, in the copyright message,
// right after the song's label; a sentence ends with the danda.
Rule fullStops() {
  // The second field is false, so this rule checks every sample, not only constant texts.
  return {"the full stop only in three dots and after the song label", false, [](const Sample& s) -> std::string {
            // This counts the full stops in the whole text. "अपना Wi-Fi जाँचें." gives 1, which
            // fails the last branch.
            const std::size_t dots = count(s.text, ".");
            if (s.key == "search_hint" || s.key == "write_a_comment") {
              // The count must be exactly 3 and the text must end in "...", so no full stop may
              // stand anywhere else. "खोजें.." has only 2 and is rejected.
              return dots == 3 && s.text.ends_with("...") ? "" : "should end in three full stops, and hold no other";
            }
            // This checks only how many full stops there are, not where the single one stands.
            if (s.key == "copyright_match_found") return dots == 1 ? "" : "one full stop, after the label";
            return dots == 0 ? "" : "holds a full stop; a sentence ends with the danda";
          }};
}

// Returns the text as it is. It is the third argument that term gives usesTerm for every term
// rule.
std::string unchanged(std::string_view text) { return std::string(text); }

Rule term(std::string name, Term t) { return usesTerm(std::move(name), std::move(t), unchanged); }

// Each call builds a fresh list. A rule's name is both its test name and the key that
// HindiRuleRejectsTest uses to find it, so renaming a rule means renaming its Broken entries as
// well.
std::vector<Rule> rules() {
  return {
      hasDevanagari(),
      noCodePoints("digits are 0 to 9", {{0x0966, 0x096F}}),
      // क़ ख़ ग़ ज़ ड़ ढ़ फ़ य़ and ऩ ऱ ऴ are written as the base letter and U+093C.
      noCodePoints("a nukta letter is its base letter and the nukta sign",
                   {{0x0958, 0x095F}, {0x0929, 0x0929}, {0x0931, 0x0931}, {0x0934, 0x0934}}),
      noCodePoints("plain question and exclamation marks",
                   {{0x061F, 0x061F}, {0xFF1F, 0xFF1F}, {0xFF01, 0xFF01}, {0x060C, 0x060C}}),
      noCodePoints("every space is U+0020, no invisible marks",
                   {{'\t', '\t'}, {'\r', '\r'}, {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200F},
                    {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF}}),
      noCodePoints("no apostrophes and no quotation marks but guillemets and the one straight pair",
                   {{'\'', '\''}, {'`', '`'}, {0x00B4, 0x00B4}, {0x02BC, 0x02BC}, {0x2018, 0x201F},
                    {0x2039, 0x203A}, {0x300C, 0x300F}}),
      noCodePoints("no en dash or minus sign standing for the em dash", {{0x2013, 0x2013}, {0x2212, 0x2212}}),
      onlyIn("guillemet open", "\u00AB", {"ai_generated_toggle_hint", "share_station_text", "station_delete_confirm"}, 1),
      onlyIn("guillemet close", "\u00BB", {"ai_generated_toggle_hint", "share_station_text", "station_delete_confirm"}, 1),
      onlyIn("straight double quotation marks", "\"", {"share_quib_text"}, 2),
      spacedDash("the em dash has a space on each side", "\u2014"),
      onlyIn("ellipsis character", "\u2026", {"update_downloading", "update_verifying"}, 1),
      fullStops(),
      onlyIn("line break", "\n", {"station_feed_empty", "stations_all_empty", "stations_empty", "stations_subscriptions_empty"},
             1),
      onlyIn("middle dot", "\u00B7", {"station_meta"}),
      spacing("spacing around punctuation",
              {"\u0964", ",", "?", "!", ":", ".", "\u00BB", ")", "\u2026"}, {"\u00AB", "("},
              {"\u0964", ",", ":", "?", "!", "."}),
      endsLikeEnglish("the text ends as its English text does",
                      {{Ending::fullStop, "\u0964"},
                       {Ending::question, "?"},
                       {Ending::exclamation, "!"},
                       {Ending::threeDots, "..."},
                       {Ending::ellipsis, "\u2026"}}),
      latinWordsAmong("Latin words are the product, the content word, AI and the named outside words",
                      {"Quib", "Quibs", "AI", "Enter", "Wi-Fi", "Telegram"}, {{"play_speed_changed", {"x"}}}),
      apartFromScript("a space between Devanagari and Latin letters or digits", kDevanagari),
      sameNumbersAsEnglish("the same numbers as English"),
      contentWordWhereEnglishHasIt("the content word Quib stands where English speaks of quibs"),
      term("station", {{"station"}, {"स्टेशन"}, {}}),
      term("tag", {{"tag"}, {"टैग"}, {}}),
      term("author", {{"author"}, {"लेखक"}, {}}),
      // Comments are कमेंट; the block confirmation alone says टिप्पणियाँ.
      term("comment", {{"comment"}, {"कमेंट"}, {"block_confirm"}}),
      term("subscription", {{"subscri"}, {"सदस्य"}, {}}),
      term("follow", {{"follow"}, {"\u092B\u093C\u0949\u0932\u094B"}, {}}),  // फ़ॉलो
      term("feed", {{"feed"}, {"\u092B\u093C\u0940\u0921"}, {}}),            // फ़ीड
      term("sign in", {{"sign in", "signing in"}, {"साइन इन"}, {}}),
      term("log out", {{"log out"}, {"लॉग आउट"}, {}}),
      term("report", {{"report"}, {"शिकायत", "समस्या"}, {}}),
  };
}

class HindiWritingRuleTest : public testing::TestWithParam<Rule> {
 protected:
  // The static local builds the samples once, on first use, and then shares them with every rule
  // instance of the suite. C++ makes that first initialisation run only once, even across threads.
  static const std::vector<Sample>& samples() {
    static const std::vector<Sample> all = samplesOf(kCode, "नाम");
    return all;
  }
};

TEST_P(HindiWritingRuleTest, HoldsForEveryText) {
  const Rule& rule = GetParam();
  // Stops the test before any rule runs unless there are more samples than message keys. An empty
  // or cut-short list therefore fails here instead of passing every rule without checking
  // anything.
  ASSERT_GT(samples().size(), kMessageKeyCount);
  for (const Sample& s : samples()) {
    // A rule marked constantsOnly skips the samples taken from the parts of a message function.
    if (rule.constantsOnly && s.origin != Origin::constant) continue;
    const std::string problem = rule.violation(s);
    // EXPECT rather than ASSERT, so one bad text does not stop the loop and every violating sample
    // is reported with its printed form.
    EXPECT_TRUE(problem.empty()) << testing::PrintToString(s) << ": " << problem;
  }
}

// Each rule becomes one test, named by passing its name through testName. Googletest rejects the
// instantiation if two rules map to the same test name.
INSTANTIATE_TEST_SUITE_P(Hindi, HindiWritingRuleTest, testing::ValuesIn(rules()),
                         [](const auto& info) { return testName(info.param.name); });

// The checks themselves: each rule rejects a text that breaks it.
struct Broken {
  // Must match a rule's name exactly, since it is compared with Rule::name.
  const char* rule;
  Sample sample;
};

// Found by argument-dependent lookup, this lets googletest print a parameter as rule and text
// instead of raw bytes.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.rule << " / " << b.sample.text; }

class HindiRuleRejectsTest : public testing::TestWithParam<Broken> {};

// Checks the rules themselves: a rule that let a known-bad text pass would make
// HindiWritingRuleTest prove nothing.
TEST_P(HindiRuleRejectsTest, Rejects) {
  const Broken& b = GetParam();
  // Only the first rule with the matching name is checked, and the return skips the FAIL. A
  // misspelled rule name therefore fails loudly instead of passing silently.
  for (const Rule& r : rules()) {
    if (r.name != b.rule) continue;
    EXPECT_FALSE(r.violation(b.sample).empty()) << b.sample.text;
    return;
  }
  FAIL() << "no rule " << b.rule;
}

// Builds a sample that claims to be a constant text, with the third field empty, so constantsOnly
// rules such as hasDevanagari also apply to it.
Sample constant(const char* key, const char* text, const char* english) {
  return {key, Origin::constant, "", text, english};
}

// Each case breaks exactly one rule. "हो  गया" has a doubled space. "हो गया।" ends with a danda
// where "Done" has no ending. "कम से कम 5 अक्षर" writes 5 where the English has 3. "Quibबनाएँ"
// joins Latin and Devanagari letters with no space.
INSTANTIATE_TEST_SUITE_P(
    Hindi, HindiRuleRejectsTest,
    testing::Values(
        Broken{"digits are 0 to 9", constant("enter_otp", "६ अंकों का कोड दर्ज करें", "Enter the 6-digit code")},
        // U+095E, the precomposed pha with nukta.
        Broken{"a nukta letter is its base letter and the nukta sign", constant("phone", "\u095E\u094B\u0928", "Phone")},
        Broken{"plain question and exclamation marks", constant("feedback_message_hint", "क्या हुआ؟", "What happened?")},
        Broken{"every space is U+0020, no invisible marks", constant("sign_in", "साइन\u00A0इन करें", "Sign in")},
        Broken{"no apostrophes and no quotation marks but guillemets and the one straight pair",
               constant("ai_generated_toggle_hint", "Quib पर \u201CAI\u201D बैज दिखता है", "Shows an AI badge")},
        Broken{"guillemet open", constant("crop", "«थंबनेल» चुनें", "Choose a thumbnail")},
        Broken{"straight double quotation marks", constant("crop", "\"थंबनेल\" चुनें", "Choose a thumbnail")},
        Broken{"the em dash has a space on each side",
               constant("feedback_subtitle", "बताएँ क्या हुआ—संदेश सीधे टीम तक", "Tell us — x")},
        Broken{"ellipsis character", constant("write_a_comment", "कमेंट लिखें\u2026", "Write a comment..")},
        Broken{"the full stop only in three dots and after the song label",
               constant("offline_message", "अपना Wi-Fi जाँचें.", "Check your Wi-Fi.")},
        Broken{"the full stop only in three dots and after the song label",
               constant("search_hint", "अपने लिए कुछ नया खोजें..", "Find something new for yourself...")},
        Broken{"line break", constant("done", "हो\nगया", "Done")},
        Broken{"spacing around punctuation", constant("feedback_message_hint", "क्या हुआ ?", "What happened?")},
        Broken{"spacing around punctuation", constant("error_occurred", "कोई गड़बड़ी हुई।कृपया", "An error occurred.")},
        Broken{"spacing around punctuation", constant("done", "हो  गया", "Done")},
        Broken{"the text ends as its English text does",
               constant("offline_message", "फिर कोशिश करें", "Check your Wi-Fi or mobile data and try again.")},
        Broken{"the text ends as its English text does", constant("done", "हो गया।", "Done")},
        Broken{"the text ends as its English text does",
               constant("logout_confirm", "क्या आप लॉग आउट करना चाहते हैं", "Are you sure you want to log out?")},
        Broken{"Latin words are the product, the content word, AI and the named outside words",
               constant("resend_otp", "OTP फिर भेजें", "Resend OTP")},
        Broken{"Latin words are the product, the content word, AI and the named outside words",
               constant("create_quib", "quib बनाएँ", "Create Quib")},
        Broken{"a space between Devanagari and Latin letters or digits",
               constant("create_quib", "Quibबनाएँ", "Create Quib")},
        Broken{"the same numbers as English", constant("title_too_short", "कम से कम 5 अक्षर", "at least 3 characters")},
        Broken{"the content word Quib stands where English speaks of quibs",
               constant("tag_empty_title", "यहाँ अभी कुछ नहीं", "No quibs here yet")},
        Broken{"comment", constant("no_comments_yet", "अभी कोई टिप्पणी नहीं", "No comments yet")},
        Broken{"feed", constant("feed", "\u095E\u0940\u0921", "Feed")},
        Broken{"every constant text not listed as English is written in Devanagari",
               constant("welcome_back", "Welcome back!", "Welcome back!")}));

}  // namespace
}  // namespace quibs::writing_rules_ar_hi
