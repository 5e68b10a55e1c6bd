// Ellipsized paragraphs with what is known of them: 16 px text in a few
// scripts, cut to one or two lines, measured (text/paragraph_layout_test)
// and drawn (text/drawing).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/font_collection.h"
#include "engine/text/paragraph.h"
#include "engine/text/paragraph_builder.h"

namespace engine::text_fixture {

const std::string kArabic =
    "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD9\x83\xD9\x85 \xD9\x81\xD9\x8A "
    "\xD8\xAA\xD8\xB7\xD8\xA8\xD9\x8A\xD9\x82 \xD8\xA7\xD9\x84\xD8\xA3\xD8\xB5\xD9\x88\xD8\xA7\xD8\xAA "
    "\xD8\xA7\xD9\x84\xD9\x82\xD8\xB5\xD9\x8A\xD8\xB1\xD8\xA9";  // مرحبا بكم في تطبيق الأصوات القصيرة
const std::string kChinese =
    "\xE4\xBB\x8A\xE5\xA4\xA9\xE7\x9A\x84\xE5\xA4\xA9\xE6\xB0\x94\xE9\x9D\x9E\xE5\xB8\xB8\xE5\xA5\xBD"
    "\xE6\x88\x91\xE4\xBB\xAC\xE5\x8E\xBB\xE5\x85\xAC\xE5\x9B\xAD\xE6\x95\xA3\xE6\xAD\xA5\xE5\x90\xA7";

// The ink of a paragraph drawn at 200 %: the sum of alpha over the
// picture, and the bounds of the pixels it touched.
struct Ink {
  long coverage = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
};

// What ellipsized paragraphs measure and draw: 16 px text, laid out at
// `width`, drawn at 200 %. `lines` are the shown lines' [start, end);
// `glyphs` and `ink` are what Pango shapes and cairo draws.
struct EllipsisCase {
  const char* name;
  std::string icon;  // drawn first in the icon font
  std::string text;
  TextDirection direction;
  std::size_t maxLines;
  double width;
  double height, longestLine;
  bool exceeded;
  std::size_t glyphs;
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  Ink ink;
};

inline std::vector<EllipsisCase> ellipsisCases() {
  return {
      {"Latin, one line",
       "",
       "A title far too long for its little box",
       TextDirection::ltr,
       1,
       120,
       19.363,
       120,
       true,
       18,
       {{0, 39}},
       {318631, 4, 10, 240, 35}},
      {"Latin, two lines",
       "",
       "one two three four five six seven eight nine ten",
       TextDirection::ltr,
       2,
       120,
       38.727,
       120,
       true,
       30,
       {{0, 14}, {14, 48}},
       {611182, 4, 11, 228, 74}},
      // The one line ends in the ellipsis, though the Arabic fallback font's
      // lines are taller than the paragraph's own font's.
      {"Arabic, one line",
       "",
       kArabic,
       TextDirection::rtl,
       1,
       120,
       33.792,
       120,
       true,
       16,
       {{0, 63}},
       {283879, 6, 25, 241, 61}},
      {"Arabic, two lines",
       "",
       kArabic + " \xD9\x88\xD8\xA7\xD9\x84\xD9\x85\xD8\xB2\xD9\x8A\xD8\xAF",
       TextDirection::rtl,
       2,
       110,
       67.584,
       110,
       true,
       25,
       {{0, 23}, {23, 78}},
       {470405, 6, 25, 222, 119}},
      {"Chinese, one line",
       "",
       kChinese,
       TextDirection::ltr,
       1,
       100,
       23.168,
       100,
       true,
       8,
       {{0, 48}},
       {311561, 5, 13, 188, 43}},
      {"Chinese, two lines",
       "",
       kChinese + "\xE7\x84\xB6\xE5\x90\x8E\xE5\x90\x83\xE6\x99\x9A\xE9\xA5\xAD",
       TextDirection::ltr,
       2,
       100,
       46.336,
       100,
       true,
       14,
       {{0, 18}, {18, 63}},
       {742745, 5, 13, 194, 89}},
      {"icon font span",
       "\xEE\xA2\x8A",
       " Home of the quibs you follow most",
       TextDirection::ltr,
       1,
       130,
       19.863,
       130,
       true,
       14,
       {{0, 37}},
       {376425, 6, 8, 255, 36}},
      // Line breaks before the cut: the last shown line gets the ellipsis,
      // and its range ends where the shown text does.
      {"hard breaks, two lines",
       "",
       "one\ntwo\nthree\nfour",
       TextDirection::ltr,
       2,
       120,
       38.727,
       41.205,
       true,
       7,
       {{0, 3}, {4, 7}},
       {192883, 5, 17, 83, 74}},
      {"hard break, one line",
       "",
       "first line\nsecond",
       TextDirection::ltr,
       1,
       200,
       19.363,
       73.614,
       true,
       11,
       {{0, 10}},
       {201581, 4, 10, 148, 35}},
      {"long first paragraph",
       "",
       "one two three four five six seven\neight",
       TextDirection::ltr,
       2,
       120,
       38.727,
       120,
       true,
       30,
       {{0, 14}, {14, 33}},
       {611182, 4, 11, 228, 74}},
      {"fits", "", "short", TextDirection::ltr, 1, 120, 19.363, 39.682, false, 5, {{0, 5}}, {125124, 5, 11, 82, 35}},
  };
}

// The case's paragraph, laid out at its width.
inline std::shared_ptr<Paragraph> ellipsized(const EllipsisCase& c) {
  ParagraphStyle ps;
  ps.maxLines = c.maxLines;
  ps.overflow = TextOverflow::ellipsis;
  ps.textDirection = c.direction;
  ps.defaultStyle.fontSize = 16;
  ParagraphBuilder b(ps);
  if (!c.icon.empty()) {
    TextStyle icon = ps.defaultStyle;
    icon.fontFamily = FontCollection::iconFamily;
    b.pushStyle(icon);
    b.addText(c.icon);
    b.pop();
  }
  b.addText(c.text);
  auto p = b.build();
  p->layout(c.width);
  return p;
}

}  // namespace engine::text_fixture
