// Writing rules of the German catalogue, checked over every text it shows:
// which texts may read as in English, and the spaces, punctuation, quotation
// marks, dashes, address and terms that German texts of the app keep to.
#include <string>
#include <vector>

#include "catalogue_lint/languages/languages.h"

namespace quibs::catalogue_lint {
namespace {

// Language code of the German catalogue: samples() fetches the German texts by it, the one-word
// check is built with it, and german() copies it into the Language it returns.
constexpr std::string_view kCode = "de";

// german() stores this function itself, not a list of samples, in the Language and also hands it
// to the same-as-English check, so both reach the German texts through renderedSamples(kCode),
// which gives back a reference.
const std::vector<Sample>& samples() { return renderedSamples(kCode); }

// Keys that read exactly as in English, and why.
const std::vector<SameAsEnglish> kSameAsEnglish = {
    {"quibs", "the product name, kept in Latin letters"},
    {"quibs_label", "the content word's plural \"Quibs\", a title"},
    {"station_tracks_title", "the content word's plural \"Quibs\", a title"},
    {"activity_likes", "loanword \"Likes\", kept as in English"},
    {"audio_label", "loanword \"Audio\", kept as in English"},
    {"autoplay", "loanword \"Autoplay\", kept as in English"},
    {"copy_link", "loanword \"Link\", kept as in English"},
    {"cover_label", "loanword \"Cover\", kept as in English"},
    {"create_details", "\"Details\" is the German word too"},
    {"feed", "loanword \"Feed\", kept as in English"},
    {"feed_mode_mixed", "loanword \"Feed\", kept as in English"},
    {"optional_hint", "\"optional\" is the German word too"},
    {"share_as_text", "\"Text\" is the German word too"},
    {"tags_label", "loanword \"Tags\", kept as in English"},
    {"tags_optional", "loanword \"Tags\", kept as in English"},
    {"theme_system", "\"System\" is the German word too"},
    {"app_version", "the message \"Version {0}\" is the German one too"},
};

// One word for one notion, across the texts that name it.
const std::vector<SameText> kOneWordForEachNotion = {
    {{"feed", "feed_mode_mixed"}, "Feed"},
    {{"feed_mode_subscriptions", "stations_subscriptions", "following_title"}, "Abos"},
    {{"tags_label", "tags_optional"}, "Tags"},
};

// Builds the German rules as a fresh vector on each call. Several marks are governed by two rules
// at once: onlyIn names the keys that may hold the ellipsis or a dash, and spacedMark then fixes
// the spaces around that mark. So the ellipsis must end one of its four texts and have a space
// before it, as in "Suchen …". Each noWords pair holds a word to reject and the word to write
// instead, such as "Sie" to be written "du".
std::vector<Rule> rules() {
  // The single pattern ".." stands for both two and three full stops, since a run of three
  // contains it. The abbreviation rule likewise lists the unspaced forms, so "z.B." is caught
  // while "z. B." does not hold that pattern.
  return {
      plainSpaces("only the ordinary space, one at a time"),
      lineBreaksAsEnglish("line breaks where English has them"),
      numbersAsEnglish("the numbers of English"),
      noApostropheMarks("no apostrophe of any kind", {typographicApostrophe(), leftSingleQuotationMark()}),
      onlyIn("the ellipsis ends the four waiting and input texts", "\u2026",
             {"search_hint", "update_downloading", "update_verifying", "write_a_comment"}, 1, Place::atEnd),
      spacedMark("a space before the ellipsis", "\u2026", Spaces::before),
      avoids("never two or three full stops", {".."}),
      quotesAsEnglish("quotations between low and high quotation marks", U'\u201E', U'\u201C', {"share_quib_text"}),
      noQuotationMarks("no other quotation marks", U"\u00AB\u00BB\u201D\u201A\u2039\u203A"),
      onlyIn("the em dash in its five texts", "\u2014",
             {"block_confirm", "blocked_hint", "feedback_subtitle", "feedback_subtitle_shake", "seo_title"}, 1),
      spacedMark("a space on each side of the em dash", "\u2014", Spaces::between),
      onlyIn("the en dash in its four texts", "\u2013",
             {"microphone_access_denied", "notif_edit_approved", "report_subtitle", "transcript_hint"}, 1),
      spacedMark("a space on each side of the en dash", "\u2013", Spaces::between),
      avoids("no hyphen standing for a dash", {" - "}),
      avoids("abbreviations written with a space", {"z.B.", "d.h.", "u.a."}),
      noWords("the informal du, never the formal address", {{"Sie", "du"},
                                                            {"Ihnen", "dir"},
                                                            {"Ihr", "dein"},
                                                            {"Ihre", "deine"},
                                                            {"Ihren", "deinen"},
                                                            {"Ihrem", "deinem"},
                                                            {"Ihrer", "deiner"},
                                                            {"Ihres", "deines"}}),
      timeUnits(
          "time units: a space and an abbreviation with a full stop",
          {{"time_day", "T."}, {"time_hour", "Std."}, {"time_min", "Min."}, {"time_week", "Wo."}, {"time_year", "J."}}),
      noWordStems("the content word is a capitalised noun", {{"quib", "Quib, Quibs"}}),
      noWords("KI for AI", {{"AI", "KI"}}),
      noWordStems("the terms of the catalogue", {{"Station", "Sender"},
                                                 {"station", "Sender"},
                                                 {"Email", "E-Mail"},
                                                 {"E-mail", "E-Mail"},
                                                 {"eMail", "E-Mail"},
                                                 {"Abonnement", "Abo"},
                                                 {"Newsfeed", "Feed"}}),
  };
}

}  // namespace

// Puts the German catalogue together: its rules, plus two checks that span several texts. The
// first takes the keys allowed to read as in English with their reasons, and the second takes
// groups of keys that must share one text, such as feed and feed_mode_mixed both reading "Feed".
// No breaches are given.
Language german() {
  return {.code = std::string(kCode),
          .name = "German",
          .samples = samples,
          .rules = rules(),
          .checks = {readsAsEnglishOnlyWhereListed(samples, kSameAsEnglish),
                     oneWordForEachNotion(kCode, kOneWordForEachNotion)}};
}

}  // namespace quibs::catalogue_lint
