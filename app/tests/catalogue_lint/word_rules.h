// Rules of the catalogue lint that read the words of a text: words and
// stems a catalogue avoids, capitals, Latin words in another script, the
// product name and the content word, and the terms of the interface.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_lint/rules.h"

namespace quibs::catalogue_lint {

// ---------------------------------------------------------------------------
// Words a catalogue avoids.

// Rule: no word of the text is one of `words` (compared exactly, case and
// all).
Rule noWords(std::string name, std::vector<Avoided> words);

// Rule: no word is one of `words` (compared in lower case), but in the texts
// of `exceptKeys`; `instead` says what the catalogue writes.
Rule noWordsInAnyCase(std::string name, std::set<std::string> words, std::string instead, KeySet exceptKeys = {});

// Rule: no word starts with one of `stems` (compared exactly, case and all).
Rule noWordStems(std::string name, std::vector<Avoided> stems);

// Rule: each word that starts with `stem` (in any case) is one of `forms`.
Rule wordForms(std::string name, std::string stem, std::set<std::string> forms);

// Rule: the texts of `marks` (key -> mark, such as "(а)") name a user's
// gender in the one way the catalogue does: the mark once, right after a
// letter; no other text, and no other place, puts a parenthesis right after a
// letter.
Rule genderMarks(std::string name, std::map<std::string, std::string> marks);

// ---------------------------------------------------------------------------
// Capitals.

// Rule: a text opens with a capital exactly where its English text does,
// judged on the first word of each where no letter or digit precedes it (a
// text may open with a number, an argument or a mark where English has a
// word); but the keys of `except` (key -> why).
Rule opensLikeEnglish(std::string name, std::map<std::string, std::string> except = {},
                      Judged judged = Judged::everyText);

// Rule: a letter that opens a sentence (after ". ", "! ", "? ", "… " or a
// line break) is a capital.
Rule sentencesOpenWithCapital(std::string name);

// Rule: a word with a capital is one of `names` or of the names `namesByKey`
// gives the text's key, or opens a sentence with its first letter alone.
Rule capitalsOnlyForNames(std::string name, std::set<std::string> names,
                          std::map<std::string, std::set<std::string>> namesByKey = {});

// Rule: a word that starts with `stem` (in any case) has a capital exactly at
// the start of a sentence; the first word of a text is left to
// opensLikeEnglish. `isName` picks the words that keep their capital inside a
// sentence (the product name), given the text before the word.
Rule capitalAtSentenceStart(std::string name, std::string stem,
                            std::function<bool(std::string_view word, std::string_view before)> isName);

// ---------------------------------------------------------------------------
// Latin words.

// Rule: a word that `marked` picks (say, one with a Latin letter) is one of
// `allowed`, or of the words `allowedByKey` gives its key.
Rule markedWordsAmong(std::string name, std::function<bool(std::string_view)> marked, std::set<std::string> allowed,
                      std::map<std::string, std::set<std::string>> allowedByKey);

// Rule: the Latin words of a text in another script are among `allowed`; a
// word that `afterNumberByKey` gives the text's key may also stand right
// after a number or an argument place (the "x" of a speed).
Rule latinWordsAmong(std::string name, std::set<std::string> allowed,
                     std::map<std::string, std::set<std::string>> afterNumberByKey);

// ---------------------------------------------------------------------------
// The product name and the content word.

// How a text names the product and the content word.
struct Naming {
  bool product = false;
  bool content = false;
};

// Rule: a text names the product exactly where its English text does, and
// the content word exactly where English speaks of quibs, but the keys of
// `except` (key -> why). `naming` reads a translation; English reads as
// naming the product with "Quibs" after "on " or "to ", or before " is " or
// " — ", and the content word with every other quib or quibs.
Rule namingAsEnglish(std::string name, std::function<Naming(std::string_view)> naming,
                     std::map<std::string, std::string> except);

// The naming of a translation that keeps "Quibs" for the product alone and
// forms the content word from `stem` (lower case): any word that starts with
// it, in any case.
std::function<Naming(std::string_view)> productAndContentStem(std::string stem);

// Rule: the content word "Quib" stands in a text exactly where its English
// text speaks of quibs or names the product.
Rule contentWordWhereEnglishHasIt(std::string name);

// Rule: "Quibs" names only the product, in the texts where English names it
// and the titles that read "Quibs"; a quib, one or many, is "Quib" (in a
// language that keeps the content word in Latin letters, unchanged).
Rule quibsNamesOnlyTheProduct(std::string name);

// ---------------------------------------------------------------------------
// Terms.

// One notion of the interface and the pieces that render it in a catalogue.
struct Term {
  std::vector<std::string> english;   // lower-case beginnings of English words, or phrases
  std::vector<std::string> rendered;  // lower-case pieces of the translation, any one of them
  KeySet except;                      // keys that say it otherwise on purpose
};

// Rule: where an English text names the notion of `term` (a word starts with
// one of its pieces), the translation, in lower case and made comparable by
// `normalise` when given, holds one of the term's pieces.
Rule usesTerm(std::string name, Term term, std::function<std::string(std::string_view)> normalise = {});

}  // namespace quibs::catalogue_lint
