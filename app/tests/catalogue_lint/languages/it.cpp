// Writing rules of the Italian catalogue, checked over every text it shows:
// which texts may read as in English, and the apostrophes, quotation marks,
// ellipses, dashes, spacing, capitals, address and terms that Italian texts of
// the app keep to.
#include <string>
#include <vector>

#include "catalogue_lint/languages/languages.h"

namespace quibs::catalogue_lint {
namespace {

// Describes the Italian catalogue to the lint: italian() bundles the code, the rendered samples,
// the rules and two checks into a Language, with no breaches. The rules are mostly helpers from
// languages.h given Italian lists; contentWordCapitalisedOnlyFirst is written here on top of
// wordsOf. The checks are readsAsEnglishOnlyWhereListed, given kSameAsEnglish, and
// oneWordForEachNotion, given the key groups of kOneWordForEachNotion. A key that should read as
// English, or that should share a word with other keys, is added to those tables rather than to
// the rules.
constexpr std::string_view kCode = "it";

// Returns the vector that renderedSamples keeps, called here with the code alone; italian() and
// the English check receive the function itself.
const std::vector<Sample>& samples() { return renderedSamples(kCode); }

// Keys that read exactly as in English, and why.
const std::vector<SameAsEnglish> kSameAsEnglish = {
    {"quibs", "the product name, kept in Latin letters"},
    {"quibs_label", "the plural \"quibs\" of the content word, as a title"},
    {"station_tracks_title", "the plural \"quibs\" of the content word, as a title"},
    {"account", "\"Account\" is the Italian word too"},
    {"audio_label", "\"Audio\" is the Italian word too"},
    {"copy_link", "\"Link\" is the Italian word too"},
    {"feed", "\"Feed\" is the Italian word too"},
    {"feed_mode_mixed", "\"Feed\" is the Italian word too"},
    {"quibs_count", "its forms are the content word itself, \"quib\" and \"quibs\", kept in Latin letters"},
};

// One word for one notion, across the texts that name it.
const std::vector<SameText> kOneWordForEachNotion = {
    {{"feed", "feed_mode_mixed"}, "Feed"},
    {{"feed_mode_subscriptions", "stations_subscriptions"}, ""},
    {{"tags_label", "tags_optional"}, ""},
};

// The content word is capitalised only where it opens a text.
Rule contentWordCapitalisedOnlyFirst() {
  // Walks the words of each text and rejects the first exact "Quib" whose position is not 0. "Crea
  // un Quib" fails and "Quib pubblicato" passes; "Quibs", "quib" and "QUIB" are different words
  // and never match.
  return {"the content word is capitalised only at the start of a text", [](const Sample& s) -> std::string {
            for (const auto& word : wordsOf(s.text)) {
              if (word.text == "Quib" && word.at != 0) return "\"Quib\" capitalised inside the text";
            }
            // An empty string means the text passes; a text with no words always passes.
            return "";
          }};
}

// Builds a fresh list on each call, and italian() calls it once. Each noWords and noWordStems
// entry pairs the form to reject with the form the catalogue uses. Lower-case and capitalised
// forms are listed one by one.
std::vector<Rule> rules() {
  // avoids takes literal substrings, each a space and then a mark, so " !" rejects "Ciao !".
  // Likewise the spaced " - " rejects a hyphen used as a dash but leaves "e-mail" alone. timeUnits
  // pairs each time key with its abbreviation, such as time_week with "sett".
  return {
      plainSpaces("only the ordinary space, one at a time"),
      lineBreaksAsEnglish("line breaks where English has them"),
      numbersAsEnglish("the numbers of English"),
      avoids("no space before punctuation", {" ,", " .", " :", " ;", " ?", " !", " \u2026"}),
      noApostropheMarks("the apostrophe is the typographic one", {leftSingleQuotationMark()}),
      quotesAsEnglish("quotations between guillemets without spaces inside", U'\u00AB', U'\u00BB', {"share_quib_text"}),
      noQuotationMarks("no other quotation marks", U"\u201C\u201D\u201E\u2039\u203A"),
      threeFullStopsOnlyInInputHints("three full stops end the search and comment hints", Place::atEnd),
      noOtherRunOfFullStops("no other run of full stops"),
      ellipsisOnlyInUpdateTexts("the ellipsis character ends the update texts", Place::atEnd),
      spacedMark("a space on each side of the dash", "\u2014", Spaces::between),
      noCodePoints("the dash is the em dash", {{0x2013, "en dash"}}),
      avoids("no hyphen standing for a dash", {" - "}),
      contentWordCapitalisedOnlyFirst(),
      timeUnits(
          "time units after a space",
          {{"time_day", "g"}, {"time_hour", "h"}, {"time_min", "min"}, {"time_week", "sett"}, {"time_year", "a"}}),
      noWords("the informal tu, never the formal Lei or the plural voi", {{"Lei", "tu"},
                                                                          {"Suo", "tuo"},
                                                                          {"Sua", "tua"},
                                                                          {"Suoi", "tuoi"},
                                                                          {"Sue", "tue"},
                                                                          {"Voi", "tu"},
                                                                          {"voi", "tu"},
                                                                          {"Vostro", "tuo"},
                                                                          {"vostro", "tuo"},
                                                                          {"vostra", "tua"},
                                                                          {"vostri", "tuoi"},
                                                                          {"vostre", "tue"},
                                                                          {"Riprovi", "Riprova"},
                                                                          {"Inserisca", "Inserisci"},
                                                                          {"Tocchi", "Tocca"},
                                                                          {"Acceda", "Accedi"},
                                                                          {"Aggiunga", "Aggiungi"},
                                                                          {"Scriva", "Scrivi"},
                                                                          {"Controlli", "Controlla"},
                                                                          {"Carichi", "Carica"}}),
      noWords("IA for AI, e-mail with its hyphen",
              {{"AI", "IA"}, {"email", "e-mail"}, {"Email", "E-mail"}, {"mail", "e-mail"}, {"Mail", "e-mail"}}),
      noWordStems("the catalogue's words for its notions", {{"abbona", "iscrizione, iscriversi"},
                                                            {"Abbona", "iscrizione, iscriversi"},
                                                            {"canal", "stazione"},
                                                            {"Canal", "stazione"},
                                                            {"station", "stazione"},
                                                            {"Station", "stazione"},
                                                            {"followers", "follower"},
                                                            {"Followers", "follower"},
                                                            {"cover", "copertina"},
                                                            {"Cover", "copertina"}}),
  };
}

}  // namespace

// Builds the Language each time it is called. .breaches is not named, so that member keeps its
// default and Italian lists no texts for its rules to reject.
Language italian() {
  return {.code = std::string(kCode),
          .name = "Italian",
          .samples = samples,
          .rules = rules(),
          .checks = {readsAsEnglishOnlyWhereListed(samples, kSameAsEnglish),
                     oneWordForEachNotion(kCode, kOneWordForEachNotion)}};
}

}  // namespace quibs::catalogue_lint
