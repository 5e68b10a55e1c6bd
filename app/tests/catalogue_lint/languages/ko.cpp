// The writing rules of the Korean catalogue that a machine can check: which
// texts may read as in English, and the letters, punctuation, spacing,
// particles, counters, polite endings, Latin words and vocabulary of every
// text (constant texts and the templates, plural forms and select cases of the
// message functions alike).
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_lint/languages/languages.h"

namespace quibs::catalogue_lint {
namespace {

// Describes the Korean catalogue to the lint: korean() bundles the code, the parts returned by
// partsOf, the rules, one check and kBreaches into a Language. Rules are either helpers from
// languages.h given Korean lists, or local functions that turn a Sample into code points and
// return an empty string on a pass or a message on the first fault found. Several local rules look
// at the sample's key, through keyName or a KeySet, and cornerBrackets also at its origin.
// Argument places and select places appear in the text as kArgument and kChoice. Breaches name
// rules by their description strings.
constexpr std::string_view kCode = "ko";

// Returns the vector that partsOf keeps; korean() and the English check receive this function, not
// its result.
const std::vector<Sample>& samples() { return partsOf(kCode); }

// ---------------------------------------------------------------------------
// Texts that may read as in English.

const std::vector<SameAsEnglish> kSameAsEnglish = {
    {MessageKey::ai_generated_label, "the badge reads \"AI\" in Latin letters, as in English"},
    {MessageKey::quibs, "the product name \"Quibs\", kept in Latin letters"},
    {MessageKey::quibs_label, "a title that is the product name \"Quibs\", kept in Latin letters"},
    {MessageKey::station_tracks_title, "a title that is the product name \"Quibs\", kept in Latin letters"},
};

// ---------------------------------------------------------------------------
// The rules of the Korean texts.

// Precomposed Hangul syllables (the letters Korean texts are written in).
bool isHangul(char32_t c) { return c >= U'\uAC00' && c <= U'\uD7A3'; }

// substr clamps its count, so a prefix longer than s yields a shorter view that compares unequal;
// an empty prefix always matches.
bool startsWith(std::u32string_view s, std::u32string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
// The size test comes first because s.size() - suffix.size() is unsigned and would wrap for a
// longer suffix; an empty suffix always matches.
bool endsWith(std::u32string_view s, std::u32string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// No space before a full stop, comma, colon, question or exclamation mark or a
// closing parenthesis; after a comma or colon a space; after a full stop, a
// question or an exclamation mark a space, a line break, the end or (three
// dots) another full stop.
std::string spacingAroundPunctuation(const Sample& t) {
  const auto cps = codePoints(t.text);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    // Only the full stop, comma, colon, question mark, exclamation mark and closing parenthesis
    // are judged; every other code point, the opening parenthesis included, is skipped.
    if (std::u32string_view(U".,:?!)").find(c) == std::u32string_view::npos) continue;
    // A space before any of these marks fails, so "로그아웃할까요 ?" stops here.
    if (i > 0 && cps[i - 1] == U' ') return "a space before \"" + utf8(c) + "\"";
    // The end of the text counts as a space, so a mark that closes the text needs nothing after
    // it.
    const char32_t next = i + 1 < cps.size() ? cps[i + 1] : U' ';
    // "예:모닝 믹스" fails here, and so does "계정,Quib".
    if ((c == U',' || c == U':') && next != U' ') return "no space after \"" + utf8(c) + "\"";
    // Another full stop may follow a sentence mark, so "..." passes dot by dot, but "발생했습니다.다시"
    // fails. A closing parenthesis needs nothing after it.
    if ((c == U'.' || c == U'?' || c == U'!') && next != U' ' && next != U'\n' && next != U'.') {
      return "no space after \"" + utf8(c) + "\"";
    }
  }
  return {};
}

// Parentheses hold an aside after a space ("설명 (선택)") or the optional part
// of a particle's double form: "이(가)", "(으)로".
std::string parentheses(const Sample& t) {
  // Each opening parenthesis must take one of three shapes; closing parentheses are not checked
  // here.
  const auto cps = codePoints(t.text);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] != U'(') continue;
    const std::u32string_view rest = std::u32string_view(cps).substr(i);
    // The 이 of "이(가)" stands before the parenthesis, so the check looks one code point back and
    // requires "(가)" right after.
    const bool doubleGa = i > 0 && cps[i - 1] == U'이' && startsWith(rest, U"(가)");
    // "(으)로" needs nothing before it, so it also passes directly after an argument place or at
    // index 0.
    const bool doubleEuro = startsWith(rest, U"(으)로");
    // An aside needs a space just before the parenthesis, so "설명 (선택)" passes. "설명(선택)" fails, and
    // so does "{0}(이)가", since no space precedes its parenthesis and "(이)가" is neither double
    // form.
    const bool aside = i > 0 && cps[i - 1] == U' ';
    if (!doubleGa && !doubleEuro && !aside)
      return "a parenthesis that is neither an aside nor a particle's double form";
  }
  return {};
}

// Corner brackets stand around the title or name of the sharing texts and the
// deletion question, once, and the particle "을" or a space follows them.
const KeySet kCornerBracketKeys = {MessageKey::share_quib_text, MessageKey::share_station_text,
                                   MessageKey::station_delete_confirm};

// Counts both corner brackets over the whole text before deciding by key and origin.
std::string cornerBrackets(const Sample& t) {
  const auto cps = codePoints(t.text);
  const auto opens = std::count(cps.begin(), cps.end(), U'\u300C');
  const auto closes = std::count(cps.begin(), cps.end(), U'\u300D');
  // Outside the three listed keys any corner bracket fails, so "「썸네일」 선택" for crop is rejected.
  if (!kCornerBracketKeys.contains(t.key)) return opens + closes == 0 ? "" : "corner brackets outside the quoted names";
  // For those keys only a sample whose origin is Origin::templateText may hold brackets; every
  // other sample of the same key must hold none.
  if (t.origin != Origin::templateText) return opens + closes == 0 ? "" : "corner brackets in a form or case";
  // Looks for the open bracket, one fixed code point and the close bracket, touching and in that
  // order.
  const auto at = cps.find(U"\u300C\uE000\u300D");
  // Exactly one bracket of each kind and that exact run are required. "{0} 스테이션" with no brackets
  // fails, and so would a second quoted name.
  if (opens != 1 || closes != 1 || at == std::u32string::npos) return "should put the argument in corner brackets once";
  // at + 3 is the index just past the closing bracket. Past the end it counts as a space, so the
  // run may close the text.
  const char32_t after = at + 3 < cps.size() ? cps[at + 3] : U' ';
  // "「{0}」를" fails here because 를 is neither 을 nor a space.
  if (after != U' ' && after != U'을') return "the closing corner bracket is followed by neither \"을\" nor a space";
  return {};
}

// Guillemets stand only around AI in the hint of the AI toggle.
std::string guillemets(const Sample& t) {
  // Counts both guillemets as UTF-8 substrings of the text.
  const auto n = count(t.text, "\u00AB") + count(t.text, "\u00BB");
  // Every other key must have none, so "«썸네일» 선택" for crop fails.
  if (t.key != keyName(MessageKey::ai_generated_toggle_hint)) return n == 0 ? "" : "guillemets outside the AI hint";
  // The AI hint needs exactly two guillemets forming «AI». "Quib에 AI 배지가 표시됩니다" counts 0 and
  // fails.
  return n == 2 && contains(t.text, "\u00ABAI\u00BB") ? "" : "should read \u00ABAI\u00BB, once";
}

// The particle joins "Quib" and "Quibs" with no space, in the forms the
// catalogue writes; any other word follows after a space or a mark.
std::string particlesAfterTheProductWords(const Sample& t) {
  // Each word from latinWords carries an offset that is used as an index into cps. "Quib" and
  // "Quibs" are ASCII, so their byte length equals their code-point length and rest starts right
  // after the word.
  const auto cps = codePoints(t.text);
  for (const auto& w : latinWords(t.text)) {
    // Only these two exact words are judged; "quib" is left to the Latin-words rule.
    if (w.text != "Quib" && w.text != "Quibs") continue;
    const std::u32string_view rest = std::u32string_view(cps).substr(w.at + w.text.size());
    // A space, a mark or the end of the text after the word leaves nothing to judge, so "Quib 만들기"
    // passes.
    if (rest.empty() || !isHangul(rest.front())) continue;
    // Each word has its own accepted forms, tested as prefixes of rest. "Quib으로" and "Quib에서"
    // pass, while "Quib를", "Quib가" and "Quibs은" fail.
    const std::vector<std::u32string_view> forms =
        w.text == "Quib" ? std::vector<std::u32string_view>{U"을", U"이", U"은", U"에", U"으로"}
                         : std::vector<std::u32string_view>{U"는", U"에", U"의"};
    if (std::none_of(forms.begin(), forms.end(), [&](std::u32string_view f) { return startsWith(rest, f); })) {
      // The message quotes the first code point after the word.
      return "\"" + w.text + "\" followed by \"" + utf8(rest.substr(0, 1)) + "\", not one of its particles";
    }
  }
  return {};
}

// What may follow an argument place directly, besides the double forms: the
// fixed particle of a name and the counter or unit after a number.
const std::map<std::string, std::vector<std::u32string>>& fixedAfterArgument() {
  // A function-local static, built on the first call and shared after that. Its keys are plain key
  // names, and each lists what may follow an argument place in that key, matched as a prefix.
  static const std::map<std::string, std::vector<std::u32string>> forms = {
      {"block_confirm", {U"님을"}},
      {"replying_to", {U"에게"}},
      {"share_profile_text", {U"의"}},
      {"station_by", {U"의"}},
      {"comments_count", {U"개"}},
      {"station_quibs_total", {U"개"}},
      {"show_more", {U"개"}},
      {"station_subscribers_count", {U"명"}},
      {"max_quib_duration_reached", {U"분"}},
      {"time_day", {U"일"}},
      {"time_hour", {U"시간"}},
      {"time_min", {U"분"}},
      {"time_week", {U"주"}},
      {"time_year", {U"년"}},
  };
  return forms;
}

// After an argument or a select value a particle is written in its double
// form ("이(가)", "(으)로"), or it is the one fixed form of its key, or a
// counter follows a number; all join the place with no space. Only the
// Telegram text has a space between an argument and its particle.
std::string particlesAfterArguments(const Sample& t) {
  // Judges each argument or select place by what follows it, in this order: a space before Hangul
  // or a parenthesis, the end of the text, a parenthesis, a non-Hangul code point, the double
  // form, and then the key's fixed forms.
  const auto cps = codePoints(t.text);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] != kArgument && cps[i] != kChoice) continue;
    const std::u32string_view rest = std::u32string_view(cps).substr(i + 1);
    // Needs at least two code points after the place. "{0} 의" for station_by and "{0} (으)로" fail
    // here, and only telegram_get_code is let through; a space followed by Latin or a digit moves
    // on to the next tests.
    if (rest.size() >= 2 && rest[0] == U' ' && (isHangul(rest[1]) || rest[1] == U'(') &&
        t.key != keyName(MessageKey::telegram_get_code)) {
      return "a space between an argument and the word it governs";
    }
    // A place that closes the text needs nothing after it.
    if (rest.empty()) continue;
    if (rest[0] == U'(') {
      // Only "(으)로" may open with a parenthesis right after a place, so "{0}(이)가" fails here as
      // well as under the parentheses rule.
      if (!startsWith(rest, U"(으)로")) return "a parenthesis after an argument that is not \"(으)로\"";
      continue;
    }
    // Punctuation, Latin letters and a space not followed by Hangul need no particle.
    if (!isHangul(rest[0])) continue;
    if (startsWith(rest, U"이(가)")) continue;
    // The fixed forms apply only to their own key. "{0}분" passes for time_min, but block_confirm
    // needs "님을", so "{0}을" falls through to the failure below.
    const auto found = fixedAfterArgument().find(t.key);
    if (found != fixedAfterArgument().end() &&
        std::any_of(found->second.begin(), found->second.end(),
                    [&](const std::u32string& f) { return startsWith(rest, f); })) {
      continue;
    }
    // Any other Hangul after a place ends here, such as "{0}가" or "{0}로". substr clamps, so when
    // only one code point follows the place it is quoted alone.
    return "\"" + utf8(rest.substr(0, 2)) +
           "\" after an argument: a particle there is a double form or its key's fixed one";
  }
  return {};
}

// A number written in a text takes its counter or unit with no space ("6자리",
// "10분간").
std::string countersJoinNumbers(const Sample& t) {
  // The i + 2 bound keeps cps[i + 2] inside the text. Only a digit, one space and then Hangul
  // fails, so "6 자리" and "3 자" are rejected and "6자리" passes. A digit spaced from Latin or a mark
  // is not judged.
  const auto cps = codePoints(t.text);
  for (std::size_t i = 0; i + 2 < cps.size(); ++i) {
    if (isDigit(cps[i]) && cps[i + 1] == U' ' && isHangul(cps[i + 2]))
      return "a space between a number and its counter";
  }
  return {};
}

// Texts that take the softer 요 ending: the feedback question, the welcome
// back, the shake subtitle and the feedback kinds.
const KeySet kSoftEnding = {MessageKey::feedback_message_hint, MessageKey::welcome_back,
                            MessageKey::feedback_subtitle_shake, MessageKey::feedback_kind};

// Nouns that end in 요 and are no sentence ending: a like, "좋아요".
constexpr std::u32string_view kNounsEndingInYo[] = {U"좋아요"};

// Statements end in 니다, requests in 세요 (주세요), confirmation questions in
// 할까요?; the softer 요 only in the texts of kSoftEnding. A sentence ends
// before a full stop, question or exclamation mark, a colon, a spaced dash or
// the end of the text; one that ends with a mark is a full sentence.
std::string politeEndings(const Sample& t) {
  // Finds each sentence end and hands check the index of the code point before it, with the mark
  // that closed it, returning the first problem found. The end of the text is checked last, with
  // mark 0.
  const auto cps = codePoints(t.text);
  // In soft texts any 요 ending is accepted, and 나요 is accepted for questions.
  const bool soft = kSoftEnding.contains(t.key);
  const auto check = [&](std::size_t end, char32_t mark) -> std::string {
    // A sentence that ends in Latin, a digit, a parenthesis or a space is not judged, so "Quib?"
    // and "(선택)." pass.
    if (!isHangul(cps[end])) return {};
    // Walks back over unbroken Hangul to take the last word; a space or any other code point stops
    // the walk.
    std::size_t start = end;
    while (start > 0 && isHangul(cps[start - 1])) --start;
    const std::u32string_view word = std::u32string_view(cps).substr(start, end - start + 1);
    const std::string spelledWord = "\"" + utf8(word) + "\"";
    if (mark == U'?') {
      // A question must end in 할까요, or in 나요 in soft texts, so "로그아웃하시겠습니까?" fails.
      if (endsWith(word, U"할까요") || (soft && endsWith(word, U"나요"))) return {};
      return "the question " + spelledWord + " does not end in 할까요";
    }
    // Any word ending in 다 must end in 니다, whatever closes it, so "삭제했다" at the end of the text
    // fails.
    if (endsWith(word, U"다")) return endsWith(word, U"니다") ? "" : spelledWord + " ends in the plain 다, not 니다";
    // Only a full stop or an exclamation mark makes a full sentence; a colon, a spaced dash and
    // the end of the text do not.
    const bool closedByMark = mark == U'.' || mark == U'!';
    // 좋아요 passes as a noun only when no full stop or exclamation mark closes it. "내 Quib을 좋아요."
    // therefore goes on to the 요 test and fails there.
    if (!closedByMark &&
        std::find(std::begin(kNounsEndingInYo), std::end(kNounsEndingInYo), word) != std::end(kNounsEndingInYo)) {
      return {};
    }
    if (endsWith(word, U"요")) {
      // 세요 passes everywhere, and any other 요 only in soft texts, so "발생했어요." in error_occurred
      // fails.
      return endsWith(word, U"세요") || soft ? "" : spelledWord + " takes the softer 요, which this text does not";
    }
    // "시도 횟수 초과." fails here because 초과 ends in neither 니다 nor 세요.
    if (closedByMark) return "the sentence " + spelledWord + " ends in neither 니다 nor 세요";
    // Anything else not closed by a full stop or exclamation mark passes. Titles such as "완료"
    // therefore need no polite ending, nor does "예" before a colon.
    return {};
  };
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    // In a run of full stops only the first dot ends the sentence, since each later dot has a dot
    // before it. The i > 0 test keeps a mark at index 0 from reading before the start.
    const bool markEnds = (c == U'.' || c == U'?' || c == U'!' || c == U':') && i > 0 && cps[i - 1] != U'.';
    // A space just before an em dash ends the sentence at the code point before that space. On
    // "알려줘 — 메시지는 … 전달된다", the dash test finds 알려줘, which ends in neither 다 nor 요 and has no
    // closing mark, so it passes; the end-of-text check then fails 전달된다.
    const bool dashEnds = c == U' ' && i > 0 && i + 1 < cps.size() && cps[i + 1] == U'\u2014';
    if (!markEnds && !dashEnds) continue;
    // Both conditions require i > 0, so i - 1 is always a valid index.
    if (auto problem = check(i - 1, dashEnds ? U'\u2014' : c); !problem.empty()) return problem;
  }
  // An empty text has nothing to check and passes.
  if (!cps.empty()) {
    if (auto problem = check(cps.size() - 1, 0); !problem.empty()) return problem;
  }
  return {};
}

// Rules built from helpers are named by their first argument, and local functions by the name
// beside them in braces. kBreaches refers to rules by these names, so the two must stay in step.
std::vector<Rule> rules() {
  return {
      noCodePoints("Hangul is written in precomposed syllables", {{0x1100, 0x11FF, "a conjoining jamo"},
                                                                  {0x3130, 0x318F, "a compatibility jamo"},
                                                                  {0xA960, 0xA97F, "a conjoining jamo"},
                                                                  {0xD7B0, 0xD7FF, "a conjoining jamo"},
                                                                  {0xFFA0, 0xFFDC, "a half-width jamo"}}),
      noCodePoints("no Han characters or kana", {{0x3040, 0x30FF, "kana"},
                                                 {0x31F0, 0x31FF, "kana"},
                                                 {0x3400, 0x4DBF, "a Han character"},
                                                 {0x4E00, 0x9FFF, "a Han character"},
                                                 {0xF900, 0xFAFF, "a Han character"}}),
      noCodePoints("punctuation is ASCII, not full-width or East Asian",
                   {{0xFF01, 0xFF60, "a full-width form"},
                    {0x3001, 0x3002, "East Asian comma or full stop"},
                    {0x3008, 0x300B, "angle or title brackets"},
                    {0x300E, 0x301F, "East Asian brackets"},
                    {0x30FB, 0x30FB, "katakana middle dot"},
                    {0xFF65, 0xFF65, "half-width middle dot"}}),
      noCodePoints("no quotation marks or apostrophes", {{0x22, 0x22, "straight double quotation mark"},
                                                         {0x27, 0x27, "straight apostrophe"},
                                                         {0x60, 0x60, "grave accent"},
                                                         {0x2018, 0x201F, "curly quotation mark"}}),
      noCodePoints("no en dash, bar or two-dot leader", {{0x2012, 0x2013, "a figure or en dash"},
                                                         {0x2015, 0x2015, "a horizontal bar"},
                                                         {0x2025, 0x2025, "a two-dot leader"},
                                                         {0x2212, 0x2212, "a minus sign"}}),
      plainSpaces("only the ordinary space, one at a time"),
      {"spacing around punctuation", spacingAroundPunctuation},
      {"parentheses hold an aside or a double form", parentheses},
      onlyIn("the ellipsis character in the two waiting texts", "\u2026",
             {MessageKey::update_downloading, MessageKey::update_verifying}, 1),
      onlyIn("three full stops end the two input hints", "..", {MessageKey::search_hint, MessageKey::write_a_comment},
             1),
      onlyIn("the em dash in its six texts", "\u2014",
             {MessageKey::feedback_subtitle, MessageKey::feedback_subtitle_shake, MessageKey::microphone_access_denied,
              MessageKey::notif_edit_approved, MessageKey::report_subtitle, MessageKey::seo_title},
             1),
      spacedMark("the em dash has a space on each side", "\u2014", Spaces::between),
      {"corner brackets around the quoted name", cornerBrackets},
      {"guillemets around AI", guillemets},
      onlyIn("the middle dot separates in two texts", "\u00B7",
             {MessageKey::username_invalid, MessageKey::station_meta}),
      {"particles join Quib and Quibs in their forms", particlesAfterTheProductWords},
      {"particles after an argument", particlesAfterArguments},
      {"counters join the number", countersJoinNumbers},
      {"polite endings", politeEndings},
      onlyIn("the honorific 님 only for the blocked user", "님", {MessageKey::block_confirm}, 1),
      avoids("the user is 나, never addressed", {{"당신", "the user is 나 and the user's things 내"},
                                                 {"귀하", "the user is 나 and the user's things 내"},
                                                 {"여러분", "the user is 나 and the user's things 내"}}),
      latinWordsAmong("Latin words are the product, the content word and the named outside words",
                      {"Quib", "Quibs", "AI", "Enter", "Wi-Fi", "Telegram"}, {{"play_speed_changed", {"x"}}}),
      quibsNamesOnlyTheProduct("Quibs names only the product"),
      contentWordWhereEnglishHasIt("the content word Quib stands where English speaks of quibs"),
      endsLikeEnglish("the text ends as its English text does", {".", "?", "!", "...", "\u2026"}),
      numbersAsEnglish("the numbers of English"),
      lineBreaksAsEnglish("line breaks where English has them"),
      usesTerm("term station", {{"station"}, {"스테이션"}, {}}),
      usesTerm("term tag", {{"tag"}, {"태그"}, {}}),
      usesTerm("term author", {{"author"}, {"작성자"}, {}}),
      usesTerm("term cover", {{"cover"}, {"커버"}, {}}),
      // The report sheet asks for a description where English asks for a comment.
      usesTerm("term comment", {{"comment"}, {"댓글"}, {MessageKey::report_details_hint}}),
      usesTerm("term follower", {{"follower"}, {"팔로워"}, {}}),
      usesTerm("term following", {{"following"}, {"팔로잉", "팔로우"}, {}}),
      usesTerm("term subscription", {{"subscri"}, {"구독"}, {}}),
      // The report sheet's subtitle says that administrators review it.
      usesTerm("term report", {{"report"}, {"신고"}, {MessageKey::report_subtitle}}),
      usesTerm("term moderation review", {{"moderation", "for review", "under review", "pass review"}, {"심사"}, {}}),
      usesTerm("term saved items", {{"bookmark", "save"}, {"저장"}, {}}),
      usesTerm("term device", {{"device"}, {"기기"}, {}}),
      usesTerm("term code", {{"code"}, {"코드"}, {}}),
      usesTerm("term recording", {{"record"}, {"녹음"}, {}}),
      usesTerm("term transcript", {{"transcri"}, {"스크립트"}, {}}),
      usesTerm("term user name", {{"username"}, {"사용자명"}, {}}),
      usesTerm("term display name", {{"display name"}, {"표시 이름"}, {}}),
      usesTerm("term feed", {{"feed"}, {"피드"}, {}}),
      // "Looks like" is no like.
      usesTerm("term like", {{"like"}, {"좋아"}, {MessageKey::copyright_match_found}}),
      usesTerm("term share", {{"share"}, {"공유"}, {}}),
      usesTerm("term sign in", {{"sign in", "signing in"}, {"로그인"}, {}}),
      usesTerm("term log out", {{"log out"}, {"로그아웃"}, {}}),
      usesTerm("term block", {{"block"}, {"차단"}, {}}),
      usesTerm("term edit", {{"edit"}, {"수정"}, {}}),
      usesTerm("term delete", {{"delete"}, {"삭제"}, {}}),
      usesTerm("term search", {{"search"}, {"검색"}, {}}),
      avoids("one word for each notion", {{"채널", "a station is 스테이션"},
                                          {"해시태그", "a tag is 태그"},
                                          {"저자", "an author is 작성자"},
                                          {"크리에이터", "an author is 작성자"},
                                          {"표지", "a cover is 커버"},
                                          {"코멘트", "a comment is 댓글"},
                                          {"팔로어", "a follower is 팔로워"},
                                          {"북마크", "the saved items are 저장"},
                                          {"장치", "a device is 기기"},
                                          {"디바이스", "a device is 기기"},
                                          {"인증번호", "the sign-in code is 코드"},
                                          {"녹화", "a recording is 녹음"},
                                          {"자막", "the transcript is 스크립트"},
                                          {"대본", "the transcript is 스크립트"},
                                          {"사용자 이름", "the user name is 사용자명"},
                                          {"닉네임", "the display name is 표시 이름"},
                                          {"타임라인", "the feed is 피드"},
                                          {"편집", "an edit is 수정"},
                                          {"검수", "the moderators' review is 심사"}}),
  };
}

// ---------------------------------------------------------------------------
// The rules themselves, on texts that break them.

const std::vector<Breach> kBreaches = {
    // U+1100 U+1161 U+11AB: 간 in conjoining jamo.
    {"Hangul is written in precomposed syllables", MessageKey::time_hour, "{0}시\u1100\u1161\u11AB", "{0}h",
     Origin::templateText},
    {"Hangul is written in precomposed syllables", MessageKey::feedback_sent, "감사합니다 \u314B\u314B", "Thanks!"},
    {"no Han characters or kana", MessageKey::security, "保安", "Security"},
    {"no Han characters or kana", MessageKey::done, "완료\u3067\u3059", "Done"},
    {"punctuation is ASCII, not full-width or East Asian", MessageKey::logout_confirm, "로그아웃할까요\uFF1F",
     "Are you sure you want to log out?"},
    {"punctuation is ASCII, not full-width or East Asian", MessageKey::error_occurred,
     "오류가 발생했습니다\u3002 다시 시도해 주세요\u3002", "An error occurred. Please try again later."},
    {"punctuation is ASCII, not full-width or East Asian", MessageKey::report_details_hint, "설명 \uFF08선택\uFF09",
     "Comment (optional)"},
    {"no quotation marks or apostrophes", MessageKey::ai_generated_toggle_hint,
     "Quib에 \u201CAI\u201D 배지가 표시됩니다", "Shows an \u201CAI\u201D badge on the quib"},
    {"no quotation marks or apostrophes", MessageKey::station_delete_confirm, "\"{0}\"을 삭제할까요?",
     "Delete \"{0}\"?", Origin::templateText},
    {"no en dash, bar or two-dot leader", MessageKey::feedback_subtitle,
     "알려주세요 \u2013 메시지는 팀에 바로 전달됩니다",
     "Tell us what happened \u2014 the message goes straight to the team"},
    {"only the ordinary space, one at a time", MessageKey::create_quib, "Quib\u00A0만들기", "Create Quib"},
    {"only the ordinary space, one at a time", MessageKey::station_feed_empty, "없습니다. \n채워보세요.", "x.\ny."},
    {"only the ordinary space, one at a time", MessageKey::cancel, "취소 ", "Cancel"},
    {"spacing around punctuation", MessageKey::logout_confirm, "로그아웃할까요 ?", "Are you sure you want to log out?"},
    {"spacing around punctuation", MessageKey::station_name_hint, "예:모닝 믹스", "e.g. Morning mix"},
    {"spacing around punctuation", MessageKey::error_occurred, "오류가 발생했습니다.다시 시도해 주세요.",
     "An error occurred. Please try again later."},
    {"spacing around punctuation", MessageKey::delete_account_confirm, "계정,Quib,관련된 모든 데이터", "x"},
    {"parentheses hold an aside or a double form", MessageKey::report_details_hint, "설명(선택)", "Comment (optional)"},
    {"parentheses hold an aside or a double form", MessageKey::activity_commented_by, "{0}(이)가 댓글 작성",
     "{0} commented", Origin::templateText},
    {"the ellipsis character in the two waiting texts", MessageKey::search_hint, "새로운 것을 찾아보세요\u2026",
     "Find something new for yourself..."},
    {"the ellipsis character in the two waiting texts", MessageKey::update_downloading, "다운로드 중...",
     "Downloading\u2026"},
    {"three full stops end the two input hints", MessageKey::write_a_comment, "댓글을 남겨보세요.",
     "Write a comment.."},
    {"three full stops end the two input hints", MessageKey::search_hint, "새로운 것을 찾아보세요....",
     "Find something new for yourself..."},
    {"three full stops end the two input hints", MessageKey::feed_empty_title, "아직 아무것도 없습니다...",
     "Nothing here yet"},
    {"the em dash in its six texts", MessageKey::blocked_hint, "차단한 계정은 사라집니다 \u2014 서로에게.",
     "Blocked accounts disappear from the feed, search and comments \u2014 for both of you."},
    {"the em dash in its six texts", MessageKey::seo_title, "Quibs: 짧은 오디오 팟캐스트",
     "Quibs \u2014 Short Audio Podcasts"},
    {"the em dash has a space on each side", MessageKey::feedback_subtitle,
     "알려주세요\u2014메시지는 팀에 바로 전달됩니다",
     "Tell us what happened \u2014 the message goes straight to the team"},
    {"corner brackets around the quoted name", MessageKey::share_station_text,
     "Quibs에서 {0} 스테이션을 들어보세요: {1}", "Listen to the station \"{0}\" on Quibs: {1}", Origin::templateText},
    {"corner brackets around the quoted name", MessageKey::station_delete_confirm, "「{0}」를 삭제할까요?",
     "Delete \"{0}\"?", Origin::templateText},
    {"corner brackets around the quoted name", MessageKey::crop, "「썸네일」 선택", "Choose a thumbnail"},
    {"guillemets around AI", MessageKey::ai_generated_toggle_hint, "Quib에 AI 배지가 표시됩니다",
     "Shows an \u201CAI\u201D badge on the quib"},
    {"guillemets around AI", MessageKey::crop, "\u00AB썸네일\u00BB 선택", "Choose a thumbnail"},
    {"the middle dot separates in two texts", MessageKey::signin_hint, "좋아요·댓글·저장", "Sign in to like, comment"},
    {"particles join Quib and Quibs in their forms", MessageKey::quib_deleted_successfully, "Quib를 삭제했습니다",
     "Quib deleted successfully"},
    {"particles join Quib and Quibs in their forms", MessageKey::welcome, "Quibs은 환영합니다", "Welcome to Quibs"},
    {"particles join Quib and Quibs in their forms", MessageKey::tag_empty_title, "아직 Quib가 없습니다",
     "No quibs here yet"},
    {"particles after an argument", MessageKey::activity_liked_by, "{0}가 좋아함", "{0} liked", Origin::templateText},
    {"particles after an argument", MessageKey::signin_with, "{0}로 로그인", "Sign in with {0}", Origin::templateText},
    {"particles after an argument", MessageKey::signin_with, "{0} (으)로 로그인", "Sign in with {0}",
     Origin::templateText},
    {"particles after an argument", MessageKey::station_by, "{0} 의 스테이션", "Station by {0}", Origin::templateText},
    {"particles after an argument", MessageKey::block_confirm, "{0}을 차단할까요?", "Block {0}?", Origin::templateText},
    {"particles after an argument", MessageKey::time_min, "{0} 분", "{0}m", Origin::templateText},
    {"counters join the number", MessageKey::enter_otp, "6 자리 코드를 입력하세요", "Enter the 6-digit code"},
    {"counters join the number", MessageKey::title_too_short, "제목은 3 자 이상이어야 합니다",
     "Title must be at least 3 characters"},
    {"polite endings", MessageKey::quib_deleted_successfully, "Quib을 삭제했다", "Quib deleted successfully"},
    {"polite endings", MessageKey::error_occurred, "오류가 발생했어요. 나중에 다시 시도해 주세요.",
     "An error occurred. Please try again later."},
    {"polite endings", MessageKey::notif_liked_quib, "내 Quib을 좋아요.", "Liked your quib"},
    {"polite endings", MessageKey::logout_confirm, "로그아웃하시겠습니까?", "Are you sure you want to log out?"},
    {"polite endings", MessageKey::too_many_attempts, "시도 횟수 초과. 나중에 다시 시도해 주세요.",
     "Too many attempts. Please try again later."},
    {"polite endings", MessageKey::feedback_subtitle, "무슨 일이 있었는지 알려줘 — 메시지는 팀에 바로 전달된다",
     "Tell us what happened \u2014 the message goes straight to the team"},
    {"the honorific 님 only for the blocked user", MessageKey::replying_to, "{0}님에게 답글", "Replying to {0}",
     Origin::templateText},
    {"the user is 나, never addressed", MessageKey::notif_published, "당신의 Quib이 공개되었습니다",
     "Your quib is now live"},
    {"Latin words are the product, the content word and the named outside words", MessageKey::resend_otp,
     "OTP 다시 보내기", "Resend OTP"},
    {"Latin words are the product, the content word and the named outside words", MessageKey::create_quib,
     "quib 만들기", "Create Quib"},
    {"Quibs names only the product", MessageKey::station_search_quibs, "Quibs 검색", "Search quibs"},
    {"the content word Quib stands where English speaks of quibs", MessageKey::tag_empty_title,
     "아직 아무것도 없습니다", "No quibs here yet"},
    {"the content word Quib stands where English speaks of quibs", MessageKey::feed_empty_title, "아직 Quib이 없습니다",
     "Nothing here yet"},
    {"the text ends as its English text does", MessageKey::offline_message,
     "Wi-Fi 또는 모바일 데이터를 확인하고 다시 시도하세요", "Check your Wi-Fi or mobile data and try again."},
    {"the text ends as its English text does", MessageKey::title_too_short, "제목은 3자 이상이어야 합니다.",
     "Title must be at least 3 characters"},
    {"the text ends as its English text does", MessageKey::welcome_back, "다시 오셨네요", "Welcome back!"},
    {"the text ends as its English text does", MessageKey::write_a_comment, "댓글을 남겨보세요\u2026",
     "Write a comment.."},
    {"the numbers of English", MessageKey::station_name_too_short, "이름은 5자 이상이어야 합니다",
     "Name must be at least 3 characters"},
    {"the numbers of English", MessageKey::enter_otp, "여섯 자리 코드를 입력하세요", "Enter the 6-digit code"},
    {"line breaks where English has them", MessageKey::stations_all_empty,
     "아직 공개 스테이션이 없습니다. 첫 번째 스테이션을 만들어 보세요.",
     "No public stations yet.\nBe the first to create one."},
    {"term station", MessageKey::station_new, "새 채널", "New Station"},
    {"term tag", MessageKey::station_search_tags, "키워드 검색", "Search tags"},
    {"term author", MessageKey::authors_label, "크리에이터", "Authors"},
    {"term cover", MessageKey::add_cover, "표지 추가", "Add cover"},
    {"term following", MessageKey::notif_followed, "나를 구독하기 시작했습니다", "Started following you"},
    {"term subscription", MessageKey::station_subscribe, "팔로우", "Subscribe"},
    {"term report", MessageKey::report_send, "보내기", "Submit report"},
    {"term code", MessageKey::otp_invalid, "인증번호가 올바르지 않습니다", "The code provided is invalid"},
    {"term recording", MessageKey::publish_record, "녹화 게시", "Publish Record"},
    {"term user name", MessageKey::username, "@아이디", "@username"},
    {"term display name", MessageKey::display_name_required, "닉네임을 입력하세요", "Enter a display name"},
    {"term share", MessageKey::share_image, "이미지 보내기", "Share image"},
    {"term sign in", MessageKey::sign_in, "접속", "Sign in"},
    {"term log out", MessageKey::logout, "접속 종료", "Log Out"},
    {"term block", MessageKey::block_user, "숨기기", "Block"},
    {"term delete", MessageKey::delete_, "제거", "Delete"},
    {"term search", MessageKey::search_language, "언어 찾기", "Search Language"},
    {"term comment", MessageKey::no_comments_yet, "아직 코멘트가 없습니다", "No comments yet"},
    {"term follower", MessageKey::followers_title, "팔로어", "Followers"},
    {"term moderation review", MessageKey::edit_pending, "수정 사항 검토 중", "Edit under review"},
    {"term saved items", MessageKey::activity_bookmarks, "북마크", "Bookmarks"},
    {"term device", MessageKey::current_device, "이 장치", "This device"},
    {"term transcript", MessageKey::transcript_title, "자막", "Transcript"},
    {"term feed", MessageKey::feed, "타임라인", "Feed"},
    {"term like", MessageKey::notif_comment_liked, "내 댓글에 반응했습니다", "Liked your comment"},
    {"term edit", MessageKey::edit_profile, "프로필 편집", "Edit Profile"},
    {"one word for each notion", MessageKey::display_name, "닉네임", "Display name"},
    {"one word for each notion", MessageKey::username_invalid, "사용자 이름은 4자 이상", "Username must be at least 4"},
};

}  // namespace

// kBreaches becomes the breaches, and the English check receives only the sample function and the
// table, with no Judged argument.
Language korean() {
  return {.code = std::string(kCode),
          .name = "Korean",
          .samples = samples,
          .rules = rules(),
          .checks = {readsAsEnglishOnlyWhereListed(samples, kSameAsEnglish)},
          .breaches = kBreaches};
}

}  // namespace quibs::catalogue_lint
