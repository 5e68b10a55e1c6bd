// The writing rules of the Japanese catalogue that a machine can check: which
// constant texts may read as in English, and the punctuation, spacing, Latin
// words, numbers and vocabulary of every text (constant texts and the
// templates, plural forms and select cases of the message functions alike).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "generated/catalogues/messages_all.h"
#include "generated/catalogues/messages_en.h"
#include "generated/catalogues/writing_rules_es_ja.h"

namespace quibs {
namespace {

using writing_rules_es_ja::CatalogueText;
using writing_rules_es_ja::codePoints;
using writing_rules_es_ja::kArgument;
using writing_rules_es_ja::spelled;

// ---------------------------------------------------------------------------
// Texts that may read as in English.

struct SameAsEnglish {
  MessageKey key;
  const char* reason;
};

constexpr SameAsEnglish kSameAsEnglish[] = {
    {MessageKey::ai_generated_label, "the badge reads \"AI\" in Latin letters, as in English"},
    {MessageKey::quibs, "a title that is the product name \"Quibs\", kept in Latin letters"},
    {MessageKey::quibs_label, "a title that is the product name \"Quibs\", kept in Latin letters"},
    {MessageKey::station_tracks_title, "a title that is the product name \"Quibs\", kept in Latin letters"},
};

// Linear search over the table; a key that is not listed gives nullptr, which the test below reads
// as "must differ from English".
const SameAsEnglish* sameAsEnglish(MessageKey key) {
  const auto found = std::find_if(std::begin(kSameAsEnglish), std::end(kSameAsEnglish),
                                  [key](const SameAsEnglish& s) { return s.key == key; });
  return found == std::end(kSameAsEnglish) ? nullptr : found;
}

TEST(JapaneseCatalogue, OnlyTheListedConstantTextsReadAsInEnglish) {
  // The assertion stops the test when no "ja" catalogue is found, before the catalogue is
  // dereferenced.
  const MessageLookup* ja = findExact("ja");
  ASSERT_NE(ja, nullptr);
  const MessageLookup& en = messages_en::messages();
  for (const auto& e : ja->entries()) {
    // Message functions are skipped, so only constant texts are compared with English here.
    if (e.function != nullptr) continue;
    const std::string_view english = en.entry(e.key).text;
    // A listed key fails when its text drifts from English, and an unlisted key fails when it
    // still equals English; both failures name the key.
    if (const SameAsEnglish* same = sameAsEnglish(e.key)) {
      EXPECT_EQ(e.text, english) << keyName(e.key) << ": " << same->reason;
    } else {
      EXPECT_NE(e.text, english) << keyName(e.key) << " still shows its English text";
    }
  }
}

// ---------------------------------------------------------------------------
// Characters.

bool isLatin(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Only ASCII digits count; full-width digits have their own rule, and codePoints has already
// turned argument places into kArgument.
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Kana, kanji and the marks that belong to words (ー, 々); not the
// punctuation of the Japanese blocks.
bool isJapaneseLetter(char32_t c) {
  // The katakana block is taken whole except U+30FB, the middle dot ・, which kJapanesePunctuation
  // counts as punctuation; 々 is added by hand because it lies outside the kana and kanji ranges.
  return (c >= U'\u3041' && c <= U'\u309F') || (c >= U'\u30A0' && c <= U'\u30FF' && c != U'\u30FB') ||
         (c >= U'\u3400' && c <= U'\u4DBF') || (c >= U'\u4E00' && c <= U'\u9FFF') || c == U'\u3005';
}

// 、 。 ・ 「 」 ？ ！ （ ）
constexpr std::u32string_view kJapanesePunctuation = U"\u3001\u3002\u30FB\u300C\u300D\uFF1F\uFF01\uFF08\uFF09";

bool isJapanesePunctuation(char32_t c) { return kJapanesePunctuation.find(c) != std::u32string_view::npos; }

bool keyIn(std::span<const MessageKey> keys, MessageKey key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The words of Latin letters in `cps`, a hyphen joining two parts ("Wi-Fi"),
// each with its position.
struct LatinWord {
  // Index of the word's first code point in the sequence passed in, so a caller can look at what
  // precedes the word.
  std::size_t at;
  std::u32string word;
};

std::vector<LatinWord> latinWords(const std::u32string& cps) {
  std::vector<LatinWord> words;
  for (std::size_t i = 0; i < cps.size();) {
    if (!isLatin(cps[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    // A hyphen joins only when a Latin letter follows it: "Wi-Fi" gives one word at 0, while "AI-"
    // stops before the hyphen and yields "AI". A word never starts with a hyphen, since it starts
    // only at a letter.
    while (end < cps.size() &&
           (isLatin(cps[end]) || (cps[end] == U'-' && end + 1 < cps.size() && isLatin(cps[end + 1]))))
      ++end;
    words.push_back({i, cps.substr(i, end - i)});
    // Scanning resumes after the word, so each letter belongs to exactly one word.
    i = end;
  }
  return words;
}

std::string ascii(std::u32string_view word) {
  std::string out;
  // Words from latinWords hold only ASCII letters and hyphens, so the '?' branch is not reached
  // for them and the word prints as written.
  for (const char32_t c : word) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// ---------------------------------------------------------------------------
// The rules. Each gives what is wrong with a text, or nothing.

std::string noHalfWidthKatakana(const CatalogueText& t) {
  for (const char32_t c : codePoints(t.text)) {
    // The first code point of this range fails the text; later ones are not reported.
    if (c >= U'\uFF61' && c <= U'\uFF9F') return "the half-width form " + spelled(c);
  }
  return {};
}

// 。、？！（） full-width; letters, digits and the colon half-width.
std::string sentenceMarksFullWidthLettersAndDigitsHalfWidth(const CatalogueText& t) {
  for (const char32_t c : codePoints(t.text)) {
    // These ASCII marks are refused wherever they stand, so "ログアウトしますか?" fails on '?'. The
    // half-width colon is not listed because it is the expected form; colonDashAndEllipsis checks
    // its spacing.
    if (c == U'.' || c == U',' || c == U'?' || c == U'!' || c == U'(' || c == U')' || c == U';') {
      return "the ASCII mark " + spelled(c) + " where Japanese punctuation belongs";
    }
    // Full-width digits and full-width upper- and lower-case Latin letters.
    if ((c >= U'\uFF10' && c <= U'\uFF19') || (c >= U'\uFF21' && c <= U'\uFF3A') ||
        (c >= U'\uFF41' && c <= U'\uFF5A')) {
      return "the full-width letter or digit " + spelled(c);
    }
    // The full-width comma, full stop, colon and semicolon, and the ideographic space.
    if (c == U'\uFF0C' || c == U'\uFF0E' || c == U'\uFF1A' || c == U'\uFF1B' || c == U'\u3000') {
      return "the full-width form " + spelled(c);
    }
  }
  return {};
}

std::string cornerBracketsAsQuotationMarks(const CatalogueText& t) {
  // Tracks whether a 「 is open, so quotations cannot nest and each 「 needs a later 」.
  bool open = false;
  for (const char32_t c : codePoints(t.text)) {
    // Any other quotation mark fails before the brackets are looked at, the double corner brackets
    // 『』 included.
    if (c == U'"' || c == U'\'' || c == U'\u201C' || c == U'\u201D' || c == U'\u2018' || c == U'\u2019' ||
        c == U'\u300E' || c == U'\u300F' || c == U'\u00AB' || c == U'\u00BB') {
      return "the quotation mark " + spelled(c);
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
  // An unclosed 「 is reported only after the whole text is scanned, as in "Quib に「AI バッジ".
  return open ? "\u300C never closed" : std::string();
}

// ": " with the plain colon, " — " with the em dash, and "…" as one
// character.
std::string colonDashAndEllipsis(const CatalogueText& t) {
  const auto cps = codePoints(t.text);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    // Neighbours are read only inside the text, so a mark at the start has no space before it and
    // a mark at the end has none after it.
    const bool spaceBefore = i > 0 && cps[i - 1] == U' ';
    const bool spaceAfter = i + 1 < cps.size() && cps[i + 1] == U' ';
    // A colon needs one space after it and none before: "例: 朝" passes, while "例:朝" and "例 : 朝"
    // fail, and a colon that ends the text always fails.
    if (c == U':' && (spaceBefore || !spaceAfter)) return "a colon that is not followed by one space alone";
    // "教えてください—メッセージ" fails, while "A — B" passes.
    if (c == U'\u2014' && (!spaceBefore || !spaceAfter)) return "an em dash without a space on each side";
    // These marks are refused whatever spaces surround them.
    if (c == U'\u2012' || c == U'\u2013' || c == U'\u2015' || c == U'\u2E3A' || c == U'\u2025') {
      return "the mark " + spelled(c) + " where \u2014 or \u2026 belongs";
    }
  }
  return {};
}

// Keys whose number is written directly against its unit, as in "{0}分".
constexpr MessageKey kTimeUnits[] = {MessageKey::time_day, MessageKey::time_hour, MessageKey::time_min,
                                     MessageKey::time_week, MessageKey::time_year};

// A Latin word and an argument place stand apart from Japanese letters by a
// space; the number of a time unit is written against its unit.
std::string latinWordsAndArgumentsStandApart(const CatalogueText& t) {
  const auto cps = codePoints(t.text);
  const bool timeUnit = keyIn(kTimeUnits, t.key);
  // The loop runs over pairs of neighbours; a text of fewer than two code points has no pairs and
  // passes.
  for (std::size_t i = 0; i + 1 < cps.size(); ++i) {
    const char32_t a = cps[i];
    const char32_t b = cps[i + 1];
    // "Quibを作成" fails on the pair b/を. "Quib を作成" passes here, and spacesOnlyWhereTheyBelong
    // judges the space itself.
    if ((isLatin(a) && isJapaneseLetter(b)) || (isJapaneseLetter(a) && isLatin(b))) {
      return "a Latin letter against a Japanese letter";
    }
    // Time units are the only place where an argument may touch a following Japanese letter:
    // "{0}分" passes for time_min, but "{0}でログイン" fails for signin_with.
    if (a == kArgument && isJapaneseLetter(b) && !timeUnit) return "an argument against a Japanese letter";
    // Time units get no exception here: a Japanese letter directly before an argument always
    // fails.
    if (isJapaneseLetter(a) && b == kArgument) return "a Japanese letter against an argument";
    // For a time unit the space is the fault itself, so "{0} 分" fails.
    if (a == kArgument && b == U' ' && timeUnit) return "a space between the number and its time unit";
  }
  return {};
}

// A space sets a Latin word, an argument, the dash or the middle dot apart,
// or follows a colon; never beside Japanese punctuation or a written digit.
std::string spacesOnlyWhereTheyBelong(const CatalogueText& t) {
  const auto cps = codePoints(t.text);
  // The middle dot here is U+00B7, not the Japanese ・, which counts as punctuation and may not
  // touch a space.
  const auto setsApart = [](char32_t c) { return isLatin(c) || c == kArgument || c == U'\u2014' || c == U'\u00B7'; };
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    // Tabs, no-break spaces and the range up to the zero-width space are refused outright; U+0020
    // is the only space that goes on to the checks below.
    if (c == U'\u00A0' || c == U'\u202F' || c == U'\t' || (c >= U'\u2000' && c <= U'\u200B'))
      return "the space " + spelled(c);
    if (c != U' ') continue;
    // This check runs before the neighbours are read, so cps[i - 1] and cps[i + 1] stay in range
    // below.
    if (i == 0 || i + 1 == cps.size()) return "a space at an end of the text";
    const char32_t before = cps[i - 1];
    const char32_t after = cps[i + 1];
    if (before == U' ' || after == U' ') return "two spaces in a row";
    // "Quibs へようこそ ！" passes its first space (s stands before it) but fails at the space before ！.
    if (isJapanesePunctuation(before) || isJapanesePunctuation(after)) return "a space beside Japanese punctuation";
    // "6 桁のコードを入力" fails here; an argument place is not a digit, so a space after "{0}" is not
    // caught by this check.
    if (isDigit(before) || isDigit(after)) return "a space beside a digit";
    // When neither side sets the space apart and no colon precedes it, the space stands between
    // Japanese words, so "まだ 何もありません" fails.
    if (!setsApart(before) && !setsApart(after) && before != U':') return "a space between Japanese words";
  }
  return {};
}

// Latin words kept as they are: the product name, the content word and the
// names the catalogue quotes. "x" follows the playback speed.
constexpr std::u32string_view kKeptLatinWords[] = {U"Quib", U"Quibs", U"AI", U"Enter", U"Wi-Fi", U"Telegram"};

std::string latinWordsAreKeptNames(const CatalogueText& t) {
  const auto cps = codePoints(t.text);
  for (const auto& w : latinWords(cps)) {
    // Kept words match whole and with case, so "ai" fails while "AI" passes.
    if (std::find(std::begin(kKeptLatinWords), std::end(kKeptLatinWords), w.word) != std::end(kKeptLatinWords))
      continue;
    // "{0}x" passes because codePoints turned "{0}" into kArgument; a written "1.5x" fails because
    // a digit precedes the x.
    if (w.word == U"x" && w.at > 0 && cps[w.at - 1] == kArgument) continue;
    // Only the first word that is not kept is reported: "OTP を再送信" fails on "OTP".
    return "the Latin word \"" + ascii(w.word) + "\", which Japanese writes in its own letters";
  }
  return {};
}

// "Quibs" is the product name and three titles; a quib, one or many, is "Quib".
constexpr MessageKey kProductName[] = {
    MessageKey::listen_on_quibs,
    MessageKey::quibs,
    MessageKey::quibs_label,
    MessageKey::seo_description,
    MessageKey::seo_title,
    MessageKey::share_quib_text,
    MessageKey::share_profile_subject,
    MessageKey::share_profile_text,
    MessageKey::share_station_subject,
    MessageKey::share_station_text,
    MessageKey::station_tracks_title,
    MessageKey::welcome,
    MessageKey::welcome_new_user,
};

std::string quibsNamesOnlyTheProduct(const CatalogueText& t) {
  // The listed keys may use either word. Elsewhere only the whole word "Quibs" fails, so "Quib"
  // passes.
  if (keyIn(kProductName, t.key)) return {};
  for (const auto& w : latinWords(codePoints(t.text))) {
    if (w.word == U"Quibs") return "\"Quibs\" where the content word \"Quib\" belongs";
  }
  return {};
}

// A text ends with 。, ？, ！ or … where its English text ends with a full
// stop, a question mark, an exclamation mark or an ellipsis, and otherwise
// with none of them.
char32_t expectedEnding(std::string_view english) {
  // The two-dot test comes first so that "Find..." and "Write a comment.." expect … rather than 。.
  if (english.ends_with("..") || english.ends_with("\u2026")) return U'\u2026';
  if (english.ends_with(".")) return U'\u3002';
  if (english.ends_with("?")) return U'\uFF1F';
  if (english.ends_with("!")) return U'\uFF01';
  // Zero means that English ends without any mark this rule maps.
  return 0;
}

std::string endsAsEnglishEnds(const CatalogueText& t) {
  // A part with no English text is not judged.
  if (t.english.empty()) return {};
  const auto cps = codePoints(t.text);
  // An empty text has no last code point; 0 never equals an expected mark, so an empty text fails
  // whenever English ends with one.
  const char32_t last = cps.empty() ? 0 : cps.back();
  const char32_t expected = expectedEnding(t.english);
  const bool endsInMark = last == U'\u3002' || last == U'\uFF1F' || last == U'\uFF01' || last == U'\u2026';
  // "試行回数が多すぎます" fails for "Too many attempts." because 。 is expected.
  if (expected != 0 && last != expected) return "should end with " + spelled(expected) + ", as English ends";
  // "見つかりませんでした。" fails for "Nothing found": English has no closing mark, so none of the four
  // marks may close the Japanese text.
  if (expected == 0 && endsInMark) return "ends with " + spelled(last) + " where English ends without a mark";
  return {};
}

std::string lineBreaksAsInEnglish(const CatalogueText& t) {
  // The lineBreaks values of the two texts must agree: "一。二。" fails against "One.\nTwo.".
  if (t.english.empty() || writing_rules_es_ja::lineBreaks(t.text) == writing_rules_es_ja::lineBreaks(t.english))
    return {};
  return "English has " + std::to_string(writing_rules_es_ja::lineBreaks(t.english)) + " line breaks";
}

// Texts whose number English spells out as a word, and Japanese writes in
// digits ("少なくとも1つ" for "at least one").
constexpr MessageKey kNumberInDigitsOnly[] = {MessageKey::station_need_member};

std::string numbersAsInEnglish(const CatalogueText& t) {
  // Digit runs are compared as ordered lists. "6桁のコードを入力" therefore matches "Enter the 6-digit
  // code", while "六桁" (no run) and "5文字" against "3" both fail.
  if (t.english.empty() || writing_rules_es_ja::digitRuns(t.text) == writing_rules_es_ja::digitRuns(t.english))
    return {};
  // This is the only exception: a constant text of a listed key may write digits where English has
  // none.
  if (t.constant() && keyIn(kNumberInDigitsOnly, t.key) && writing_rules_es_ja::digitRuns(t.english).empty()) return {};
  return "not the numbers of the English text";
}

struct Avoided {
  std::u32string_view word;
  const char* why;
};

// Other words for the catalogue's notions.
constexpr Avoided kAvoided[] = {
    {U"\u30B5\u30A4\u30F3\u30A4\u30F3", "signing in is \u30ED\u30B0\u30A4\u30F3"},               // サインイン
    {U"\u8CFC\u8AAD", "subscribing to a station is \u30D5\u30A9\u30ED\u30FC"},                   // 購読
    {U"\u30C1\u30E3\u30F3\u30CD\u30EB", "a station is a \u30B9\u30C6\u30FC\u30B7\u30E7\u30F3"},  // チャンネル
    {U"\u901A\u5831", "a report is \u5831\u544A"},                                               // 通報
    {U"\u6295\u7A3F\u8005", "an author is \u4F5C\u8005"},                                        // 投稿者
    {U"\u30AF\u30EA\u30A8\u30A4\u30BF\u30FC", "an author is \u4F5C\u8005"},                      // クリエイター
    {U"\u30D6\u30C3\u30AF\u30DE\u30FC\u30AF", "keeping a quib is \u4FDD\u5B58"},                 // ブックマーク
    {U"\u30B8\u30E3\u30B1\u30C3\u30C8", "a cover is \u30AB\u30D0\u30FC"},                        // ジャケット
    {U"\u30BF\u30A4\u30E0\u30E9\u30A4\u30F3", "the feed is \u30D5\u30A3\u30FC\u30C9"},           // タイムライン
    {U"\u30AF\u30A4\u30D6", "the content word stays in Latin letters, Quib"},                    // クイブ
};

std::string oneWordPerNotion(const CatalogueText& t) {
  const auto cps = codePoints(t.text);
  for (const auto& avoided : kAvoided) {
    // A word is found even inside a longer word. When several occur, table order decides which one
    // is reported.
    if (cps.find(avoided.word) != std::u32string::npos) return "a word to avoid: " + std::string(avoided.why);
  }
  return {};
}

// ---------------------------------------------------------------------------

struct Rule {
  const char* name;
  // A plain function pointer, which keeps the Rule entries literal so kRules can be constexpr.
  std::string (*problem)(const CatalogueText&);
};

// Lets gtest print a parameter by its rule name rather than as raw bytes.
void PrintTo(const Rule& rule, std::ostream* os) { *os << rule.name; }

// The instantiation below uses these names as test names, so they stay letters and digits;
// kBreaches refers to rules by the same strings.
constexpr Rule kRules[] = {
    {"NoHalfWidthKatakana", noHalfWidthKatakana},
    {"SentenceMarksFullWidthLettersAndDigitsHalfWidth", sentenceMarksFullWidthLettersAndDigitsHalfWidth},
    {"CornerBracketsAsQuotationMarks", cornerBracketsAsQuotationMarks},
    {"ColonDashAndEllipsis", colonDashAndEllipsis},
    {"LatinWordsAndArgumentsStandApart", latinWordsAndArgumentsStandApart},
    {"SpacesOnlyWhereTheyBelong", spacesOnlyWhereTheyBelong},
    {"LatinWordsAreKeptNames", latinWordsAreKeptNames},
    {"QuibsNamesOnlyTheProduct", quibsNamesOnlyTheProduct},
    {"EndsAsEnglishEnds", endsAsEnglishEnds},
    {"LineBreaksAsInEnglish", lineBreaksAsInEnglish},
    {"NumbersAsInEnglish", numbersAsInEnglish},
    {"OneWordPerNotion", oneWordPerNotion},
};

class JapaneseWritingRule : public testing::TestWithParam<Rule> {};

TEST_P(JapaneseWritingRule, HoldsForEveryText) {
  const MessageLookup* ja = findExact("ja");
  ASSERT_NE(ja, nullptr);
  const auto texts = writing_rules_es_ja::textsOf(*ja);
  // With no texts, every rule would pass without checking anything.
  ASSERT_FALSE(texts.empty());
  for (const auto& t : texts) {
    // Every text is checked even after a failure, so one run lists all the texts that break the
    // rule.
    const std::string problem = GetParam().problem(t);
    EXPECT_TRUE(problem.empty()) << t.where() << ": " << problem << "\n  text: " << t.text;
  }
}

// The name generator gives each rule its own test, named after Rule::name.
INSTANTIATE_TEST_SUITE_P(Japanese, JapaneseWritingRule, testing::ValuesIn(kRules),
                         [](const testing::TestParamInfo<Rule>& info) { return std::string(info.param.name); });

// The rules themselves, on texts that break them.
struct Breach {
  // Must equal a name in kRules; IsCaught fails on an unknown name rather than skipping the
  // breach.
  const char* rule;
  MessageKey key;
  const char* text;
  const char* english;
};

void PrintTo(const Breach& b, std::ostream* os) { *os << b.rule << ": " << b.text; }

// Each entry is a text that the named rule must reject, which shows that the rule fires on a known
// bad text.
constexpr Breach kBreaches[] = {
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

class JapaneseWritingRuleBreach : public testing::TestWithParam<Breach> {};

TEST_P(JapaneseWritingRuleBreach, IsCaught) {
  const Breach& b = GetParam();
  const auto rule = std::find_if(std::begin(kRules), std::end(kRules),
                                 [&](const Rule& r) { return std::string_view(r.name) == b.rule; });
  // Without this assertion, a misspelt rule name would leave rule at the end of kRules, and that
  // iterator would then be dereferenced.
  ASSERT_NE(rule, std::end(kRules)) << b.rule;
  // The breach is judged as built here, apart from the catalogue, with its own English text.
  const CatalogueText t{b.key, "", b.text, b.english};
  // The test checks only that the rule reports a problem, not which message it gives.
  EXPECT_FALSE(rule->problem(t).empty());
}

// Without a name generator the cases are numbered; the PrintTo overload above shows each one's
// rule and text in the output.
INSTANTIATE_TEST_SUITE_P(Japanese, JapaneseWritingRuleBreach, testing::ValuesIn(kBreaches));

}  // namespace
}  // namespace quibs
