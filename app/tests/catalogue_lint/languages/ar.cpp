// Writing rules of the Arabic catalogue, checked over every text it shows:
// which texts may read as in English, and the characters, punctuation,
// spacing, Latin words and terms of Modern Standard Arabic as the catalogue
// writes it.
#include <string>
#include <vector>

#include "catalogue_lint/languages/languages.h"

namespace quibs::catalogue_lint {
namespace {

// Used both to render the samples and as the language's code, so both refer to one catalogue.
constexpr std::string_view kCode = "ar";

// A text argument is the word اسم ("name").
const std::vector<Sample>& samples() { return renderedSamples(kCode, "\u0627\u0633\u0645"); }

// Constant texts that read exactly as in English, and why.
const std::vector<SameAsEnglish> kSameAsEnglish = {
    {"quibs", "the product's name, kept in Latin letters"},
    {"quibs_label", "the content word in the plural, kept in Latin letters"},
    {"station_tracks_title", "the content word in the plural, kept in Latin letters"},
};

// The Arabic letters and marks (U+0600..U+06FF).
constexpr CodeRange kArabic{0x0600, 0x06FF};

// Vowel marks (fathatan .. sukun) and the superscript alef, dropped before
// terms are compared: "تعذّر" and "تعذر" are one word.
std::string withoutVowelMarks(std::string_view text) {
  // The text is UTF-8, and marks are removed as whole two-byte sequences.
  std::string out;
  // i is advanced by hand so that a match can skip its second byte.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Cast to unsigned so bytes above 0x7F compare as 0x80 to 0xFF.
    const auto b0 = static_cast<unsigned char>(text[i]);
    // Every mark dropped here starts with lead byte D9. The bound check keeps a D9 at the very end
    // from reading past the text; such a byte is copied.
    if (b0 == 0xD9 && i + 1 < text.size()) {
      const auto b1 = static_cast<unsigned char>(text[i + 1]);
      // U+064B..U+0652 are D9 8B..D9 92, U+0670 is D9 B0.
      if ((b1 >= 0x8B && b1 <= 0x92) || b1 == 0xB0) {
        // Skipping the second byte here and the lead byte through continue drops both. The shadda
        // U+0651 (D9 91) vanishes, so "تعذّر" compares equal to "تعذر".
        ++i;
        continue;
      }
    }
    // Other D9 letters stay, such as lam (D9 84), whose second byte lies below 8B.
    out += text[i];
  }
  return out;
}

// The article before the Latin content word: lam, tatweel, a space ("الـ Quib",
// "للـ Quib", "والـ Quibs"); the tatweel stands nowhere else, and the article
// never goes without it.
Rule articleBeforeTheContentWord() {
  // The rule returns an empty string when the text passes, else what is wrong.
  return {"the article joins the content word with a tatweel", [](const Sample& s) -> std::string {
            const std::string_view t = s.text;
            // Tatweel is U+0640, two bytes in UTF-8, hence tatweel.size() below rather than 1.
            const std::string tatweel = "\u0640";
            // Each tatweel in the text is tested, the search resuming one byte after the last.
            for (auto at = t.find(tatweel); at != std::string_view::npos; at = t.find(tatweel, at + 1)) {
              // Lam is two bytes in UTF-8, so the two bytes before the tatweel must be lam; at >=
              // 2 keeps the substring inside the text.
              const bool afterLam = at >= 2 && t.substr(at - 2, 2) == "\u0644";
              // This also matches " Quibs". In the breach "تـم" the tatweel follows teh, so the
              // rule rejects it.
              if (!afterLam || !t.substr(at + tatweel.size()).starts_with(" Quib")) {
                return "a tatweel that is not the article before Quib";
              }
            }
            // Alef-lam or lam-lam straight before " Quib" is the article with no tatweel, as in
            // the breach "ال Quib". "الـ Quib" does not match, since the tatweel stands between.
            if (contains(t, "\u0627\u0644 Quib") || contains(t, "\u0644\u0644 Quib")) {
              return "the article before Quib without its tatweel";
            }
            return "";
          }};
}

// Terms are matched with vowel marks removed, so a vowelled and a bare spelling count as one word.
Rule term(std::string name, Term t) { return usesTerm(std::move(name), std::move(t), withoutVowelMarks); }

// A breach finds its rule by exact name, so a renamed rule must be renamed in breaches() too.
std::vector<Rule> rules() {
  // The keys listed as English are exempt from the letter check. The last breach, "Welcome back!"
  // on an unlisted key, must fail it.
  return {
      writtenIn("every constant text not listed as English is written in Arabic letters", kArabic, kSameAsEnglish),
      noCodePoints("digits are 0 to 9", {{0x0660, 0x0669}, {0x06F0, 0x06F9}}),
      noCodePoints("the Arabic question mark and comma, never the Latin ones", {{'?', '?'}, {',', ','}}),
      noCodePoints("no Urdu full stop", {{0x06D4, 0x06D4}}),
      // The Arabic letter mark, a direction mark, too.
      noInvisibleBlanks("every space is U+0020, no bidirectional or invisible marks", {{0x061C, 0x061C}}),
      onlyGuillemetsAndStraightQuotes("no apostrophes and no quotation marks but guillemets and the one straight pair"),
      noCodePoints("no en dash or minus sign standing for the em dash", {{0x2013, 0x2013}, {0x2212, 0x2212}}),
      onlyIn("guillemet open", "\u00AB", guillemetTexts(), 1),
      onlyIn("guillemet close", "\u00BB", guillemetTexts(), 1),
      onlyIn("straight double quotation marks", "\"", {"share_quib_text"}, 2),
      onlyIn("em dash", "\u2014",
             {"feedback_subtitle", "feedback_subtitle_shake", "microphone_access_denied", "notif_edit_approved",
              "report_subtitle", "seo_title", "transcript_hint"},
             1),
      spacedMark("the em dash has a space on each side", "\u2014", Spaces::between),
      ellipsisOnlyInUpdateTexts("ellipsis character"),
      threeFullStopsOnlyInInputHints("three full stops"),
      onlyIn("line break", "\n",
             {"station_feed_empty", "stations_all_empty", "stations_empty", "stations_subscriptions_empty"}, 1),
      onlyIn("middle dot", "\u00B7", {"station_meta"}),
      spacing("spacing around punctuation",
              {.noSpaceBefore = {".", "\u060C", "\u061F", "!", ":", "\u00BB", ")", "\u2026"},
               .noSpaceAfter = {"\u00AB", "("},
               .spaceAfter = {"\u060C", ":", "\u061F", "!", "."}}),
      endsLikeEnglish("the text ends as its English text does",
                      {.fullStop = ".", .question = "\u061F", .exclamation = "!", .dots = "...", .ellipsis = "\u2026"}),
      latinWordsAmong("Latin words are the product, the content word and the named outside words",
                      {"Quib", "Quibs", "Enter", "Wi-Fi", "Telegram"}, {{"play_speed_changed", {"x"}}}),
      apartFromScript("a space between Arabic and Latin letters or digits", kArabic),
      articleBeforeTheContentWord(),
      numbersAsEnglish("the same numbers as English", {}, Count::inDigitsOrWords),
      contentWordWhereEnglishHasIt("the content word Quib stands where English speaks of quibs"),
      term("station", {{"station"}, {"\u0645\u062D\u0637"}, {}}),                      // محط
      term("tag", {{"tag"}, {"\u0648\u0633\u0645", "\u0648\u0633\u0648\u0645"}, {}}),  // وسم، وسوم
      term("author", {{"author"}, {"\u0645\u0624\u0644\u0641"}, {}}),                  // مؤلف
      term("comment", {{"comment"}, {"\u062A\u0639\u0644\u064A\u0642", "\u0639\u0644\u0642"}, {}}),  // تعليق، علق
      term("subscription", {{"subscri"}, {"\u0634\u062A\u0631\u0643", "\u0634\u062A\u0631\u0627\u0643"}, {}}),
      term("follow", {{"follow"}, {"\u062A\u0627\u0628\u0639"}, {}}),                              // تابع
      term("sign in", {{"sign in", "signing in"}, {"\u0627\u0644\u062F\u062E\u0648\u0644"}, {}}),  // الدخول
      term("log out", {{"log out"}, {"\u0627\u0644\u062E\u0631\u0648\u062C"}, {}}),                // الخروج
      // The feed is the home page (الرئيسية، الصفحة), in the product's
      // description a stream (تدفق).
      term("feed", {{"feed"},
                    {"\u0627\u0644\u0631\u0626\u064A\u0633\u064A\u0629", "\u0627\u0644\u0635\u0641\u062D\u0629",
                     "\u062A\u062F\u0641\u0642"},
                    {}}),
  };
}

// Texts that break the rules, each of which the rule it names must reject.
std::vector<Breach> breaches() {
  // Each breach's first argument is looked up among rules() by name; a name with no rule gets "no
  // rule" from rejectionFailure.
  return {
      Breach{"digits are 0 to 9", "enter_otp", "أدخل الرمز المكوّن من ٦ أرقام", "Enter the 6-digit code"},
      Breach{"the Arabic question mark and comma, never the Latin ones", "logout_confirm",
             "هل تريد بالتأكيد تسجيل الخروج?", "Are you sure you want to log out?"},
      Breach{"the Arabic question mark and comma, never the Latin ones", "terms_hint", "بمتابعتك, فإنك توافق",
             "By continuing, you agree"},
      Breach{"every space is U+0020, no bidirectional or invisible marks", "welcome", "مرحبًا بك في\u200F Quibs",
             "Welcome to Quibs"},
      Breach{"every space is U+0020, no bidirectional or invisible marks", "welcome", "مرحبًا بك في\u00A0Quibs",
             "Welcome to Quibs"},
      Breach{"no apostrophes and no quotation marks but guillemets and the one straight pair", "crop",
             "اختر \u201Cصورة\u201D", "Choose a thumbnail"},
      Breach{"guillemet open", "crop", "اختر «صورة»", "Choose a thumbnail"},
      Breach{"em dash", "blocked_hint", "تختفي الحسابات — لكليكما.", "x — y."},
      Breach{"the em dash has a space on each side", "seo_title", "Quibs—بودكاست", "Quibs — x"},
      Breach{"ellipsis character", "search_hint", "اكتشف شيئًا\u2026", "Find something new for yourself..."},
      Breach{"three full stops", "update_verifying", "جارٍ التحقق...", "Verifying\u2026"},
      Breach{"line break", "stations_empty", "لا توجد محطات بعد. أنشئ محطة.", "a.\nb."},
      Breach{"spacing around punctuation", "feedback_message_hint", "ماذا حدث ؟", "What happened?"},
      Breach{"spacing around punctuation", "terms_hint", "بمتابعتك،فإنك توافق.", "By continuing, you agree."},
      Breach{"spacing around punctuation", "done", "تم ", "Done"},
      Breach{"the text ends as its English text does", "error_occurred", "حدث خطأ. حاول لاحقًا",
             "An error occurred. Please try again later."},
      Breach{"the text ends as its English text does", "done", "تم.", "Done"},
      Breach{"the text ends as its English text does", "write_a_comment", "اكتب تعليقًا..", "Write a comment.."},
      Breach{"Latin words are the product, the content word and the named outside words", "resend_otp",
             "إعادة إرسال OTP", "Resend OTP"},
      Breach{"Latin words are the product, the content word and the named outside words", "create_quib", "إنشاء quib",
             "Create Quib"},
      Breach{"a space between Arabic and Latin letters or digits", "enter_otp", "من 6أرقام", "6-digit"},
      Breach{"the article joins the content word with a tatweel", "new_quib_sent", "تم إرسال ال Quib للمراجعة",
             "Quib sent for moderation"},
      Breach{"the article joins the content word with a tatweel", "done", "تـم", "Done"},
      Breach{"the same numbers as English", "enter_otp", "أدخل الرمز المكوّن من 4 أرقام", "Enter the 6-digit code"},
      Breach{"the content word Quib stands where English speaks of quibs", "create_quib", "إنشاء مقطع", "Create Quib"},
      Breach{"station", "station_new", "قناة جديدة", "New Station"},
      Breach{"comment", "no_comments_yet", "لا توجد ردود بعد", "No comments yet"},
      Breach{"every constant text not listed as English is written in Arabic letters", "welcome_back", "Welcome back!",
             "Welcome back!"}};
}

}  // namespace

// samples is handed on as a function, so its texts are rendered when lint or the English check
// calls it; both use this one source, and that check judges every text, functions included.
Language arabic() {
  return {.code = std::string(kCode),
          .name = "Arabic",
          .samples = samples,
          .rules = rules(),
          .checks = {readsAsEnglishOnlyWhereListed(samples, kSameAsEnglish)},
          .breaches = breaches()};
}

}  // namespace quibs::catalogue_lint
