// The writing rules of the Spanish catalogue that a machine can check: which
// constant texts may read as in English, and the typography, capitals,
// numbers and vocabulary of every text (constant texts and the templates,
// plural forms and select cases of the message functions alike).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_lint/languages/languages.h"

namespace quibs::catalogue_lint {
namespace {

// Language code of the Spanish catalogue, used by samples() and spanish().
constexpr std::string_view kCode = "es";

// The rules get these Samples one at a time and read each one's text, key, English text and
// whether it is constant(). spanish() stores this function, not a list, and hands it to the
// same-as-English check.
const std::vector<Sample>& samples() { return partsOf(kCode); }

// ---------------------------------------------------------------------------
// Texts that may read as in English.

const std::vector<SameAsEnglish> kSameAsEnglish = {
    {MessageKey::audio_label, "\"Audio\" is also the Spanish word"},
    {MessageKey::feed, "the feed is called \"feed\" (el feed)"},
    {MessageKey::feed_mode_mixed, "the mixed mode is named after the feed, \"Feed\""},
    {MessageKey::quibs, "a title that is the unchanging product name \"Quibs\""},
    {MessageKey::quibs_label, "a title that is the unchanging product name \"Quibs\""},
    {MessageKey::station_tracks_title, "a title that is the unchanging product name \"Quibs\""},
};

// ---------------------------------------------------------------------------
// Words.

// Where `word` stands in `text` as a whole word (no letter on either side),
// compared without regard to case when `anyCase` is set.
std::vector<std::size_t> wordsAt(const std::u32string& text, std::u32string_view word, bool anyCase) {
  // Tries every start position, so each match is reported, overlapping ones included. It compares
  // code point by code point, with lower() applied to both sides when anyCase is set. Only the two
  // ends are tested for letters: "Quibs" counts at 3 in "Tu Quibs.", but is skipped in "Quibster".
  // A name of several words such as "Términos de servicio" matches only with its inner spaces
  // exactly as written.
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    bool same = true;
    for (std::size_t k = 0; k < word.size() && same; ++k) {
      same = anyCase ? lower(text[i + k]) == lower(word[k]) : text[i + k] == word[k];
    }
    if (!same) continue;
    if (i > 0 && isLetter(text[i - 1])) continue;
    if (i + word.size() < text.size() && isLetter(text[i + word.size()])) continue;
    at.push_back(i);
  }
  return at;
}

// ---------------------------------------------------------------------------
// The rules. Each gives what is wrong with a text, or nothing.

// ¿ … ? and ¡ … !, each question or exclamation opened and closed once.
std::string invertedMarksOpenQuestionsAndExclamations(const Sample& t) {
  // open works as a stack, but a second opening mark returns at once, so it never holds more than
  // one mark. Traced on "¿Hola!": ¿ is pushed, then ! needs ¡ on top and finds ¿, so the text
  // fails as a ! without its opening ¡. "¡Hola" fails at the end, because its mark is still open.
  std::u32string open;
  for (const char32_t c : codePoints(t.text)) {
    if (c == U'\u00BF' || c == U'\u00A1') {
      if (!open.empty()) return "an opening mark inside an open question or exclamation";
      open += c;
    } else if (c == U'?' || c == U'!') {
      const char32_t opener = c == U'?' ? U'\u00BF' : U'\u00A1';
      if (open.empty() || open.back() != opener)
        return c == U'?' ? "a ? without its opening \u00BF" : "a ! without its opening \u00A1";
      open.pop_back();
    }
  }
  return open.empty() ? std::string() : "an opening mark that is never closed";
}

// Besides ; it rejects U+037E, the Greek question mark. Only a plain space is looked at: "¡Hola !"
// fails on the space before !, and "¿ Qué?" fails on the space after ¿.
std::string noSpaceBeforeMarksAndNoSemicolon(const Sample& t) {
  const auto cps = codePoints(t.text);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (c == U';' || c == U'\u037E') return "a semicolon";
    if ((c == U'?' || c == U'!' || c == U':') && i > 0 && cps[i - 1] == U' ') return "a space before " + hex(c);
    if ((c == U'\u00BF' || c == U'\u00A1') && i + 1 < cps.size() && cps[i + 1] == U' ')
      return "a space after " + hex(c);
  }
  return {};
}

// « and » with nothing between them and the quoted words; the straight
// double quotation marks of share_quib_text only.
std::string guillemetsAsQuotationMarks(const Sample& t) {
  // Any other typographic quotation mark fails as soon as it is met. open tracks one « at a time:
  // a second « before », a space right after « (or « as the last code point) and a space right
  // before » all fail. cps[i - 1] stays in range because open means an earlier «. Straight quotes
  // are judged after the scan: any at all fail outside share_quib_text, and in that key an odd
  // count fails.
  const auto cps = codePoints(t.text);
  bool open = false;
  int straight = 0;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (c == U'\u201C' || c == U'\u201D' || c == U'\u201E' || c == U'\u201F' || c == U'\u2039' || c == U'\u203A') {
      return "the quotation mark " + hex(c);
    }
    if (c == U'"') ++straight;
    if (c == U'\u00AB') {
      if (open) return "\u00AB inside a quotation";
      if (i + 1 >= cps.size() || cps[i + 1] == U' ') return "a space after \u00AB";
      open = true;
    }
    if (c == U'\u00BB') {
      if (!open) return "\u00BB without \u00AB";
      if (cps[i - 1] == U' ') return "a space before \u00BB";
      open = false;
    }
  }
  if (open) return "\u00AB never closed";
  if (straight != 0 && t.key != keyName(MessageKey::share_quib_text)) return "straight double quotation marks";
  if (straight % 2 != 0) return "an unpaired straight double quotation mark";
  return {};
}

// These allowances apply to the constant texts of these keys only; their other parts are held to
// the general rule.
const KeySet kEndInThreeFullStops = {MessageKey::search_hint, MessageKey::write_a_comment};
const KeySet kEndInEllipsis = {MessageKey::update_downloading, MessageKey::update_verifying};

// Each run of full stops is measured once, from its first stop. A single stop passes; any other
// run fails unless it has exactly three stops, sits in a key that allows them and reaches the end.
// "Busca.." in search_hint fails with a run of 2. "Escribe un comentario…" fails because
// write_a_comment may not hold the ellipsis. "Verificando..." in update_verifying fails because
// that key has no allowance for three stops.
std::string fullStopsAndEllipsis(const Sample& t) {
  const auto cps = codePoints(t.text);
  const bool threeStops = t.constant() && kEndInThreeFullStops.contains(t.key);
  const bool ellipsis = t.constant() && kEndInEllipsis.contains(t.key);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] == U'\u2026' && !(ellipsis && i + 1 == cps.size())) return "an ellipsis character where none belongs";
    if (cps[i] != U'.' || (i > 0 && cps[i - 1] == U'.')) continue;
    std::size_t run = 1;
    while (i + run < cps.size() && cps[i + run] == U'.') ++run;
    if (run == 1) continue;
    if (run != 3 || !threeStops || i + run != cps.size()) return std::to_string(run) + " full stops in a row";
  }
  const std::u32string_view whole(cps);
  if (threeStops && !whole.ends_with(U"...")) return "does not end in three full stops";
  if (ellipsis && !whole.ends_with(U"\u2026")) return "does not end in the ellipsis character";
  return {};
}

// The em dash in seo_title only, the middle dot in station_meta only, each
// with a space on either side.
std::string dashAndMiddleDot(const Sample& t) {
  // Each em dash must be in seo_title and each middle dot in station_meta, with keys compared by
  // name. The i == 0 and last-position tests come first, so the neighbours read after them are in
  // range. "Uno — dos" in blocked_hint fails as outside seo_title.
  const auto cps = codePoints(t.text);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (c != U'\u2014' && c != U'\u00B7') continue;
    const MessageKey home = c == U'\u2014' ? MessageKey::seo_title : MessageKey::station_meta;
    if (t.key != keyName(home)) return hex(c) + " outside " + std::string(keyName(home));
    if (i == 0 || i + 1 == cps.size() || cps[i - 1] != U' ' || cps[i + 1] != U' ')
      return hex(c) + " without a space on each side";
  }
  return {};
}

// The first letter, or the first argument or choice place, after any
// opening marks; 0 when there is none.
char32_t opening(std::u32string_view cps) {
  // Skips any other code point, such as ¿, ¡ or a quotation mark, so "¡listo!" yields l. Only
  // ASCII digits count as numbers.
  for (const char32_t c : cps) {
    if (isLetter(c) || c == kArgument || c == kChoice || (c >= U'0' && c <= U'9')) return c;
  }
  return 0;
}

// Says nothing when English is empty, or when either text opens with an argument, a choice, a
// digit or no letter at all. "Ahora" against "now" fails as a capital where English is in lower
// case, and "¡listo!" against "Done!" fails the other way.
std::string opensInTheCaseOfEnglish(const Sample& t) {
  if (t.english.empty()) return {};
  const char32_t mine = opening(codePoints(t.text));
  const char32_t english = opening(codePoints(t.english));
  if (!isLetter(mine) || !isLetter(english)) return {};
  if (isUpper(mine) != isUpper(english))
    return isUpper(english) ? "opens in lower case where English opens with a capital"
                            : "opens with a capital where English opens in lower case";
  return {};
}

// Names that keep their capitals inside a sentence.
constexpr std::u32string_view kNames[] = {
    U"Quibs", U"Telegram", U"Internet", U"Wi-Fi", U"IA", U"Enter", U"Términos de servicio", U"Política de privacidad",
    U"Mix",
};

// First marks every code point covered by a name found whole and in exact case; those code points
// may be capitals anywhere. A sentence starts at the start of the text, after a line break, or at
// a space that follows . ? or !. afterEnd survives other marks in between, so "?» Sí" still opens
// a sentence. An opening argument or digit uses up the sentence start. "Editar Perfil" fails on P,
// and "Tu Quib ya" fails on Q, because "Quib" is not the whole name "Quibs".
std::string capitalsOpenSentencesOrNames(const Sample& t) {
  const auto cps = codePoints(t.text);
  std::vector<bool> inName(cps.size(), false);
  for (const auto name : kNames) {
    for (const std::size_t at : wordsAt(cps, name, false))
      std::fill_n(inName.begin() + static_cast<long>(at), name.size(), true);
  }
  bool sentenceStart = true;  // no letter yet since the text or a sentence began
  bool afterEnd = false;      // after . ? or !, waiting for a space
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    if (inName[i] || isLetter(c) || c == kArgument || c == kChoice || (c >= U'0' && c <= U'9')) {
      if (isUpper(c) && !inName[i] && !sentenceStart) return "the capital " + hex(c) + " inside a sentence";
      sentenceStart = false;
      afterEnd = false;
    } else if (c == U'.' || c == U'?' || c == U'!') {
      afterEnd = true;
    } else if (c == U'\n' || (c == U' ' && afterEnd)) {
      sentenceStart = true;
    }
  }
  return {};
}

const KeySet kTimeUnits = {MessageKey::time_day, MessageKey::time_hour, MessageKey::time_min, MessageKey::time_week,
                           MessageKey::time_year};

// "{0} d": the number, a space, the unit without a full stop.
std::string timeUnitsStandApart(const Sample& t) {
  // Only the five time keys are checked, and only when their text holds the argument; the first
  // occurrence is used. The code point after it must be a space and the next must be a letter. A
  // full stop anywhere fails, so "{0} sem." fails.
  if (!kTimeUnits.contains(t.key)) return {};
  const auto cps = codePoints(t.text);
  const auto at = cps.find(kArgument);
  if (at == std::u32string::npos) return {};
  if (at + 2 >= cps.size() || cps[at + 1] != U' ' || !isLetter(cps[at + 2]))
    return "the unit does not follow the number after a space";
  if (cps.find(U'.') != std::u32string::npos) return "a full stop after the unit";
  return {};
}

// A word to reject and the reason put into the failure message.
struct AvoidedWord {
  std::u32string_view word;
  const char* why;
};

// Words of another register or another term for one of the catalogue's
// notions, compared as whole words in any case.
constexpr AvoidedWord kAvoided[] = {
    {U"usted", "the user is addressed informally, as t\u00FA"},
    {U"ustedes", "the user is addressed in the singular"},
    {U"introduzca", "the user is addressed informally: \"Introduce\""},
    {U"int\u00E9ntelo", "the user is addressed informally: \"Int\u00E9ntalo\""},
    {U"pulse", "the user is addressed informally: \"pulsa\""},
    {U"escriba", "the user is addressed informally: \"Escribe\""},
    {U"emisora", "a station is an \"estaci\u00F3n\""},
    {U"emisoras", "a station is an \"estaci\u00F3n\""},
    {U"canal", "a station is an \"estaci\u00F3n\""},
    {U"canales", "a station is an \"estaci\u00F3n\""},
    {U"hashtag", "a tag is an \"etiqueta\""},
    {U"hashtags", "a tag is an \"etiqueta\""},
    {U"creador", "an author is an \"autor\""},
    {U"creadores", "an author is an \"autor\""},
    {U"car\u00E1tula", "a cover is a \"portada\""},
    {U"cubierta", "a cover is a \"portada\""},
    {U"abonado", "a subscriber is a \"suscriptor\""},
    {U"abonados", "a subscriber is a \"suscriptor\""},
    {U"subscripci\u00F3n", "a subscription is a \"suscripci\u00F3n\""},
    {U"reporte", "a report is a \"denuncia\""},
    {U"reportes", "a report is a \"denuncia\""},
    {U"reportar", "a report is a \"denuncia\""},
    {U"marcadores", "bookmarks are \"guardados\""},
    {U"favoritos", "bookmarks are \"guardados\""},
    {U"edici\u00F3n", "an edit is a \"cambio\""},
    {U"quibes", "the plural of \"quib\" is \"quibs\""},
    {U"podcast", "written \"p\u00F3dcast\""},
    {U"podcasts", "written \"p\u00F3dcasts\""},
    {U"acceder", "signing in is \"iniciar sesi\u00F3n\""},
    {U"ingresar", "signing in is \"iniciar sesi\u00F3n\""},
};

// Stops at the first entry, in table order, that is found as a whole word in any case, so "Nueva
// emisora" and "Emisora" both fail. Because matches must be whole words, each plural needs its own
// entry: "emisora" is not found inside "emisoras".
std::string registerAndVocabulary(const Sample& t) {
  const auto cps = codePoints(t.text);
  for (const auto& avoided : kAvoided) {
    if (!wordsAt(cps, avoided.word, true).empty()) return "a word to avoid: " + std::string(avoided.why);
  }
  return {};
}

// ---------------------------------------------------------------------------

std::vector<Rule> rules() {
  // kBreaches refers to rules by these same name strings, so renaming a rule means renaming its
  // breaches. NoApostrophe adds the prime U+2032 to the two shared apostrophe marks.
  return {
      plainSpaces("OnlyPlainSpaces"),
      noApostropheMarks("NoApostrophe", {typographicApostrophe(), leftSingleQuotationMark(), {0x2032, "prime"}}),
      {"InvertedMarksOpenQuestionsAndExclamations", invertedMarksOpenQuestionsAndExclamations},
      {"NoSpaceBeforeMarksAndNoSemicolon", noSpaceBeforeMarksAndNoSemicolon},
      {"GuillemetsAsQuotationMarks", guillemetsAsQuotationMarks},
      {"FullStopsAndEllipsis", fullStopsAndEllipsis},
      {"DashAndMiddleDot", dashAndMiddleDot},
      {"OpensInTheCaseOfEnglish", opensInTheCaseOfEnglish},
      {"CapitalsOpenSentencesOrNames", capitalsOpenSentencesOrNames},
      lineBreaksAsEnglish("LineBreaksAsInEnglish"),
      numbersAsEnglish("NumbersAsInEnglish"),
      {"TimeUnitsStandApart", timeUnitsStandApart},
      {"RegisterAndVocabulary", registerAndVocabulary},
  };
}

// The rules themselves, on texts that break them.
const std::vector<Breach> kBreaches = {
    {"OnlyPlainSpaces", MessageKey::time_now, "hace\u00A0un momento", "now"},
    {"OnlyPlainSpaces", MessageKey::done, "Listo ", "Done"},
    {"NoApostrophe", MessageKey::done, "Listo\u2019", "Done"},
    {"InvertedMarksOpenQuestionsAndExclamations", MessageKey::logout_confirm, "Seguro que quieres salir?", "x?"},
    {"InvertedMarksOpenQuestionsAndExclamations", MessageKey::welcome_back, "\u00A1Hola", "Hi!"},
    {"InvertedMarksOpenQuestionsAndExclamations", MessageKey::welcome_back, "\u00BFHola!", "Hi!"},
    {"NoSpaceBeforeMarksAndNoSemicolon", MessageKey::welcome_back, "\u00A1Hola !", "Hi!"},
    {"NoSpaceBeforeMarksAndNoSemicolon", MessageKey::blocked_hint, "Uno; dos", "One, two"},
    {"GuillemetsAsQuotationMarks", MessageKey::ai_generated_toggle_hint, "Muestra \u201CIA\u201D", "x"},
    {"GuillemetsAsQuotationMarks", MessageKey::ai_generated_toggle_hint, "Muestra \u00AB IA\u00BB", "x"},
    {"GuillemetsAsQuotationMarks", MessageKey::ai_generated_toggle_hint, "Muestra \"IA\"", "x"},
    {"FullStopsAndEllipsis", MessageKey::write_a_comment, "Escribe un comentario\u2026", "Write a comment.."},
    {"FullStopsAndEllipsis", MessageKey::search_hint, "Busca..", "Find..."},
    {"FullStopsAndEllipsis", MessageKey::update_verifying, "Verificando...", "Verifying\u2026"},
    {"DashAndMiddleDot", MessageKey::blocked_hint, "Uno \u2014 dos", "One \u2014 two"},
    {"OpensInTheCaseOfEnglish", MessageKey::time_now, "Ahora", "now"},
    {"OpensInTheCaseOfEnglish", MessageKey::done, "\u00A1listo!", "Done!"},
    {"CapitalsOpenSentencesOrNames", MessageKey::edit_profile, "Editar Perfil", "Edit Profile"},
    {"CapitalsOpenSentencesOrNames", MessageKey::notif_published, "Tu Quib ya est\u00E1 publicado", "x"},
    {"LineBreaksAsInEnglish", MessageKey::stations_empty, "Uno. Dos.", "One.\nTwo."},
    {"NumbersAsInEnglish", MessageKey::enter_otp, "Introduce el c\u00F3digo de seis d\u00EDgitos",
     "Enter the 6-digit code"},
    {"TimeUnitsStandApart", MessageKey::time_week, "{0}sem", "{0}w"},
    {"TimeUnitsStandApart", MessageKey::time_week, "{0} sem.", "{0}w"},
    {"RegisterAndVocabulary", MessageKey::station_new, "Nueva emisora", "New Station"},
    {"RegisterAndVocabulary", MessageKey::enter_title, "Introduzca un t\u00EDtulo", "Please enter a title"},
};

}  // namespace

// Unlike the German and French catalogues, the keys here are MessageKey values and the samples
// come from partsOf. The same-as-English check is given Judged::constantTexts, there is no
// one-word check, and kBreaches lists texts on which each named rule must fail.
Language spanish() {
  return {.code = std::string(kCode),
          .name = "Spanish",
          .samples = samples,
          .rules = rules(),
          .checks = {readsAsEnglishOnlyWhereListed(samples, kSameAsEnglish, Judged::constantTexts)},
          .breaches = kBreaches};
}

}  // namespace quibs::catalogue_lint
