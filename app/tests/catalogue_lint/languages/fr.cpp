// Writing rules of the French catalogue, checked over every text it shows:
// which texts may read as in English, the spaces around punctuation (plain
// spaces, never no-break ones), apostrophes, guillemets, ellipses, dashes,
// capitals, the formal address and the catalogue's vocabulary.
#include <string>
#include <vector>

#include "catalogue_lint/languages/languages.h"

namespace quibs::catalogue_lint {
namespace {

// Language code of the French catalogue, used by samples(), the one-word check and french().
constexpr std::string_view kCode = "fr";

// As in German, french() stores this function itself and passes it to the same-as-English check.
const std::vector<Sample>& samples() { return renderedSamples(kCode); }

// Keys that read exactly as in English, and why.
const std::vector<SameAsEnglish> kSameAsEnglish = {
    {"quibs", "the product name, which never changes"},
    {"quibs_label", "the content word's plural \"Quibs\", a title"},
    {"station_tracks_title", "the content word's plural \"Quibs\", a title"},
    {"application", "\"Application\" is the French word too"},
    {"audio_label", "\"Audio\" is the French word too"},
    {"description_hint", "\"Description\" is the French word too"},
    {"notifications", "\"Notifications\" is the French word too"},
    {"stations", "\"Stations\": a station is \"station\" in French"},
    {"tags_label", "\"Tags\": a tag is \"tag\" in French"},
    {"tags_optional", "\"Tags\": a tag is \"tag\" in French"},
    {"app_version", "the message \"Version {0}\" is the French one too"},
    {"quibs_count", "its forms are the content word itself, \"quib\" and \"quibs\", kept in Latin letters"},
};

// One word for one notion, across the texts that name it.
const std::vector<SameText> kOneWordForEachNotion = {
    {{"record", "save"}, "Enregistrer"},
    {{"feed", "feed_mode_mixed"}, ""},
    {{"following_title", "feed_mode_subscriptions", "stations_subscriptions"}, "Abonnements"},
    {{"tags_label", "tags_optional"}, "Tags"},
};

// The texts that speak to the reader of a shared link, informally.
const std::set<std::string> kShareTexts = {"share_quib_text", "share_profile_text", "share_station_text"};

// A text opens with a letter exactly where its English text does, and then
// with a capital exactly where English does.
Rule opensAsEnglishOpens() {
  // Looks only at the first code point of each text and skips no opening marks. An empty text or
  // an empty English text fails as "empty", and a letter against a non-letter fails. Two
  // non-letters, such as « against a quotation mark, pass with no case check. "Partager" against
  // "share" fails as a capital where English is in lower case.
  return {"opens with a capital where English does", [](const Sample& s) -> std::string {
            const auto mine = codePoints(s.text);
            const auto theirs = codePoints(s.english);
            if (mine.empty() || theirs.empty()) return "empty";
            if (isLetter(mine[0]) != isLetter(theirs[0])) return "opens unlike \"" + s.english + "\"";
            if (isLetter(mine[0]) && isUpper(mine[0]) != isUpper(theirs[0])) {
              return isUpper(theirs[0]) ? "opens in lower case, English in upper case"
                                        : "opens with a capital, English does not";
            }
            return "";
          }};
}

// The formal "vous" throughout, the informal "tu" in the share texts only.
Rule addressByText() {
  // share picks which list is forbidden: the informal words outside the share texts, the formal
  // ones inside them. Each word from wordsOf is cut at every hyphen, and each part is compared
  // exactly, which is why the capitalised forms are listed apart. "Connectez-vous" yields
  // Connectez and vous, so it fails only in a share text; "Dis-toi" yields toi, so it fails
  // elsewhere. The elided t’, written with U+2019, is sought only outside the share texts, and
  // only at the start or after a space.
  return {"vous everywhere but in the share texts, which say tu", [](const Sample& s) -> std::string {
            const bool share = kShareTexts.contains(s.key);
            const std::vector<std::string> informal = {"tu", "te", "toi", "ton", "ta", "tes", "Tu", "Ton", "Ta", "Tes"};
            const std::vector<std::string> formal = {"vous",  "votre", "vos",     "Vous",
                                                     "Votre", "Vos",   "Écoutez", "Découvrez"};
            // Pronouns also stand joined to a verb by a hyphen ("Connectez-vous").
            for (const auto& word : wordsOf(s.text)) {
              std::string_view rest = word.text;
              while (!rest.empty()) {
                const auto hyphen = rest.find('-');
                const std::string part(rest.substr(0, hyphen));
                // When no hyphen is left, substr with npos has already taken the whole rest, and
                // rest becomes empty, which ends the loop.
                rest = hyphen == std::string_view::npos ? std::string_view() : rest.substr(hyphen + 1);
                for (const auto& w : share ? formal : informal) {
                  if (part == w) return "holds \"" + w + "\"";
                }
              }
            }
            const std::string elided = "t\u2019";
            if (!share && (std::string_view(s.text).starts_with(elided) || contains(s.text, " " + elided))) {
              return "holds the informal \"t\u2019\"";
            }
            return "";
          }};
}

// Every spacedMark asks for ordinary spaces, since plainSpaces rejects no-break ones, so "Bonjour
// !" and « IA » pass. onlyIn allows the ellipsis only at the end of four texts, while avoids
// rejects any ".." run. The en dash is banned outright and the em dash is kept to seven texts.
// capitalsOnlyForNames takes names allowed everywhere, then names allowed in one key only, such as
// Mix in station_name_hint.
std::vector<Rule> rules() {
  return {
      plainSpaces("only the ordinary space, never a no-break one"),
      lineBreaksAsEnglish("line breaks where English has them"),
      numbersAsEnglish("the numbers of English"),
      spacedMark("a space before and after the question mark", "?", Spaces::beforeAndAfter),
      spacedMark("a space before and after the exclamation mark", "!", Spaces::beforeAndAfter),
      spacedMark("a space before and after the colon", ":", Spaces::beforeAndAfter),
      spacedMark("a space after the opening guillemet", "\u00AB", Spaces::after),
      spacedMark("a space before the closing guillemet", "\u00BB", Spaces::before),
      noCodePoints("no semicolon", {{';', "semicolon"}, {0x037E, "Greek question mark"}}),
      noCodePoints("the apostrophe is the right single quotation mark", {{0x0027, "straight apostrophe"},
                                                                         {0x2018, "left single quotation mark"},
                                                                         {0x02BC, "modifier letter apostrophe"}}),
      quotesAsEnglish("quotations between guillemets with spaces inside", U'\u00AB', U'\u00BB', {"share_quib_text"},
                      Inside::space),
      noQuotationMarks("no other quotation marks", U"\u201C\u201D\u201E\u2039\u203A"),
      onlyIn("the ellipsis character ends the four waiting and input texts", "\u2026",
             {"search_hint", "update_downloading", "update_verifying", "write_a_comment"}, 1, Place::atEnd),
      avoids("never two or three full stops", {".."}),
      onlyIn("the em dash in its seven texts", "\u2014",
             {"seo_title", "feedback_subtitle", "feedback_subtitle_shake", "microphone_access_denied",
              "notif_edit_approved", "report_subtitle", "transcript_hint"},
             1),
      spacedMark("a space on each side of the em dash", "\u2014", Spaces::between),
      noCodePoints("no en dash", {{0x2013, "en dash"}}),
      avoids("no hyphen standing for a dash", {" - "}),
      spacedMark("a space on each side of the middle dot", "\u00B7", Spaces::between),
      opensAsEnglishOpens(),
      capitalsOnlyForNames("inside a text only names and sentence openings carry a capital",
                           {"Quibs", "Telegram", "Internet", "Wi-Fi", "IA", "Entrée"},
                           {{"terms_hint", {"Conditions", "Politique"}},  // the two document names
                            {"station_name_hint", {"Mix"}}}),
      addressByText(),
      timeUnits(
          "time units after a space",
          {{"time_day", "j"}, {"time_hour", "h"}, {"time_min", "min"}, {"time_week", "sem."}, {"time_year", "an(s)"}}),
      noWordStems("the catalogue's words for its notions", {{"flux", "fil"},
                                                            {"Flux", "fil"},
                                                            {"feed", "fil"},
                                                            {"Feed", "fil"},
                                                            {"couverture", "pochette"},
                                                            {"Couverture", "pochette"},
                                                            {"cover", "pochette"},
                                                            {"Cover", "pochette"},
                                                            {"follower", "abonné"},
                                                            {"Follower", "abonné"},
                                                            {"hashtag", "tag"},
                                                            {"étiquette", "tag"},
                                                            {"Étiquette", "tag"},
                                                            {"mot-clé", "tag"},
                                                            {"pseudo", "identifiant"},
                                                            {"Pseudo", "identifiant"},
                                                            {"courriel", "e-mail"},
                                                            {"Courriel", "e-mail"},
                                                            {"téléverse", "importer"},
                                                            {"Téléverse", "importer"},
                                                            {"upload", "importer"},
                                                            {"Upload", "importer"},
                                                            {"signet", "Favoris"},
                                                            {"Signet", "Favoris"},
                                                            {"marque-page", "Favoris"},
                                                            {"Marque-page", "Favoris"}}),
      noWords("e-mail with its hyphen, IA for AI",
              {{"email", "e-mail"}, {"Email", "E-mail"}, {"mail", "e-mail"}, {"Mail", "e-mail"}, {"AI", "IA"}}),
      avoids("the user name is the identifiant", {"nom d\u2019utilisateur", "Nom d\u2019utilisateur"}),
  };
}

}  // namespace

// Builds the French catalogue from its rules and two checks that span several texts. The first
// takes the keys allowed to read as in English with their reasons, and the second takes key groups
// that must share one text, such as record and save both reading "Enregistrer". No breaches are
// given.
Language french() {
  return {.code = std::string(kCode),
          .name = "French",
          .samples = samples,
          .rules = rules(),
          .checks = {readsAsEnglishOnlyWhereListed(samples, kSameAsEnglish),
                     oneWordForEachNotion(kCode, kOneWordForEachNotion)}};
}

}  // namespace quibs::catalogue_lint
