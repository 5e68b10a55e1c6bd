// Writing rules of the Polish catalogue, checked over every text it shows:
// which texts may read as in English, and the letters, spaces, punctuation,
// quotation marks, dashes, capitals, address, gender marks, the content word's
// forms and the terms that the Polish texts of the app keep to.
#include <string>
#include <vector>

#include "catalogue_lint/languages/languages.h"

namespace quibs::catalogue_lint {
namespace {

// The language code, used three times in this file: for the rendered samples, for the Language's
// code, and for the cross-text check that one notion gets one word.
constexpr std::string_view kCode = "pl";

// renderedSamples is given the code and the word "słowo"; that same word fills the value slots of
// many texts in breaches(). polish() passes this function itself, uncalled, both as the Language's
// samples and to readsAsEnglishOnlyWhereListed, so the samples are fetched only when those run.
const std::vector<Sample>& samples() { return renderedSamples(kCode, "słowo"); }

// Keys that read exactly as in English, and why.
const std::vector<SameAsEnglish> kSameAsEnglish = {
    {"quibs", "the content word's plural \"Quibs\", a title"},
    {"quibs_label", "the content word's plural \"Quibs\", a title"},
    {"station_tracks_title", "the content word's plural \"Quibs\", a title"},
    {"ai_generated_label", "the badge keeps the abbreviation AI"},
    {"audio_label", "\"Audio\" is the Polish word too"},
    {"copy_link", "\"Link\" is the Polish word too"},
    {"quibs_count", "its forms are the content word itself, \"quib\" and \"quibs\", which Polish writes so"},
};

// One word for one notion, across the texts that name it.
const std::vector<SameText> kOneWordForEachNotion = {
    {{"feed", "feed_mode_mixed"}, "Tablica"},
    {{"feed_mode_subscriptions", "stations_subscriptions"}, "Subskrypcje"},
    {{"quibs", "quibs_label", "station_tracks_title"}, "Quibs"},
    {{"tags_label", "tags_optional"}, "Tagi"},
    {{"activity_comments", "comments"}, "Komentarze"},
};

// The letters of the Polish alphabet, and q, v and x.
bool isPolishLetter(char32_t c) {
  // The ASCII letters also let q, v and x through, though Polish does not use them;
  // markedWordsAmong in rules() then limits where those three may appear.
  if (isAsciiLetter(c)) return true;
  // The table holds UTF-32 code points, so find compares whole characters rather than UTF-8 bytes.
  // "ł" is found here; the "ý" of "Jasný" is not, and neither is any Cyrillic letter of "Тема".
  // That is why both of those breaches fail lettersOf.
  static const std::u32string kDiacritics = U"ĄąĆćĘęŁłŃńÓóŚśŹźŻż";
  return kDiacritics.find(c) != std::u32string::npos;
}

bool hasQvx(std::string_view word) {
  // Lowering the word first means a capital Q, V or X also counts. "Preview" is caught by its v,
  // and a bare "x" is caught too; the only exemption for "x" is play_speed_changed, so "Play x" in
  // station_play is rejected.
  const std::string w = lowerText(word);
  return contains(w, "q") || contains(w, "v") || contains(w, "x");
}

// "Quibs" is the product after "w " ("w Quibs") and where a text opens with it
// before " to " or " — "; every other word from the stem quib is the content
// word.
bool isProductAt(std::string_view text, const Word& w) {
  // Only the exact capitalised form can be the product. "quibs" in lower case, "Quib" and every
  // other form always counts as the content word.
  if (w.text != "Quibs") return false;
  // The split below is done on code points because w.at is used as an index into cps.
  // w.text.size() counts bytes, but "Quibs" is plain ASCII, so its 5 bytes are also 5 code points
  // and the suffix starts right after the word.
  const auto cps = codePoints(text);
  const std::string before = utf8(std::u32string_view(cps).substr(0, w.at));
  const std::string after = utf8(std::u32string_view(cps).substr(w.at + w.text.size()));
  // Tracing three texts: in "Posłuchaj quibu „słowo” w Quibs: słowo" the prefix ends in "w ", so
  // this is the product. A text that opens "Quibs — …" is the product because it opens with the
  // word and the suffix starts with " — ". "Quibs w tych językach…" opens with the word, but its
  // suffix starts " w ", so here it is the content word.
  return before.ends_with("w ") || (w.textStart && (after.starts_with(" to ") || after.starts_with(" \u2014 ")));
}

// Sets a flag for each kind of naming that the text contains; one text can set both.
// namingAsEnglish compares these flags with the ones found in the English text.
Naming polishNaming(std::string_view text) {
  Naming n;
  for (const auto& w : wordsOf(text)) {
    // The prefix test is done on the lowered word, so "quibu", "quibie" and "Quibs" all pass it.
    // Other words are skipped, and so are words that merely contain "quib" somewhere after the
    // start.
    if (!lowerText(w.text).starts_with("quib")) continue;
    (isProductAt(text, w) ? n.product : n.content) = true;
  }
  // "Słuchaj quibs" sets only content, while the English "Listen on Quibs" names the product, so
  // listen_on_quibs breaks the naming rule. In the same way, "Nic tu jeszcze nie ma" sets neither
  // flag where English names the content word.
  return n;
}

// The pronouns that address the user are capitalised, except "twoich" in
// block_confirm, which stays in lower case.
Rule pronounsCapitalised() {
  // The set holds lower-case forms only, and each word is lowered before the lookup. So "Twój" and
  // "twój" both match, and the case itself is judged separately below.
  static const std::set<std::string> kPronouns = {"ty",    "cię",   "ciebie", "tobie",   "tobą",    "twój",
                                                  "twoja", "twoje", "twojej", "twojego", "twojemu", "twoim",
                                                  "twoją", "twoi",  "twoich", "twoimi"};
  return {"pronouns addressing the user carry a capital", [](const Sample& s) -> std::string {
            for (const auto& w : wordsOf(s.text)) {
              const std::string l = lowerText(w.text);
              if (!kPronouns.contains(l)) continue;
              // This is the one place where the expected case flips. Only the exact pair of
              // block_confirm and "twoich" expects a lower-case first letter.
              const bool lowerCaseHere = s.key == "block_confirm" && l == "twoich";
              // The word is reported when its case matches the wrong expectation: a pronoun
              // starting lower case where a capital is due (false == false), or "Twoich" in
              // block_confirm (true == true). Both breaches for this rule trip on exactly these
              // tests. Only the first offending word is reported.
              if (startsUpper(w.text) == lowerCaseHere) {
                return "\"" + w.text + (lowerCaseHere ? "\" stays in lower case here" : "\" needs a capital");
              }
            }
            // An empty string reports no breach, as in every rule lambda in this file.
            return "";
          }};
}

// A past-tense verb addressed to the user ("-łeś", "-łaś", "-liście",
// "-łyście") stands only in feedback_subtitle_shake, as "Potrząsnąłeś".
Rule pastTenseToTheUser() {
  return {"one past-tense verb addressed to the user, in the masculine", [](const Sample& s) -> std::string {
            for (const auto& w : wordsOf(s.text)) {
              const std::string l = lowerText(w.text);
              // The suffix tests use the lowered word. Any word ending in one of the four endings
              // is suspect, whatever its stem: "zablokowałeś" in blocked_empty is caught this way.
              if (!l.ends_with("łeś") && !l.ends_with("łaś") && !l.ends_with("liście") && !l.ends_with("łyście")) {
                continue;
              }
              // The exemption needs both the key and the exact spelling, case included. So the
              // feminine "Potrząsnęłaś" in feedback_subtitle_shake, which ends in "łaś", is still
              // rejected.
              if (s.key == "feedback_subtitle_shake" && w.text == "Potrząsnąłeś") continue;
              // Only the first offending word is reported.
              return "\"" + w.text + "\" speaks of the user's past";
            }
            return "";
          }};
}

// The feed is "tablica" everywhere but in blocked_hint, which calls it a
// channel ("kanał", "kanału", "kanale", ...).
Rule feedIsAChannelOnlyInBlockedHint() {
  return {"the feed is a channel only in blocked_hint", [](const Sample& s) -> std::string {
            bool channel = false;
            for (const auto& w : wordsOf(s.text)) {
              const std::string l = lowerText(w.text);
              // Both "kanał" and "kanal" are matched, so a form written without the diacritic
              // still counts as a channel. The stem catches inflected forms too, such as "kanału"
              // and "kanale".
              channel = channel || l.starts_with("kanał") || l.starts_with("kanal");
            }
            // blocked_hint must contain the word; with no match it fails.
            if (s.key == "blocked_hint") return channel ? "" : "should call the feed kanał";
            // Every other key fails on any match. This catches "Kanał" in the feed text, and
            // "kanale" in preferred_languages_hint.
            return channel ? "calls the feed kanał, which only blocked_hint does" : "";
          }};
}

// Each rule's first string is its name. breaches() repeats that name word for word to say which
// rule must reject a text, so renaming a rule means changing its breaches as well.
std::vector<Rule> rules() {
  // Both numbersStandApart and markedWordsAmong excuse "x" in play_speed_changed only.
  // capitalsOnlyForNames lists the capitalised pronoun forms so that the capitals
  // pronounsCapitalised demands are not also faulted. The capitalAtSentenceStart lambda excuses
  // "Quibs" after "w ", which is the same prefix test isProductAt uses. In the feed's usesTerm,
  // the third list holds blocked_hint, the one key that feedIsAChannelOnlyInBlockedHint requires
  // to say kanał rather than tablica.
  return {
      plainSpaces("only the ordinary space, one at a time"),
      lineBreaksAsEnglish("line breaks where English has them"),
      numbersAsEnglish("the numbers of English", {}),
      numbersStandApart("a number stands apart from its word", {{"play_speed_changed", {"x"}}}),
      lettersOf("letters of the Polish alphabet", isPolishLetter),
      markedWordsAmong("q, v and x only in the content word, the product, mix and the speed sign", hasQvx,
                       {"quib", "quibu", "quibie", "quibs", "Quib", "Quibs", "mix"}, {{"play_speed_changed", {"x"}}}),
      avoids("e-mail always with a hyphen", {"email", "Email", "E-Mail"}),
      noApostropheMarks("no apostrophe of any kind", {typographicApostrophe()}),
      quotesAsEnglish("low and high quotation marks, straight quotes in share_quib_text", 0x201E, 0x201D,
                      {"share_quib_text"}),
      ellipsisOnlyInUpdateTexts("the ellipsis character ends the two waiting texts", Place::atEnd),
      threeFullStopsOnlyInInputHints("three full stops end the two input hints", Place::atEnd),
      noOtherRunOfFullStops("no other run of full stops", Place::atEnd),
      markAsEnglish("the em dash exactly where English has one", "\u2014", {}),
      spacedMark("a space on each side of the em dash", "\u2014", Spaces::between),
      avoids("no hyphen standing for a dash", {" - "}),
      noStandInDashes("no en dash, minus or other dash"),
      markAsEnglish("the middle dot exactly where English has it", "\u00B7", {}),
      spacedMark("a space on each side of the middle dot", "\u00B7", Spaces::between),
      timeUnits("time units: a space and the same unit for every number", {{"time_day", "dni"},
                                                                           {"time_hour", "godz."},
                                                                           {"time_min", "min"},
                                                                           {"time_week", "tyg."},
                                                                           {"time_year", "lat"}}),
      opensLikeEnglish("opens with a capital where English does", {}),
      capitalsOnlyForNames(
          "inside a sentence only names and the user's pronouns carry a capital",
          {"Quibs", "AI",    "Enter",  "Wi-Fi",   "Telegrama", "Ty",    "Cię",   "Ciebie", "Tobie",  "Tobą",  "Twój",
           "Twoja", "Twoje", "Twojej", "Twojego", "Twojemu",   "Twoim", "Twoją", "Twoi",   "Twoich", "Twoimi"},
          {}),
      pronounsCapitalised(),
      pastTenseToTheUser(),
      noWordsInAnyCase("the user is addressed with ty", {"pan", "pani", "panu", "pana", "państwo", "państwa", "proszę"},
                       "the catalogue speaks to the user as ty"),
      wordForms("the content word in its forms", "quib", {"quib", "quibu", "quibie", "quibs", "Quib", "Quibs"}),
      capitalAtSentenceStart(
          "the content word has a capital only at the start of a sentence", "quib",
          [](std::string_view word, std::string_view before) { return word == "Quibs" && before.ends_with("w "); }),
      namingAsEnglish("the product and the content word where English names them", polishNaming, {}),
      genderMarks("another user's past action names both genders", {{"activity_commented_by", "(a)"},
                                                                    {"activity_liked_by", "(a)"},
                                                                    {"activity_shared_by", "(a)"},
                                                                    {"activity_subscribed_by", "(a)"},
                                                                    {"notif_comment_liked", "(a)"},
                                                                    {"notif_commented", "(a)"},
                                                                    {"notif_followed", "(-ęła)"},
                                                                    {"notif_liked_quib", "(a)"},
                                                                    {"notif_replied", "(a)"}}),
      feedIsAChannelOnlyInBlockedHint(),
      usesTerm("feed", {{"feed"}, {"tablic"}, {"blocked_hint"}}),
      usesTerm("station", {{"station"}, {"stac"}, {}}),
      usesTerm("tag", {{"tag"}, {"tag"}, {}}),
      usesTerm("author", {{"author"}, {"autor"}, {}}),
      usesTerm("comment", {{"comment"}, {"koment"}, {}}),
      usesTerm("subscription", {{"subscri"}, {"subskr"}, {}}),
      usesTerm("follow", {{"follow"}, {"obserw"}, {}}),
      usesTerm("sign in", {{"sign in", "signing in"}, {"zalog"}, {}}),
      usesTerm("log out", {{"log out"}, {"wylog"}, {}}),
      usesTerm("report",
               {{"report"},
                {"zgłos", "zgłoś"},
                {"feedback_title", "feedback_disable_shake", "feedback_shake_disabled", "feedback_shake_setting"}}),
      usesTerm("block", {{"block", "unblock"}, {"blok"}, {}}),
      usesTerm("cover", {{"cover"}, {"okład"}, {}}),
      usesTerm("bookmark", {{"bookmark"}, {"zakład"}, {}}),
      usesTerm("transcript", {{"transcri"}, {"transkryp", "przepis"}, {}}),
      usesTerm("device", {{"device"}, {"urządze"}, {}}),
      usesTerm("profile", {{"profile"}, {"profil"}, {}}),
      usesTerm("notification", {{"notification"}, {"powiadom"}, {}}),
      usesTerm("publish", {{"publish"}, {"publik"}, {}}),
  };
}

// Texts that break the rules, each of which the rule it names must reject.
std::vector<Breach> breaches() {
  // The English text in a breach need not be the catalogue's own. For example, "x — y." for
  // blocked_hint only supplies the dash that English has there. Some entries hold two faults of
  // the same rule. The stray space before "\n" in stations_all_empty breaks the space rule.
  // "„słowo“" closes with U+201C where the quotation rule expects U+201D, and share_quib_text is
  // rejected for using typographic quotation marks at all.
  return {
      Breach{"only the ordinary space, one at a time", "done", "Gotowe\u00A0", "Done"},
      Breach{"only the ordinary space, one at a time", "stations_all_empty",
             "Nie ma jeszcze publicznych stacji. \nUtwórz pierwszą.", "No public stations yet.\nBe the first."},
      Breach{"line breaks where English has them", "stations_empty", "Nie ma jeszcze stacji. Utwórz stację.",
             "No stations yet.\nCreate one."},
      Breach{"the numbers of English", "we_sent_otp", "Wysłaliśmy go na słowo. Kod jest ważny 5 minut",
             "We sent it to słowo. The code is valid for 10 minutes", "słowo"},
      Breach{"a number stands apart from its word", "time_day", "3dni", "3d", "3"},
      Breach{"letters of the Polish alphabet", "theme_light", "Jasný", "Light"},
      Breach{"letters of the Polish alphabet", "theme", "Тема", "Theme"},
      Breach{"q, v and x only in the content word, the product, mix and the speed sign", "preview_label", "Preview",
             "Preview"},
      Breach{"q, v and x only in the content word, the product, mix and the speed sign", "station_play", "Play x",
             "Play"},
      Breach{"e-mail always with a hyphen", "email", "Email", "Email"},
      Breach{"no apostrophe of any kind", "feedback_kind", "Coś\u2019 innego", "Something else", "unlisted"},
      Breach{"low and high quotation marks, straight quotes in share_quib_text", "station_delete_confirm",
             "Usunąć \u00ABsłowo\u00BB?", "Delete \"słowo\"?", "słowo"},
      Breach{"low and high quotation marks, straight quotes in share_quib_text", "station_delete_confirm",
             "Usunąć \u201Esłowo\u201C?", "Delete \"słowo\"?", "słowo"},
      Breach{"low and high quotation marks, straight quotes in share_quib_text", "share_quib_text",
             "Posłuchaj quibu \u201Esłowo\u201D w Quibs: słowo", "Listen to the quib \"słowo\" on Quibs: słowo",
             "słowo, słowo"},
      Breach{"the ellipsis character ends the two waiting texts", "update_downloading", "Pobieranie",
             "Downloading\u2026"},
      Breach{"three full stops end the two input hints", "write_a_comment", "Napisz komentarz..", "Write a comment.."},
      Breach{"no other run of full stops", "search_hint", "Znajdź coś nowego dla siebie....",
             "Find something new for yourself..."},
      Breach{"the em dash exactly where English has one", "delete_comment_confirm",
             "Usunąć ten komentarz \u2014 tego nie można cofnąć?", "Delete this comment? This can't be undone."},
      Breach{"a space on each side of the em dash", "blocked_hint",
             "Zablokowane konta znikają z kanału\u2014u obu stron.", "x \u2014 y."},
      Breach{"no hyphen standing for a dash", "notif_edit_approved", "Zmiana zatwierdzona - jest już widoczna",
             "Edit approved \u2014 changes are live"},
      Breach{"no en dash, minus or other dash", "transcript_hint",
             "Dodaj linie z kodami czasu \u2013 będą podświetlane.", "Add timecoded lines \u2014 they highlight."},
      Breach{"the middle dot exactly where English has it", "replying_to", "Odpowiedź · słowo", "Replying to słowo",
             "słowo"},
      Breach{"a space on each side of the middle dot", "station_meta", "słowo· tagi: 1 · autorzy: 2 · quibs: 3",
             "słowo · 1 tags · 2 authors · 3 quibs", "słowo, 1, 2, 3"},
      Breach{"time units: a space and the same unit for every number", "time_year", "1 rok", "1y", "1"},
      Breach{"time units: a space and the same unit for every number", "time_hour", "3 godz", "3h", "3"},
      Breach{"opens with a capital where English does", "optional_hint", "Opcjonalnie", "optional"},
      Breach{"inside a sentence only names and the user's pronouns carry a capital", "station_edit_title",
             "Edytuj Stację", "Edit Station"},
      Breach{"pronouns addressing the user carry a capital", "notif_published", "twój quib jest już dostępny",
             "Your quib is now live"},
      Breach{"pronouns addressing the user carry a capital", "block_confirm",
             "Zablokować słowo? Nie zobaczysz ich klipów ani komentarzy, a oni Twoich.", "Block słowo? You won't",
             "słowo"},
      Breach{"one past-tense verb addressed to the user, in the masculine", "blocked_empty", "Nikogo nie zablokowałeś",
             "You haven\u2019t blocked anyone"},
      Breach{"one past-tense verb addressed to the user, in the masculine", "feedback_subtitle_shake",
             "Potrząsnęłaś telefonem \u2014 opowiedz, co się stało", "You shook your phone \u2014 tell us"},
      Breach{"the user is addressed with ty", "logout_confirm", "Czy Pani na pewno chce się wylogować?",
             "Are you sure you want to log out?"},
      Breach{"the content word in its forms", "error_deleting_quib", "Nie udało się usunąć quiba. Spróbuj ponownie.",
             "Failed to delete quib. Please try again."},
      Breach{"the content word has a capital only at the start of a sentence", "station_need_member",
             "Dodaj przynajmniej jeden tag, autora lub Quib", "Add at least one tag, author or quib"},
      Breach{"the content word has a capital only at the start of a sentence", "copyright_match_found",
             "To brzmi jak muzyka objęta prawami autorskimi: słowo. quibs z taką muzyką nie przechodzą moderacji",
             "Looks like copyrighted music: słowo. Quibs with copyrighted music won't pass review", "słowo"},
      Breach{"the product and the content word where English names them", "listen_on_quibs", "Słuchaj quibs",
             "Listen on Quibs"},
      Breach{"the product and the content word where English names them", "tag_empty_title", "Nic tu jeszcze nie ma",
             "No quibs here yet"},
      Breach{"another user's past action names both genders", "notif_followed", "Zaczął(a) Cię obserwować",
             "Started following you"},
      Breach{"another user's past action names both genders", "activity_shared_by", "słowo udostępnił", "słowo shared",
             "słowo"},
      Breach{"the feed is a channel only in blocked_hint", "feed", "Kanał", "Feed"},
      Breach{"the feed is a channel only in blocked_hint", "preferred_languages_hint",
             "Quibs w tych językach pojawiają się wyżej na Twoim kanale.",
             "Quibs in these languages are shown higher in your feed."},
      Breach{"feed", "feed_mode_mixed", "Strona główna", "Feed"},
      Breach{"station", "station_new", "Nowy kanał", "New Station"},
      Breach{"tag", "station_search_tags", "Szukaj etykiet", "Search tags"},
      Breach{"author", "authors_label", "Twórcy", "Authors"},
      Breach{"comment", "write_a_comment", "Napisz coś...", "Write a comment.."},
      Breach{"subscription", "station_subscribed", "Obserwujesz", "Subscribed"},
      Breach{"follow", "followers_title", "Fani", "Followers"},
      Breach{"sign in", "sign_in", "Wejdź", "Sign in"},
      Breach{"log out", "logout", "Wyjdź", "Log Out"},
      Breach{"report", "report", "Skarga", "Report"},
      Breach{"block", "block_done", "Konto ukryte", "Account blocked"},
      Breach{"cover", "cover_label", "Obrazek", "Cover"},
      Breach{"bookmark", "activity_bookmarks", "Ulubione", "Bookmarks"},
      Breach{"transcript", "transcript_title", "Tekst", "Transcript"},
      Breach{"device", "devices", "Sesje", "Devices"},
      Breach{"profile", "share_profile", "Udostępnij konto", "Share profile"},
      Breach{"notification", "notifications", "Alerty", "Notifications"},
      Breach{"publish", "publish_file", "Wyślij plik", "Publish File"}};
}

}  // namespace

Language polish() {
  // rules() and breaches() are built once for each call to polish(), whereas samples is handed
  // over as a function. The two checks work across texts rather than on each sample alone: which
  // keys may read as in English, and whether the key groups in kOneWordForEachNotion share one
  // text.
  return {.code = std::string(kCode),
          .name = "Polish",
          .samples = samples,
          .rules = rules(),
          .checks = {readsAsEnglishOnlyWhereListed(samples, kSameAsEnglish),
                     oneWordForEachNotion(kCode, kOneWordForEachNotion)},
          .breaches = breaches()};
}

}  // namespace quibs::catalogue_lint
