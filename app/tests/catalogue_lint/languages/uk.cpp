// Writing rules of the Ukrainian catalogue, checked over every text it shows:
// that no text reads as in English, and the letters, apostrophe, spaces,
// punctuation, quotation marks, dashes, capitals, address, gender marks and
// terms that the Ukrainian texts of the app keep to.
#include <string>
#include <vector>

#include "catalogue_lint/languages/languages.h"

namespace quibs::catalogue_lint {
namespace {

// Builds the Ukrainian entry of the catalogue lint, which ukrainian() assembles from four parts.
// The first is a list of named Rules, each pairing a name with a check or standing for a shared
// rule builder. The second is two whole-catalogue checks: texts read as in English only where
// listed, and one word per notion. The third is the rendered samples those rules and checks run
// over. The last is a list of Breach texts, each naming one rule by its exact name string, so a
// rule renamed in rules() must be renamed in every Breach that points at it.
constexpr std::string_view kCode = "uk";

// The function itself, not its result, goes into the Language and into
// readsAsEnglishOnlyWhereListed, so each caller fetches the rendered samples itself; the word
// слово is what renderedSamples receives with the language code, and the same word fills the value
// places of many Breach texts below.
const std::vector<Sample>& samples() { return renderedSamples(kCode, "слово"); }

// One word for one notion, across the texts that name it.
const std::vector<SameText> kOneWordForEachNotion = {
    {{"feed", "feed_mode_mixed"}, "Стрічка"},
    {{"feed_mode_subscriptions", "stations_subscriptions", "following_title"}, "Підписки"},
    {{"quibs", "quibs_label", "station_tracks_title"}, "Твиби"},
    {{"tags_label", "tags_optional"}, "Теги"},
    {{"activity_comments", "comments"}, "Коментарі"},
    {{"activity_all", "stations_tab_all"}, "Усі"},
};

// The Ukrainian alphabet: the basic Cyrillic letters without ъ, ы and э, and
// with є, і, ї and ґ.
bool isUkrainianLetter(char32_t c) {
  // The lower-case form is compared, so a capital such as Є or Ґ passes or fails exactly as its
  // small letter does, and the ranges below only need the small letters.
  const char32_t l = lower(c);
  // The range а to я holds 32 letters; removing ъ, ы and э leaves 29, and the four letters of the
  // next line bring the count to the 33 of the Ukrainian alphabet. The soft sign ь sits in this
  // range and is kept, while ё lies outside it and fails, which is what the Тёмна breach relies
  // on.
  if (l >= 0x430 && l <= 0x44F) return l != 0x44A && l != 0x44B && l != 0x44D;
  // Checks є, і, ї and ґ, the letters outside the basic block; any other code point, including
  // Latin letters, returns false here and is left to the caller's own test.
  return l == 0x454 || l == 0x456 || l == 0x457 || l == 0x491;
}

// The apostrophe inside a word is ’ (U+2019) between two letters; no other
// apostrophe-like mark stands anywhere.
Rule apostrophe() {
  // The returned string is empty when the text passes and otherwise describes the first problem
  // found; the rule name must stay identical to the one the three apostrophe breaches use.
  return {"the apostrophe is the right single quotation mark between two letters", [](const Sample& s) -> std::string {
            // Works on code points rather than bytes, so the neighbours of ’ are whole letters and
            // not parts of their UTF-8 encodings.
            const auto cps = codePoints(s.text);
            for (std::size_t i = 0; i < cps.size(); ++i) {
              const char32_t c = cps[i];
              // The straight apostrophe, the modifier letter apostrophe, the left single quotation
              // mark, the grave accent, the acute accent and the prime are refused wherever they
              // stand, even outside a word. The loop stops at the first of them, so a text with
              // several reports only the earliest.
              if (c == 0x0027 || c == 0x02BC || c == 0x2018 || c == 0x0060 || c == 0x00B4 || c == 0x2032) {
                return "holds " + hex(c) + ", not the apostrophe \u2019";
              }
              // Every character that is neither a refused mark nor ’ passes without further
              // checks.
              if (c != 0x2019) continue;
              // The i == 0 and i + 1 == size tests come first so the short-circuiting || never
              // reads outside cps. Any Cyrillic letter on both sides suffices: Ім’я passes with м
              // and я around the mark, while Дякуємо’ Повідомлення fails because a space follows
              // it.
              if (i == 0 || i + 1 == cps.size() || !isCyrillic(cps[i - 1]) || !isCyrillic(cps[i + 1])) {
                return "\u2019 not between two letters";
              }
            }
            // An empty string means no problem was found.
            return "";
          }};
}

// The texts that speak to the reader informally: the invitation to listen
// and the texts that go out with a shared link.
const std::set<std::string> kInformalKeys = {"listen_on_quibs", "share_quib_text", "share_profile_text",
                                             "share_station_text"};

// Collects the rules in one list. Most come from shared builders that take a name, the marks or
// words to look for, and per-key exceptions such as the x of play_speed_changed. The third list in
// usesTerm is filled only for report, with four feedback keys. Subscription and follow share the
// stem підпис, which matches the single word Підписки that kOneWordForEachNotion requires for both
// notions.
std::vector<Rule> rules() {
  // Each name string here is what breaches() refers to. The two usesTerm entries read subscription
  // and follow, so a Breach can target either notion even though both check for підпис.
  return {
      plainSpaces("only the ordinary space, one at a time"),
      lineBreaksAsEnglish("line breaks where English has them"),
      numbersAsEnglish("the numbers of English", {}),
      numbersStandApart("a number stands apart from its word", {{"play_speed_changed", {"x"}}}),
      lettersOf("Ukrainian letters, and Latin ones in the allowed words",
                [](char32_t c) { return isUkrainianLetter(c) || isLatinLetter(c); }),
      markedWordsAmong("Latin letters only in the product, outside names, e-mail and the speed sign", hasLatinLetter,
                       {"Quibs", "Telegram", "Enter", "E-mail", "e-mail", "Wi-Fi"}, {{"play_speed_changed", {"x"}}}),
      avoids("e-mail always with a hyphen", {"email", "Email", "E-Mail"}),
      apostrophe(),
      avoids("the apostrophe where the word has it", {"зяв", "повяз", "імя", "обовяз", "зєдн"}),
      quotesAsEnglish("guillemets for quotations, straight quotes in share_quib_text", 0x00AB, 0x00BB,
                      {"share_quib_text"}),
      ellipsisOnlyInUpdateTexts("the ellipsis character ends the two waiting texts", Place::atEnd),
      threeFullStopsOnlyInInputHints("three full stops end the two input hints", Place::atEnd),
      noOtherRunOfFullStops("no other run of full stops", Place::atEnd),
      markAsEnglish("the em dash where English has one, and in four texts more", "\u2014",
                    {"seo_description", "username_invalid", "block_confirm", "max_quib_duration_reached"}),
      spacedMark("a space on each side of the em dash", "\u2014", Spaces::between),
      avoids("no hyphen standing for a dash", {" - "}),
      noStandInDashes("no en dash, minus or other dash"),
      markAsEnglish("the middle dot where English has it, and in replying_to", "\u00B7", {"replying_to"}),
      spacedMark("a space on each side of the middle dot", "\u00B7", Spaces::between),
      timeUnits("time units: a space and an abbreviation without a full stop",
                {{"time_day", "д"}, {"time_hour", "год"}, {"time_min", "хв"}, {"time_week", "тиж"}}),
      opensLikeEnglish("opens with a capital where English does",
                       {{"username", "the label drops the @ of English and reads as a word"},
                        {"station_name_hint", "the hint opens with the word for \"for example\", written out"}}),
      // E-mail keeps its capital only where it opens a label; inside a
      // sentence it is e-mail.
      capitalsOnlyForNames("inside a sentence only names carry a capital",
                           {"Quibs", "Telegram", "Enter", "Wi-Fi", "ШІ"}, {{"station_name_hint", {"Ранковий"}}}),
      wordForms("the content word in its five forms", "твиб",
                {"твиб", "твиба", "твибі", "твиби", "твибів", "Твиб", "Твиби"}),
      capitalAtSentenceStart("the content word has a capital exactly at the start of a sentence", "твиб", nullptr),
      // "Quibs" is always the product; every word from the stem твиб is the
      // content word.
      namingAsEnglish("the product and the content word where English names them", productAndContentStem("твиб"),
                      {{"block_confirm", "their quibs, where English says clips"}}),
      genderMarks("another user's past action names both genders", {{"activity_commented_by", "(ла)"},
                                                                    {"activity_liked_by", "(ла)"},
                                                                    {"activity_shared_by", "(лася)"},
                                                                    {"activity_subscribed_by", "(лася)"},
                                                                    {"notif_comment_liked", "(ла)"},
                                                                    {"notif_commented", "(ла)"},
                                                                    {"notif_followed", "(лася)"},
                                                                    {"notif_liked_quib", "(ла)"},
                                                                    {"notif_replied", "(ла)"}}),
      noWordsInAnyCase("the user is addressed as ви",
                       {"ти", "тебе", "тобі", "тобою", "твій", "твоя", "твоє", "твої", "твого", "твоєї", "твоїх",
                        "твоїм", "твоєму", "твоїми"},
                       "the catalogue says ви, ваш"),
      noWordsInAnyCase(
          "the informal imperative only in the invitations to listen",
          {"введи",    "додай",   "спробуй",  "натисни",  "увійди",    "вибери",   "напиши",  "розкажи", "перевір",
           "завантаж", "запиши",  "створи",   "онови",    "підпишись", "залиш",    "знайди",  "зазирни", "заповни",
           "зроби",    "пошукай", "поділись", "поділися", "слухай",    "послухай", "подивись"},
          "the user is addressed formally: Введіть, Спробуйте", kInformalKeys),
      usesTerm("station", {{"station"}, {"станц"}, {}}),
      usesTerm("feed", {{"feed"}, {"стрічк", "стрічц"}, {}}),
      usesTerm("tag", {{"tag"}, {"тег"}, {}}),
      usesTerm("author", {{"author"}, {"автор"}, {}}),
      usesTerm("comment", {{"comment"}, {"комент"}, {}}),
      usesTerm("subscription", {{"subscri"}, {"підпис"}, {}}),
      usesTerm("follow", {{"follow"}, {"підпис"}, {}}),
      usesTerm("sign in", {{"sign in", "signing in"}, {"увійт", "увійд"}, {}}),
      usesTerm("log out", {{"log out"}, {"вийт"}, {}}),
      usesTerm("report",
               {{"report"},
                {"скарг", "поскарж"},
                {"feedback_title", "feedback_disable_shake", "feedback_shake_disabled", "feedback_shake_setting"}}),
      usesTerm("block", {{"block", "unblock"}, {"блок"}, {}}),
      usesTerm("cover", {{"cover"}, {"обкладинк"}, {}}),
      usesTerm("bookmark", {{"bookmark"}, {"заклад"}, {}}),
      usesTerm("transcript", {{"transcri"}, {"розшифр"}, {}}),
      usesTerm("device", {{"device"}, {"пристр"}, {}}),
      usesTerm("profile", {{"profile"}, {"профіл"}, {}}),
      usesTerm("notification", {{"notification"}, {"сповіщ"}, {}}),
      usesTerm("publish", {{"publish"}, {"публік"}, {}}),
  };
}

// Texts that break the rules, each of which the rule it names must reject.
std::vector<Breach> breaches() {
  // Each Breach gives a rule name, a key, a wrong Ukrainian text and the English text of that key.
  // Some add a fifth field listing, comma-separated, the values the text carries, such as 2 or
  // слово, 1, 2, 3. For instance, the username_invalid text says 3 where English says 4, so the
  // numbers rule must reject it. Likewise, 3год joins the number to its unit, which the rule
  // keeping them apart must refuse.
  return {
      Breach{"only the ordinary space, one at a time", "cancel", " Скасувати", "Cancel"},
      Breach{"only the ordinary space, one at a time", "welcome", "Вітаємо у\u202FQuibs", "Welcome to Quibs"},
      Breach{"line breaks where English has them", "offline_title", "Немає з\u2019єднання\nз інтернетом",
             "No internet connection"},
      Breach{"the numbers of English", "username_invalid", "Нікнейм \u2014 не коротше 3 символів",
             "Username must be at least 4 characters"},
      Breach{"a number stands apart from its word", "time_hour", "3год", "3h", "3"},
      // Russian letters: ы, э, ё and ъ.
      Breach{"Ukrainian letters, and Latin ones in the allowed words", "station_search_tags", "Пошук тэгів",
             "Search tags"},
      Breach{"Ukrainian letters, and Latin ones in the allowed words", "theme_dark", "Тёмна", "Dark"},
      Breach{"Latin letters only in the product, outside names, e-mail and the speed sign", "ai_generated_label", "AI",
             "AI"},
      // A Latin "i" among Cyrillic letters.
      Breach{"Latin letters only in the product, outside names, e-mail and the speed sign", "profile", "Профiль",
             "Profile"},
      Breach{"e-mail always with a hyphen", "invalid_email_format", "Ви ввели некоректний email",
             "Provided e-mail is incorrect"},
      Breach{"the apostrophe is the right single quotation mark between two letters", "display_name",
             "Ім'я користувача", "Display name"},
      Breach{"the apostrophe is the right single quotation mark between two letters", "display_name",
             "Ім\u02BCя користувача", "Display name"},
      Breach{"the apostrophe is the right single quotation mark between two letters", "feedback_sent",
             "Дякуємо\u2019 Повідомлення надіслано", "Thanks! Message sent"},
      Breach{"the apostrophe where the word has it", "optional_hint", "необовязково", "optional"},
      Breach{"guillemets for quotations, straight quotes in share_quib_text", "share_station_text",
             "Послухай станцію \"слово\" у Quibs: слово", "Listen to the station \"слово\" on Quibs: слово",
             "слово, слово"},
      Breach{"guillemets for quotations, straight quotes in share_quib_text", "share_quib_text",
             "Послухай твиб «слово» у Quibs: слово", "Listen to the quib \"слово\" on Quibs: слово", "слово, слово"},
      Breach{"the ellipsis character ends the two waiting texts", "update_verifying", "Перевірка файлу...",
             "Verifying\u2026"},
      Breach{"three full stops end the two input hints", "search_hint", "Знайдіть щось нове для себе",
             "Find something new for yourself..."},
      Breach{"no other run of full stops", "error_occurred", "Сталася помилка.. Спробуйте пізніше.",
             "An error occurred. Please try again later."},
      Breach{"the em dash where English has one, and in four texts more", "feedback_subtitle",
             "Розкажіть, що сталося, повідомлення потрапить прямо до команди",
             "Tell us what happened \u2014 the message goes straight to the team"},
      Breach{"a space on each side of the em dash", "max_quib_duration_reached",
             "Досягнуто максимальної тривалості твиба\u2014 2 хв", "Maximum quib duration of 2 minutes reached", "2"},
      Breach{"no hyphen standing for a dash", "max_quib_duration_reached",
             "Досягнуто максимальної тривалості твиба - 2 хв", "Maximum quib duration of 2 minutes reached", "2"},
      Breach{"no en dash, minus or other dash", "seo_title", "Quibs \u2013 короткі аудіоподкасти",
             "Quibs \u2014 Short Audio Podcasts"},
      Breach{"the middle dot where English has it, and in replying_to", "replying_to", "Відповідь для слово",
             "Replying to слово", "слово"},
      Breach{"a space on each side of the middle dot", "station_meta", "слово ·тегів: 1 · авторів: 2 · твибів: 3",
             "слово · 1 tags · 2 authors · 3 quibs", "слово, 1, 2, 3"},
      Breach{"time units: a space and an abbreviation without a full stop", "time_min", "3 хв.", "3m", "3"},
      Breach{"opens with a capital where English does", "tags_all", "Усі", "all"},
      Breach{"inside a sentence only names carry a capital", "enter_email", "Введіть свій E-mail", "Enter your Email"},
      Breach{"inside a sentence only names carry a capital", "privacy_link", "Політика Конфіденційності",
             "Privacy Policy"},
      Breach{"the content word in its five forms", "station_search_quibs", "Пошук твибу", "Search quibs"},
      Breach{"the content word has a capital exactly at the start of a sentence", "station_need_member",
             "Додайте хоча б один тег, автора або Твиб", "Add at least one tag, author or quib"},
      Breach{"the product and the content word where English names them", "create_quib", "Створити запис",
             "Create Quib"},
      Breach{"the product and the content word where English names them", "seo_title", "Короткі аудіоподкасти",
             "Quibs \u2014 Short Audio Podcasts"},
      Breach{"another user's past action names both genders", "notif_comment_liked", "Оцінив(-ла) ваш коментар",
             "Liked your comment"},
      Breach{"another user's past action names both genders", "activity_liked_by", "слово лайкнув", "слово liked",
             "слово"},
      Breach{"the user is addressed as ви", "station_private_hint", "Цю станцію бачиш лише ти",
             "Only you can see this station"},
      Breach{"the informal imperative only in the invitations to listen", "tap_to_record", "Натисни, щоб почати запис",
             "Tap to start recording"},
      Breach{"station", "stations", "Канали", "Stations"}, Breach{"feed", "feed_mode_mixed", "Головна", "Feed"},
      Breach{"tag", "tags_label", "Мітки", "Tags"},
      Breach{"author", "station_search_authors", "Пошук людей", "Search authors"},
      Breach{"comment", "comments", "Відгуки", "Comments"},
      Breach{"subscription", "stations_subscriptions", "Відстежувані", "Subscriptions"},
      Breach{"follow", "following_title", "Стежу", "Following"}, Breach{"sign in", "sign_in", "Вхід", "Sign in"},
      Breach{"log out", "logout", "Вихід", "Log Out"}, Breach{"report", "report_title", "Репорт", "Report"},
      Breach{"block", "unblock_user", "Показати знову", "Unblock"},
      Breach{"cover", "cover_label", "Зображення", "Cover"},
      Breach{"bookmark", "bookmarks_empty", "Поки немає збереженого", "No bookmarks yet"},
      Breach{"transcript", "auto_transcribe_toggle", "Автоматичний текст", "Auto-transcribe"},
      Breach{"device", "current_device", "Цей сеанс", "This device"},
      Breach{"profile", "profile_not_found", "Сторінку не знайдено", "Profile not found"},
      Breach{"notification", "notifications_empty", "Поки немає повідомлень", "No notifications yet"},
      Breach{"publish", "publish_record", "Викласти запис", "Publish Record"}};
}

}  // namespace

// Assembles the language from the parts above; rules() and breaches() run once here, while samples
// is passed as a function to be called later.
Language ukrainian() {
  // Designated initializers must follow the declaration order of Language's members, so this order
  // cannot be rearranged freely. kCode is wrapped in std::string because a string_view does not
  // convert to std::string implicitly.
  return {.code = std::string(kCode),
          .name = "Ukrainian",
          .samples = samples,
          .rules = rules(),
          // No key reads as in English: the product name is the only Latin word
          // that stands alone, and it never makes a whole text.
          .checks = {readsAsEnglishOnlyWhereListed(samples, {}), oneWordForEachNotion(kCode, kOneWordForEachNotion)},
          .breaches = breaches()};
}

}  // namespace quibs::catalogue_lint
