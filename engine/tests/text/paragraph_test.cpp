// Paragraph layout: measurement, line limits, positions and direction.
#include "engine/text/paragraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/text/font_collection.h"
#include "engine/text/paragraph_builder.h"

namespace engine {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TextStyle style(double size = 20) {
  TextStyle s;
  s.fontSize = size;
  return s;
}

std::shared_ptr<Paragraph> make(const std::string& text, ParagraphStyle ps = {}, double width = kInfinity) {
  if (ps.defaultStyle == TextStyle{}) ps.defaultStyle = style();
  ParagraphBuilder b(ps);
  b.addText(text);
  auto p = b.build();
  p->layout(width);
  return p;
}

TEST(ParagraphTest, BundleFontsAreRegistered) {
  EXPECT_TRUE(FontCollection::hasFamily("Inter"));
  EXPECT_TRUE(FontCollection::hasFamily(FontCollection::iconFamily));
  auto p = make("Quibs");
  ASSERT_FALSE(p->runs().empty());
  EXPECT_EQ(p->runs()[0].fontFamily, "Inter");
}

TEST(ParagraphTest, MeasuresOneLineAndWrapsWhenNarrow) {
  auto line = make("The quick brown fox jumps");
  EXPECT_EQ(line->lineCount(), 1u);
  EXPECT_GT(line->longestLine(), 150);
  EXPECT_NEAR(line->maxIntrinsicWidth(), line->longestLine(), 0.5);
  EXPECT_GT(line->height(), 20);
  EXPECT_LT(line->height(), 30);

  auto wrapped = make("The quick brown fox jumps", {}, 100);
  EXPECT_GE(wrapped->lineCount(), 3u);
  EXPECT_LE(wrapped->longestLine(), 100);
  EXPECT_NEAR(wrapped->height(), line->height() * double(wrapped->lineCount()), 1);
  // The widest word ("quick" or "brown") bounds the narrowest layout.
  EXPECT_LT(wrapped->minIntrinsicWidth(), 70);
  EXPECT_GT(wrapped->minIntrinsicWidth(), 40);
  EXPECT_GT(wrapped->alphabeticBaseline(), 10);
}

TEST(ParagraphTest, MaxLinesCutsAndEllipsizes) {
  struct Case {
    const char* name;
    std::string text;
    TextOverflow overflow;
  };
  for (const Case& c : {Case{"wrapped clip", "one two three four five six seven eight", TextOverflow::clip},
                        Case{"wrapped ellipsis", "one two three four five six seven eight", TextOverflow::ellipsis},
                        Case{"hard breaks ellipsis", "one\ntwo\nthree\nfour", TextOverflow::ellipsis}}) {
    SCOPED_TRACE(c.name);
    ParagraphStyle ps;
    ps.maxLines = 2;
    ps.overflow = c.overflow;
    auto full = make(c.text, {}, 120);
    auto cut = make(c.text, ps, 120);
    ASSERT_GT(full->lineCount(), 2u);
    EXPECT_EQ(cut->lineCount(), 2u);
    EXPECT_TRUE(cut->didExceedMaxLines());
    EXPECT_NEAR(cut->height(), full->lineMetrics()[1].top + full->lineMetrics()[1].height, 0.5);
    EXPECT_LE(cut->longestLine(), 120);
  }
  ParagraphStyle ps;
  ps.maxLines = 2;
  EXPECT_FALSE(make("short", ps, 120)->didExceedMaxLines());
}

TEST(ParagraphTest, SingleLineEllipsisShowsTheEllipsisGlyph) {
  ParagraphStyle ps;
  ps.maxLines = 1;
  ps.overflow = TextOverflow::ellipsis;
  // Words, and one word wider than the box (broken or not, it is cut).
  for (const char* text : {"A title far too long for its little box", "Supercalifragilisticexpialidocious"}) {
    SCOPED_TRACE(text);
    auto p = make(text, ps, 120);
    EXPECT_EQ(p->lineCount(), 1u);
    EXPECT_TRUE(p->didExceedMaxLines());
    // The ellipsized line fits where the whole text would not.
    EXPECT_LE(p->lineMetrics()[0].width, 120);
    EXPECT_GT(p->maxIntrinsicWidth(), 120);
    EXPECT_EQ(p->maxIntrinsicWidthWithin(120), 120);
  }
}

TEST(ParagraphTest, CaretAndHitTestRoundTrip) {
  auto p = make("Hello wide world of text", {}, 130);
  ASSERT_GE(p->lineCount(), 2u);
  for (std::size_t offset = 0; offset <= p->text().size(); offset = p->nextCaretOffset(offset)) {
    SCOPED_TRACE(offset);
    Rect caret = p->caretRect({offset, TextAffinity::downstream});
    EXPECT_GT(caret.height(), 10);
    TextPosition hit = p->positionForOffset({caret.left + 0.01, caret.top + caret.height() / 2});
    EXPECT_EQ(hit.offset, offset);
    if (offset == p->text().size()) break;
  }
  // Far right of the first line: the end of that line (before the space
  // it wrapped at), never the next line.
  TextPosition endOfLine = p->positionForOffset({500, 5});
  EXPECT_GE(endOfLine.offset, p->lineBoundary(0).end - 1);
  EXPECT_LE(endOfLine.offset, p->lineBoundary(0).end);
  EXPECT_LT(p->caretRect(endOfLine).top, 1);
  EXPECT_EQ(p->positionForOffset({-10, -10}).offset, 0u);
}

// Spaces at the end of a text take room: the caret moves over each.
TEST(ParagraphTest, CaretMovesAcrossTrailingSpaces) {
  for (const std::string text : {"ab   ", "   "}) {
    SCOPED_TRACE(text);
    auto p = make(text, {}, 200);
    for (std::size_t offset = 1; offset <= text.size(); ++offset) {
      EXPECT_GT(p->caretRect({offset}).left, p->caretRect({offset - 1}).left + 2) << offset;
    }
  }
}

TEST(ParagraphTest, UpstreamCaretAtAWrapSitsAtTheLineBefore) {
  auto p = make("aaaa bbbb cccc", {}, 60);
  auto lines = p->lineMetrics();
  ASSERT_GE(lines.size(), 2u);
  std::size_t wrap = lines[1].startOffset;
  Rect down = p->caretRect({wrap, TextAffinity::downstream});
  Rect up = p->caretRect({wrap, TextAffinity::upstream});
  EXPECT_NEAR(down.top, lines[1].top, 0.5);
  EXPECT_NEAR(up.top, lines[0].top, 0.5);
  EXPECT_GT(up.left, down.left);
}

TEST(ParagraphTest, BoxesCoverTheRangeOnEachLine) {
  auto p = make("aaaa bbbb cccc", {}, 60);
  auto boxes = p->boxesForRange({2, 7});
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_LT(boxes[0].rect.top, boxes[1].rect.top);
  EXPECT_GT(boxes[0].rect.width(), 0);
  EXPECT_TRUE(p->boxesForRange({3, 3}).empty());
}

TEST(ParagraphTest, WordsAndGraphemeSteps) {
  auto p = make("hello world");
  EXPECT_EQ(p->wordBoundary(2), (TextRange{0, 5}));
  EXPECT_EQ(p->wordBoundary(8), (TextRange{6, 11}));
  // "é" as e + combining acute is one caret step of 3 bytes; a Devanagari
  // consonant with its vowel sign is one step too.
  auto accents = make("e\xCC\x81x");
  EXPECT_EQ(accents->nextCaretOffset(0), 3u);
  EXPECT_EQ(accents->previousCaretOffset(3), 0u);
  auto hindi = make("\xE0\xA4\x95\xE0\xA4\xBF\xE0\xA4\xB7");  // किष
  EXPECT_EQ(hindi->nextCaretOffset(0), 6u);
  EXPECT_EQ(hindi->previousCaretOffset(9), 6u);
}

TEST(ParagraphTest, RightToLeftParagraphAlignsToTheRight) {
  ParagraphStyle ps;
  ps.textDirection = TextDirection::rtl;
  auto p = make("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", ps, 300);  // مرحبا
  auto lines = p->lineMetrics();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].left + lines[0].width, 300, 0.5);
  auto runs = p->runs();
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs[0].direction, TextDirection::rtl);
  EXPECT_EQ(p->unknownGlyphCount(), 0);
  // The caret at offset 0 (logical start) is at the right edge.
  EXPECT_NEAR(p->caretRect({0}).left, 300, 0.5);
}

TEST(ParagraphTest, AlignmentPlacesTheLine) {
  struct Case {
    TextAlign align;
    double expectLeft;  // as a fraction of the free space
  };
  for (Case c : {Case{TextAlign::left, 0}, Case{TextAlign::center, 0.5}, Case{TextAlign::right, 1},
                 Case{TextAlign::start, 0}, Case{TextAlign::end, 1}}) {
    ParagraphStyle ps;
    ps.textAlign = c.align;
    auto p = make("abc", ps, 200);
    auto m = p->lineMetrics()[0];
    EXPECT_NEAR(m.left, (200 - m.width) * c.expectLeft, 0.5) << int(c.align);
  }
}

const std::string kArabic = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";  // مرحبا

// Where the character at `offset` is drawn: the left edge of its box.
double leftOf(const Paragraph& p, std::size_t offset, std::size_t length = 1) {
  auto boxes = p.boxesForRange({offset, offset + length});
  return boxes.empty() ? std::nan("") : boxes[0].rect.left;
}

TEST(ParagraphTest, DirectionFromContentTakesEachParagraphsFirstStrongLetter) {
  struct Case {
    const char* name;
    std::string text;
    TextDirection ambient;
    std::vector<TextDirection> lines;
  };
  constexpr auto ltr = TextDirection::ltr, rtl = TextDirection::rtl;
  for (const Case& c :
       {Case{"latin in rtl", "This is my song.", rtl, {ltr}}, Case{"tag in rtl", "#jazz", rtl, {ltr}},
        Case{"arabic in ltr", kArabic + ".", ltr, {rtl}}, Case{"digits before arabic", "12 " + kArabic, ltr, {rtl}},
        Case{"no letter keeps the ambient", "12:30 \xF0\x9F\x8E\x89", rtl, {rtl}},
        Case{"each paragraph its own", "Hello.\n" + kArabic + ".\nBye", ltr, {ltr, rtl, ltr}},
        Case{"a neutral paragraph follows the one before", kArabic + "\n12\nok", ltr, {rtl, rtl, ltr}},
        Case{"a leading neutral paragraph follows the first letter", "12\n" + kArabic, ltr, {rtl, rtl}}}) {
    SCOPED_TRACE(c.name);
    ParagraphStyle ps;
    ps.textDirection = c.ambient;
    ps.directionFromContent = true;
    auto p = make(c.text, ps, 300);
    const auto lines = p->lineMetrics();
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].direction, c.lines[i]) << "line " << i;
      // Start alignment: each line at its own paragraph's start.
      const double start = c.lines[i] == ltr ? lines[i].left : 300 - lines[i].left - lines[i].width;
      EXPECT_NEAR(start, 0, 0.5) << "line " << i;
    }
  }
}

TEST(ParagraphTest, DirectionFromContentKeepsNeutralsWhereTheTextPutsThem) {
  ParagraphStyle rtlScreen;
  rtlScreen.textDirection = TextDirection::rtl;
  ParagraphStyle fromContent = rtlScreen;
  fromContent.directionFromContent = true;
  // The full stop ends the sentence on the right, the sign starts the tag
  // on the left; in a right-to-left paragraph both go to the other end.
  const std::string sentence = "This is my song.";
  auto own = make(sentence, fromContent, 300);
  EXPECT_GT(leftOf(*own, sentence.size() - 1), leftOf(*own, 0));
  auto ambient = make(sentence, rtlScreen, 300);
  EXPECT_LT(leftOf(*ambient, sentence.size() - 1), leftOf(*ambient, 0));
  auto tag = make("#jazz", fromContent);
  EXPECT_LT(leftOf(*tag, 0), leftOf(*tag, 1));
  EXPECT_GT(leftOf(*make("#jazz", rtlScreen), 0), leftOf(*make("#jazz", rtlScreen), 1));
  // The caret at the start of the text is at its left.
  EXPECT_NEAR(own->caretRect({0}).left, own->lineMetrics()[0].left, 0.5);
  // The setting is part of what a layout is kept by.
  EXPECT_FALSE(own->sharesLayoutWith(*ambient));
}

TEST(ParagraphTest, DirectionFromContentKeepsLeftRightAndCentre) {
  struct Case {
    TextAlign align;
    double expectLeft;  // as a fraction of the free space
  };
  for (const std::string& text : {std::string("Hello"), kArabic}) {
    for (TextDirection ambient : {TextDirection::ltr, TextDirection::rtl}) {
      for (Case c : {Case{TextAlign::left, 0}, Case{TextAlign::center, 0.5}, Case{TextAlign::right, 1}}) {
        ParagraphStyle ps;
        ps.textAlign = c.align;
        ps.textDirection = ambient;
        ps.directionFromContent = true;
        auto m = make(text, ps, 200)->lineMetrics()[0];
        EXPECT_NEAR(m.left, (200 - m.width) * c.expectLeft, 0.5) << text << " " << int(ambient) << " " << int(c.align);
      }
    }
  }
}

TEST(ParagraphTest, SpanStylesChangeMetrics) {
  // Letter spacing widens; tabular figures make all digits equally wide;
  // height sets the line box.
  auto widthOf = [](const std::string& text, TextStyle s) {
    ParagraphStyle ps;
    ps.defaultStyle = s;
    return make(text, ps)->longestLine();
  };
  TextStyle plain = style(20);
  TextStyle spaced = plain;
  spaced.letterSpacing = 2;
  EXPECT_NEAR(widthOf("abcd", spaced) - widthOf("abcd", plain), 6, 0.6);  // three gaps

  TextStyle tabular = plain;
  tabular.fontFeatures = {FontFeature::tabularFigures()};
  EXPECT_NE(widthOf("1111", plain), widthOf("0000", plain));
  EXPECT_NEAR(widthOf("1111", tabular), widthOf("0000", tabular), 0.01);

  TextStyle tall = plain;
  tall.height = 2;
  ParagraphStyle ps;
  ps.defaultStyle = tall;
  auto p = make("line\nline", ps);
  EXPECT_NEAR(p->height(), 80, 0.6);

  TextStyle bold = plain;
  bold.fontWeight = FontWeight::w700;
  EXPECT_GT(widthOf("Weight", bold), widthOf("Weight", plain));
}

TEST(ParagraphTest, SpansAndInvalidUtf8) {
  ParagraphBuilder b(ParagraphStyle{});
  TextStyle big = style(30);
  b.addText("a");
  b.pushStyle(big);
  b.addText("b\xFF");
  b.pop();
  b.pop();  // extra pop ignored
  b.addText("c");
  auto p = b.build();
  EXPECT_EQ(p->text(),
            "ab\xEF\xBF\xBD"
            "c");
  ASSERT_EQ(p->spans().size(), 3u);
  EXPECT_EQ(p->spans()[1].style.fontSize, 30);
  EXPECT_EQ(p->spans()[1].start, 1u);
  EXPECT_EQ(p->spans()[1].end, 5u);
}

TEST(ParagraphTest, EmptyParagraphHasOneLineOfHeight) {
  auto p = make("");
  EXPECT_EQ(p->lineCount(), 1u);
  EXPECT_GT(p->height(), 15);
  EXPECT_EQ(p->positionForOffset({10, 10}).offset, 0u);
}

TEST(ParagraphTest, EmptyParagraphTakesItsDefaultStylesLineHeight) {
  ParagraphStyle ps;
  ps.defaultStyle = style(20);
  ps.defaultStyle.height = 2;
  EXPECT_NEAR(make("", ps)->height(), make("0", ps)->height(), 0.5);
  EXPECT_NEAR(make("", ps)->height(), 40, 0.5);
}

// Characters the asked family lacks come from the bundled fallbacks, one
// font per script run; spaces between words stay in their run's font.
TEST(ParagraphTest, FallbackGivesEveryScriptAFontThatHasIt) {
  struct Case {
    const char* name;
    std::string text;
    const char* family;  // what every run's family contains
    TextDirection direction;
  };
  for (const Case& c : {
           Case{"Arabic", kArabic + " \xD8\xA8\xD9\x83\xD9\x85", "Arabic", TextDirection::rtl},
           Case{"Devanagari", "\xE0\xA4\xAF\xE0\xA4\xB9 \xE0\xA4\x95\xE0\xA4\xBF\xE0\xA4\xB7", "Devanagari",
                TextDirection::ltr},
           Case{"Chinese", "\xE6\x94\xB6\xE5\x90\xAC\xE8\xBF\x99", "Noto Sans CJK", TextDirection::ltr},
           Case{"Korean", "\xEC\x9D\xB4 \xEC\x98\xA4\xEB\x94\x94\xEC\x98\xA4", "Noto Sans CJK", TextDirection::ltr},
           Case{"emoji", "\xF0\x9F\x8E\x89\xF0\x9F\x94\xA5", "Noto Color Emoji", TextDirection::ltr},
       }) {
    SCOPED_TRACE(c.name);
    auto p = make(c.text);
    EXPECT_EQ(p->unknownGlyphCount(), 0);
    const auto runs = p->runs();
    ASSERT_FALSE(runs.empty());
    for (const TextRun& run : runs) {
      EXPECT_NE(run.fontFamily.find(c.family), std::string::npos) << run.fontFamily << " at " << run.startOffset;
      EXPECT_EQ(run.direction, c.direction) << run.startOffset;
    }
  }
}

// Spaces take their room in a line, leading and trailing ones too, and a
// text laid out at its own widest width stays whole on one line: the
// "   ·   " between two links is as wide as its characters.
TEST(ParagraphTest, SpacesCountInTheWidthAndTheOwnWidthFits) {
  ParagraphStyle one;
  one.maxLines = 1;
  const double space = make(" ")->longestLine(), a = make("a")->longestLine(), b = make("b")->longestLine();
  const double dot = make("\xC2\xB7")->longestLine();
  ASSERT_GT(space, 1);
  struct Case {
    std::string text;
    double width;
  };
  for (const Case& c : {Case{" a", space + a}, Case{"a ", a + space}, Case{"   \xC2\xB7   ", 6 * space + dot},
                        Case{"a b", a + space + b}}) {
    SCOPED_TRACE(c.text);
    auto p = make(c.text, one);
    EXPECT_NEAR(p->longestLine(), c.width, 0.5);
    EXPECT_NEAR(p->maxIntrinsicWidth(), c.width, 0.5);
    p->layout(p->maxIntrinsicWidth());
    EXPECT_NEAR(p->longestLine(), c.width, 0.5);
    EXPECT_FALSE(p->didExceedMaxLines());
  }
}

// A line mixing fonts under a line height is as tall as the union of each
// font's own box at that height (half its difference above, half below):
// Inter and Noto Sans CJK on one line.
TEST(ParagraphTest, MixedFontsUnderALineHeightTakeTheUnionOfTheirBoxes) {
  ParagraphStyle natural;
  natural.defaultStyle = style(13);
  const LineMetrics latin = make("Quibs", natural)->lineMetrics()[0];
  const LineMetrics kana = make("\xE3\x81\xB8\xE3\x82\x88\xE3\x81\x86", natural)->lineMetrics()[0];
  const double lineHeight = 13 * 1.3;
  auto half = [lineHeight](const LineMetrics& m) { return (lineHeight - m.ascent - m.descent) / 2; };
  const double above = std::max(latin.ascent + half(latin), kana.ascent + half(kana));
  const double below = std::max(latin.descent + half(latin), kana.descent + half(kana));
  ParagraphStyle tall = natural;
  tall.defaultStyle.height = 1.3;
  auto mixed = make("Quibs \xE3\x81\xB8\xE3\x82\x88\xE3\x81\x86", tall);
  EXPECT_NEAR(mixed->height(), above + below, 0.05);
  EXPECT_NEAR(mixed->alphabeticBaseline(), above, 0.05);
  // One font alone: the line height, its text centred in it.
  EXPECT_NEAR(make("Quibs", tall)->height(), lineHeight, 0.05);
}

// Digits come from the asked family where it has them, inside another
// script's text too: the "6" of an Arabic sentence is Inter's, as a Latin
// word there would be.
TEST(ParagraphTest, DigitsInAnotherScriptsTextKeepTheAskedFamily) {
  const std::size_t digit = kArabic.size() + 1;
  auto p = make(kArabic + " 6 " + kArabic);
  bool found = false;
  for (const TextRun& run : p->runs()) {
    if (run.startOffset > digit || run.endOffset <= digit) continue;
    found = true;
    EXPECT_EQ(run.fontFamily, "Inter") << "the run " << run.startOffset << ".." << run.endOffset;
  }
  EXPECT_TRUE(found);
}

// A caret step takes a whole grapheme: an emoji sequence joined by ZWJ, a
// flag (two regional indicators), CR LF.
TEST(ParagraphTest, CaretStepsOverWholeGraphemes) {
  const std::string family = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB";                     // woman, ZWJ, laptop
  const std::string flags = "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";  // JP FR
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::size_t> stops;  // from 0 to the end
  };
  for (const Case& c : {Case{"ZWJ sequence", "a" + family + "b", {0, 1, 12, 13}}, Case{"flags", flags, {0, 8, 16}},
                        Case{"CR LF", "a\r\nb", {0, 1, 3, 4}}}) {
    SCOPED_TRACE(c.name);
    auto p = make(c.text);
    std::vector<std::size_t> forward{0}, backward{c.text.size()};
    while (forward.back() < c.text.size()) forward.push_back(p->nextCaretOffset(forward.back()));
    while (backward.front() > 0) backward.insert(backward.begin(), p->previousCaretOffset(backward.front()));
    EXPECT_EQ(forward, c.stops);
    EXPECT_EQ(backward, c.stops);
  }
}

TEST(ParagraphTest, IconFontShowsItsGlyphs) {
  TextStyle icon = style(24);
  icon.fontFamily = FontCollection::iconFamily;
  ParagraphStyle ps;
  ps.defaultStyle = icon;
  auto p = make("\xEE\xA2\x8A", ps);  // U+E88A, "home"
  EXPECT_EQ(p->unknownGlyphCount(), 0);
  ASSERT_FALSE(p->runs().empty());
  EXPECT_EQ(p->runs()[0].fontFamily, FontCollection::iconFamily);
  EXPECT_NEAR(p->longestLine(), 24, 0.5);
}

}  // namespace
}  // namespace engine
