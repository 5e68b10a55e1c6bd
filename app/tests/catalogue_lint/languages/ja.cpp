// The writing rules of the Japanese catalogue that a machine can check: which
// constant texts may read as in English, and the punctuation, spacing, Latin
// words, numbers and vocabulary of every text (constant texts and the
// templates, plural forms and select cases of the message functions alike).
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_lint/languages/languages.h"

namespace quibs::catalogue_lint {
namespace {

constexpr std::string_view kCode = "ja";

const std::vector<Sample>& samples() { return partsOf(kCode); }

// ---------------------------------------------------------------------------
// Texts that may read as in English.

const std::vector<SameAsEnglish> kSameAsEnglish = {
    {MessageKey::ai_generated_label, "the badge reads \"AI\" in Latin letters, as in English"},
    {MessageKey::quibs, "a title that is the product name \"Quibs\", kept in Latin letters"},
    {MessageKey::quibs_label, "a title that is the product name \"Quibs\", kept in Latin letters"},
    {MessageKey::station_tracks_title, "a title that is the product name \"Quibs\", kept in Latin letters"},
};

// ---------------------------------------------------------------------------
// Characters.

// Kana, kanji and the marks that belong to words (ー, 々); not the
// punctuation of the Japanese blocks.
bool isJapaneseLetter(char32_t c) {
  return (c >= U'\u3041' && c <= U'\u309F') || (c >= U'\u30A0' && c <= U'\u30FF' && c != U'\u30FB') ||
         (c >= U'\u3400' && c <= U'\u4DBF') || (c >= U'\u4E00' && c <= U'\u9FFF') || c == U'\u3005';
}

// 、 。 ・ 「 」 ？ ！ （ ）
constexpr std::u32string_view kJapanesePunctuation = U"\u3001\u3002\u30FB\u300C\u300D\uFF1F\uFF01\uFF08\uFF09";

bool isJapanesePunctuation(char32_t c) { return kJapanesePunctuation.find(c) != std::u32string_view::npos; }

// ---------------------------------------------------------------------------
// The rules. Each gives what is wrong with a text, or nothing.

// 。、？！（） full-width; letters, digits and the colon half-width.
std::string sentenceMarksFullWidthLettersAndDigitsHalfWidth(const Sample& t) {
  for (const char32_t c : codePoints(t.text)) {
    if (c == U'.' || c == U',' || c == U'?' || c == U'!' || c == U'(' || c == U')' || c == U';') {
      return "the ASCII mark " + hex(c) + " where Japanese punctuation belongs";
    }
    if ((c >= U'\uFF10' && c <= U'\uFF19') || (c >= U'\uFF21' && c <= U'\uFF3A') ||
        (c >= U'\uFF41' && c <= U'\uFF5A')) {
      return "the full-width letter or digit " + hex(c);
    }
    if (c == U'\uFF0C' || c == U'\uFF0E' || c == U'\uFF1A' || c == U'\uFF1B' || c == U'\u3000') {
      return "the full-width form " + hex(c);
    }
  }
  return {};
}

std::string cornerBracketsAsQuotationMarks(const Sample& t) {
  bool open = false;
  for (const char32_t c : codePoints(t.text)) {
    if (c == U'"' || c == U'\'' || c == U'\u201C' || c == U'\u201D' || c == U'\u2018' || c == U'\u2019' ||
        c == U'\u300E' || c == U'\u300F' || c == U'\u00AB' || c == U'\u00BB') {
      return "the quotation mark " + hex(c);
    }
    if (c == U'\u300C') {
      if (open) return "\u300C inside a quotation";
      open = true;
    }
    if (c == U'\u300D') {
      if (!open) return "\u300D without \u300C";
      open = false;
    }
  }
  return open ? "\u300C never closed" : std::string();
}

// ": " with the plain colon, " — " with the em dash, and "…" as one
// character.
std::string colonDashAndEllipsis(const Sample& t) {
  const auto cps = codePoints(t.text);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    const bool spaceBefore = i > 0 && cps[i - 1] == U' ';
    const bool spaceAfter = i + 1 < cps.size() && cps[i + 1] == U' ';
    if (c == U':' && (spaceBefore || !spaceAfter)) return "a colon that is not followed by one space alone";
    if (c == U'\u2014' && (!spaceBefore || !spaceAfter)) return "an em dash without a space on each side";
    if (c == U'\u2012' || c == U'\u2013' || c == U'\u2015' || c == U'\u2E3A' || c == U'\u2025') {
      return "the mark " + hex(c) + " where \u2014 or \u2026 belongs";
    }
  }
  return {};
}

const KeySet kTimeUnits = {MessageKey::time_day, MessageKey::time_hour, MessageKey::time_min, MessageKey::time_week,
                           MessageKey::time_year};

// A Latin word and an argument place stand apart from Japanese letters by a
// space; the number of a time unit is written against its unit.
std::string latinWordsAndArgumentsStandApart(const Sample& t) {
  const auto cps = codePoints(t.text);
  const bool timeUnit = kTimeUnits.contains(t.key);
  for (std::size_t i = 0; i + 1 < cps.size(); ++i) {
    const char32_t a = cps[i];
    const char32_t b = cps[i + 1];
    if ((isAsciiLetter(a) && isJapaneseLetter(b)) || (isJapaneseLetter(a) && isAsciiLetter(b))) {
      return "a Latin letter against a Japanese letter";
    }
    if (a == kArgument && isJapaneseLetter(b) && !timeUnit) return "an argument against a Japanese letter";
    if (isJapaneseLetter(a) && b == kArgument) return "a Japanese letter against an argument";
    if (a == kArgument && b == U' ' && timeUnit) return "a space between the number and its time unit";
  }
  return {};
}

// A space sets a Latin word, an argument, the dash or the middle dot apart,
// or follows a colon; never beside Japanese punctuation or a written digit.
std::string spacesOnlyWhereTheyBelong(const Sample& t) {
  const auto cps = codePoints(t.text);
  const auto setsApart = [](char32_t c) {
    return isAsciiLetter(c) || c == kArgument || c == U'\u2014' || c == U'\u00B7';
  };
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (c == U'\u00A0' || c == U'\u202F' || c == U'\t' || (c >= U'\u2000' && c <= U'\u200B'))
      return "the space " + hex(c);
    if (c != U' ') continue;
    if (i == 0 || i + 1 == cps.size()) return "a space at an end of the text";
    const char32_t before = cps[i - 1];
    const char32_t after = cps[i + 1];
    if (before == U' ' || after == U' ') return "two spaces in a row";
    if (isJapanesePunctuation(before) || isJapanesePunctuation(after)) return "a space beside Japanese punctuation";
    if (isDigit(before) || isDigit(after)) return "a space beside a digit";
    if (!setsApart(before) && !setsApart(after) && before != U':') return "a space between Japanese words";
  }
  return {};
}

// ---------------------------------------------------------------------------

std::vector<Rule> rules() {
  return {
      noCodePoints("NoHalfWidthKatakana", {{0xFF61, 0xFF9F, "a half-width form"}}),
      {"SentenceMarksFullWidthLettersAndDigitsHalfWidth", sentenceMarksFullWidthLettersAndDigitsHalfWidth},
      {"CornerBracketsAsQuotationMarks", cornerBracketsAsQuotationMarks},
      {"ColonDashAndEllipsis", colonDashAndEllipsis},
      {"LatinWordsAndArgumentsStandApart", latinWordsAndArgumentsStandApart},
      {"SpacesOnlyWhereTheyBelong", spacesOnlyWhereTheyBelong},
      // The product name, the content word and the names the catalogue
      // quotes; "x" follows the playback speed.
      latinWordsAmong("LatinWordsAreKeptNames", {"Quib", "Quibs", "AI", "Enter", "Wi-Fi", "Telegram"},
                      {{"play_speed_changed", {"x"}}}),
      quibsNamesOnlyTheProduct("QuibsNamesOnlyTheProduct"),
      endsLikeEnglish("EndsAsEnglishEnds", {"\u3002", "\uFF1F", "\uFF01", "\u2026", "\u2026"}),
      lineBreaksAsEnglish("LineBreaksAsInEnglish"),
      // English spells the number of station_need_member as a word ("at
      // least one"); Japanese writes it in digits ("少なくとも1つ").
      numbersAsEnglish("NumbersAsInEnglish", {{"station_need_member", "the number English spells, in digits"}}),
      // Other words for the catalogue's notions.
      avoids(
          "OneWordPerNotion",
          {
              {"\u30B5\u30A4\u30F3\u30A4\u30F3", "signing in is \u30ED\u30B0\u30A4\u30F3"},  // サインイン
              {"\u8CFC\u8AAD", "subscribing to a station is \u30D5\u30A9\u30ED\u30FC"},      // 購読
              {"\u30C1\u30E3\u30F3\u30CD\u30EB", "a station is a \u30B9\u30C6\u30FC\u30B7\u30E7\u30F3"},  // チャンネル
              {"\u901A\u5831", "a report is \u5831\u544A"},                                               // 通報
              {"\u6295\u7A3F\u8005", "an author is \u4F5C\u8005"},                                        // 投稿者
              {"\u30AF\u30EA\u30A8\u30A4\u30BF\u30FC", "an author is \u4F5C\u8005"},             // クリエイター
              {"\u30D6\u30C3\u30AF\u30DE\u30FC\u30AF", "keeping a quib is \u4FDD\u5B58"},        // ブックマーク
              {"\u30B8\u30E3\u30B1\u30C3\u30C8", "a cover is \u30AB\u30D0\u30FC"},               // ジャケット
              {"\u30BF\u30A4\u30E0\u30E9\u30A4\u30F3", "the feed is \u30D5\u30A3\u30FC\u30C9"},  // タイムライン
              {"\u30AF\u30A4\u30D6", "the content word stays in Latin letters, Quib"},           // クイブ
          }),
  };
}

// The rules themselves, on texts that break them.
const std::vector<Breach> kBreaches = {
    {"NoHalfWidthKatakana", MessageKey::record, "\uFF9B\uFF78\uFF75\uFF9D", "Record"},
    {"SentenceMarksFullWidthLettersAndDigitsHalfWidth", MessageKey::logout_confirm, "ログアウトしますか?", "Log out?"},
    {"SentenceMarksFullWidthLettersAndDigitsHalfWidth", MessageKey::report_details_hint, "コメント(任意)",
     "Comment (optional)"},
    {"SentenceMarksFullWidthLettersAndDigitsHalfWidth", MessageKey::enter_otp, "\uFF16桁のコードを入力",
     "Enter the 6-digit code"},
    {"SentenceMarksFullWidthLettersAndDigitsHalfWidth", MessageKey::station_name_hint, "例\uFF1A朝のミックス",
     "e.g. Morning mix"},
    {"CornerBracketsAsQuotationMarks", MessageKey::ai_generated_toggle_hint, "Quib に\u201CAI\u201Dバッジ", "x"},
    {"CornerBracketsAsQuotationMarks", MessageKey::ai_generated_toggle_hint, "Quib に「AI バッジ", "x"},
    {"ColonDashAndEllipsis", MessageKey::station_name_hint, "例:朝のミックス", "e.g. Morning mix"},
    {"ColonDashAndEllipsis", MessageKey::feedback_subtitle, "教えてください—メッセージ", "x"},
    {"ColonDashAndEllipsis", MessageKey::search_hint, "見つけよう\u2025", "Find..."},
    {"LatinWordsAndArgumentsStandApart", MessageKey::create_quib, "Quibを作成", "Create Quib"},
    {"LatinWordsAndArgumentsStandApart", MessageKey::signin_with, "{0}でログイン", "Sign in with {0}"},
    {"LatinWordsAndArgumentsStandApart", MessageKey::time_min, "{0} 分", "{0}m"},
    {"SpacesOnlyWhereTheyBelong", MessageKey::welcome_new_user, "Quibs へようこそ ！", "Welcome to Quibs!"},
    {"SpacesOnlyWhereTheyBelong", MessageKey::enter_otp, "6 桁のコードを入力", "Enter the 6-digit code"},
    {"SpacesOnlyWhereTheyBelong", MessageKey::feed_empty_title, "まだ 何もありません", "Nothing here yet"},
    {"LatinWordsAreKeptNames", MessageKey::resend_otp, "OTP を再送信", "Resend OTP"},
    {"QuibsNamesOnlyTheProduct", MessageKey::tag_empty_title, "ここにはまだ Quibs がありません", "No quibs here yet"},
    {"EndsAsEnglishEnds", MessageKey::too_many_attempts, "試行回数が多すぎます", "Too many attempts."},
    {"EndsAsEnglishEnds", MessageKey::no_results, "見つかりませんでした。", "Nothing found"},
    {"EndsAsEnglishEnds", MessageKey::write_a_comment, "コメントを書く。", "Write a comment.."},
    {"LineBreaksAsInEnglish", MessageKey::stations_empty, "一。二。", "One.\nTwo."},
    {"NumbersAsInEnglish", MessageKey::enter_otp, "六桁のコードを入力", "Enter the 6-digit code"},
    {"NumbersAsInEnglish", MessageKey::title_too_short, "タイトルは5文字以上で入力してください",
     "Title must be at least 3 characters"},
    {"OneWordPerNotion", MessageKey::sign_in, "サインイン", "Sign in"},
};

}  // namespace

Language japanese() {
  return {.code = std::string(kCode),
          .name = "Japanese",
          .samples = samples,
          .rules = rules(),
          .checks = {readsAsEnglishOnlyWhereListed(samples, kSameAsEnglish, Judged::constantTexts)},
          .breaches = kBreaches};
}

}  // namespace quibs::catalogue_lint
