// Paragraph on DirectWrite. Each hard paragraph of the text is one
// IDWriteTextLayout (a layout has one reading direction, and direction from
// content gives each its own); spans become the layout's ranges, each
// character's family chosen by our fallback chain. A text cut by maxLines
// with ellipsis shows its last line from a layout of its own: as much of
// the rest of its paragraph as fits before "…". Positions, carets and
// selection boxes come from the glyph runs the layouts draw (where each
// cluster is), caret stops and words from the characters.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/platform/wide_text.h"
#include "text/paragraph_backend.h"
#include "text/windows/glyph_runs.h"
#include "text/windows/text_segments.h"

namespace engine {
namespace {

using dwrite::check;
using dwrite::Com;

// A layout's width when nothing bounds it (DirectWrite wants a number).
constexpr float kUnboundedWidth = 1e6f;
constexpr wchar_t kEllipsis = L'\u2026';

// A piece of the paragraph's text in UTF-16, with the paragraph's UTF-8
// offset of each unit and of the end.
struct WideText {
  std::wstring text;
  std::vector<std::size_t> utf8Of;

  std::uint32_t indexOf(std::size_t utf8) const {
    return std::uint32_t(std::lower_bound(utf8Of.begin(), utf8Of.end() - 1, utf8) - utf8Of.begin());
  }
};

WideText widenRange(const std::string& text, std::size_t from, std::size_t to) {
  WideText w;
  std::size_t length = 0;
  for (std::size_t at = from; at < to; at += length) {
    const char32_t c = segments::decodeAt(text, at, &length);
    if (c > 0xFFFF) {
      w.text.push_back(wchar_t(0xD800 + ((c - 0x10000) >> 10)));
      w.text.push_back(wchar_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
      w.utf8Of.insert(w.utf8Of.end(), 2, at);
    } else {
      w.text.push_back(wchar_t(c));
      w.utf8Of.push_back(at);
    }
  }
  w.utf8Of.push_back(to);
  return w;
}

// A hard paragraph of the text: [start, end) without its line break.
struct Block {
  std::size_t start = 0;
  std::size_t end = 0;
  TextDirection direction = TextDirection::ltr;
};

std::vector<Block> blocksOf(const Paragraph& p) {
  const std::string& text = p.text();
  std::vector<Block> blocks;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
    blocks.push_back({start, i});
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  const ParagraphStyle& style = p.style();
  if (!style.directionFromContent) {
    for (Block& b : blocks) b.direction = style.textDirection;
    return blocks;
  }
  // Each paragraph its first strong letter's direction; one without takes
  // the one before it, leading ones the first found.
  std::optional<TextDirection> previous;
  std::vector<std::optional<TextDirection>> found;
  for (const Block& b : blocks)
    found.push_back(segments::firstStrongDirection({text.data() + b.start, b.end - b.start}));
  for (const auto& f : found) {
    if (f && !previous) previous = f;
  }
  TextDirection current = previous.value_or(style.textDirection);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (found[i]) current = *found[i];
    blocks[i].direction = current;
  }
  return blocks;
}

// `start`, `end` and `justify` follow each paragraph's direction; `left`
// and `right` hold in paragraphs of the first one's direction and are
// mirrored in the others.
DWRITE_TEXT_ALIGNMENT alignmentOf(TextAlign align, TextDirection direction, TextDirection first) {
  const bool mirrored = direction != first;
  const bool ltr = direction == TextDirection::ltr;
  switch (align) {
    case TextAlign::start:
      return DWRITE_TEXT_ALIGNMENT_LEADING;
    case TextAlign::end:
      return DWRITE_TEXT_ALIGNMENT_TRAILING;
    case TextAlign::center:
      return DWRITE_TEXT_ALIGNMENT_CENTER;
    case TextAlign::justify:
      return DWRITE_TEXT_ALIGNMENT_JUSTIFIED;
    case TextAlign::left:
      return (ltr != mirrored) ? DWRITE_TEXT_ALIGNMENT_LEADING : DWRITE_TEXT_ALIGNMENT_TRAILING;
    case TextAlign::right:
      return (ltr != mirrored) ? DWRITE_TEXT_ALIGNMENT_TRAILING : DWRITE_TEXT_ALIGNMENT_LEADING;
  }
  return DWRITE_TEXT_ALIGNMENT_LEADING;
}

DWRITE_FONT_STYLE fontStyleOf(const TextStyle& s) {
  return s.fontStyle == FontStyle::italic ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL;
}

// A line's box under line heights, as Pango makes it: each font's own box
// (its ascent and descent at its size) grown or shrunk to its text's line
// height, half the difference above and half below, and the union of them.
struct LineBox {
  double above = 0;
  double below = 0;
  bool any = false;

  void add(double ascent, double descent, double lineHeight) {
    const double half = lineHeight > 0 ? (lineHeight - ascent - descent) / 2 : 0;
    above = any ? std::max(above, ascent + half) : ascent + half;
    below = any ? std::max(below, descent + half) : descent + half;
    any = true;
  }
};

void applyStyle(IDWriteTextLayout* layout, const WideText& w, DWRITE_TEXT_RANGE range, const TextStyle& s,
                LineBox& box) {
  layout->SetFontSize(float(std::max(1.0, s.fontSize)), range);
  layout->SetFontWeight(DWRITE_FONT_WEIGHT(int(s.fontWeight)), range);
  layout->SetFontStyle(fontStyleOf(s), range);
  layout->SetUnderline(s.decoration == TextDecoration::underline, range);
  layout->SetStrikethrough(s.decoration == TextDecoration::lineThrough, range);
  const std::wstring family = dwrite::familyOrDefault(s.fontFamily);
  for (const auto& piece : dwrite::itemizeFamilies(std::wstring_view(w.text).substr(range.startPosition, range.length),
                                                   family, s.fontWeight, s.fontStyle)) {
    layout->SetFontFamilyName(piece.family.c_str(), {range.startPosition + piece.start, piece.end - piece.start});
    if (const auto m = dwrite::verticalMetrics(piece.family, s.fontWeight, s.fontStyle)) {
      const double size = std::max(1.0, s.fontSize);
      box.add(m->ascent * size, m->descent * size, s.height > 0 ? s.height * size : 0);
    }
  }
  if (s.letterSpacing != 0) {
    // Between letters: none after the range's last character.
    Com<IDWriteTextLayout1> layout1;
    std::uint32_t last = range.length > 0 ? 1 : 0;
    const std::uint32_t end = range.startPosition + range.length;
    if (end >= 2 && range.length >= 2 && w.text[end - 1] >= 0xDC00 && w.text[end - 1] <= 0xDFFF) last = 2;
    if (SUCCEEDED(
            layout->QueryInterface(__uuidof(IDWriteTextLayout1), reinterpret_cast<void**>(layout1.GetAddressOf()))) &&
        range.length > last) {
      layout1->SetCharacterSpacing(0, float(s.letterSpacing), 0, {range.startPosition, range.length - last});
    }
  }
  if (!s.fontFeatures.empty()) {
    Com<IDWriteTypography> typography;
    if (SUCCEEDED(dwrite::factory()->CreateTypography(&typography))) {
      for (const FontFeature& f : s.fontFeatures) {
        if (f.tag.size() != 4) continue;
        const auto tag = DWRITE_FONT_FEATURE_TAG(DWRITE_MAKE_OPENTYPE_TAG(f.tag[0], f.tag[1], f.tag[2], f.tag[3]));
        typography->AddFontFeature({tag, UINT32(f.value)});
      }
      layout->SetTypography(typography.Get(), range);
    }
  }
}

// All of a layout's metrics of one kind, through DirectWrite's two-call
// reading (the count, then the items).
template <class Metrics, class Read>
std::vector<Metrics> readAll(Read read, const char* what) {
  UINT32 count = 0;
  read(nullptr, 0, &count);
  std::vector<Metrics> items(count);
  if (count > 0) check(read(items.data(), count, &count), what);
  return items;
}

std::vector<DWRITE_LINE_METRICS> lineMetricsOf(IDWriteTextLayout* layout) {
  return readAll<DWRITE_LINE_METRICS>(
      [&](DWRITE_LINE_METRICS* m, UINT32 n, UINT32* c) { return layout->GetLineMetrics(m, n, c); },
      "DirectWrite line metrics");
}

std::vector<DWRITE_CLUSTER_METRICS> clusterMetricsOf(IDWriteTextLayout* layout) {
  return readAll<DWRITE_CLUSTER_METRICS>(
      [&](DWRITE_CLUSTER_METRICS* m, UINT32 n, UINT32* c) { return layout->GetClusterMetrics(m, n, c); },
      "DirectWrite cluster metrics");
}

// What a piece of the text is laid out as.
struct PieceOptions {
  std::size_t from = 0;
  std::size_t to = 0;
  // Appended "…", standing for the text up to `ellipsisAt`.
  bool ellipsis = false;
  std::size_t ellipsisAt = 0;
  TextDirection direction = TextDirection::ltr;
  DWRITE_TEXT_ALIGNMENT alignment = DWRITE_TEXT_ALIGNMENT_LEADING;
  bool wrap = true;
  float maxWidth = kUnboundedWidth;
};

LayoutPiece makePiece(const Paragraph& p, const PieceOptions& options) {
  WideText w = widenRange(p.text(), options.from, options.to);
  if (options.ellipsis) {
    w.text.push_back(kEllipsis);
    w.utf8Of.back() = options.ellipsisAt;
    w.utf8Of.push_back(options.ellipsisAt);
  }
  const TextStyle& base = p.style().defaultStyle;
  Com<IDWriteTextFormat> format;
  check(dwrite::factory()->CreateTextFormat(dwrite::familyOrDefault(base.fontFamily).c_str(), dwrite::collection(),
                                            DWRITE_FONT_WEIGHT(int(base.fontWeight)), fontStyleOf(base),
                                            DWRITE_FONT_STRETCH_NORMAL, float(std::max(1.0, base.fontSize)), L"en-us",
                                            &format),
        "DirectWrite text format");
  format->SetReadingDirection(options.direction == TextDirection::rtl ? DWRITE_READING_DIRECTION_RIGHT_TO_LEFT
                                                                      : DWRITE_READING_DIRECTION_LEFT_TO_RIGHT);
  format->SetTextAlignment(options.alignment);
  // Words wider than the line break between characters.
  format->SetWordWrapping(options.wrap ? DWRITE_WORD_WRAPPING_EMERGENCY_BREAK : DWRITE_WORD_WRAPPING_NO_WRAP);
  LayoutPiece piece;
  check(dwrite::factory()->CreateTextLayout(w.text.c_str(), UINT32(w.text.size()), format.Get(), options.maxWidth,
                                            kUnboundedWidth, &piece.layout),
        "DirectWrite text layout");
  IDWriteTextLayout* layout = piece.layout.Get();
  Com<IDWriteTextLayout2> layout2;
  if (dwrite::fallback() && SUCCEEDED(layout->QueryInterface(__uuidof(IDWriteTextLayout2),
                                                             reinterpret_cast<void**>(layout2.GetAddressOf())))) {
    layout2->SetFontFallback(dwrite::fallback());
  }
  // Spans, the ellipsis in the style of the text it follows.
  const std::size_t ellipsisStyleAt = options.to > options.from ? options.to - 1 : options.from;
  double lineHeight = options.from == options.to && !options.ellipsis ? base.height * base.fontSize : 0;
  LineBox box;
  for (const Paragraph::Span& span : p.spans()) {
    const std::size_t s = std::max(span.start, options.from), e = std::min(span.end, options.to);
    if (s < e) applyStyle(layout, w, {w.indexOf(s), w.indexOf(e) - w.indexOf(s)}, span.style, box);
    if (options.ellipsis && span.start <= ellipsisStyleAt && ellipsisStyleAt < span.end)
      applyStyle(layout, w, {UINT32(w.text.size() - 1), 1}, span.style, box);
    if ((s < e || (options.ellipsis && span.start <= ellipsisStyleAt && ellipsisStyleAt < span.end)) &&
        span.style.height > 0)
      lineHeight = std::max(lineHeight, span.style.height * span.style.fontSize);
  }
  if (lineHeight > 0 && box.any) {
    // Every line as high as the union of its fonts' boxes at their line
    // heights (one font: the line height, its text centred in it). Lines
    // are spaced uniformly: one that lacks a font another has is as high.
    layout->SetLineSpacing(DWRITE_LINE_SPACING_METHOD_UNIFORM, float(box.above + box.below), float(box.above));
  } else if (lineHeight > 0) {
    // Every line that high, its text centred in it (half the extra above).
    const auto natural = lineMetricsOf(layout);
    const double height = natural.empty() ? lineHeight : natural[0].height;
    const double baseline = natural.empty() ? lineHeight * 0.8 : natural[0].baseline;
    layout->SetLineSpacing(DWRITE_LINE_SPACING_METHOD_UNIFORM, float(lineHeight),
                           float(baseline + (lineHeight - height) / 2));
  }
  piece.utf8Of = std::move(w.utf8Of);
  piece.text = std::move(w.text);
  return piece;
}

bool isSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == 0xA0 || c == 0x3000; }

// The shown lines of `piece` (drawn with its top-left corner at `top` on
// the paragraph's left edge), its glyph runs as the paragraph's runs.
struct PieceLines {
  std::vector<ShownLine> lines;
  std::vector<std::vector<TextRun>> runs;
  std::vector<int> unknownGlyphs;
};

PieceLines linesOf(const LayoutPiece& piece, double top, TextDirection direction) {
  PieceLines out;
  const auto metrics = lineMetricsOf(piece.layout.Get());
  const auto glyphRuns = dwrite::glyphRunsOf(piece.layout.Get());
  const auto clusterMetrics = clusterMetricsOf(piece.layout.Get());
  const std::wstring& text = piece.text;
  std::uint32_t start16 = 0;
  double lineTop = top;
  for (const DWRITE_LINE_METRICS& m : metrics) {
    const std::uint32_t end16 = start16 + m.length;
    const std::uint32_t contentEnd16 = end16 - m.newlineLength;
    ShownLine line;
    std::vector<TextRun> runs;
    int unknown = 0;
    std::vector<bool> covered(contentEnd16 - start16, false);
    for (const dwrite::GlyphRunInfo& run : glyphRuns) {
      if (run.textStart < start16 || run.textStart >= end16) continue;
      const std::uint32_t n = std::uint32_t(run.clusterMap.size());
      TextRun r;
      r.startOffset = piece.utf8Of[std::min<std::size_t>(run.textStart, text.size())];
      r.endOffset = piece.utf8Of[std::min<std::size_t>(run.textStart + n, text.size())];
      r.direction = run.rtl ? TextDirection::rtl : TextDirection::ltr;
      r.fontFamily = dwrite::familyOf(run.face.Get());
      r.glyphCount = run.glyphs.size();
      runs.push_back(std::move(r));
      unknown += int(std::count(run.glyphs.begin(), run.glyphs.end(), std::uint16_t(0)));
      // Each cluster: the characters sharing a first glyph, and their glyphs.
      std::vector<double> before(run.advances.size() + 1, 0);
      for (std::size_t g = 0; g < run.advances.size(); ++g) before[g + 1] = before[g] + run.advances[g];
      for (std::uint32_t c0 = 0; c0 < n;) {
        std::uint32_t c1 = c0 + 1;
        while (c1 < n && run.clusterMap[c1] == run.clusterMap[c0]) ++c1;
        const std::size_t g0 = std::min<std::size_t>(run.clusterMap[c0], run.advances.size());
        const std::size_t g1 =
            c1 < n ? std::min<std::size_t>(run.clusterMap[c1], run.advances.size()) : run.advances.size();
        const double from = before[std::min(g0, g1)], width = before[std::max(g0, g1)] - from;
        ClusterBox box;
        box.start = piece.utf8Of[run.textStart + c0];
        box.end = piece.utf8Of[run.textStart + c1];
        box.rtl = run.rtl;
        box.left = piece.originX + (run.rtl ? run.x - from - width : run.x + from);
        box.right = box.left + width;
        box.whitespace = true;
        for (std::uint32_t k = c0; k < c1; ++k) {
          box.whitespace = box.whitespace && isSpace(text[run.textStart + k]);
          const std::uint32_t at = run.textStart + k;
          if (at >= start16 && at < contentEnd16) covered[at - start16] = true;
        }
        line.clusters.push_back(box);
        c0 = c1;
      }
    }
    std::sort(line.clusters.begin(), line.clusters.end(),
              [](const ClusterBox& a, const ClusterBox& b) { return a.start < b.start; });
    // Clusters no run drew (Wine leaves out trailing spaces; a control
    // character): their own width, after the cluster before them.
    std::uint32_t at = 0;
    for (const DWRITE_CLUSTER_METRICS& cm : clusterMetrics) {
      const std::uint32_t from = at;
      at += cm.length;
      if (from < start16 || from >= contentEnd16 || covered[from - start16]) continue;
      const std::size_t offset = piece.utf8Of[from];
      auto next = std::lower_bound(line.clusters.begin(), line.clusters.end(), offset,
                                   [](const ClusterBox& c, std::size_t o) { return c.start < o; });
      double x = piece.originX;
      bool rtl = direction == TextDirection::rtl;
      if (next != line.clusters.begin()) {
        const ClusterBox& prev = *std::prev(next);
        x = prev.rtl ? prev.left : prev.right;
        rtl = prev.rtl;
      }
      const double width = cm.isNewline ? 0 : cm.width;
      ClusterBox box{offset,
                     piece.utf8Of[std::min<std::size_t>(at, contentEnd16)],
                     rtl ? x - width : x,
                     rtl ? x : x + width,
                     rtl,
                     bool(cm.isWhitespace)};
      line.clusters.insert(next, box);
    }
    LineMetrics& lm = line.metrics;
    lm.startOffset = piece.utf8Of[start16];
    lm.endOffset = piece.utf8Of[contentEnd16];
    lm.top = lineTop;
    lm.height = m.height;
    lm.baseline = lineTop + m.baseline;
    lm.ascent = m.baseline;
    lm.descent = m.height - m.baseline;
    lm.direction = direction;
    // The line's extent: its clusters, spaces included (leading ones, and
    // trailing ones where the text ends or a line break does), as Pango
    // measures a line; only the spaces a wrap falls on hang outside it.
    const bool wrapped = m.newlineLength == 0 && &m != &metrics.back();
    std::size_t inkEnd = line.clusters.size();
    if (wrapped) {
      while (inkEnd > 0 && line.clusters[inkEnd - 1].whitespace) --inkEnd;
    }
    double left = INFINITY, right = -INFINITY;
    for (std::size_t k = 0; k < inkEnd; ++k) {
      left = std::min(left, line.clusters[k].left);
      right = std::max(right, line.clusters[k].right);
    }
    if (left > right) {
      // No ink: where the alignment puts the start of a line.
      DWRITE_TEXT_METRICS tm{};
      piece.layout->GetMetrics(&tm);
      left = right = piece.originX + tm.left + (direction == TextDirection::rtl ? tm.width : 0);
      if (!line.clusters.empty()) left = right = line.clusters.front().left;
    }
    lm.left = left;
    lm.width = right - left;
    out.lines.push_back(std::move(line));
    out.runs.push_back(std::move(runs));
    out.unknownGlyphs.push_back(unknown);
    lineTop += m.height;
    start16 = end16;
  }
  return out;
}

double bottomOf(const ShownLine& line) { return line.metrics.top + line.metrics.height; }

// The widest word of `layout`'s text: what it needs without breaking one.
double widestWord(IDWriteTextLayout* layout) {
  const auto clusters = clusterMetricsOf(layout);
  double widest = 0, word = 0, spaces = 0;
  for (const DWRITE_CLUSTER_METRICS& c : clusters) {
    if (c.isWhitespace || c.isNewline) {
      spaces += c.width;
    } else {
      word += spaces + c.width;
      spaces = 0;
    }
    widest = std::max(widest, word);
    if (c.canWrapLineAfter) word = spaces = 0;
  }
  return widest;
}

struct Shaper {
  const Paragraph& p;
  double width;
  std::vector<Block> blocks;
  bool bounded;

  PieceOptions optionsFor(const Block& b, std::size_t from, std::size_t to) const {
    PieceOptions options;
    options.from = from;
    options.to = to;
    options.direction = b.direction;
    options.alignment = alignmentOf(p.style().textAlign, b.direction, blocks.front().direction);
    options.wrap = bounded;
    // A little over the width, so a text laid out at its own measured width
    // (summed in double, laid out in float) does not wrap its last word.
    constexpr double kFitSlack = 1.0 / 1024;
    options.maxWidth = bounded ? float(std::max(0.0, width) + kFitSlack) : 0.0f;
    return options;
  }

  // The last line shown of a cut text: as much of the rest of its
  // paragraph (from `start`) as fits before "…".
  LayoutPiece ellipsized(const Block& b, std::size_t start, double top, bool* trimmed) const {
    PieceOptions options = optionsFor(b, start, b.end);
    options.ellipsis = true;
    options.ellipsisAt = b.end;
    options.wrap = false;
    LayoutPiece whole = makePiece(p, options);
    whole.originY = top;
    const auto lines = linesOf(whole, top, b.direction).lines;
    if (!lines.empty() && bounded) {
      const auto& clusters = lines.front().clusters;
      double used = 0, ellipsis = 0;
      for (const ClusterBox& c : clusters) (c.start >= b.end ? ellipsis : used) += c.right - c.left;
      if (used + ellipsis > width + 1e-3) {
        std::size_t cut = start;
        double sum = 0;
        for (const ClusterBox& c : clusters) {
          if (c.start >= b.end || sum + (c.right - c.left) + ellipsis > width) break;
          sum += c.right - c.left;
          cut = c.end;
        }
        // No spaces before the ellipsis.
        for (auto c = clusters.rbegin(); c != clusters.rend(); ++c) {
          if (c->end == cut && c->whitespace) cut = c->start;
        }
        options.to = cut;
        *trimmed = true;
        LayoutPiece piece = makePiece(p, options);
        piece.originY = top;
        return piece;
      }
    }
    return whole;
  }

  std::shared_ptr<ShapedParagraph> shape() {
    auto s = std::make_shared<ShapedParagraph>();
    const ParagraphStyle& style = p.style();
    const std::size_t limit = style.maxLines;
    // Pieces of whole paragraphs, as many as the limit shows.
    std::vector<std::size_t> blockOfPiece;
    std::size_t lineCount = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if (limit > 0 && lineCount >= limit) {
        s->exceeded = true;
        break;
      }
      s->pieces.push_back(makePiece(p, optionsFor(blocks[i], blocks[i].start, blocks[i].end)));
      blockOfPiece.push_back(i);
      lineCount += lineMetricsOf(s->pieces.back().layout.Get()).size();
    }
    if (!bounded) {
      // Unbounded: aligned within the widest line, as one box.
      double widest = 0;
      for (const LayoutPiece& piece : s->pieces) {
        DWRITE_TEXT_METRICS tm{};
        piece.layout->GetMetrics(&tm);
        widest = std::max(widest, double(tm.widthIncludingTrailingWhitespace));
      }
      for (const LayoutPiece& piece : s->pieces) piece.layout->SetMaxWidth(float(widest));
    }
    // Their lines, up to the limit.
    double top = 0;
    bool wrapped = false;
    std::size_t lastBlock = 0, lastLineInBlock = 0;
    for (std::size_t k = 0; k < s->pieces.size(); ++k) {
      LayoutPiece& piece = s->pieces[k];
      const Block& b = blocks[blockOfPiece[k]];
      piece.originY = top;
      piece.clipTop = top;
      PieceLines lines = linesOf(piece, top, b.direction);
      wrapped = wrapped || lines.lines.size() > 1;
      bool cut = false;
      for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        if (limit > 0 && s->lines.size() >= limit) {
          cut = s->exceeded = true;
          break;
        }
        ShownLine& line = lines.lines[i];
        line.metrics.hardBreak = i + 1 == lines.lines.size() && b.end < p.text().size();
        top = bottomOf(line);
        s->lines.push_back(std::move(line));
        s->runs.push_back(std::move(lines.runs[i]));
        s->unknownGlyphs.push_back(lines.unknownGlyphs[i]);
        lastBlock = blockOfPiece[k];
        lastLineInBlock = i;
      }
      piece.clipBottom = top;
      if (cut) {
        s->pieces.resize(k + 1);
        break;
      }
    }
    s->textEnd = p.text().size();
    // A word wider than the line stays whole where the layout does not
    // break it (Wine): the last line is cut by the width then.
    const bool overfull = bounded && !s->lines.empty() && s->lines.back().metrics.width > width + 0.01;
    if (limit > 0 && style.overflow == TextOverflow::ellipsis && (s->exceeded || overfull)) {
      s->exceeded = true;
      cutWithEllipsis(*s, lastBlock, lastLineInBlock);
    }
    s->unwrapped = !wrapped && !s->exceeded;
    s->height = s->lines.empty() ? 0 : bottomOf(s->lines.back());
    for (std::size_t i = 0; i < s->lines.size(); ++i) {
      s->lines[i].metrics.lineNumber = i;
      for (TextRun& r : s->runs[i]) r.lineNumber = i;
    }
    return s;
  }

  void cutWithEllipsis(ShapedParagraph& s, std::size_t blockIndex, std::size_t lineInBlock) const {
    const Block& b = blocks[blockIndex];
    ShownLine& last = s.lines.back();
    const double top = last.metrics.top;
    s.pieces.back().clipBottom = top;
    bool trimmed = false;
    LayoutPiece piece = ellipsized(b, last.metrics.startOffset, top, &trimmed);
    PieceLines lines = linesOf(piece, top, b.direction);
    piece.clipTop = top;
    piece.clipBottom = lines.lines.empty() ? top : bottomOf(lines.lines.front());
    // Wider than the width alone: the ellipsized line starts a paragraph
    // that wrapped, or that is one word too wide.
    s.widerThanWidth = lineInBlock == 0 && (linesOf(s.pieces.back(), top, b.direction).lines.size() > 1 ||
                                            last.metrics.width > width + 0.01);
    if (!lines.lines.empty()) {
      last = std::move(lines.lines.front());
      last.metrics.endOffset = b.end;
      last.metrics.hardBreak = false;
      if (trimmed) {
        // A line cut short by the width takes the whole width.
        last.metrics.left = 0;
        last.metrics.width = width;
      }
      s.runs.back() = std::move(lines.runs.front());
      s.unknownGlyphs.back() = lines.unknownGlyphs.front();
    }
    s.pieces.push_back(std::move(piece));
    s.textEnd = b.end;
  }
};

const ShownLine* lineAt(const ShapedParagraph& s, double y) {
  if (s.lines.empty()) return nullptr;
  for (const ShownLine& line : s.lines) {
    if (y < bottomOf(line)) return &line;
  }
  return &s.lines.back();
}

// The caret's x at `offset` on `line`: the leading edge of the cluster
// there, else the trailing edge of the last one before it.
double caretX(const ShownLine& line, std::size_t offset) {
  const ClusterBox* after = nullptr;
  for (const ClusterBox& c : line.clusters) {
    if (c.start <= offset && offset < c.end) return c.rtl ? c.right : c.left;
    if (c.start >= offset && (!after || c.start < after->start)) after = &c;
  }
  if (after && offset < line.metrics.endOffset) return after->rtl ? after->right : after->left;
  if (line.clusters.empty()) return line.metrics.left;
  const ClusterBox& lastOne = line.clusters.back();
  return lastOne.rtl ? lastOne.left : lastOne.right;
}

}  // namespace

std::shared_ptr<const ShapedParagraph> shapeParagraph(const Paragraph& p, double width) {
  Shaper shaper{p, width, blocksOf(p), std::isfinite(width)};
  return shaper.shape();
}

unsigned fontGeneration() { return dwrite::generation(); }

double Paragraph::longestLine() const {
  if (!backend_->laidOut) return 0;
  double widest = 0;
  for (const ShownLine& line : backend_->shaped->lines) widest = std::max(widest, line.metrics.width);
  return widest;
}

namespace {

// The whole text, each hard paragraph laid out on one line: made once for
// a text that wrapped or was cut.
const std::vector<LayoutPiece>& unwrappedPieces(const Paragraph& p, const ShapedParagraph& s) {
  if (!s.unwrappedText) {
    ++layoutCountsSoFar().probes;
    Shaper shaper{p, INFINITY, blocksOf(p), false};
    std::vector<LayoutPiece> pieces;
    for (const Block& b : shaper.blocks) pieces.push_back(makePiece(p, shaper.optionsFor(b, b.start, b.end)));
    s.unwrappedText = std::move(pieces);
  }
  return *s.unwrappedText;
}

}  // namespace

double minIntrinsicWidthOf(const Paragraph& p, const ShapedParagraph& s) {
  double widest = 0;
  for (const LayoutPiece& piece : s.unwrapped ? s.pieces : unwrappedPieces(p, s))
    widest = std::max(widest, widestWord(piece.layout.Get()));
  return widest;
}

double maxIntrinsicWidthOf(const Paragraph& p, const ShapedParagraph& s) {
  if (s.unwrapped) return p.longestLine();
  // Each hard paragraph on one line: all its clusters, spaces included
  // (Wine's text metrics leave out leading spaces).
  double widest = 0;
  for (const LayoutPiece& piece : unwrappedPieces(p, s)) {
    double line = 0;
    for (const DWRITE_CLUSTER_METRICS& cm : clusterMetricsOf(piece.layout.Get())) {
      if (!cm.isNewline) line += cm.width;
    }
    widest = std::max(widest, line);
  }
  return widest;
}

double Paragraph::alphabeticBaseline() const {
  const Backend& b = *backend_;
  return b.laidOut && !b.shaped->lines.empty() ? b.shaped->lines.front().metrics.baseline : 0;
}

std::size_t Paragraph::lineCount() const { return backend_->laidOut ? backend_->shaped->lines.size() : 0; }

std::vector<LineMetrics> Paragraph::lineMetrics() const {
  std::vector<LineMetrics> out;
  if (!backend_->laidOut) return out;
  for (const ShownLine& line : backend_->shaped->lines) out.push_back(line.metrics);
  return out;
}

std::vector<TextRun> Paragraph::runs() const {
  std::vector<TextRun> out;
  if (!backend_->laidOut) return out;
  for (const auto& line : backend_->shaped->runs) out.insert(out.end(), line.begin(), line.end());
  return out;
}

int Paragraph::unknownGlyphCount() const {
  if (!backend_->laidOut) return 0;
  const auto& counts = backend_->shaped->unknownGlyphs;
  return std::accumulate(counts.begin(), counts.end(), 0);
}

TextPosition Paragraph::positionForOffset(Offset point) const {
  const Backend& b = *backend_;
  if (!b.laidOut || text_.empty()) return {};
  const ShapedParagraph& s = *b.shaped;
  const ShownLine* line = lineAt(s, std::max(0.0, point.y));
  if (!line || line->clusters.empty()) return {line ? line->metrics.startOffset : 0};
  // The cluster under x, or the nearest; its start or end by the half hit.
  const ClusterBox* hit = nullptr;
  double distance = INFINITY;
  for (const ClusterBox& c : line->clusters) {
    const double d = point.x < c.left ? c.left - point.x : point.x >= c.right ? point.x - c.right : 0;
    if (d < distance || (d == distance && d == 0 && c.right > c.left)) {
      hit = &c;
      distance = d;
    }
  }
  const bool leftHalf = point.x < (hit->left + hit->right) / 2;
  const bool before = leftHalf != hit->rtl;
  const std::size_t offset = std::min(before ? hit->start : hit->end, s.textEnd);
  return {offset, before ? TextAffinity::downstream : TextAffinity::upstream};
}

Rect Paragraph::caretRect(TextPosition position) const {
  const Backend& b = *backend_;
  if (!b.laidOut || b.shaped->lines.empty()) return {};
  const ShapedParagraph& s = *b.shaped;
  const std::size_t offset = segments::charStart(text_, std::min(position.offset, s.textEnd));
  // The line holding the offset; at a wrap, upstream is the end of the
  // line before.
  const ShownLine* found = nullptr;
  for (std::size_t i = 0; i < s.lines.size() && !found; ++i) {
    const LineMetrics& m = s.lines[i].metrics;
    if (offset < m.startOffset) continue;
    const bool atEnd = offset == m.endOffset && (m.hardBreak || i + 1 == s.lines.size());
    if (offset < m.endOffset || atEnd) found = &s.lines[i];
    if (found && i > 0 && offset == m.startOffset && position.affinity == TextAffinity::upstream &&
        !s.lines[i - 1].metrics.hardBreak && s.lines[i - 1].metrics.endOffset == offset)
      found = &s.lines[i - 1];
  }
  if (!found) found = offset == 0 ? &s.lines.front() : &s.lines.back();
  const LineMetrics& m = found->metrics;
  return Rect::fromLTWH(caretX(*found, offset), m.top, 0, m.height);
}

std::vector<TextBox> Paragraph::boxesForRange(TextRange range) const {
  const Backend& b = *backend_;
  std::vector<TextBox> out;
  if (!b.laidOut || range.start >= range.end) return out;
  const ShapedParagraph& s = *b.shaped;
  range.end = std::min(range.end, s.textEnd);
  for (const ShownLine& line : s.lines) {
    std::vector<const ClusterBox*> inRange;
    for (const ClusterBox& c : line.clusters) {
      if (c.start < range.end && c.end > range.start && c.right > c.left) inRange.push_back(&c);
    }
    std::sort(inRange.begin(), inRange.end(),
              [](const ClusterBox* a, const ClusterBox* b) { return a->left < b->left; });
    const double top = line.metrics.top, bottom = bottomOf(line);
    for (const ClusterBox* c : inRange) {
      const TextDirection dir = c->rtl ? TextDirection::rtl : TextDirection::ltr;
      if (!out.empty() && out.back().rect.top == top && out.back().direction == dir &&
          std::abs(out.back().rect.right - c->left) < 0.01) {
        out.back().rect = Rect{out.back().rect.left, top, c->right, bottom};
      } else {
        out.push_back({Rect{c->left, top, c->right, bottom}, dir});
      }
    }
  }
  return out;
}

TextRange Paragraph::wordBoundary(std::size_t offset) const {
  if (!backend_->laidOut) return {};
  return segments::wordAt(text_, offset);
}

std::size_t Paragraph::nextCaretOffset(std::size_t offset) const { return segments::nextCaretStop(text_, offset); }

std::size_t Paragraph::previousCaretOffset(std::size_t offset) const {
  return segments::previousCaretStop(text_, offset);
}

}  // namespace engine
