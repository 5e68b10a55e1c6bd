// Writing rules of the Hindi catalogue, checked over every text it shows:
// which texts may read as in English, and the characters, punctuation,
// spacing, Latin words and terms of the Devanagari texts.
#include <string>
#include <vector>

#include "catalogue_lint/languages/languages.h"

namespace quibs::catalogue_lint {
namespace {

// Describes the Hindi catalogue to the lint: hindi() bundles the language code, the rendered
// samples, a list of rules, one check and a list of breaches into a Language. Each rule pairs a
// description with a function that takes a Sample and returns an empty string when the text
// passes, or a message naming the fault. Most rules come from helpers in languages.h given Hindi
// parameters, and one is built here on fullStops. Breaches point at rules by those description
// strings, or by the term name given to usesTerm, so renaming a description means renaming its
// breaches too.
constexpr std::string_view kCode = "hi";

// Hands back the vector that renderedSamples keeps, by reference; hindi() and the English check
// both receive this function itself rather than its result.
const std::vector<Sample>& samples() { return renderedSamples(kCode, "नाम"); }

// Constant texts that read exactly as in English, and why.
const std::vector<SameAsEnglish> kSameAsEnglish = {
    {"ai_generated_label", "the AI badge keeps the Latin abbreviation"},
    {"quibs", "the product's name, kept in Latin letters"},
    {"quibs_label", "the content word in the plural, kept in Latin letters"},
    {"station_tracks_title", "the content word in the plural, kept in Latin letters"},
};

// The Devanagari block.
constexpr CodeRange kDevanagari{0x0900, 0x097F};

// The full stops of a text; the decimal point of a number ("1.5") is none.
std::size_t fullStops(std::string_view text) {
  // Counts only bytes equal to '.', so the danda U+0964 and the ellipsis character never add to n.
  // Scanning bytes is enough because the '.' byte cannot occur inside a multibyte UTF-8 Devanagari
  // sequence.
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A dot is a decimal point only with a digit byte on both sides. In "1.5" the dot at index 1
    // sees '1' and '5' and is skipped, while a dot at index 0 or at the last index always counts,
    // so "जाँचें." gives 1.
    const bool decimal = i > 0 && i + 1 < text.size() && isDigit(static_cast<unsigned char>(text[i - 1])) &&
                         isDigit(static_cast<unsigned char>(text[i + 1]));
    if (text[i] == '.' && !decimal) ++n;
  }
  return n;
}

// The full stop stands only in three dots and, in the copyright message,
// right after the song's label; a sentence ends with the danda.
Rule fullStopsOnlyInDotsAndAfterTheLabel() {
  // Counts the full stops over the whole text and compares the total with what each key allows.
  return {"the full stop only in three dots and after the song label", [](const Sample& s) -> std::string {
            const std::size_t dots = fullStops(s.text);
            // The two input hints need exactly three dots, all at the end. "खोजें.." counts 2 and
            // "...." counts 4, so both fail; three dots that do not close the text fail through
            // ends_with.
            if (s.key == "search_hint" || s.key == "write_a_comment") {
              return dots == 3 && s.text.ends_with("...") ? "" : "should end in three full stops, and hold no other";
            }
            if (s.key == "copyright_match_found") return dots == 1 ? "" : "one full stop, after the label";
            // Every other key allows none: "अपना Wi-Fi जाँचें." counts 1 and gets the danda
            // message, while "1.5x" counts 0.
            return dots == 0 ? "" : "holds a full stop; a sentence ends with the danda";
          }};
}

// Builds a fresh list on each call, and hindi() calls it once. The first string of each entry is
// the name that breaches() uses; usesTerm entries are named by their first argument, such as
// "comment" and "feed".
std::vector<Rule> rules() {
  return {
      writtenIn("every constant text not listed as English is written in Devanagari", kDevanagari, kSameAsEnglish),
      noCodePoints("digits are 0 to 9", {{0x0966, 0x096F}}),
      // क़ ख़ ग़ ज़ ड़ ढ़ फ़ य़ and ऩ ऱ ऴ are written as the base letter and U+093C.
      noCodePoints("a nukta letter is its base letter and the nukta sign",
                   {{0x0958, 0x095F}, {0x0929, 0x0929}, {0x0931, 0x0931}, {0x0934, 0x0934}}),
      noCodePoints("plain question and exclamation marks",
                   {{0x061F, 0x061F}, {0xFF1F, 0xFF1F}, {0xFF01, 0xFF01}, {0x060C, 0x060C}}),
      noInvisibleBlanks("every space is U+0020, no invisible marks"),
      onlyGuillemetsAndStraightQuotes("no apostrophes and no quotation marks but guillemets and the one straight pair"),
      noCodePoints("no en dash or minus sign standing for the em dash", {{0x2013, 0x2013}, {0x2212, 0x2212}}),
      onlyIn("guillemet open", "\u00AB", guillemetTexts(), 1),
      onlyIn("guillemet close", "\u00BB", guillemetTexts(), 1),
      onlyIn("straight double quotation marks", "\"", {"share_quib_text"}, 2),
      spacedMark("the em dash has a space on each side", "\u2014", Spaces::between),
      ellipsisOnlyInUpdateTexts("ellipsis character"),
      fullStopsOnlyInDotsAndAfterTheLabel(),
      onlyIn("line break", "\n",
             {"station_feed_empty", "stations_all_empty", "stations_empty", "stations_subscriptions_empty"}, 1),
      onlyIn("middle dot", "\u00B7", {"station_meta"}),
      spacing("spacing around punctuation",
              {.noSpaceBefore = {"\u0964", ",", "?", "!", ":", ".", "\u00BB", ")", "\u2026"},
               .noSpaceAfter = {"\u00AB", "("},
               .spaceAfter = {"\u0964", ",", ":", "?", "!", "."}}),
      endsLikeEnglish("the text ends as its English text does",
                      {.fullStop = "\u0964", .question = "?", .exclamation = "!", .dots = "...", .ellipsis = "\u2026"}),
      latinWordsAmong("Latin words are the product, the content word, AI and the named outside words",
                      {"Quib", "Quibs", "AI", "Enter", "Wi-Fi", "Telegram"}, {{"play_speed_changed", {"x"}}}),
      apartFromScript("a space between Devanagari and Latin letters or digits", kDevanagari),
      numbersAsEnglish("the same numbers as English"),
      contentWordWhereEnglishHasIt("the content word Quib stands where English speaks of quibs"),
      usesTerm("station", {{"station"}, {"स्टेशन"}, {}}),
      usesTerm("tag", {{"tag"}, {"टैग"}, {}}),
      usesTerm("author", {{"author"}, {"लेखक"}, {}}),
      // Comments are कमेंट; the block confirmation alone says टिप्पणियाँ.
      usesTerm("comment", {{"comment"}, {"कमेंट"}, {"block_confirm"}}),
      usesTerm("subscription", {{"subscri"}, {"सदस्य"}, {}}),
      usesTerm("follow", {{"follow"}, {"\u092B\u093C\u0949\u0932\u094B"}, {}}),  // फ़ॉलो
      usesTerm("feed", {{"feed"}, {"\u092B\u093C\u0940\u0921"}, {}}),            // फ़ीड
      usesTerm("sign in", {{"sign in", "signing in"}, {"साइन इन"}, {}}),
      usesTerm("log out", {{"log out"}, {"लॉग आउट"}, {}}),
      usesTerm("report", {{"report"}, {"शिकायत", "समस्या"}, {}}),
  };
}

// Texts that break the rules, each of which the rule it names must reject.
std::vector<Breach> breaches() {
  // Each entry gives the rule's name, the key, a Hindi text and the English text beside it. Some
  // traced cases: "क्या हुआ ?" fails spacing because "?" is in noSpaceBefore, and "हुई।कृपया"
  // fails because the danda is in spaceAfter. For offline_message, "फिर कोशिश करें" fails because
  // it lacks the danda that stands for the English full stop.
  return {
      Breach{"digits are 0 to 9", "enter_otp", "६ अंकों का कोड दर्ज करें", "Enter the 6-digit code"},
      // U+095E, the precomposed pha with nukta.
      Breach{"a nukta letter is its base letter and the nukta sign", "phone", "\u095E\u094B\u0928", "Phone"},
      Breach{"plain question and exclamation marks", "feedback_message_hint", "क्या हुआ؟", "What happened?"},
      Breach{"every space is U+0020, no invisible marks", "sign_in", "साइन\u00A0इन करें", "Sign in"},
      Breach{"no apostrophes and no quotation marks but guillemets and the one straight pair",
             "ai_generated_toggle_hint", "Quib पर \u201CAI\u201D बैज दिखता है", "Shows an AI badge"},
      Breach{"guillemet open", "crop", "«थंबनेल» चुनें", "Choose a thumbnail"},
      Breach{"straight double quotation marks", "crop", "\"थंबनेल\" चुनें", "Choose a thumbnail"},
      Breach{"the em dash has a space on each side", "feedback_subtitle", "बताएँ क्या हुआ—संदेश सीधे टीम तक", "Tell us — x"},
      Breach{"ellipsis character", "write_a_comment", "कमेंट लिखें\u2026", "Write a comment.."},
      Breach{"the full stop only in three dots and after the song label", "offline_message", "अपना Wi-Fi जाँचें.",
             "Check your Wi-Fi."},
      Breach{"the full stop only in three dots and after the song label", "search_hint", "अपने लिए कुछ नया खोजें..",
             "Find something new for yourself..."},
      Breach{"line break", "done", "हो\nगया", "Done"},
      Breach{"spacing around punctuation", "feedback_message_hint", "क्या हुआ ?", "What happened?"},
      Breach{"spacing around punctuation", "error_occurred", "कोई गड़बड़ी हुई।कृपया", "An error occurred."},
      Breach{"spacing around punctuation", "done", "हो  गया", "Done"},
      Breach{"the text ends as its English text does", "offline_message", "फिर कोशिश करें",
             "Check your Wi-Fi or mobile data and try again."},
      Breach{"the text ends as its English text does", "done", "हो गया।", "Done"},
      Breach{"the text ends as its English text does", "logout_confirm", "क्या आप लॉग आउट करना चाहते हैं",
             "Are you sure you want to log out?"},
      Breach{"Latin words are the product, the content word, AI and the named outside words", "resend_otp",
             "OTP फिर भेजें", "Resend OTP"},
      Breach{"Latin words are the product, the content word, AI and the named outside words", "create_quib",
             "quib बनाएँ", "Create Quib"},
      Breach{"a space between Devanagari and Latin letters or digits", "create_quib", "Quibबनाएँ", "Create Quib"},
      Breach{"the same numbers as English", "title_too_short", "कम से कम 5 अक्षर", "at least 3 characters"},
      Breach{"the content word Quib stands where English speaks of quibs", "tag_empty_title", "यहाँ अभी कुछ नहीं",
             "No quibs here yet"},
      Breach{"comment", "no_comments_yet", "अभी कोई टिप्पणी नहीं", "No comments yet"},
      Breach{"feed", "feed", "\u095E\u0940\u0921", "Feed"},
      Breach{"every constant text not listed as English is written in Devanagari", "welcome_back", "Welcome back!",
             "Welcome back!"}};
}

}  // namespace

// Only the samples field takes a function; rules and breaches are built here at construction. The
// one extra check is given kSameAsEnglish, so only the listed keys may read as English.
Language hindi() {
  return {.code = std::string(kCode),
          .name = "Hindi",
          .samples = samples,
          .rules = rules(),
          .checks = {readsAsEnglishOnlyWhereListed(samples, kSameAsEnglish)},
          .breaches = breaches()};
}

}  // namespace quibs::catalogue_lint
