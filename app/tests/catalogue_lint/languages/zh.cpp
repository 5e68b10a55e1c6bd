// The writing rules of the Chinese catalogue (simplified characters) that a
// machine can check: which texts may read as in English, and the characters,
// full-width and half-width punctuation, spacing, Latin words, numbers and
// vocabulary of every text (constant texts and the templates, plural forms and
// select cases of the message functions alike).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_lint/languages/languages.h"

namespace quibs::catalogue_lint {
namespace {

// The language code. It selects this catalogue's samples through partsOf and becomes the code
// field of the Language that chinese() returns.
constexpr std::string_view kCode = "zh";

// The samples of the zh catalogue. chinese() hands this function over uncalled, both as the
// samples field and to the catalogue check for texts that read as in English.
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
// The rules of the Chinese texts.

// Han characters of the unified block and its first extension.
bool isHan(char32_t c) { return (c >= U'\u4E00' && c <= U'\u9FFF') || (c >= U'\u3400' && c <= U'\u4DBF'); }

// ，。：、？！（）《》「」 and the ellipsis: the full-width marks, which no space
// touches.
constexpr std::u32string_view kFullWidthMarks =
    U"\uFF0C\u3002\uFF1A\u3001\uFF1F\uFF01\uFF08\uFF09\u300A\u300B\u300C\u300D\u2026";

// A linear search of the thirteen marks in kFullWidthMarks. The check on spaces uses it to refuse
// a space on either side of any of them.
bool isFullWidthMark(char32_t c) { return kFullWidthMarks.find(c) != std::u32string_view::npos; }

// Half-width characters are letters, digits and spaces; besides them only the
// "@" that starts the user name and the hyphen inside a Latin word ("Wi-Fi").
// Letters and digits are never full-width.
std::string halfWidthOnlyWhereItBelongs(const Sample& t) {
  // Walks the code points and returns a message for the first one out of place, so one sample
  // reports at most one offending character.
  const auto cps = codePoints(t.text);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    // Full-width digits, the full-width @ and capital letters, full-width small letters, and the
    // full-width hyphen-minus, full stop and tilde are refused before any other test, wherever
    // they stand.
    if ((c >= U'\uFF10' && c <= U'\uFF19') || (c >= U'\uFF20' && c <= U'\uFF3A') ||
        (c >= U'\uFF41' && c <= U'\uFF5A') || c == U'\uFF0D' || c == U'\uFF0E' || c == U'\uFF5E') {
      return "the full-width form " + hex(c) + " of a half-width character";
    }
    // These pass: control characters and the space (the spacing rules of this file judge spaces),
    // every character above "~", and ASCII letters and digits. What is left is ASCII punctuation
    // from "!" to "~".
    if (c <= U' ' || c > U'~' || isAsciiLetter(c) || isDigit(c)) continue;
    // The @ passes only as the very first code point of the username text; an @ anywhere else, or
    // in any other key, falls through to the report below.
    if (c == U'@' && t.key == keyName(MessageKey::username) && i == 0) continue;
    // A hyphen passes only with an ASCII letter directly on both sides. In "Wi-Fi" the hyphen at
    // index 2 sits between "i" and "F"; in "选择-缩略图" it sits between Han characters and fails.
    if (c == U'-' && i > 0 && i + 1 < cps.size() && isAsciiLetter(cps[i - 1]) && isAsciiLetter(cps[i + 1])) continue;
    // Any other ASCII mark, such as the "?" of "确定要退出登录吗?", is reported as a half-width mark.
    return "the half-width mark \"" + utf8(c) + "\" where Chinese writes a full-width one";
  }
  // The empty string means the sample keeps the rule; every rule function in this file reports
  // success that way.
  return {};
}

// The title or name of the sharing texts and the deletion question stands in
// book-title marks, once, right around the argument.
const KeySet kBookTitleKeys = {MessageKey::share_quib_text, MessageKey::share_station_text,
                               MessageKey::station_delete_confirm};

std::string bookTitleMarks(const Sample& t) {
  const auto cps = codePoints(t.text);
  // Opening and closing book-title marks are counted together, so a correct template totals 2.
  const auto marks = std::count(cps.begin(), cps.end(), U'\u300A') + std::count(cps.begin(), cps.end(), U'\u300B');
  // Outside the three keys of kBookTitleKeys, and for any sample of those keys that is not the
  // template itself, no mark may appear at all. For example, "例如：《清晨合辑》" for station_name_hint has
  // 2 marks and fails.
  if (!kBookTitleKeys.contains(t.key) || t.origin != Origin::templateText)
    return marks == 0 ? "" : "book-title marks outside the quoted names";
  // A template needs exactly two marks and the three code points 《, U+E000, 》 in a row, with the
  // argument alone between them. The share text without marks has 0 and fails here.
  if (marks != 2 || cps.find(U"\u300A\uE000\u300B") == std::u32string::npos) {
    return "should put the argument in book-title marks once";
  }
  return {};
}

// Corner brackets stand only around AI in the hint of the AI toggle.
std::string cornerBracketsAroundAI(const Sample& t) {
  // Counts both corner brackets together over the UTF-8 text.
  const auto n = count(t.text, "\u300C") + count(t.text, "\u300D");
  // Every key but the AI toggle hint fails on any corner bracket, whatever the sample's origin.
  // For example, "选择「封面缩略图」" for crop has 2 and fails.
  if (t.key != keyName(MessageKey::ai_generated_toggle_hint))
    return n == 0 ? "" : "corner brackets outside the AI hint";
  // The hint must hold exactly one pair and read 「AI」 with nothing else inside. "Quib 上会显示 AI 标记"
  // has 0 and fails.
  return n == 2 && contains(t.text, "\u300CAI\u300D") ? "" : "should read \u300CAI\u300D, once";
}

// A single em dash has a space on each side; the doubled dash "——" has none.
std::string dashes(const Sample& t) {
  const auto cps = codePoints(t.text);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    // Only em dashes are judged here; other dash characters are not looked at.
    if (cps[i] != U'\u2014') continue;
    // A dash belongs to a pair when its neighbour on either side is also an em dash, so both
    // dashes of "——" take the doubled branch.
    const bool doubled = (i + 1 < cps.size() && cps[i + 1] == U'\u2014') || (i > 0 && cps[i - 1] == U'\u2014');
    const bool spaceBefore = i > 0 && cps[i - 1] == U' ';
    const bool spaceAfter = i + 1 < cps.size() && cps[i + 1] == U' ';
    if (doubled) {
      // first is the index of the pair's first dash, whichever of the two i points at, so both
      // visits check the same neighbours. With dashes at indices 3 and 4, first is 3 on both
      // visits.
      const std::size_t first = i > 0 && cps[i - 1] == U'\u2014' ? i - 1 : i;
      // A run of three or more is caught from the run's first dash, whose pair is followed by a
      // third.
      if (first + 2 < cps.size() && cps[first + 2] == U'\u2014') return "three em dashes in a row";
      // The pair may not touch a space on either side, so "会消失 —— 双方都是" fails on the space before
      // the pair.
      if ((first > 0 && cps[first - 1] == U' ') || (first + 2 < cps.size() && cps[first + 2] == U' ')) {
        return "a space beside the doubled dash";
      }
      continue;
    }
    // A lone dash needs a space on both sides, which always fails at the very start or end of a
    // text. "修改已通过—已生效" has neither space.
    if (!spaceBefore || !spaceAfter) return "a single em dash without a space on each side";
  }
  return {};
}

// One space between a Han character and a Latin word, a number or an
// argument, on either side; a select value joins the Han characters around it
// with no space.
std::string spaceBetweenHanAndLatin(const Sample& t) {
  // Only directly touching pairs count, so a full-width mark or a space between the two satisfies
  // the first loop. "创建Quib" fails on 建 and Q.
  const auto cps = codePoints(t.text);
  // kChoice is left out of this set, so a select value may touch Han characters directly.
  const auto other = [](char32_t c) { return isAsciiLetter(c) || isDigit(c) || c == kArgument; };
  // Writing the bound as i + 1 < cps.size() keeps the pair in range and makes the loop do nothing
  // on an empty or one-character text.
  for (std::size_t i = 0; i + 1 < cps.size(); ++i) {
    const char32_t a = cps[i];
    const char32_t b = cps[i + 1];
    // kBreaches lists the template "{0}天" of time_day under this rule, its argument touching 天.
    if ((isHan(a) && other(b)) || (other(a) && isHan(b))) {
      return "no space between \"" + utf8(a) + "\" and \"" + utf8(b) + "\"";
    }
  }
  // The select value stands between Han characters ("此{case}发送").
  for (std::size_t i = 1; i + 1 < cps.size(); ++i) {
    // Only spaces with a neighbour on each side are examined, so a space at the very start or end
    // is not judged here.
    if (cps[i] != U' ') continue;
    // A space between kChoice and a Han character fails. The template "无法向此 {case} 发送验证码" breaks
    // here on the space after 此.
    if ((cps[i - 1] == kChoice && isHan(cps[i + 1])) || (isHan(cps[i - 1]) && cps[i + 1] == kChoice)) {
      return "a space between the select value and a Han character";
    }
  }
  return {};
}

// A space stands only beside a Latin word, a number, an argument, the single
// em dash or the middle dot, and never beside a full-width mark.
std::string spacesOnlyWhereTheyBelong(const Sample& t) {
  const auto cps = codePoints(t.text);
  // The characters a space may set apart: the same set as the Han–Latin rule, plus the em dash and
  // the middle dot, but not kChoice.
  const auto setsApart = [](char32_t c) {
    return isAsciiLetter(c) || isDigit(c) || c == kArgument || c == U'\u2014' || c == U'\u00B7';
  };
  // Like the select-value loop, this judges only inner spaces, and does nothing on texts shorter
  // than three code points.
  for (std::size_t i = 1; i + 1 < cps.size(); ++i) {
    if (cps[i] != U' ') continue;
    const char32_t before = cps[i - 1];
    const char32_t after = cps[i + 1];
    // The full-width test comes first and wins even when the other neighbour is Latin. In "你的账号、
    // Quib" the space follows 、 and fails, though Q comes after it.
    if (isFullWidthMark(before) || isFullWidthMark(after)) return "a space beside a full-width mark";
    // A space passes once either neighbour sets apart. "这里 还什么都没有" has Han on both sides and
    // fails.
    if (!setsApart(before) && !setsApart(after)) return "a space between Chinese words";
  }
  return {};
}

// Common traditional characters, whose simplified forms the catalogue writes.
constexpr std::u32string_view kTraditional =
    U"們個這說時會來對於與後發動態電臺訂閱標籤評論關設備碼錄製帳號刪聽檔載網絡頁縮圖選擇請輸驗證語幫還沒種"
    U"並從見過點讚聲樂內資訊畫麼為將單處應問題讓顯開條戶隱權騷擾兒虛傳達結長間鐘週歲寫讀隨機淺統係剛嘗試裡"
    U"裏誤錯滿裝麥風視頻體當實廣歸啟興審寶屬張導歡換據搖數暫檢瀏熱現確稱簽簡線細經給絕繼續編節薦獲補規覽記"
    U"詳謝敗賬質輯連適郵鏈銷門閉隊項罵複";

std::string simplifiedCharactersOnly(const Sample& t) {
  // Each code point is looked up in kTraditional in turn and the first hit is reported. A
  // traditional character missing from that list passes, so the rule reaches only as far as the
  // list does.
  for (const char32_t c : codePoints(t.text)) {
    if (kTraditional.find(c) != std::u32string_view::npos) {
      return "the traditional character \"" + utf8(c) + "\"";
    }
  }
  return {};
}

// Builds the rule list afresh on each call. Each entry pairs a name with a check: either one of
// this file's functions or a rule built by a shared helper such as noCodePoints, onlyIn,
// plainSpaces, avoids or usesTerm.
std::vector<Rule> rules() {
  return {
      noCodePoints("no Hangul or kana", {{0x1100, 0x11FF, "a jamo"},
                                         {0x3130, 0x318F, "a jamo"},
                                         {0xAC00, 0xD7AF, "a Hangul syllable"},
                                         {0x3040, 0x30FF, "kana"}}),
      {"half-width characters only where they belong", halfWidthOnlyWhereItBelongs},
      noCodePoints("no curly quotation marks or other brackets", {{0x2018, 0x201F, "a curly quotation mark"},
                                                                  {0x00AB, 0x00AB, "a guillemet"},
                                                                  {0x00BB, 0x00BB, "a guillemet"},
                                                                  {0x3008, 0x3009, "an angle bracket"},
                                                                  {0x300E, 0x301F, "another East Asian bracket"},
                                                                  {0xFF02, 0xFF02, "a full-width quotation mark"},
                                                                  {0xFF07, 0xFF07, "a full-width apostrophe"},
                                                                  {0xFF3B, 0xFF3D, "a full-width square bracket"},
                                                                  {0xFF5B, 0xFF5D, "a full-width brace"},
                                                                  {0xFF62, 0xFF63, "a half-width corner bracket"}}),
      noCodePoints("no dash, leader or dot other than the catalogue's", {{0x2012, 0x2013, "a figure or en dash"},
                                                                         {0x2015, 0x2015, "a horizontal bar"},
                                                                         {0x2025, 0x2025, "a two-dot leader"},
                                                                         {0x2212, 0x2212, "a minus sign"},
                                                                         {0x22EF, 0x22EF, "a midline ellipsis"},
                                                                         {0x30FB, 0x30FB, "a katakana middle dot"},
                                                                         {0xFF65, 0xFF65, "a half-width middle dot"}}),
      {"book-title marks around the quoted name", bookTitleMarks},
      {"corner brackets around AI", cornerBracketsAroundAI},
      onlyIn("the ellipsis in the two input and two waiting texts", "\u2026",
             {MessageKey::search_hint, MessageKey::update_downloading, MessageKey::update_verifying,
              MessageKey::write_a_comment},
             1),
      onlyIn("the spaced em dash in its six texts", " \u2014 ",
             {MessageKey::feedback_subtitle, MessageKey::feedback_subtitle_shake, MessageKey::microphone_access_denied,
              MessageKey::notif_edit_approved, MessageKey::report_subtitle, MessageKey::seo_title},
             1),
      onlyIn("the doubled dash in the blocked hint", "\u2014\u2014", {MessageKey::blocked_hint}, 1),
      {"dashes: one spaced or two unspaced", dashes},
      onlyIn("the middle dot separates the station meta", " \u00B7 ", {MessageKey::station_meta}, 3),
      onlyIn("no middle dot elsewhere", "\u00B7", {MessageKey::station_meta}, 3),
      plainSpaces("only the ordinary space, one at a time"),
      {"a space between Han and a Latin word, a number or an argument", spaceBetweenHanAndLatin},
      {"spaces only beside Latin words, numbers and arguments", spacesOnlyWhereTheyBelong},
      {"simplified characters only", simplifiedCharactersOnly},
      avoids("the user is 你", {{"您", "the user is addressed as 你"}}),
      latinWordsAmong("Latin words are the product, the content word and the named outside words",
                      {"Quib", "Quibs", "AI", "Enter", "Wi-Fi", "Telegram"}, {{"play_speed_changed", {"x"}}}),
      quibsNamesOnlyTheProduct("Quibs names only the product"),
      contentWordWhereEnglishHasIt("the content word Quib stands where English speaks of quibs"),
      endsLikeEnglish("the text ends as its English text does", {"\u3002", "\uFF1F", "\uFF01", "\u2026", "\u2026"}),
      numbersAsEnglish("the numbers of English"),
      lineBreaksAsEnglish("line breaks where English has them"),
      onlyIn("the feed is 信息流 only in the blocked hint", "信息流", {MessageKey::blocked_hint}, 1),
      onlyIn("the feed is 动态流 only in the description", "动态流", {MessageKey::seo_description}, 1),
      usesTerm("term station", {{"station"}, {"电台"}, {}}),
      usesTerm("term tag", {{"tag"}, {"标签"}, {}}),
      usesTerm("term author", {{"author"}, {"作者"}, {}}),
      usesTerm("term cover", {{"cover"}, {"封面"}, {}}),
      // The report sheet asks for further details where English asks for a comment.
      usesTerm("term comment", {{"comment"}, {"评论"}, {MessageKey::report_details_hint}}),
      usesTerm("term follower", {{"follower"}, {"粉丝"}, {}}),
      usesTerm("term following", {{"following"}, {"关注"}, {}}),
      // The subscriptions feed mode is named with the word for following.
      usesTerm("term subscription", {{"subscri"}, {"订阅"}, {MessageKey::feed_mode_subscriptions}}),
      usesTerm("term report", {{"report"}, {"举报", "报告"}, {}}),
      usesTerm("term moderation review", {{"moderation", "for review", "under review", "pass review"}, {"审核"}, {}}),
      usesTerm("term saved items", {{"bookmark", "remove from saved"}, {"收藏"}, {}}),
      usesTerm("term save", {{"save"}, {"保存", "收藏"}, {}}),
      usesTerm("term device", {{"device"}, {"设备"}, {}}),
      usesTerm("term code", {{"code"}, {"验证码"}, {}}),
      // "Looks like" is no like.
      usesTerm("term like", {{"like"}, {"赞"}, {MessageKey::copyright_match_found}}),
      usesTerm("term share", {{"share"}, {"分享"}, {}}),
      usesTerm("term transcript", {{"transcri"}, {"文字稿"}, {}}),
      usesTerm("term recording", {{"record"}, {"录制", "录音"}, {}}),
      usesTerm("term user name", {{"username"}, {"用户名"}, {}}),
      usesTerm("term display name", {{"display name"}, {"昵称"}, {}}),
      usesTerm("term sign in", {{"sign in", "signing in"}, {"登录"}, {}}),
      usesTerm("term log out", {{"log out"}, {"退出登录"}, {}}),
      usesTerm("term feed", {{"feed"}, {"动态", "信息流"}, {}}),
      usesTerm("term edit", {{"edit"}, {"修改", "编辑"}, {}}),
      usesTerm("term delete", {{"delete"}, {"删除"}, {}}),
      usesTerm("term block", {{"block"}, {"屏蔽"}, {}}),
      usesTerm("term search", {{"search"}, {"搜索"}, {}}),
      avoids("one word for each notion", {{"频道", "a station is 电台"},
                                          {"帐号", "an account is 账号"},
                                          {"账户", "an account is 账号"},
                                          {"话题", "a tag is 标签"},
                                          {"创作者", "an author is 作者"},
                                          {"书签", "the saved items are 收藏"},
                                          {"留言", "a comment is 评论"},
                                          {"关注者", "a follower is 粉丝"},
                                          {"转录", "the transcript is 文字稿"},
                                          {"字幕", "the transcript is 文字稿"},
                                          {"显示名称", "the display name is 昵称"},
                                          {"装置", "a device is 设备"},
                                          {"登入", "signing in is 登录"},
                                          {"登陆", "signing in is 登录"},
                                          {"注销", "logging out is 退出登录, deleting the account 删除账号"},
                                          {"共享", "sharing is 分享"}}),
  };
}

// ---------------------------------------------------------------------------
// The rules themselves, on texts that break them.

const std::vector<Breach> kBreaches = {
    {"no Hangul or kana", MessageKey::done, "完成\u3057\u305F", "Done"},
    {"no Hangul or kana", MessageKey::cancel, "취소", "Cancel"},
    {"half-width characters only where they belong", MessageKey::logout_confirm, "确定要退出登录吗?",
     "Are you sure you want to log out?"},
    {"half-width characters only where they belong", MessageKey::error_occurred, "出错了,请稍后重试.",
     "An error occurred. Please try again later."},
    {"half-width characters only where they belong", MessageKey::report_details_hint, "补充说明(可选)",
     "Comment (optional)"},
    {"half-width characters only where they belong", MessageKey::station_name_hint, "例如:清晨合辑",
     "e.g. Morning mix"},
    {"half-width characters only where they belong", MessageKey::enter_otp, "请输入 \uFF16 位验证码",
     "Enter the 6-digit code"},
    {"half-width characters only where they belong", MessageKey::feedback_sent, "谢谢!消息已发送",
     "Thanks! Message sent"},
    {"half-width characters only where they belong", MessageKey::crop, "选择-缩略图", "Choose a thumbnail"},
    {"no curly quotation marks or other brackets", MessageKey::ai_generated_toggle_hint,
     "Quib 上会显示\u201CAI\u201D标记", "Shows an \u201CAI\u201D badge on the quib"},
    {"no curly quotation marks or other brackets", MessageKey::station_delete_confirm, "删除\u300E{0}\u300F\uFF1F",
     "Delete \"{0}\"?", Origin::templateText},
    {"no dash, leader or dot other than the catalogue's", MessageKey::feedback_subtitle,
     "告诉我们发生了什么 \u2013 消息将直接发送给团队",
     "Tell us what happened \u2014 the message goes straight to the team"},
    {"no dash, leader or dot other than the catalogue's", MessageKey::search_hint, "发现新内容\u22EF",
     "Find something new for yourself..."},
    {"book-title marks around the quoted name", MessageKey::share_station_text, "来 Quibs 听 {0} 电台\uFF1A{1}",
     "Listen to the station \"{0}\" on Quibs: {1}", Origin::templateText},
    {"book-title marks around the quoted name", MessageKey::station_name_hint, "例如\uFF1A\u300A清晨合辑\u300B",
     "e.g. Morning mix"},
    {"corner brackets around AI", MessageKey::ai_generated_toggle_hint, "Quib 上会显示 AI 标记",
     "Shows an \u201CAI\u201D badge on the quib"},
    {"corner brackets around AI", MessageKey::crop, "选择\u300C封面缩略图\u300D", "Choose a thumbnail"},
    {"the ellipsis in the two input and two waiting texts", MessageKey::feed_empty_title, "这里还什么都没有\u2026",
     "Nothing here yet"},
    {"the ellipsis in the two input and two waiting texts", MessageKey::write_a_comment, "写评论\u2026\u2026",
     "Write a comment.."},
    {"the spaced em dash in its six texts", MessageKey::transcript_hint,
     "添加带时间码的文本行 \u2014 音频播放时会同步高亮。",
     "Add timecoded lines \u2014 they highlight in sync as the audio plays."},
    {"the spaced em dash in its six texts", MessageKey::seo_title, "Quibs\uFF1A短音频播客",
     "Quibs \u2014 Short Audio Podcasts"},
    {"the doubled dash in the blocked hint", MessageKey::feedback_subtitle,
     "告诉我们发生了什么\u2014\u2014消息将直接发送给团队",
     "Tell us what happened \u2014 the message goes straight to the team"},
    {"dashes: one spaced or two unspaced", MessageKey::notif_edit_approved, "修改已通过\u2014已生效",
     "Edit approved \u2014 changes are live"},
    {"dashes: one spaced or two unspaced", MessageKey::blocked_hint, "被屏蔽的账号会消失 \u2014\u2014 双方都是。",
     "Blocked accounts disappear \u2014 for both of you."},
    {"the middle dot separates the station meta", MessageKey::station_meta, "{0}\u00B7{1} 个标签", "{0} · {1} tags",
     Origin::templateText},
    {"no middle dot elsewhere", MessageKey::username_invalid, "拉丁字母\u00B7数字\u00B7下划线",
     "Latin letters, digits"},
    {"only the ordinary space, one at a time", MessageKey::create_quib, "创建\u00A0Quib", "Create Quib"},
    {"only the ordinary space, one at a time", MessageKey::enter_otp, "请输入 6  位验证码", "Enter the 6-digit code"},
    {"a space between Han and a Latin word, a number or an argument", MessageKey::create_quib, "创建Quib",
     "Create Quib"},
    {"a space between Han and a Latin word, a number or an argument", MessageKey::enter_otp, "请输入6位验证码",
     "Enter the 6-digit code"},
    {"a space between Han and a Latin word, a number or an argument", MessageKey::time_day, "{0}天", "{0}d",
     Origin::templateText},
    {"a space between Han and a Latin word, a number or an argument", MessageKey::otp_unavailable_method,
     "无法向此 {case} 发送验证码", "We cannot send the code to this {case}", Origin::templateText},
    {"spaces only beside Latin words, numbers and arguments", MessageKey::feedback_message_hint, "发生了什么 \uFF1F",
     "What happened?"},
    {"spaces only beside Latin words, numbers and arguments", MessageKey::delete_account_confirm,
     "你的账号、 Quib 以及所有相关数据", "Your account, quibs"},
    {"spaces only beside Latin words, numbers and arguments", MessageKey::feed_empty_title, "这里 还什么都没有",
     "Nothing here yet"},
    {"simplified characters only", MessageKey::station_new, "新建電臺", "New Station"},
    {"simplified characters only", MessageKey::settings, "設定", "Settings"},
    {"the user is 你", MessageKey::notif_published, "您的 Quib 已发布", "Your quib is now live"},
    {"Latin words are the product, the content word and the named outside words", MessageKey::resend_otp,
     "重新发送 OTP", "Resend OTP"},
    {"Quibs names only the product", MessageKey::station_search_quibs, "搜索 Quibs", "Search quibs"},
    {"the content word Quib stands where English speaks of quibs", MessageKey::tag_empty_title, "这里还没有内容",
     "No quibs here yet"},
    {"the text ends as its English text does", MessageKey::offline_message, "请检查 Wi-Fi 或移动数据后重试",
     "Check your Wi-Fi or mobile data and try again."},
    {"the text ends as its English text does", MessageKey::welcome_back, "欢迎回来", "Welcome back!"},
    {"the text ends as its English text does", MessageKey::no_results, "没有找到相关内容。", "Nothing found"},
    {"the text ends as its English text does", MessageKey::revoke_session_confirm, "在此设备上退出登录",
     "Log out on this device?"},
    {"the text ends as its English text does", MessageKey::error_occurred, "出错了，请稍后重试。。",
     "An error occurred. Please try again later."},
    {"the numbers of English", MessageKey::enter_otp, "请输入六位验证码", "Enter the 6-digit code"},
    {"the numbers of English", MessageKey::we_sent_otp, "已发送至 {0}，验证码 5 分钟内有效",
     "We sent it to {0}. The code is valid for 10 minutes", Origin::templateText},
    {"line breaks where English has them", MessageKey::stations_all_empty, "还没有公开电台。来创建第一个吧。",
     "No public stations yet.\nBe the first to create one."},
    {"the feed is 信息流 only in the blocked hint", MessageKey::feed, "信息流", "Feed"},
    {"the feed is 动态流 only in the description", MessageKey::feed_mode_mixed, "动态流", "Feed"},
    {"term station", MessageKey::station_new, "新建频道", "New Station"},
    {"term tag", MessageKey::station_search_tags, "搜索话题", "Search tags"},
    {"term author", MessageKey::authors_label, "创作人", "Authors"},
    {"term cover", MessageKey::add_cover, "添加图片", "Add cover"},
    {"term comment", MessageKey::no_comments_yet, "还没有留言", "No comments yet"},
    {"term follower", MessageKey::followers_title, "关注者", "Followers"},
    {"term following", MessageKey::notif_followed, "订阅了你", "Started following you"},
    {"term subscription", MessageKey::station_subscribe, "关注", "Subscribe"},
    {"term report", MessageKey::report_send, "提交", "Submit report"},
    {"term moderation review", MessageKey::new_quib_sent, "Quib 已提交", "Quib sent for moderation"},
    {"term saved items", MessageKey::activity_bookmarks, "书签", "Bookmarks"},
    {"term save", MessageKey::changes_saved, "修改已存储", "Changes saved"},
    {"term device", MessageKey::current_device, "本机", "This device"},
    {"term code", MessageKey::otp_invalid, "代码无效", "The code provided is invalid"},
    {"term like", MessageKey::notif_comment_liked, "喜欢了你的评论", "Liked your comment"},
    {"term share", MessageKey::share_image, "共享图片", "Share image"},
    {"term transcript", MessageKey::transcript_title, "字幕", "Transcript"},
    {"term recording", MessageKey::record_again, "重来", "Record again"},
    {"term user name", MessageKey::username, "@账号名", "@username"},
    {"term display name", MessageKey::display_name, "显示名称", "Display name"},
    {"term sign in", MessageKey::sign_in, "登入", "Sign in"},
    {"term log out", MessageKey::logout, "注销", "Log Out"},
    {"term feed", MessageKey::feed, "首页", "Feed"},
    {"term edit", MessageKey::edit, "更改", "Edit"},
    {"term delete", MessageKey::delete_, "移除", "Delete"},
    {"term block", MessageKey::block_user, "拉黑", "Block"},
    {"term search", MessageKey::search_language, "查找语言", "Search Language"},
    {"one word for each notion", MessageKey::account, "账户", "Account"},
    {"one word for each notion", MessageKey::sign_in, "登陆", "Sign in"},
};

}  // namespace

// Assembles the language record. The code becomes a std::string made from kCode, and rules() runs
// here, so each call to chinese() gets its own rule list.
Language chinese() {
  // The only catalogue check compares the samples with kSameAsEnglish. Each breach pairs a text
  // that should break its named rule with the English text, which the endings, numbers and
  // line-break rules compare against.
  return {.code = std::string(kCode),
          .name = "Chinese",
          .samples = samples,
          .rules = rules(),
          .checks = {readsAsEnglishOnlyWhereListed(samples, kSameAsEnglish)},
          .breaches = kBreaches};
}

}  // namespace quibs::catalogue_lint
