// Writing rules of the Russian catalogue, checked over every text it shows:
// that no text reads as in English, and the letters, spaces, punctuation,
// quotation marks, dashes, capitals, address, gender marks and terms that the
// Russian texts of the app keep to.
#include <string>
#include <vector>

#include "catalogue_lint/languages/languages.h"

namespace quibs::catalogue_lint {
namespace {

// Language code shared by the sample rendering, the returned Language and the one-word check, so
// all three work on the same Russian catalogue.
constexpr std::string_view kCode = "ru";

// Rendered Russian texts. The second argument is the word that fills text arguments, which is why
// the breaches for templated keys such as station_delete_confirm, station_by and replying_to write
// слово where a name stands and repeat it as their last field. The function itself, not its
// result, goes into Language::samples and into readsAsEnglishOnlyWhereListed, so the texts are
// fetched only when those call it.
const std::vector<Sample>& samples() { return renderedSamples(kCode, "слово"); }

// One word for one notion, across the texts that name it.
const std::vector<SameText> kOneWordForEachNotion = {
    {{"feed", "feed_mode_mixed"}, "Лента"},
    {{"feed_mode_subscriptions", "stations_subscriptions", "following_title"}, "Подписки"},
    {{"quibs", "quibs_label", "station_tracks_title"}, "Твибы"},
    {{"tags_label", "tags_optional"}, "Теги"},
    {{"activity_comments", "comments"}, "Комментарии"},
    {{"activity_all", "stations_tab_all"}, "Все"},
};

// Cyrillic letters of Russian. U+0410 to U+044F is the run А…я, 32 capitals then 32 small letters.
// Ё (U+0401) and ё (U+0451) lie outside that run, so they are tested on their own. Every other
// Cyrillic letter fails, and the breach Мої for stations_tab_my relies on this: ї is U+0457, past
// 0x44F and not 0x451, and it is not Latin, so the lettersOf rule rejects it.
bool isRussianLetter(char32_t c) { return (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451; }

// The texts that speak to the reader informally: the invitation to listen
// and the texts that go out with a shared link.
const std::set<std::string> kInformalKeys = {"listen_on_quibs", "share_quib_text", "share_profile_text",
                                             "share_station_text"};

// Rules checked over each sample. Each is built by a helper of the lint library and carries a name
// string, and breaches() points at a rule only by that string, so renaming a rule here means
// renaming every breach that quotes it. Keys named next to a rule are its exceptions or its
// places, sometimes with the reason. otp_too_short may differ from English in its numbers.
// play_speed_changed may keep the speed sign x next to its number, and in Latin. The two
// markAsEnglish entries differ in name and mark, so their breaches can tell them apart.
std::vector<Rule> rules() {
  // Each usesTerm entry gives the English stems, the Russian stems that must come with them and
  // the keys left out. For report, the four feedback keys are left out: their English uses report,
  // as in Report a problem for feedback_title, while the Russian says Сообщить о проблеме. follow
  // and subscription share the stem подпис, as kOneWordForEachNotion does where following_title
  // reads Подписки. The informal-imperative rule takes kInformalKeys as the only keys where forms
  // such as слушай or послушай may stand.
  return {
      plainSpaces("only the ordinary space, one at a time"),
      lineBreaksAsEnglish("line breaks where English has them"),
      numbersAsEnglish("the numbers of English", {{"otp_too_short", "states the six digits a code has"}}),
      numbersStandApart("a number stands apart from its word", {{"play_speed_changed", {"x"}}}),
      lettersOf("Russian letters, and Latin ones in the allowed words",
                [](char32_t c) { return isRussianLetter(c) || isLatinLetter(c); }),
      markedWordsAmong("Latin letters only in the product, outside names, E-mail and the speed sign", hasLatinLetter,
                       {"Quibs", "Telegram", "Enter", "E-mail", "Wi-Fi"}, {{"play_speed_changed", {"x"}}}),
      avoids("E-mail with a capital E and a hyphen", {"e-mail", "email", "Email", "E-Mail"}),
      quotesAsEnglish("guillemets for quotations, straight quotes in share_quib_text", 0x00AB, 0x00BB,
                      {"share_quib_text"}),
      noApostropheMarks("no apostrophe of any kind", {typographicApostrophe()}),
      ellipsisOnlyInUpdateTexts("the ellipsis character ends the two waiting texts", Place::atEnd),
      threeFullStopsOnlyInInputHints("three full stops end the two input hints", Place::atEnd),
      noOtherRunOfFullStops("no other run of full stops", Place::atEnd),
      markAsEnglish("the em dash where English has one, and in three texts more", "\u2014",
                    {"seo_description", "username_invalid", "block_confirm"}),
      spacedMark("a space on each side of the em dash", "\u2014", Spaces::between),
      onlyIn("a hyphen between spaces only before the minutes of the length limit", " - ",
             {"max_quib_duration_reached"}, 1),
      noStandInDashes("no en dash, minus or other dash"),
      markAsEnglish("the middle dot where English has it, and in replying_to", "\u00B7", {"replying_to"}),
      spacedMark("a space on each side of the middle dot", "\u00B7", Spaces::between),
      timeUnits("time units: a space and an abbreviation without a full stop",
                {{"time_day", "д"}, {"time_hour", "ч"}, {"time_min", "мин"}, {"time_week", "нед"}}),
      opensLikeEnglish("opens with a capital where English does",
                       {{"username", "the label drops the @ of English and reads as a word"},
                        {"station_name_hint", "the hint opens with the word for \"for example\", written out"}}),
      capitalsOnlyForNames("inside a sentence only names carry a capital",
                           {"Quibs", "Telegram", "Enter", "E-mail", "Wi-Fi", "ИИ"},
                           {{"station_name_hint", {"Утренний"}}}),
      wordForms("the content word in its five forms", "твиб",
                {"твиб", "твиба", "твибе", "твибы", "твибов", "Твиб", "Твибы"}),
      capitalAtSentenceStart("the content word has a capital exactly at the start of a sentence", "твиб", nullptr),
      // "Quibs" is always the product; every word from the stem твиб is the
      // content word.
      namingAsEnglish("the product and the content word where English names them", productAndContentStem("твиб"),
                      {{"create_details", "the section heading names the quib: О твибе"},
                       {"block_confirm", "their quibs, where English says clips"}}),
      genderMarks("another user's past action names both genders", {{"activity_commented_by", "(а)"},
                                                                    {"activity_liked_by", "(а)"},
                                                                    {"activity_shared_by", "(-ась)"},
                                                                    {"activity_subscribed_by", "(-ась)"},
                                                                    {"notif_comment_liked", "(а)"},
                                                                    {"notif_commented", "(а)"},
                                                                    {"notif_followed", "(-ась)"},
                                                                    {"notif_liked_quib", "(а)"},
                                                                    {"notif_replied", "(а)"}}),
      noWordsInAnyCase("the user is addressed as вы",
                       {"ты", "тебя", "тебе", "тобой", "твой", "твоя", "твоё", "твое", "твои", "твоего", "твоей",
                        "твоих", "твоим", "твоему", "твоими"},
                       "the catalogue says вы, ваш"),
      noWordsInAnyCase("the informal imperative only in the invitations to listen",
                       {"введи",   "добавь",  "попробуй", "нажми",  "войди",    "выбери",    "напиши",   "расскажи",
                        "проверь", "загрузи", "запиши",   "создай", "обнови",   "подпишись", "оставь",   "найди",
                        "загляни", "заполни", "сделай",   "поищи",  "поделись", "слушай",    "послушай", "посмотри"},
                       "the user is addressed formally: Введите, Попробуйте", kInformalKeys),
      noWordsInAnyCase("ё where the word has it",
                       {"еще", "ее", "удален", "отклонен", "сохранен", "сохраненных", "обновлен", "темная",
                        "подчеркивание", "попадет"},
                       "the catalogue writes ё"),
      usesTerm("station", {{"station"}, {"станц"}, {}}),
      usesTerm("feed", {{"feed"}, {"лент"}, {}}),
      usesTerm("tag", {{"tag"}, {"тег"}, {}}),
      usesTerm("author", {{"author"}, {"автор"}, {}}),
      usesTerm("comment", {{"comment"}, {"коммент"}, {}}),
      usesTerm("subscription", {{"subscri"}, {"подпис"}, {}}),
      usesTerm("follow", {{"follow"}, {"подпис"}, {}}),
      usesTerm("sign in", {{"sign in", "signing in"}, {"войт", "войд"}, {}}),
      usesTerm("log out", {{"log out"}, {"выйт"}, {}}),
      usesTerm("report",
               {{"report"},
                {"жалоб", "пожалов"},
                {"feedback_title", "feedback_disable_shake", "feedback_shake_disabled", "feedback_shake_setting"}}),
      usesTerm("block", {{"block", "unblock"}, {"блок"}, {}}),
      usesTerm("cover", {{"cover"}, {"обложк"}, {}}),
      usesTerm("bookmark", {{"bookmark"}, {"заклад"}, {}}),
      usesTerm("transcript", {{"transcri"}, {"расшифр"}, {}}),
      usesTerm("device", {{"device"}, {"устройств"}, {}}),
      usesTerm("profile", {{"profile"}, {"профил"}, {}}),
      usesTerm("notification", {{"notification"}, {"уведомлен"}, {}}),
      usesTerm("publish", {{"publish"}, {"публик"}, {}}),
  };
}

// Texts that break the rules, each of which the rule it names must reject.
std::vector<Breach> breaches() {
  // Each Breach gives a rule name, a key, a broken Russian text, its English and, for templated
  // keys, the value that fills the arguments. The bad text is written to fail the named rule.
  // Several keys appear under more than one rule: error_occurred breaks the full-stop rule with
  // two stops and the em dash rule with a dash its English lacks. station_delete_confirm fails
  // once with straight quotes and once with guillemets spaced inside. Some pair a short English of
  // their own, like x? for logout_confirm. Пoиск holds a Latin o as its second letter, which only
  // a code point test notices.
  return {
      Breach{"only the ordinary space, one at a time", "cancel", "Отмена ", "Cancel"},
      Breach{"only the ordinary space, one at a time", "welcome", "Добро пожаловать в\u00A0Quibs", "Welcome to Quibs"},
      Breach{"only the ordinary space, one at a time", "logout_confirm", "Вы уверены,  что хотите выйти?", "x?"},
      Breach{"line breaks where English has them", "stations_empty", "Пока нет станций. Создайте станцию.",
             "No stations yet.\nCreate one."},
      Breach{"the numbers of English", "enter_otp", "Введите 4-значный код", "Enter the 6-digit code"},
      Breach{"a number stands apart from its word", "time_min", "3мин", "3m", "3"},
      Breach{"Russian letters, and Latin ones in the allowed words", "stations_tab_my", "Мої", "My"},
      Breach{"Latin letters only in the product, outside names, E-mail and the speed sign", "resend_otp",
             "Отправить OTP ещё раз", "Resend OTP"},
      // A Latin "o" among Cyrillic letters.
      Breach{"Latin letters only in the product, outside names, E-mail and the speed sign", "search", "Пoиск",
             "Search"},
      Breach{"E-mail with a capital E and a hyphen", "enter_email", "Введите ваш e-mail", "Enter your Email"},
      Breach{"guillemets for quotations, straight quotes in share_quib_text", "ai_generated_toggle_hint",
             "На твибе появится пометка \u201EИИ\u201C", "Shows an \u201CAI\u201D badge on the quib"},
      Breach{"guillemets for quotations, straight quotes in share_quib_text", "station_delete_confirm",
             "Удалить \"слово\"?", "Delete \"word\"?", "слово"},
      Breach{"guillemets for quotations, straight quotes in share_quib_text", "station_delete_confirm",
             "Удалить « слово »?", "Delete \"word\"?", "слово"},
      Breach{"guillemets for quotations, straight quotes in share_quib_text", "feedback_title", "Сообщить о «проблеме»",
             "Report a problem"},
      Breach{"no apostrophe of any kind", "blocked_empty", "Вы никого не заблокировали\u2019", "You haven\u2019t"},
      Breach{"the ellipsis character ends the two waiting texts", "update_downloading", "Загрузка...",
             "Downloading\u2026"},
      Breach{"the ellipsis character ends the two waiting texts", "no_results", "Ничего не найдено\u2026",
             "Nothing found"},
      Breach{"three full stops end the two input hints", "write_a_comment", "Оставьте комментарий\u2026",
             "Write a comment.."},
      Breach{"no other run of full stops", "error_occurred", "Произошла ошибка.. Попробуйте позже.",
             "An error occurred. Please try again later."},
      Breach{"the em dash where English has one, and in three texts more", "report_subtitle",
             "Расскажите, что не так: модераторы рассмотрят жалобу", "Tell us what's wrong \u2014 moderators"},
      Breach{"the em dash where English has one, and in three texts more", "error_occurred",
             "Произошла ошибка \u2014 попробуйте позже.", "An error occurred. Please try again later."},
      Breach{"a space on each side of the em dash", "seo_title", "Quibs\u2014короткие аудиоподкасты",
             "Quibs \u2014 Short Audio Podcasts"},
      Breach{"a hyphen between spaces only before the minutes of the length limit", "blocked_hint",
             "Заблокированные аккаунты пропадают - с обеих сторон.", "x \u2014 y."},
      Breach{"no en dash, minus or other dash", "notif_edit_approved", "Правка одобрена \u2013 изменения уже видны",
             "Edit approved \u2014 changes are live"},
      Breach{"the middle dot where English has it, and in replying_to", "station_by", "Станция · слово",
             "Station by слово", "слово"},
      Breach{"a space on each side of the middle dot", "replying_to", "Ответ·слово", "Replying to слово", "слово"},
      Breach{"time units: a space and an abbreviation without a full stop", "time_week", "3 нед.", "3w", "3"},
      Breach{"time units: a space and an abbreviation without a full stop", "time_hour", "3 часа", "3h", "3"},
      Breach{"opens with a capital where English does", "time_now", "Только что", "now"},
      Breach{"opens with a capital where English does", "feed_empty_title", "здесь пока пусто", "Nothing here yet"},
      Breach{"inside a sentence only names carry a capital", "edit_profile", "Редактировать Профиль", "Edit Profile"},
      Breach{"inside a sentence only names carry a capital", "logout_confirm", "Вы уверены, что Вы хотите выйти?",
             "Are you sure you want to log out?"},
      Breach{"the content word in its five forms", "station_need_member", "Добавьте хотя бы один тег или твибом",
             "Add at least one tag, author or quib"},
      Breach{"the content word has a capital exactly at the start of a sentence", "create_quib", "Создать Твиб",
             "Create Quib"},
      Breach{"the content word has a capital exactly at the start of a sentence", "copyright_match_found",
             "Похоже, в записи чужая музыка: слово. твибы с чужой музыкой не проходят модерацию",
             "Looks like copyrighted music: слово. Quibs with copyrighted music won't pass review", "слово"},
      Breach{"the product and the content word where English names them", "new_quib_sent",
             "Запись отправлена на модерацию", "Quib sent for moderation"},
      Breach{"the product and the content word where English names them", "welcome", "Добро пожаловать",
             "Welcome to Quibs"},
      Breach{"the product and the content word where English names them", "feed_empty_title", "Твибов пока нет",
             "Nothing here yet"},
      Breach{"another user's past action names both genders", "notif_replied", "Ответил на ваш комментарий",
             "Replied to your comment"},
      Breach{"another user's past action names both genders", "notif_followed", "Подписался(ась) на вас",
             "Started following you"},
      Breach{"another user's past action names both genders", "blocked_empty", "Вы никого не заблокировали(а)",
             "You haven\u2019t blocked anyone"},
      Breach{"the user is addressed as вы", "station_private_hint", "Эту станцию видишь только ты",
             "Only you can see this station"},
      Breach{"the informal imperative only in the invitations to listen", "enter_phone", "Введи номер телефона",
             "Enter your phone"},
      Breach{"ё where the word has it", "delete_account_done", "Аккаунт удален", "Account deleted"},
      Breach{"station", "station_new", "Новый канал", "New Station"}, Breach{"feed", "feed", "Главная", "Feed"},
      Breach{"tag", "station_search_tags", "Поиск меток", "Search tags"},
      Breach{"author", "authors_label", "Создатели", "Authors"},
      Breach{"comment", "no_comments_yet", "Пока нет отзывов", "No comments yet"},
      Breach{"subscription", "station_subscribe", "Отслеживать", "Subscribe"},
      Breach{"follow", "followers_title", "Фолловеры", "Followers"},
      Breach{"sign in", "sign_in", "Вход в аккаунт", "Sign in"}, Breach{"log out", "logout", "Выход", "Log Out"},
      Breach{"report", "report_sent", "Репорт отправлен", "Report submitted"},
      Breach{"block", "block_user", "Скрыть", "Block"}, Breach{"cover", "add_cover", "Добавить картинку", "Add cover"},
      Breach{"bookmark", "activity_bookmarks", "Избранное", "Bookmarks"},
      Breach{"transcript", "transcript_title", "Текст", "Transcript"}, Breach{"device", "devices", "Сеансы", "Devices"},
      Breach{"profile", "edit_profile", "Редактировать страницу", "Edit Profile"},
      Breach{"notification", "notifications", "Оповещения", "Notifications"},
      Breach{"publish", "publish_file", "Выложить файл", "Publish File"}};
}

}  // namespace

// Builds the Russian Language each time it is called. rules() and breaches() run anew, while
// samples is handed over as the function.
Language russian() {
  // readsAsEnglishOnlyWhereListed gets an empty list, so no Russian key is allowed to read as its
  // English. oneWordForEachNotion holds each key group of kOneWordForEachNotion to its one word:
  // feed and feed_mode_mixed both to Лента, activity_comments and comments both to Комментарии.
  return {.code = std::string(kCode),
          .name = "Russian",
          .samples = samples,
          .rules = rules(),
          // No key reads as in English: the product name is the only Latin word
          // that stands alone, and it never makes a whole text.
          .checks = {readsAsEnglishOnlyWhereListed(samples, {}), oneWordForEachNotion(kCode, kOneWordForEachNotion)},
          .breaches = breaches()};
}

}  // namespace quibs::catalogue_lint
