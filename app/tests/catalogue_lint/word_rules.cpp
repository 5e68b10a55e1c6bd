/*
 * Builds lint rules, each a name paired with a function that judges one sample and returns an
 * empty string when the sample passes or a problem message when it fails. Each function keeps
 * copies of its settings, so a rule outlives the arguments that made it. Most rules walk
 * `wordsOf(s.text)` and stop at the first word that fails, so a sample gets one message per rule.
 * Several rules compare the sample's text with its English text, or skip keys listed by name.
 */
#include "catalogue_lint/word_rules.h"

#include <algorithm>
#include <utility>

namespace quibs::catalogue_lint {

namespace {

// The naming of an English text: "Quibs" after "on " or "to ", or before
// " is " or " — ", is the product; every other quib or quibs is the content
// word.
Naming englishNaming(std::string_view english) {
  // Only the exact word "Quibs" can name the product. Any other case or number of the word counts
  // as the content word, so "Listen on Quibs" names the product and "Your quibs" does not.
  Naming n;
  const auto cps = codePoints(english);
  for (const auto& w : wordsOf(english)) {
    const std::string word = lowerText(w.text);
    if (word != "quib" && word != "quibs") continue;
    bool product = false;
    if (w.text == "Quibs") {
      // `w.text` is exactly "Quibs" here, so its byte length of 5 is also its length in code
      // points, and the slice that follows starts right after the word.
      const std::string before = utf8(std::u32string_view(cps).substr(0, w.at));
      const std::string after = utf8(std::u32string_view(cps).substr(w.at + w.text.size()));
      product = before.ends_with("on ") || before.ends_with("to ") || after.starts_with(" is ") ||
                after.starts_with(" \u2014 ");
    }
    (product ? n.product : n.content) = true;
  }
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// Words a catalogue avoids.

Rule noWords(std::string name, std::vector<Avoided> words) {
  // The comparison is exact and case-sensitive on whole words. The first word, in text order, that
  // matches any avoided piece gives the message.
  return {std::move(name), [words](const Sample& s) -> std::string {
            for (const auto& word : wordsOf(s.text)) {
              for (const auto& w : words) {
                if (word.text == w.piece) return w.foundAs(word.text);
              }
            }
            return "";
          }};
}

Rule noWordsInAnyCase(std::string name, std::set<std::string> words, std::string instead, KeySet exceptKeys) {
  return {std::move(name), [words, instead, exceptKeys](const Sample& s) -> std::string {
            // Only the word is lowered, so `words` must hold lower-case forms.
            if (exceptKeys.contains(s.key)) return "";
            for (const auto& w : wordsOf(s.text)) {
              if (words.contains(lowerText(w.text))) return Avoided(w.text, instead).foundAs(w.text);
            }
            return "";
          }};
}

Rule noWordStems(std::string name, std::vector<Avoided> stems) {
  return {std::move(name), [stems](const Sample& s) -> std::string {
            for (const auto& word : wordsOf(s.text)) {
              for (const auto& stem : stems) {
                // This is a case-sensitive prefix match, so a stem written in lower case does not
                // catch a capitalised word.
                if (word.text.starts_with(stem.piece)) return stem.foundAs(word.text);
              }
            }
            return "";
          }};
}

Rule wordForms(std::string name, std::string stem, std::set<std::string> forms) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            for (const auto& w : wordsOf(s.text)) {
              // The stem is tested on the lowered word, but `forms` is tested on the word as
              // written. With stem "quib" and forms {"Quib", "Quibs"}, "Quibe" is flagged, and so
              // is "quib" unless it is listed.
              if (lowerText(w.text).starts_with(stem) && !forms.contains(w.text)) {
                return "\"" + w.text + "\" is no form of the word";
              }
            }
            return "";
          }};
}

// Each "(" right after a letter must begin this key's mark, and a key with a mark needs exactly
// one. With mark "(а)", "Добавил(а)" passes but "Добавил(а) смотрел(а)" is flagged because it
// matches twice. For a key without a mark, any letter followed by "(" is flagged.
Rule genderMarks(std::string name, std::map<std::string, std::string> marks) {
  return {std::move(name), [marks](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            const auto found = marks.find(s.key);
            std::size_t matched = 0;
            // The loop starts at 1 because a parenthesis needs a code point before it.
            for (std::size_t i = 1; i < cps.size(); ++i) {
              if (cps[i] != '(' || !isLetter(cps[i - 1])) continue;
              const std::string rest = utf8(std::u32string_view(cps).substr(i));
              if (found == marks.end() || !rest.starts_with(found->second)) {
                return "a parenthesis right after a letter, not the mark of its text";
              }
              ++matched;
            }
            if (found != marks.end() && matched != 1) return "should hold \"" + found->second + "\" once after a verb";
            return "";
          }};
}

// ---------------------------------------------------------------------------
// Capitals.

Rule opensLikeEnglish(std::string name, std::map<std::string, std::string> except, Judged judged) {
  return {std::move(name), [except, judged](const Sample& s) -> std::string {
            // When only constant texts are judged, rendered samples and parts pass. An empty text
            // is reported before any word is compared.
            if ((judged == Judged::constantTexts && !s.constant()) || except.contains(s.key)) return "";
            if (s.text.empty()) return "empty";
            const auto mine = wordsOf(s.text);
            const auto theirs = wordsOf(s.english);
            if (mine.empty() || theirs.empty()) return "";
            // The capitals are compared only when each text opens with its first word. English "5
            // new quibs" opens with a digit, so that sample is skipped.
            if (!mine.front().textStart || !theirs.front().textStart) return "";
            if (startsUpper(mine.front().text) == startsUpper(theirs.front().text)) return "";
            return startsUpper(theirs.front().text) ? "opens in lower case, English with a capital"
                                                    : "opens with a capital, English in lower case";
          }};
}

Rule sentencesOpenWithCapital(std::string name) {
  return {std::move(name), [](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (const auto& word : wordsOf(s.text)) {
              // A word at position 0 is left to `opensLikeEnglish`. Here a sentence opens after an
              // end mark or a line break even without a space, so "Done.next" is flagged.
              if (word.at == 0 || !opensSentence(cps, word.at)) continue;
              if (isLower(cps[word.at])) return "the sentence opening \"" + word.text + "\" is small";
            }
            return "";
          }};
}

Rule capitalsOnlyForNames(std::string name, std::set<std::string> names,
                          std::map<std::string, std::set<std::string>> namesByKey) {
  return {std::move(name), [names, namesByKey](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (const auto& word : wordsOf(s.text)) {
              const auto letters = codePoints(word.text);
              if (!std::any_of(letters.begin(), letters.end(), isUpper) || names.contains(word.text)) continue;
              const auto own = namesByKey.find(s.key);
              if (own != namesByKey.end() && own->second.contains(word.text)) continue;
              const bool opens = word.sentenceStart && opensSentence(cps, word.at);
              // Where a word opens a sentence (a text-opening word counts), only its first letter
              // may be a capital: "Hello" passes there, but "WiFi" still needs to be among the
              // names. A word after "(" keeps the sentence-start flag but fails `opensSentence`,
              // so it gets no pass here.
              if (opens && !std::any_of(letters.begin() + 1, letters.end(), isUpper)) continue;
              return "\"" + word.text + "\" carries a capital inside a sentence but is no name";
            }
            return "";
          }};
}

Rule capitalAtSentenceStart(std::string name, std::string stem,
                            std::function<bool(std::string_view word, std::string_view before)> isName) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (const auto& w : wordsOf(s.text)) {
              // Words that open the text are skipped. Elsewhere, a word with the stem must be
              // capitalised exactly when it opens a sentence.
              if (w.textStart || !lowerText(w.text).starts_with(stem)) continue;
              const bool upper = startsUpper(w.text);
              if (w.sentenceStart && !upper) return "\"" + w.text + "\" opens a sentence in lower case";
              if (!w.sentenceStart && upper &&
                  !(isName && isName(w.text, utf8(std::u32string_view(cps).substr(0, w.at))))) {
                return "\"" + w.text + "\" has a capital inside a sentence";
              }
            }
            return "";
          }};
}

// ---------------------------------------------------------------------------
// Latin words.

Rule markedWordsAmong(std::string name, std::function<bool(std::string_view)> marked, std::set<std::string> allowed,
                      std::map<std::string, std::set<std::string>> allowedByKey) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            for (const auto& w : wordsOf(s.text)) {
              // A marked word passes if it is allowed everywhere or allowed for this key.
              if (!marked(w.text) || allowed.contains(w.text)) continue;
              const auto found = allowedByKey.find(s.key);
              if (found != allowedByKey.end() && found->second.contains(w.text)) continue;
              return "holds the word \"" + w.text + "\"";
            }
            return "";
          }};
}

Rule latinWordsAmong(std::string name, std::set<std::string> allowed,
                     std::map<std::string, std::set<std::string>> afterNumberByKey) {
  return {std::move(name), [allowed, afterNumberByKey](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (const auto& w : latinWords(s.text)) {
              if (allowed.contains(w.text)) continue;
              const auto found = afterNumberByKey.find(s.key);
              // Only the code point directly before the word counts, so "5km" or "{0}GB" is after
              // a number but "5 km" is not. `latinWords` and `cps` both index
              // `codePoints(s.text)`, so `w.at` lines up with `cps`.
              const bool afterNumber = w.at > 0 && (isDigit(cps[w.at - 1]) || cps[w.at - 1] == kArgument);
              if (found != afterNumberByKey.end() && found->second.contains(w.text) && afterNumber) continue;
              return "holds the Latin word \"" + w.text + "\"";
            }
            return "";
          }};
}

// ---------------------------------------------------------------------------
// The product name and the content word.

Rule namingAsEnglish(std::string name, std::function<Naming(std::string_view)> naming,
                     std::map<std::string, std::string> except) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            // The language's own naming function judges the text and `englishNaming` judges the
            // English. The product name is checked before the content word, so one message is
            // given.
            if (except.contains(s.key)) return "";
            const Naming mine = naming(s.text);
            const Naming theirs = englishNaming(s.english);
            if (mine.product != theirs.product) {
              return mine.product ? "names the product, English does not" : "lacks the product name of English";
            }
            if (mine.content != theirs.content) {
              return mine.content ? "holds the content word, English speaks of no quib"
                                  : "lacks the content word, English: \"" + s.english + "\"";
            }
            return "";
          }};
}

std::function<Naming(std::string_view)> productAndContentStem(std::string stem) {
  // The product flag needs the exact word "Quibs", while the content flag takes any word whose
  // lowered form starts with the stem. With stem "quib", "Quibs" sets both flags.
  return [stem = std::move(stem)](std::string_view text) {
    Naming n;
    for (const auto& w : wordsOf(text)) {
      if (w.text == "Quibs") n.product = true;
      if (lowerText(w.text).starts_with(stem)) n.content = true;
    }
    return n;
  };
}

Rule contentWordWhereEnglishHasIt(std::string name) {
  return {std::move(name), [](const Sample& s) -> std::string {
            // A part that English lacks has empty English and passes.
            if (s.english.empty()) return "";
            const bool english = contains(lowerText(s.english), "quib");
            // English is lowered, but the own text is matched case-sensitively on "Quib", so
            // "Quibs" also counts as holding it.
            const bool mine = contains(s.text, "Quib");
            if (english == mine) return "";
            return english ? "lacks Quib, English: \"" + s.english + "\"" : "holds Quib, English has none";
          }};
}

Rule quibsNamesOnlyTheProduct(std::string name) {
  // The key set is static, so it is built on the first call and shared by every rule this function
  // makes.
  static const KeySet kProductName = {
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
  return {std::move(name), [](const Sample& s) -> std::string {
            if (kProductName.contains(s.key)) return "";
            for (const auto& w : latinWords(s.text)) {
              if (w.text == "Quibs") return "\"Quibs\" where the content word \"Quib\" belongs";
            }
            return "";
          }};
}

// ---------------------------------------------------------------------------
// Terms.

Rule usesTerm(std::string name, Term term, std::function<std::string(std::string_view)> normalise) {
  return {std::move(name), [term, normalise](const Sample& s) -> std::string {
            // The rule applies only where English says one of the term's words at the start of a
            // word. The own text passes if its lowered, optionally normalised form holds any of
            // the rendered words.
            if (s.english.empty() || term.except.contains(s.key)) return "";
            const bool named = std::any_of(term.english.begin(), term.english.end(),
                                           [&](const std::string& e) { return englishSays(s.english, e); });
            if (!named) return "";
            const std::string lower = lowerText(s.text);
            const std::string mine = normalise ? normalise(lower) : lower;
            for (const auto& r : term.rendered) {
              if (contains(mine, r)) return "";
            }
            return "does not use the term's word \"" + term.rendered.front() + "\"; English: \"" + s.english + "\"";
          }};
}

}  // namespace quibs::catalogue_lint
