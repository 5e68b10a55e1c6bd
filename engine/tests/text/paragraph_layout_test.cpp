// Ellipsized paragraphs measured against known output, and the cache that
// keeps laid-out paragraphs between frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/font_collection.h"
#include "engine/text/paragraph.h"
#include "engine/text/paragraph_builder.h"
#include "text/ellipsis_cases.h"
#include "text/paragraph_layout_cache.h"

namespace engine {
namespace {

using text_fixture::kArabic;

// Pango's shaping and ellipsizing made the known glyph counts and widths;
// DirectWrite's ellipsis keeps fewer characters of a cut line, and its
// Latin widths differ by kerning, by less than 0.6 px in these texts.
#if defined(_WIN32)
constexpr bool kKnownGlyphCounts = false;
constexpr double kWidthTolerance = 0.6;
#else
constexpr bool kKnownGlyphCounts = true;
constexpr double kWidthTolerance = 0.01;
#endif

TEST(ParagraphLayoutTest, EllipsizedParagraphsMeasureAsKnown) {
  for (const text_fixture::EllipsisCase& c : text_fixture::ellipsisCases()) {
    SCOPED_TRACE(c.name);
    auto p = text_fixture::ellipsized(c);
    EXPECT_NEAR(p->height(), c.height, 0.01);
    EXPECT_NEAR(p->longestLine(), c.longestLine, kWidthTolerance);
    EXPECT_EQ(p->didExceedMaxLines(), c.exceeded);
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    for (const auto& m : p->lineMetrics()) lines.emplace_back(m.startOffset, m.endOffset);
    EXPECT_EQ(lines, c.lines);
    if (kKnownGlyphCounts) {
      std::size_t glyphs = 0;
      for (const auto& run : p->runs()) glyphs += run.glyphCount;
      EXPECT_EQ(glyphs, c.glyphs);
    }
  }
}

std::shared_ptr<Paragraph> make(const std::string& text, ParagraphStyle ps, double width) {
  ParagraphBuilder b(ps);
  b.addText(text);
  auto p = b.build();
  p->layout(width);
  return p;
}

ParagraphStyle oneLineEllipsis() {
  ParagraphStyle ps;
  ps.maxLines = 1;
  ps.overflow = TextOverflow::ellipsis;
  ps.defaultStyle.fontSize = 14;
  return ps;
}

// A paragraph shown from a cut copy of its text still answers for all of
// it: words and caret steps past the cut, and its intrinsic widths.
TEST(ParagraphLayoutTest, CutParagraphStillKnowsItsWholeText) {
  ParagraphStyle ps = oneLineEllipsis();
  auto cut = make("first line\nsecond words", ps, 300);
  auto whole = make("first line\nsecond words", {.defaultStyle = ps.defaultStyle}, 300);
  EXPECT_TRUE(cut->didExceedMaxLines());
  EXPECT_EQ(cut->wordBoundary(19), (TextRange{18, 23}));
  EXPECT_EQ(cut->nextCaretOffset(12), 13u);
  EXPECT_EQ(cut->previousCaretOffset(23), 22u);
  EXPECT_NEAR(cut->maxIntrinsicWidth(), whole->maxIntrinsicWidth(), 0.01);
  EXPECT_NEAR(cut->minIntrinsicWidth(), whole->minIntrinsicWidth(), 0.01);
  // A click on the ellipsis is the end of what is shown.
  EXPECT_EQ(cut->positionForOffset({299, 5}).offset, 10u);
}

TEST(ParagraphLayoutTest, EqualParagraphsShareOneLayout) {
  const ParagraphStyle ps = oneLineEllipsis();
  auto first = make("Quib 1 with a title", ps, 80);
  auto same = make("Quib 1 with a title", ps, 80);
  EXPECT_TRUE(same->sharesLayoutWith(*first));
  EXPECT_NEAR(same->longestLine(), first->longestLine(), 0);

  ParagraphStyle bold = ps;
  bold.defaultStyle.fontWeight = FontWeight::w700;
  ParagraphStyle twoLines = ps;
  twoLines.maxLines = 2;
  struct Case {
    const char* name;
    std::shared_ptr<Paragraph> other;
  };
  for (const Case& c : {Case{"another width", make("Quib 1 with a title", ps, 81)},
                        Case{"another text", make("Quib 2 with a title", ps, 80)},
                        Case{"another style", make("Quib 1 with a title", bold, 80)},
                        Case{"another line limit", make("Quib 1 with a title", twoLines, 80)}}) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.other->sharesLayoutWith(*first));
  }
  // Spans count too: the same text in two styles is not the text in one.
  ParagraphBuilder b(ps);
  b.addText("Quib 1 ");
  b.pushStyle(bold.defaultStyle);
  b.addText("with a title");
  auto spans = b.build();
  spans->layout(80);
  EXPECT_FALSE(spans->sharesLayoutWith(*first));

  // Laid out again at another width, a paragraph leaves the layout it
  // shared; back at the first width it shares it again.
  same->layout(120);
  EXPECT_FALSE(same->sharesLayoutWith(*first));
  same->layout(80);
  EXPECT_TRUE(same->sharesLayoutWith(*first));
  EXPECT_FALSE(ParagraphBuilder(ps).build()->sharesLayoutWith(*first));  // not laid out
}

// Each layout() that takes a layout counts once: made for a text not seen
// at that width, kept for an equal paragraph's, nothing when the paragraph
// already is laid out at that width.
TEST(ParagraphLayoutTest, LayoutsTakenAreCounted) {
  const ParagraphStyle ps = oneLineEllipsis();
  auto counted = [](auto&& step) {
    const Paragraph::LayoutCounts before = Paragraph::layoutCounts();
    step();
    const Paragraph::LayoutCounts after = Paragraph::layoutCounts();
    return std::pair{after.made - before.made, after.kept - before.kept};
  };
  std::shared_ptr<Paragraph> first, second;
  struct Case {
    const char* name;
    std::function<void()> step;
    std::pair<std::uint64_t, std::uint64_t> madeKept;
  };
  const std::vector<Case> cases = {
      {"a new text", [&] { first = make("A label counted once", ps, 90); }, {1, 0}},
      {"an equal paragraph", [&] { second = make("A label counted once", ps, 90); }, {0, 1}},
      {"the same width again", [&] { second->layout(90); }, {0, 0}},
      {"another width", [&] { second->layout(91); }, {1, 0}},
      {"back to the first width", [&] { second->layout(90); }, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(counted(c.step), c.madeKept);
  }
  EXPECT_TRUE(second->sharesLayoutWith(*first));
}

// The width a box needs for a one-line label: an ellipsized label is wider
// than its box by Pango's own measure, so that takes no second layout of
// its text; whatever the ellipsis does not settle is measured exactly.
// (Texts are this test's own, so no other test's kept layout is measured.)
TEST(ParagraphLayoutTest, TheWidthABoxNeedsTakesNoSecondLayoutOfAnEllipsizedLabel) {
  const ParagraphStyle ps = oneLineEllipsis();
  ParagraphStyle rtl = ps;
  rtl.textDirection = TextDirection::rtl;
  const ParagraphStyle plain{.defaultStyle = ps.defaultStyle};
  constexpr double kUnbounded = std::numeric_limits<double>::infinity();
  // A first paragraph that fits its box, though not with an ellipsis
  // after it: its cut copy is ellipsized, the whole text is not wider.
  const std::string first = "Fits the box just so";
  const double firstWidth = make(first, plain, kUnbounded)->maxIntrinsicWidth();
  const double snug = firstWidth + 1;
  ASSERT_GT(make(first + "\xE2\x80\xA6", plain, kUnbounded)->maxIntrinsicWidth(), snug);

  struct Case {
    const char* name;
    std::shared_ptr<Paragraph> p;
    double limit;
    std::uint64_t probes;
    double wants;  // negative: the exact width, measured afterwards
  };
  const std::vector<Case> cases = {
      {"ellipsized in its box", make("A label measured for its box, far too long", ps, 120), 120, 0, 120},
      {"right to left, ellipsized", make(kArabic + " \xD9\x85\xD8\xB1", rtl, 97), 97, 0, 97},
      {"asked within more than it was laid out at", make("Another label far too long for the box", ps, 120), 400, 1,
       -1},
      {"fits its box", make("Short and boxed", ps, 120), 120, 0, -1},
      {"cut before a short paragraph", make(first + "\nok", ps, snug), snug, 1, firstWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t before = Paragraph::layoutCounts().probes;
    const double within = c.p->maxIntrinsicWidthWithin(c.limit);
    EXPECT_EQ(Paragraph::layoutCounts().probes - before, c.probes);
    if (c.wants < 0) {
      EXPECT_EQ(within, std::min(c.p->maxIntrinsicWidth(), c.limit));
      EXPECT_LT(within, c.limit);
    } else {
      EXPECT_NEAR(within, c.wants, 0.01);
      EXPECT_GE(c.p->maxIntrinsicWidth(), within);
    }
  }
  // The whole text behind a cut copy, laid out for its width, also gives
  // its words and caret stops: no other layout of it is made.
  const Case& cut = cases.back();
  const std::uint64_t before = Paragraph::layoutCounts().probes;
  EXPECT_EQ(cut.p->wordBoundary(first.size() + 2), (TextRange{first.size() + 1, first.size() + 3}));
  EXPECT_EQ(cut.p->previousCaretOffset(first.size() + 2), first.size() + 1);
  EXPECT_EQ(Paragraph::layoutCounts().probes - before, 0u);
}

TEST(ParagraphLayoutTest, TheEngineKeepsABoundedNumberOfLayouts) {
  const ParagraphStyle ps = oneLineEllipsis();
  auto oldest = make("the first label", ps, 100);
  auto recent = make("a label kept in use", ps, 100);
  for (std::size_t i = 0; i < kCachedParagraphLayouts + 10; ++i) {
    make("label " + std::to_string(i), ps, 100);
    if (i % 64 == 0) {
      EXPECT_TRUE(make("a label kept in use", ps, 100)->sharesLayoutWith(*recent));
    }
  }
  EXPECT_FALSE(make("the first label", ps, 100)->sharesLayoutWith(*oldest));
  EXPECT_TRUE(make("a label kept in use", ps, 100)->sharesLayoutWith(*recent));
}

// The cache itself, with a stand-in for the backend's layout.
struct FakeLayout {
  int id = 0;
};

TEST(ParagraphLayoutCacheTest, FindsEqualKeysOnlyAndDropsTheLeastRecentlyUsed) {
  ParagraphLayoutCache<FakeLayout> cache(3, 64);
  auto paragraph = [](const std::string& text) {
    return std::make_shared<Paragraph>(ParagraphStyle{}, text, std::vector<Paragraph::Span>{});
  };
  auto a = paragraph("a"), b = paragraph("b"), c = paragraph("c"), d = paragraph("d");
  auto put = [&](const std::shared_ptr<Paragraph>& p, double width, int id) {
    cache.insert(*p, paragraphContentHash(*p), width, 1, std::make_shared<FakeLayout>(FakeLayout{id}));
  };
  auto get = [&](const std::shared_ptr<Paragraph>& p, double width, unsigned fonts = 1) {
    auto found = cache.find(*p, paragraphContentHash(*p), width, fonts);
    return found ? found->id : 0;
  };
  put(a, 10, 1);
  put(a, 20, 2);
  put(b, 10, 3);
  EXPECT_EQ(get(a, 10), 1);
  EXPECT_EQ(get(a, 20), 2);
  EXPECT_EQ(get(paragraph("a"), 10), 1);  // an equal paragraph
  EXPECT_EQ(get(b, 20), 0);
  EXPECT_EQ(get(c, 10), 0);
  // a@10 and a@20 were used after b@10: b goes first.
  put(c, 10, 4);
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(get(b, 10), 0);
  EXPECT_EQ(get(a, 10), 1);
  // The text bound: 64 bytes in all; a text larger than that is not kept.
  put(paragraph(std::string(65, 'x')), 10, 5);
  EXPECT_EQ(get(paragraph(std::string(65, 'x')), 10), 0);
  // 63 more bytes: a@20 goes for the count, c@10 for the bytes.
  put(paragraph(std::string(63, 'y')), 10, 6);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.textBytes(), 64u);
  EXPECT_EQ(get(paragraph(std::string(63, 'y')), 10), 6);
  EXPECT_EQ(get(c, 10), 0);
  EXPECT_EQ(get(a, 10), 1);
  // Other fonts: nothing kept applies.
  put(d, 10, 7);
  EXPECT_EQ(get(d, 10, 2), 0);
  EXPECT_EQ(cache.size(), 0u);
}

// Paragraphs whose hashes collide are told apart by their content, and
// dropping one of them leaves the others found.
TEST(ParagraphLayoutCacheTest, KeepsParagraphsWithCollidingHashesApart) {
  ParagraphLayoutCache<FakeLayout> cache(3, 1024);
  constexpr std::size_t kSameHash = 7;
  std::vector<std::shared_ptr<Paragraph>> paragraphs;
  for (const char* text : {"a", "b", "c", "d"})
    paragraphs.push_back(std::make_shared<Paragraph>(ParagraphStyle{}, text, std::vector<Paragraph::Span>{}));
  auto get = [&](int i) {
    auto found = cache.find(*paragraphs[std::size_t(i)], kSameHash, 10, 1);
    return found ? found->id : 0;
  };
  for (int i = 0; i < 3; ++i)
    cache.insert(*paragraphs[std::size_t(i)], kSameHash, 10, 1, std::make_shared<FakeLayout>(FakeLayout{i + 1}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(get(i), i + 1);
  // "a" is the least recently used: it goes, from the head of the run.
  cache.insert(*paragraphs[3], kSameHash, 10, 1, std::make_shared<FakeLayout>(FakeLayout{4}));
  EXPECT_EQ(get(0), 0);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(get(i), i + 1);
}

}  // namespace
}  // namespace engine
