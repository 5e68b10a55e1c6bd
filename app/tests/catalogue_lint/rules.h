// Rules of the catalogue lint, each a check of one text that a language's
// table combines: the rule type, and the rules of characters, spaces,
// punctuation and numbers (word_rules.h has those of words). What two
// languages check alike is written here once; a language keeps the rules
// only it has.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue_lint/samples.h"
#include "catalogue_lint/text.h"

namespace quibs::catalogue_lint {

// A rule that every text of a catalogue follows.
struct Rule {
  std::string name;
  // "" when the sample follows the rule, else what is wrong.
  std::function<std::string(const Sample&)> violation;
};

// ---------------------------------------------------------------------------
// Characters.

// Code points a rule bans, one or a range, and why.
struct Banned {
  Banned(char32_t cp, std::string why = {}) : first(cp), last(cp), why(std::move(why)) {}  // NOLINT
  Banned(char32_t first, char32_t last, std::string why = {}) : first(first), last(last), why(std::move(why)) {}
  char32_t first;
  char32_t last;
  std::string why;
};

// Rule: none of `banned` occurs.
Rule noCodePoints(std::string name, std::vector<Banned> banned);

// Rule: every letter is one that `alphabet` accepts.
Rule lettersOf(std::string name, std::function<bool(char32_t)> alphabet);

// Rule: every constant text that `asEnglish` does not list holds a letter of
// `script`.
Rule writtenIn(std::string name, CodeRange script, std::vector<SameAsEnglish> asEnglish);

// Rule: no Latin letter and no digit touches a letter of `script`; a space
// stands between them.
Rule apartFromScript(std::string name, CodeRange script);

// Two marks that some languages ban where an apostrophe belongs, besides
// those noApostropheMarks always bans.
inline Banned typographicApostrophe() { return {0x2019, "typographic apostrophe"}; }
inline Banned leftSingleQuotationMark() { return {0x2018, "left single quotation mark"}; }

// Rule: none of the marks typed where an apostrophe belongs stands: the
// straight apostrophe, the modifier letter apostrophe, the grave and the
// acute accent, nor any of `also`.
Rule noApostropheMarks(std::string name, std::vector<Banned> also = {});

// Rule: none of the quotation marks of `marks` stands; a problem names the
// mark by itself.
Rule noQuotationMarks(std::string name, std::u32string_view marks);

// Rule: no dash stands in for the em dash: no figure dash, en dash,
// horizontal bar or minus sign.
Rule noStandInDashes(std::string name);

// Rule: no blank but U+0020 and the line feed: no tab, carriage return,
// no-break, typographic or ideographic space, no invisible or direction
// mark, nor any of `also`.
Rule noInvisibleBlanks(std::string name, std::vector<Banned> also = {});

// Rule: no apostrophe-like mark (straight, modifier letter, grave, acute) and
// no quotation mark but the guillemets and straight double quotes: no single
// or double typographic quotes, angle quotes or corner brackets.
Rule onlyGuillemetsAndStraightQuotes(std::string name);

// ---------------------------------------------------------------------------
// Spaces and line breaks.

// Rule: spaces are U+0020 only (other blanks, invisible and direction marks
// and control characters apart from the line feed are banned), never two in
// a row, none at either end of the text or next to a line break.
Rule plainSpaces(std::string name);

// The spaces around punctuation marks, each mark given as its text.
struct Spacing {
  std::vector<std::string> noSpaceBefore;  // marks that no space precedes
  std::vector<std::string> noSpaceAfter;   // marks that no space follows (opening ones)
  std::vector<std::string> spaceAfter;     // marks that a space, a line break or the end follows
};

// Rule: never two spaces in a row, none at an end or next to a line break,
// and spaces around punctuation as `marks` says. A full stop next to another
// (three dots) or between two digits (a decimal point) wants no space after
// it.
Rule spacing(std::string name, Spacing marks);

// Where a mark wants a space. `after` and `beforeAndAfter` take the end of
// the text for the space after; a mark `between` two words has a space and a
// word on each side.
enum class Spaces { before, after, beforeAndAfter, between };

// Rule: each occurrence of `mark` has spaces as `spaces` says.
Rule spacedMark(std::string name, std::string mark, Spaces spaces);

// Rule: as many line breaks as the English text of the same key.
Rule lineBreaksAsEnglish(std::string name);

// ---------------------------------------------------------------------------
// Numbers.

// How a rendered plural message shows its count: in digits, or in digits or
// words as the language likes (Arabic says one and two in words: "تعليقان",
// two comments).
enum class Count { inDigits, inDigitsOrWords };

// Rule: the numbers of the English text of the same key, in the same order.
// The keys of `spelledInEnglish` (key -> why) may write a number where
// English writes none; with Count::inDigitsOrWords a rendered plural message
// may leave out the digits of its count.
Rule numbersAsEnglish(std::string name, std::map<std::string, std::string> spelledInEnglish = {},
                      Count count = Count::inDigits);

// Rule: no letter right after a digit (a number and its word stand apart),
// but the words of `allowed` (key -> words), such as the "x" of a speed.
Rule numbersStandApart(std::string name, std::map<std::string, std::set<std::string>> allowed);

// Rule: a rendered time text of `units` (key -> unit) is its count, a space
// and the unit.
Rule timeUnits(std::string name, std::map<std::string, std::string> units);

// ---------------------------------------------------------------------------
// Punctuation and pieces of text.

// Where a piece stands in the texts that hold it.
enum class Place { anywhere, atEnd };

// Rule: `needle` occurs only in the texts of `keys`, and there in every
// constant text, rendered message and template (a function's forms and cases
// need not hold it); with `times`, exactly that often in each text that holds
// it; with Place::atEnd, as the text's last characters.
Rule onlyIn(std::string name, std::string needle, KeySet keys, std::size_t times = 0, Place place = Place::anywhere);

// Rule: `mark` stands in a text as often as in the English text of the same
// key; in the texts of `extraKeys` at least once, whatever English has.
Rule markAsEnglish(std::string name, std::string mark, KeySet extraKeys = {});

// A piece that a catalogue does not write, and what it writes instead.
struct Avoided {
  Avoided(const char* piece) : piece(piece) {}  // NOLINT: a list of bare pieces
  Avoided(std::string piece, std::string instead) : piece(std::move(piece)), instead(std::move(instead)) {}

  // What a rule says on finding `found`, this piece or a word it picks.
  [[nodiscard]] std::string foundAs(std::string_view found) const;

  std::string piece;
  std::string instead;
};

// Rule: none of `pieces` occurs, but in the texts of `exceptKeys`.
Rule avoids(std::string name, std::vector<Avoided> pieces, KeySet exceptKeys = {});

// Whether a quotation has a space inside each of its marks.
enum class Inside { noSpace, space };

// Rule: a text holds quotation marks exactly where its English text does
// (“ ” or straight double quotes): then `open`, the quoted part and `close`,
// once, with spaces inside as `inside` says; or, in the texts of
// `straightKeys`, two straight double quotes with no space inside. No other
// quotation mark stands anywhere.
Rule quotesAsEnglish(std::string name, char32_t open, char32_t close, KeySet straightKeys,
                     Inside inside = Inside::noSpace);

// The texts whose English quotes a name or a label and that a catalogue may
// quote with guillemets: all but share_quib_text, which keeps straight
// quotes.
KeySet guillemetTexts();

// The marks that end a text for each ending of its English text.
struct Endings {
  std::string fullStop;     // English "."
  std::string question;     // English "?"
  std::string exclamation;  // English "!"
  std::string dots;         // English ".." or "..."
  std::string ellipsis;     // English "…"
};

// Rule: the text ends with the mark that stands for how its English text
// ends, and with none of those marks where English ends without one; a full
// stop is one and three dots are three.
Rule endsLikeEnglish(std::string name, Endings e);

// Rule: the ellipsis character stands once in each text of an update under
// way (update_downloading, update_verifying: English ends them with it) and
// in no other text; with Place::atEnd, it ends them.
Rule ellipsisOnlyInUpdateTexts(std::string name, Place place = Place::anywhere);

// Rule: three full stops stand once in each input hint (search_hint,
// write_a_comment) and in no other text; with Place::atEnd, they end them.
Rule threeFullStopsOnlyInInputHints(std::string name, Place place = Place::anywhere);

// Rule: no run of full stops but the one of each input hint; with
// Place::atEnd, that one ends the hint.
Rule noOtherRunOfFullStops(std::string name, Place place = Place::anywhere);

}  // namespace quibs::catalogue_lint
