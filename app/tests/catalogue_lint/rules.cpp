/*
 * Builds the lint's rules. Each rule pairs a name with a lambda that takes a Sample and returns ""
 * or a description of the first problem it finds. Every lambda copies its parameters, so a Rule
 * stays usable after the arguments it was built from are gone. Many character rules only assemble
 * a list of banned ranges for noCodePoints, and the three full-stop and ellipsis rules are set up
 * through onlyIn. misplacedSpace, quotationMarks and inputHints are helpers shared by several
 * rules.
 */
#include "catalogue_lint/rules.h"

#include <set>

namespace quibs::catalogue_lint {

namespace {

// What is wrong with where the spaces of `t` stand: at an end of the text,
// two in a row, next to a line break; "" when nothing is.
std::string misplacedSpace(std::string_view t) {
  // The checks run in order, so the first matching fault is the one reported: " a  b" reports "a
  // space at an end", not "two spaces in a row". A text of a single space also stops here.
  if (t.starts_with(" ") || t.ends_with(" ")) return "a space at an end";
  if (contains(t, "  ")) return "two spaces in a row";
  if (contains(t, " \n") || contains(t, "\n ")) return "a space next to a line break";
  return "";
}

// Every quotation mark: straight, typographic, low, angle and corner ones.
const std::set<char32_t>& quotationMarks() {
  // A function-local static, so the set is built once, on the first call, and is then shared by
  // every quotesAsEnglish rule.
  static const std::set<char32_t> marks = {'"',    0x00AB, 0x00BB, 0x2018, 0x201A, 0x201B, 0x201C,
                                           0x201D, 0x201E, 0x201F, 0x2039, 0x203A, 0x300C, 0x300D};
  return marks;
}

// The input hints, which English ends with full stops.
KeySet inputHints() { return {"search_hint", "write_a_comment"}; }

}  // namespace

// ---------------------------------------------------------------------------
// Characters.

Rule noCodePoints(std::string name, std::vector<Banned> banned) {
  return {std::move(name), [banned](const Sample& s) -> std::string {
            // The code points are scanned in text order, and each is tested against every banned
            // range. The first hit ends the check, so the reported code point is the earliest
            // banned one. A Banned with an empty `why` yields only the hex form.
            for (const char32_t cp : codePoints(s.text)) {
              for (const auto& b : banned) {
                if (cp >= b.first && cp <= b.last)
                  return "holds " + hex(cp) + (b.why.empty() ? "" : " (" + b.why + ")");
              }
            }
            return "";
          }};
}

Rule lettersOf(std::string name, std::function<bool(char32_t)> alphabet) {
  return {std::move(name), [alphabet](const Sample& s) -> std::string {
            for (const char32_t cp : codePoints(s.text)) {
              // Only code points that isLetter accepts are put to `alphabet`, so digits,
              // punctuation and blanks pass whatever the alphabet says.
              if (isLetter(cp) && !alphabet(cp)) return "holds the letter " + utf8(cp) + " (" + hex(cp) + ")";
            }
            return "";
          }};
}

Rule writtenIn(std::string name, CodeRange script, std::vector<SameAsEnglish> asEnglish) {
  return {std::move(name), [script, asEnglish](const Sample& s) -> std::string {
            // Only samples whose constant() is true are checked; every other sample passes.
            if (!s.constant()) return "";
            for (const auto& a : asEnglish) {
              // A key listed in `asEnglish` may be written without any letter of the script.
              if (a.key.name == s.key) return "";
            }
            for (const char32_t cp : codePoints(s.text)) {
              // A single code point inside the range is enough to pass.
              if (script.contains(cp)) return "";
            }
            return "holds no letter of its script (" + hex(script.first) + ".." + hex(script.last) + ")";
          }};
}

Rule apartFromScript(std::string name, CodeRange script) {
  return {std::move(name), [script](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            // `i + 1 < size` visits each adjacent pair and never runs on a text of fewer than two
            // code points. For example, an ASCII digit directly followed by a letter of the script
            // fails, while the same pair with a space between them passes.
            for (std::size_t i = 0; i + 1 < cps.size(); ++i) {
              const char32_t a = cps[i];
              const char32_t b = cps[i + 1];
              // Only ASCII letters and digits count as the other side, so other Latin letters next
              // to the script are not reported.
              const bool aOther = isAsciiLetter(a) || isDigit(a);
              const bool bOther = isAsciiLetter(b) || isDigit(b);
              if ((aOther && script.contains(b)) || (script.contains(a) && bOther)) {
                return "no space between " + hex(a) + " and " + hex(b);
              }
            }
            return "";
          }};
}

Rule noApostropheMarks(std::string name, std::vector<Banned> also) {
  std::vector<Banned> banned = {{0x0027, "straight apostrophe"},
                                {0x02BC, "modifier letter apostrophe"},
                                {0x0060, "grave accent"},
                                {0x00B4, "acute accent"}};
  // Duplicates between the defaults and `also` do no harm, because the first matching range
  // already returns.
  banned.insert(banned.end(), also.begin(), also.end());
  return noCodePoints(std::move(name), std::move(banned));
}

Rule noQuotationMarks(std::string name, std::u32string_view marks) {
  std::vector<Banned> banned;
  // Each mark becomes a single-point range whose reason is the mark's own UTF-8. The problem
  // therefore reads as the hex form followed by the mark in parentheses.
  for (const char32_t mark : marks) banned.emplace_back(mark, utf8(mark));
  return noCodePoints(std::move(name), std::move(banned));
}

Rule noStandInDashes(std::string name) {
  return noCodePoints(
      std::move(name),
      {{0x2012, "figure dash"}, {0x2013, "en dash"}, {0x2015, "horizontal bar"}, {0x2212, "minus sign"}});
}

Rule noInvisibleBlanks(std::string name, std::vector<Banned> also) {
  // These ranges carry no reason, so a problem names only the code point.
  std::vector<Banned> banned = {{'\t', '\t'},     {'\r', '\r'},     {0x00A0, 0x00A0},
                                {0x1680, 0x1680}, {0x2000, 0x200F}, {0x2028, 0x202F},
                                {0x205F, 0x206F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF}};
  banned.insert(banned.end(), also.begin(), also.end());
  return noCodePoints(std::move(name), std::move(banned));
}

Rule onlyGuillemetsAndStraightQuotes(std::string name) {
  // Every range here is given without a reason, so the problem names only the code point.
  return noCodePoints(std::move(name), {{'\'', '\''},
                                        {'`', '`'},
                                        {0x00B4, 0x00B4},
                                        {0x02BC, 0x02BC},
                                        {0x2018, 0x201F},
                                        {0x2039, 0x203A},
                                        {0x300C, 0x300F}});
}

// ---------------------------------------------------------------------------
// Spaces and line breaks.

Rule plainSpaces(std::string name) {
  return {std::move(name), [](const Sample& s) -> std::string {
            for (const char32_t cp : codePoints(s.text)) {
              // U+0020 and the line feed (0x0A) are missing from this list, so they pass here.
              // Their placement is left to misplacedSpace.
              const bool blank = cp == 0x09 || cp == 0x0B || cp == 0x0C || cp == 0x0D || cp == 0x85 || cp == 0xA0 ||
                                 cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200F) || cp == 0x2028 || cp == 0x2029 ||
                                 cp == 0x202F || cp == 0x205F || cp == 0x2060 || cp == 0x3000 || cp == 0xFEFF;
              if (blank) return "holds the blank " + hex(cp);
            }
            // Stray blanks are reported before misplaced spaces, so a text with both reports the
            // blank.
            return misplacedSpace(s.text);
          }};
}

Rule spacing(std::string name, Spacing marks) {
  return {std::move(name), [marks](const Sample& s) -> std::string {
            const std::string_view t = s.text;
            // Placement of plain spaces is checked first, and its problem wins over any
            // punctuation problem.
            if (auto problem = misplacedSpace(t); !problem.empty()) return problem;
            for (const auto& mark : marks.noSpaceBefore) {
              // Any space directly before a listed mark fails, wherever it stands: "Hi !" fails
              // when "!" is in noSpaceBefore.
              if (contains(t, " " + mark)) return "a space before \"" + mark + "\"";
            }
            for (const auto& mark : marks.noSpaceAfter) {
              if (contains(t, mark + " ")) return "a space after \"" + mark + "\"";
            }
            for (const auto& mark : marks.spaceAfter) {
              // Each occurrence is visited; the next search starts just past the mark. With mark
              // "." the text "..." is checked at each of its three dots.
              for (auto at = t.find(mark); at != std::string_view::npos; at = t.find(mark, at + mark.size())) {
                const auto next = t.substr(at + mark.size());
                // The end of the text, a space or a line break all count as the wanted separator.
                if (next.empty() || next.starts_with(" ") || next.starts_with("\n")) continue;
                if (mark == ".") {
                  // A dot next to another dot ("...") or between two digits ("3.5") is exempt.
                  // "a.b" still fails.
                  const bool dots = next.starts_with(".") || (at > 0 && t[at - 1] == '.');
                  const bool decimal = at > 0 && isDigit(static_cast<unsigned char>(t[at - 1])) &&
                                       isDigit(static_cast<unsigned char>(next.front()));
                  if (dots || decimal) continue;
                }
                return "no space after \"" + mark + "\"";
              }
            }
            return "";
          }};
}

Rule spacedMark(std::string name, std::string mark, Spaces spaces) {
  return {std::move(name), [mark, spaces](const Sample& s) -> std::string {
            const std::string_view t = s.text;
            // `before` holds for every value but Spaces::after, and `after` for every value but
            // Spaces::before. So beforeAndAfter and between want both.
            const bool before = spaces != Spaces::after;
            const bool after = spaces != Spaces::before;
            for (auto at = t.find(mark); at != std::string_view::npos; at = t.find(mark, at + mark.size())) {
              // A mark at the very start of the text has no room for a space before it, so it
              // fails whenever a space before is wanted.
              if (before && (at == 0 || t[at - 1] != ' ')) return "no space before \"" + mark + "\"";
              const std::size_t next = at + mark.size();
              // At the end of the text only `between` fails ("a —" ends the text); the other
              // values accept the end.
              if (next >= t.size()) {
                if (spaces == Spaces::between) return "\"" + mark + "\" ends the text";
                continue;
              }
              if (after && t[next] != ' ') return "no space after \"" + mark + "\"";
            }
            return "";
          }};
}

Rule lineBreaksAsEnglish(std::string name) {
  return {std::move(name), [](const Sample& s) -> std::string {
            // An empty English text leaves nothing to compare, so the sample passes.
            if (s.english.empty()) return "";
            // For example, "Hör dir \"xyz\"\nan: xyz" has 1 line break against English "Listen to
            // \"xyz\": xyz" with 0, and the rule reports "1 line breaks, English has 0".
            const auto mine = count(s.text, "\n");
            const auto theirs = count(s.english, "\n");
            if (mine == theirs) return "";
            return std::to_string(mine) + " line breaks, English has " + std::to_string(theirs);
          }};
}

// ---------------------------------------------------------------------------
// Numbers.

Rule numbersAsEnglish(std::string name, std::map<std::string, std::string> spelledInEnglish, Count count) {
  return {std::move(name), [spelledInEnglish, count](const Sample& s) -> std::string {
            if (s.english.empty()) return "";
            // The two digitRuns results must be equal as a whole.
            const auto mine = digitRuns(s.text);
            const auto theirs = digitRuns(s.english);
            if (mine == theirs) return "";
            // A listed key is excused only when English itself has no digits.
            if (theirs.empty() && spelledInEnglish.contains(s.key)) return "";
            // For a rendered plural, the first occurrence of s.detail (the count) is cut from
            // English and the comparison is repeated. English "2 comments" with detail "2" leaves
            // no digits, so a text that writes the count in words passes.
            if (count == Count::inDigitsOrWords && s.origin == Origin::plural) {
              std::string withoutCount = s.english;
              if (const auto at = withoutCount.find(s.detail); at != std::string::npos)
                withoutCount.erase(at, s.detail.size());
              if (mine == digitRuns(withoutCount)) return "";
            }
            return "other numbers than English \"" + s.english + "\"";
          }};
}

Rule numbersStandApart(std::string name, std::map<std::string, std::set<std::string>> allowed) {
  return {std::move(name), [allowed](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            for (const auto& w : wordsOf(s.text)) {
              // w.at is used as an index into the code points, so a word at position 0 has nothing
              // before it and is skipped.
              if (w.at == 0 || !isDigit(cps[w.at - 1])) continue;
              const auto found = allowed.find(s.key);
              // Exceptions are looked up per key; a word allowed for one key still fails under any
              // other key.
              if (found != allowed.end() && found->second.contains(w.text)) continue;
              return "\"" + w.text + "\" right after a digit";
            }
            return "";
          }};
}

Rule timeUnits(std::string name, std::map<std::string, std::string> units) {
  return {std::move(name), [units](const Sample& s) -> std::string {
            const auto found = units.find(s.key);
            if (found == units.end()) return "";
            // For example, detail "5" and unit "min" want exactly "5 min". Any other spacing or
            // wording fails.
            const std::string wanted = s.detail + " " + found->second;
            return s.text == wanted ? "" : "should read \"" + wanted + "\"";
          }};
}

// ---------------------------------------------------------------------------
// Punctuation and pieces of text.

Rule onlyIn(std::string name, std::string needle, KeySet keys, std::size_t times, Place place) {
  return {std::move(name), [needle, keys, times, place](const Sample& s) -> std::string {
            const std::size_t n = count(s.text, needle);
            // Outside its keys, even one occurrence of the needle fails.
            if (!keys.contains(s.key)) return n == 0 ? "" : "holds \"" + needle + "\", which only its own texts may";
            if (n == 0) {
              // Plural forms and select cases may lack the needle, because only the whole message
              // is required to hold it.
              const bool part = s.origin == Origin::pluralForm || s.origin == Origin::selectCase;
              return part ? "" : "lacks \"" + needle + "\"";
            }
            // A `times` of 0 accepts any positive count.
            if (times != 0 && n != times) {
              return "holds \"" + needle + "\" " + std::to_string(n) + " times, not " + std::to_string(times);
            }
            if (place == Place::atEnd && !std::string_view(s.text).ends_with(needle)) {
              return "\"" + needle + "\" is not at the end";
            }
            return "";
          }};
}

Rule markAsEnglish(std::string name, std::string mark, KeySet extraKeys) {
  return {std::move(name), [mark, extraKeys](const Sample& s) -> std::string {
            const std::size_t mine = count(s.text, mark);
            // For extra keys, English is not consulted; one occurrence or more passes.
            if (extraKeys.contains(s.key)) return mine > 0 ? "" : "lacks \"" + mark + "\"";
            const std::size_t theirs = count(s.english, mark);
            if (mine == theirs) return "";
            return "holds \"" + mark + "\" " + std::to_string(mine) + " times, English \"" + s.english + "\" " +
                   std::to_string(theirs);
          }};
}

std::string Avoided::foundAs(std::string_view found) const {
  // With no replacement given, the problem only quotes what was found.
  return "holds \"" + std::string(found) + "\"" + (instead.empty() ? "" : " (" + instead + ")");
}

Rule avoids(std::string name, std::vector<Avoided> pieces, KeySet exceptKeys) {
  return {std::move(name), [pieces, exceptKeys](const Sample& s) -> std::string {
            if (exceptKeys.contains(s.key)) return "";
            for (const auto& p : pieces) {
              // Pieces are tried in list order, and the first one present is reported.
              if (contains(s.text, p.piece)) return p.foundAs(p.piece);
            }
            return "";
          }};
}

Rule quotesAsEnglish(std::string name, char32_t open, char32_t close, KeySet straightKeys, Inside inside) {
  return {std::move(name), [=](const Sample& s) -> std::string {
            const auto cps = codePoints(s.text);
            std::size_t opens = 0, closes = 0, straight = 0;
            // If `open` or `close` is '"' itself, the earlier branches count it before the
            // straight count is reached. Any other listed quotation mark ends the check at once.
            for (const char32_t c : cps) {
              if (c == open) {
                ++opens;
              } else if (c == close) {
                ++closes;
              } else if (c == '"') {
                ++straight;
              } else if (quotationMarks().contains(c)) {
                return "holds the quotation mark " + utf8(c) + " (" + hex(c) + ")";
              }
            }
            // English counts as quoting only with a straight double quote or the left typographic
            // double quote.
            const bool englishQuotes = contains(s.english, "\"") || contains(s.english, "\u201C");
            if (!englishQuotes) return opens + closes + straight == 0 ? "" : "holds quotation marks, English has none";
            const bool straightPair = straightKeys.contains(s.key);
            if (straightPair && (straight != 2 || opens + closes != 0)) {
              return "should quote with two straight double quotes";
            }
            if (!straightPair && (straight != 0 || opens != 1 || closes != 1)) {
              return "should quote with " + utf8(open) + " and " + utf8(close) + " once each";
            }
            const char32_t first = straightPair ? U'"' : open;
            const char32_t last = straightPair ? U'"' : close;
            // For a straight pair, the closing quote is searched after the first one and so finds
            // the second. For open/close marks, a close standing before the open one is not found
            // and gives npos.
            const auto o = cps.find(first);
            const auto c = cps.find(last, o + 1);
            if (c == std::u32string::npos) return "the closing mark stands before the opening one";
            // Both indexes stay in range because c > o. In an empty quotation, cps[o + 1] is the
            // closing mark itself, so no space is seen.
            const bool spaceAfterOpen = cps[o + 1] == ' ';
            const bool spaceBeforeClose = cps[c - 1] == ' ';
            // Inside::space governs only the open/close marks; straight pairs always want no space
            // inside.
            if (!straightPair && inside == Inside::space) {
              return spaceAfterOpen && spaceBeforeClose ? "" : "no space inside a quotation mark";
            }
            return spaceAfterOpen || spaceBeforeClose ? "a space inside a quotation mark" : "";
          }};
}

KeySet guillemetTexts() { return {"ai_generated_toggle_hint", "share_station_text", "station_delete_confirm"}; }

Rule endsLikeEnglish(std::string name, Endings e) {
  return {std::move(name), [e](const Sample& s) -> std::string {
            if (s.english.empty()) return "";
            const std::string_view en = s.english;
            const std::string_view t = s.text;
            std::string wanted;
            bool stops = false;  // English ends with full stops
            // The ellipsis character is tested first. A final ".." or "..." both select `dots`,
            // and a single "." selects `fullStop`.
            if (en.ends_with("\u2026")) {
              wanted = e.ellipsis;
            } else if (en.ends_with(".")) {
              wanted = en.ends_with("..") ? e.dots : e.fullStop;
              stops = true;
            } else if (en.ends_with("?")) {
              wanted = e.question;
            } else if (en.ends_with("!")) {
              wanted = e.exclamation;
            }
            if (wanted.empty()) {
              // When English ends with no mark, the text may end with none of the five marks
              // either.
              for (const auto& mark : {e.fullStop, e.question, e.exclamation, e.dots, e.ellipsis}) {
                if (t.ends_with(mark)) return "ends with \"" + mark + "\" where English ends with no mark";
              }
              return "";
            }
            if (!t.ends_with(wanted)) return "should end with \"" + wanted + "\" as English ends so";
            // With `stops`, the part before the wanted mark must not end in another stop. For
            // example, wanted "." and text "Fertig.." leave "Fertig.", which is too many full
            // stops.
            const std::string_view before = t.substr(0, t.size() - wanted.size());
            if (stops && (before.ends_with(".") || before.ends_with(e.fullStop)))
              return "too many full stops at the end";
            return "";
          }};
}

Rule ellipsisOnlyInUpdateTexts(std::string name, Place place) {
  // The ellipsis character must appear exactly once in each of the two update texts.
  return onlyIn(std::move(name), "\u2026", {"update_downloading", "update_verifying"}, 1, place);
}

Rule threeFullStopsOnlyInInputHints(std::string name, Place place) {
  // Exactly once in each input hint.
  return onlyIn(std::move(name), "...", inputHints(), 1, place);
}

Rule noOtherRunOfFullStops(std::string name, Place place) {
  // Any text outside the input hints that holds ".." fails, and since "..." holds "..", so does
  // any such text with three full stops.
  return onlyIn(std::move(name), "..", inputHints(), 1, place);
}

}  // namespace quibs::catalogue_lint
