// Paragraph on Pango: spans become attributes, maxLines with ellipsis is
// Pango's own ellipsizing of the one layout, positions come from Pango's
// cursor and index queries.
#include "engine/text/paragraph.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "paint/linux/cairo_paint.h"
#include "text/linux/pango_fonts.h"
#include "text/paragraph_backend.h"

namespace engine {
namespace {

constexpr double kScale = PANGO_SCALE;
constexpr const char* kEllipsis = "\xE2\x80\xA6";

// Half of int's range either way, so sums of two Pango units still fit.
constexpr int kPangoMin = std::numeric_limits<int>::min() / 2;
constexpr int kPangoMax = std::numeric_limits<int>::max() / 2;

int toPango(double v) { return int(std::lround(std::clamp(v * kScale, double(kPangoMin), double(kPangoMax)))); }
double fromPango(int v) { return v / kScale; }

guint16 channel16(int c) { return guint16(c * 257); }

// Attribute lists are made with their first attribute: a layout without
// any is given none.
void insert(PangoAttrList*& list, PangoAttribute* attr, std::size_t start, std::size_t end) {
  if (!list) list = pango_attr_list_new();
  attr->start_index = guint(start);
  attr->end_index = guint(end);
  pango_attr_list_insert(list, attr);
}

PangoFontDescription* describe(const TextStyle& s) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, pango::familyWithFallbacks(s.fontFamily).c_str());
  pango_font_description_set_absolute_size(d, std::max(1.0, s.fontSize) * kScale);
  pango_font_description_set_weight(d, PangoWeight(int(s.fontWeight)));
  pango_font_description_set_style(d, s.fontStyle == FontStyle::italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

// Whether `a` and `b` ask for the same font (describe() makes equal
// descriptions of them).
bool sameFont(const TextStyle& a, const TextStyle& b) {
  return a.fontFamily == b.fontFamily && a.fontSize == b.fontSize && a.fontWeight == b.fontWeight &&
         a.fontStyle == b.fontStyle;
}

// `s` as attributes over [start, end) of a layout whose font and colour
// are those of `base` (the paragraph's default style: the layout's font
// description, and the colour drawParagraph draws with): a span in that
// font or colour needs none of its own. Every attribute costs Pango
// itemizing the text and copying it into each run.
void addStyle(PangoAttrList*& list, const TextStyle& s, const TextStyle& base, std::size_t start, std::size_t end) {
  if (!sameFont(s, base)) {
    PangoFontDescription* d = describe(s);
    insert(list, pango_attr_font_desc_new(d), start, end);
    pango_font_description_free(d);
  }
  if (s.color != base.color) {
    insert(list,
           pango_attr_foreground_new(channel16(s.color.red()), channel16(s.color.green()), channel16(s.color.blue())),
           start, end);
    // Pango keeps the alpha of the colour drawn with where a span sets none.
    insert(list, pango_attr_foreground_alpha_new(channel16(s.color.alpha())), start, end);
  }
  if (s.letterSpacing != 0) insert(list, pango_attr_letter_spacing_new(toPango(s.letterSpacing)), start, end);
  if (s.height > 0) insert(list, pango_attr_line_height_new_absolute(toPango(s.height * s.fontSize)), start, end);
  if (!s.fontFeatures.empty()) {
    std::string features;
    for (const auto& f : s.fontFeatures) {
      if (!features.empty()) features += ',';
      features += f.tag + '=' + std::to_string(f.value);
    }
    insert(list, pango_attr_font_features_new(features.c_str()), start, end);
  }
  if (s.decoration != TextDecoration::none) {
    switch (s.decoration) {
      case TextDecoration::underline:
        insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
        break;
      case TextDecoration::overline:
        insert(list, pango_attr_overline_new(PANGO_OVERLINE_SINGLE), start, end);
        break;
      case TextDecoration::lineThrough:
        insert(list, pango_attr_strikethrough_new(TRUE), start, end);
        break;
      case TextDecoration::none:
        break;
    }
    Color dc = s.decorationColor.alpha() == 0 ? s.color : s.decorationColor;
    auto r = channel16(dc.red()), g = channel16(dc.green()), b = channel16(dc.blue());
    if (s.decoration == TextDecoration::underline) insert(list, pango_attr_underline_color_new(r, g, b), start, end);
    if (s.decoration == TextDecoration::overline) insert(list, pango_attr_overline_color_new(r, g, b), start, end);
    if (s.decoration == TextDecoration::lineThrough)
      insert(list, pango_attr_strikethrough_color_new(r, g, b), start, end);
  }
}

// Attributes for the first `length` bytes (null when there are none);
// spans reaching `stretchFrom` continue to `length` (the appended ellipsis
// takes the last style).
PangoAttrList* attributes(const Paragraph& p, std::size_t length, std::size_t stretchFrom) {
  PangoAttrList* list = nullptr;
  for (const auto& span : p.spans()) {
    std::size_t start = std::min(span.start, length);
    std::size_t end = span.end >= stretchFrom ? length : std::min(span.end, length);
    if (start < end) addStyle(list, span.style, p.style().defaultStyle, start, end);
  }
  return list;
}

PangoAlignment alignmentOf(TextAlign align, TextDirection direction) {
  const bool rtl = direction == TextDirection::rtl;
  switch (align) {
    case TextAlign::left:
      return PANGO_ALIGN_LEFT;
    case TextAlign::right:
      return PANGO_ALIGN_RIGHT;
    case TextAlign::center:
      return PANGO_ALIGN_CENTER;
    case TextAlign::justify:
    case TextAlign::start:
      return rtl ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
    case TextAlign::end:
      return rtl ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
  }
  return PANGO_ALIGN_LEFT;
}

// The direction the layout's context is given. With direction from
// content, that of the first strong letter of the whole text: Pango gives
// each paragraph its own (auto_dir), a paragraph without one the direction
// of the one before, and leading ones that of the first strong letter, so
// the first line always reads in this direction.
TextDirection baseDirection(const Paragraph& p) {
  const ParagraphStyle& style = p.style();
  if (!style.directionFromContent) return style.textDirection;
  // The very function Pango's own paragraphs are resolved with.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  const PangoDirection found = pango_find_base_dir(p.text().data(), int(p.text().size()));
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (found == PANGO_DIRECTION_RTL) return TextDirection::rtl;
  if (found == PANGO_DIRECTION_LTR) return TextDirection::ltr;
  return style.textDirection;
}

// `text` (the paragraph's, or a cut copy of it) laid out in the paragraph's
// style. Pango mirrors left and right alignment in a paragraph whose
// direction is not the context's, so `start` and `end` are given as the
// base direction's sides and follow each paragraph.
PangoLayout* makeLayout(const Paragraph& p, const std::string& text, PangoAttrList* attrs) {
  const ParagraphStyle& style = p.style();
  const TextDirection direction = baseDirection(p);
  PangoLayout* layout = pango_layout_new(pango::context(direction));
  pango_layout_set_auto_dir(layout, style.directionFromContent);
  PangoFontDescription* d = describe(style.defaultStyle);
  pango_layout_set_font_description(layout, d);
  pango_font_description_free(d);
  pango_layout_set_text(layout, text.data(), int(text.size()));
  if (attrs) pango_layout_set_attributes(layout, attrs);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, alignmentOf(style.textAlign, direction));
  pango_layout_set_justify(layout, style.textAlign == TextAlign::justify);
  return layout;
}

void setWidth(PangoLayout* layout, double width) {
  pango_layout_set_width(layout, std::isfinite(width) ? std::max(0, toPango(width)) : -1);
}

// The bottom of line `index` of `layout` (layout coordinates, Pango units).
int lineBottom(PangoLayout* layout, int index) {
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  for (int i = 0; i < index && pango_layout_iter_next_line(it);) ++i;
  int y0 = 0, y1 = 0;
  pango_layout_iter_get_line_yrange(it, &y0, &y1);
  pango_layout_iter_free(it);
  return y1;
}

std::size_t charStart(const std::string& text, std::size_t offset) {
  offset = std::min(offset, text.size());
  while (offset > 0 && offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) --offset;
  return offset;
}

// The direction `line`'s paragraph is laid out in.
TextDirection directionOf(PangoLayoutLine* line) {
  return pango_layout_line_get_resolved_direction(line) == PANGO_DIRECTION_RTL ? TextDirection::rtl
                                                                               : TextDirection::ltr;
}

// Whether Pango ellipsized `line` (its runs include the ellipsis).
bool isEllipsized(PangoLayoutLine* line) {
  for (GSList* l = line->runs; l; l = l->next) {
    auto* run = static_cast<PangoGlyphItem*>(l->data);
    if (run->item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) return true;
  }
  return false;
}

PangoLayout* wholeLayout(const Paragraph& p) {
  PangoAttrList* attrs = attributes(p, p.text().size(), std::numeric_limits<std::size_t>::max());
  // No span covers an empty text: its one line takes the paragraph's
  // default style, line height included.
  if (p.text().empty())
    addStyle(attrs, p.style().defaultStyle, p.style().defaultStyle, 0, PANGO_ATTR_INDEX_TO_TEXT_END);
  PangoLayout* layout = makeLayout(p, p.text(), attrs);
  if (attrs) pango_attr_list_unref(attrs);
  return layout;
}

// The first `end` bytes of the text with an ellipsis after them, or up to
// `end` when `ellipsis` is no: the copy shown when line breaks come before
// the cut. Spans reaching `end` take in the ellipsis.
PangoLayout* cutLayout(const Paragraph& p, std::size_t end, bool ellipsis) {
  std::string cut = p.text().substr(0, end);
  if (ellipsis) cut += kEllipsis;
  PangoAttrList* attrs = attributes(p, cut.size(), end);
  PangoLayout* layout = makeLayout(p, cut, attrs);
  if (attrs) pango_attr_list_unref(attrs);
  return layout;
}

// Whether Pango's own ellipsizing of the whole text (at most `limit` lines
// per paragraph) shows the wrong last line: the limit falls in a later
// paragraph than the first, or the first ends exactly on the last line
// while more text follows (which Pango leaves without an ellipsis).
bool needsCutCopy(PangoLayout* layout, int limit) {
  const int lines = pango_layout_get_line_count(layout);
  if (lines <= limit && !pango_layout_is_ellipsized(layout)) return false;
  int first = 1;  // lines of the first paragraph
  while (first < lines && !pango_layout_get_line_readonly(layout, first)->is_paragraph_start) ++first;
  if (first == lines) return false;
  if (first < limit) return true;
  return !isEllipsized(pango_layout_get_line_readonly(layout, limit - 1));
}

std::shared_ptr<ShapedParagraph> shape(const Paragraph& p, double width) {
  const ParagraphStyle& style = p.style();
  const std::string& text = p.text();
  auto s = std::make_shared<ShapedParagraph>();
  const int limit = int(style.maxLines);
  const bool ellipsize = limit > 0 && style.overflow == TextOverflow::ellipsis;
  auto ellipsizeTo = [&](PangoLayout* layout, int height) {
    setWidth(layout, width);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_height(layout, height);
  };
  if (ellipsize && limit == 1) {
    // One line shows only the first paragraph: a break after it is a cut.
    int delimiter = 0, next = 0;
    pango_find_paragraph_boundary(text.data(), int(text.size()), &delimiter, &next);
    if (std::size_t(delimiter) < text.size()) {
      s->layout = cutLayout(p, std::size_t(delimiter), true);
      s->wholeText = false;
      s->textEnd = std::size_t(delimiter);
    }
  }
  if (!s->layout) {
    s->layout = wholeLayout(p);
    s->textEnd = text.size();
  }
  if (!ellipsize) {
    setWidth(s->layout, width);
    const int lines = pango_layout_get_line_count(s->layout);
    s->exceeded = limit > 0 && lines > limit;
    s->shownLines = s->exceeded ? limit : lines;
  } else {
    // Pango cuts each paragraph after `limit` lines and ellipsizes the last.
    ellipsizeTo(s->layout, -limit);
    if (s->wholeText && limit > 1 && needsCutCopy(s->layout, limit)) {
      // The shown lines are those of the whole text up to the limit (no
      // paragraph before the last shown one reached the limit): cut the
      // text after the last one's paragraph, or after the line itself when
      // it ends in a break, and let Pango ellipsize within their height
      // (half a line of slack so rounding never drops the last line).
      PangoLayoutLine* last = pango_layout_get_line_readonly(s->layout, limit - 1);
      std::size_t end = std::size_t(last->start_index) + std::size_t(last->length);
      const bool atBreak = end < text.size() && (text[end] == '\n' || text[end] == '\r');
      if (!atBreak) {
        std::size_t para = text.find('\n', end);
        end = para == std::string::npos ? text.size() : para;
      }
      const int bottom = lineBottom(s->layout, limit - 1);
      const int prevBottom = limit > 1 ? lineBottom(s->layout, limit - 2) : 0;
      g_object_unref(s->layout);
      s->layout = cutLayout(p, end, atBreak);
      s->wholeText = false;
      s->textEnd = end;
      ellipsizeTo(s->layout, bottom + (bottom - prevBottom) / 2);
      s->shownLines = std::min(limit, pango_layout_get_line_count(s->layout));
      s->exceeded = true;
    } else {
      const int lines = pango_layout_get_line_count(s->layout);
      s->shownLines = std::min(lines, limit);
      s->exceeded = lines > limit || !s->wholeText || pango_layout_is_ellipsized(s->layout);
      // Pango ellipsizes a line only when its text is wider than the width;
      // a paragraph's first line holds the whole paragraph before that.
      for (int i = 0; s->wholeText && !s->widerThanWidth && i < s->shownLines; ++i) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(s->layout, i);
        s->widerThanWidth = line->is_paragraph_start && isEllipsized(line);
      }
    }
  }
  s->height = fromPango(lineBottom(s->layout, s->shownLines - 1));
  return s;
}

// The whole text's layout (for character attributes and intrinsic widths);
// a cut copy's is unbounded, without ellipsis, and made once.
PangoLayout* wholeOf(const Paragraph& p, const ShapedParagraph& s) {
  if (s.wholeText) return s.layout;
  if (!s.whole) {
    s.whole = wholeLayout(p);
    ++layoutCountsSoFar().probes;
  }
  return s.whole;
}

// A copy of the whole text's layout without the ellipsis and line limit.
PangoLayout* probeOf(const Paragraph& p, const ShapedParagraph& s) {
  ++layoutCountsSoFar().probes;
  PangoLayout* probe = pango_layout_copy(wholeOf(p, s));
  pango_layout_set_ellipsize(probe, PANGO_ELLIPSIZE_NONE);
  pango_layout_set_height(probe, -1);
  return probe;
}

const PangoLogAttr* logAttrsOf(const Paragraph& p, const ShapedParagraph& s, int* count) {
  return pango_layout_get_log_attrs_readonly(wholeOf(p, s), count);
}

}  // namespace

std::shared_ptr<const ShapedParagraph> shapeParagraph(const Paragraph& p, double width) { return shape(p, width); }
unsigned fontGeneration() { return pango::generation(); }

ShapedParagraph::~ShapedParagraph() {
  if (whole) g_object_unref(whole);
  if (layout) g_object_unref(layout);
}

double Paragraph::longestLine() const {
  const Backend& b = *backend_;
  if (!b.laidOut) return 0;
  const ShapedParagraph& s = *b.shaped;
  double widest = 0;
  for (int i = 0; i < s.shownLines; ++i) {
    PangoRectangle logical;
    pango_layout_line_get_extents(pango_layout_get_line_readonly(s.layout, i), nullptr, &logical);
    widest = std::max(widest, fromPango(logical.width));
  }
  return widest;
}

double minIntrinsicWidthOf(const Paragraph& p, const ShapedParagraph& s) {
  // Word wrapping at the narrowest width puts each word on its own line.
  PangoLayout* probe = probeOf(p, s);
  pango_layout_set_wrap(probe, PANGO_WRAP_WORD);
  pango_layout_set_width(probe, 1);
  PangoRectangle logical;
  pango_layout_get_extents(probe, nullptr, &logical);
  g_object_unref(probe);
  return fromPango(logical.width);
}

double maxIntrinsicWidthOf(const Paragraph& p, const ShapedParagraph& s) {
  // Lines that all end at a hard break (or the end) are as wide as they
  // would be unwrapped: no need to lay the text out again.
  const int lines = pango_layout_get_line_count(s.layout);
  bool unwrapped = s.wholeText && !s.exceeded;
  for (int i = 1; unwrapped && i < lines; ++i)
    unwrapped = pango_layout_get_line_readonly(s.layout, i)->is_paragraph_start;
  if (unwrapped) {
    double widest = 0;
    for (int i = 0; i < lines; ++i) {
      PangoRectangle logical;
      pango_layout_line_get_extents(pango_layout_get_line_readonly(s.layout, i), nullptr, &logical);
      widest = std::max(widest, fromPango(logical.width));
    }
    return widest;
  }
  PangoRectangle logical;
  if (!s.wholeText) {
    // The whole text behind a cut copy is laid out unbounded already (and
    // kept for word and caret stops).
    pango_layout_get_extents(wholeOf(p, s), nullptr, &logical);
    return fromPango(logical.width);
  }
  PangoLayout* probe = probeOf(p, s);
  pango_layout_set_width(probe, -1);
  pango_layout_get_extents(probe, nullptr, &logical);
  g_object_unref(probe);
  return fromPango(logical.width);
}

double Paragraph::alphabeticBaseline() const {
  return backend_->laidOut ? fromPango(pango_layout_get_baseline(backend_->shaped->layout)) : 0;
}

std::size_t Paragraph::lineCount() const { return backend_->laidOut ? std::size_t(backend_->shaped->shownLines) : 0; }

std::vector<LineMetrics> Paragraph::lineMetrics() const {
  const Backend& b = *backend_;
  std::vector<LineMetrics> out;
  if (!b.laidOut) return out;
  const ShapedParagraph& s = *b.shaped;
  PangoLayoutIter* it = pango_layout_get_iter(s.layout);
  for (int i = 0; i < s.shownLines; ++i) {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    PangoRectangle ink, logical;
    pango_layout_iter_get_line_extents(it, &ink, &logical);
    int y0 = 0, y1 = 0;
    pango_layout_iter_get_line_yrange(it, &y0, &y1);
    PangoRectangle lineLogical;
    pango_layout_line_get_extents(line, nullptr, &lineLogical);
    LineMetrics m;
    m.lineNumber = std::size_t(i);
    m.startOffset = std::min<std::size_t>(line->start_index, s.textEnd);
    m.endOffset = std::min<std::size_t>(line->start_index + line->length, s.textEnd);
    // The last shown line of a cut text ends the paragraph as shown.
    std::size_t endByte = std::size_t(line->start_index) + std::size_t(line->length);
    m.hardBreak = !(s.exceeded && i + 1 == s.shownLines) && endByte < s.textEnd &&
                  (text_[endByte] == '\n' || text_[endByte] == '\r');
    m.baseline = fromPango(pango_layout_iter_get_baseline(it));
    m.ascent = fromPango(-lineLogical.y);
    m.descent = fromPango(lineLogical.height + lineLogical.y);
    m.top = fromPango(y0);
    m.height = fromPango(y1 - y0);
    m.left = fromPango(logical.x);
    m.width = fromPango(logical.width);
    m.direction = directionOf(line);
    out.push_back(m);
    if (!pango_layout_iter_next_line(it)) break;
  }
  pango_layout_iter_free(it);
  return out;
}

std::vector<TextRun> Paragraph::runs() const {
  const Backend& b = *backend_;
  std::vector<TextRun> out;
  if (!b.laidOut) return out;
  const ShapedParagraph& s = *b.shaped;
  for (int i = 0; i < s.shownLines; ++i) {
    PangoLayoutLine* line = pango_layout_get_line_readonly(s.layout, i);
    for (GSList* l = line->runs; l; l = l->next) {
      auto* run = static_cast<PangoGlyphItem*>(l->data);
      TextRun r;
      r.lineNumber = std::size_t(i);
      r.startOffset = std::size_t(run->item->offset);
      r.endOffset = std::size_t(run->item->offset) + std::size_t(run->item->length);
      r.direction = (run->item->analysis.level & 1) ? TextDirection::rtl : TextDirection::ltr;
      if (run->item->analysis.font) {
        PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
        r.fontFamily = pango_font_description_get_family(d) ? pango_font_description_get_family(d) : "";
        pango_font_description_free(d);
      }
      r.glyphCount = std::size_t(run->glyphs->num_glyphs);
      out.push_back(std::move(r));
    }
  }
  return out;
}

int Paragraph::unknownGlyphCount() const {
  return backend_->laidOut ? pango_layout_get_unknown_glyphs_count(backend_->shaped->layout) : 0;
}

TextPosition Paragraph::positionForOffset(Offset point) const {
  const Backend& b = *backend_;
  if (!b.laidOut || text_.empty()) return {};
  const ShapedParagraph& s = *b.shaped;
  // Below the last shown line counts as on it.
  double y = std::clamp(point.y, 0.0, std::max(0.0, s.height - 0.01));
  int index = 0, trailing = 0;
  pango_layout_xy_to_index(s.layout, toPango(point.x), toPango(y), &index, &trailing);
  std::size_t offset = std::size_t(index);
  const char* text = pango_layout_get_text(s.layout);
  std::size_t shownSize = std::strlen(text);
  for (int k = 0; k < trailing && offset < shownSize; ++k) {
    offset = std::size_t(g_utf8_next_char(text + offset) - text);
  }
  TextAffinity affinity = trailing > 0 ? TextAffinity::upstream : TextAffinity::downstream;
  // An appended ellipsis stands for the end of the shown text.
  if (offset > s.textEnd) offset = s.textEnd;
  return {offset, affinity};
}

Rect Paragraph::caretRect(TextPosition position) const {
  const Backend& b = *backend_;
  if (!b.laidOut) return {};
  const ShapedParagraph& s = *b.shaped;
  const char* text = pango_layout_get_text(s.layout);
  std::size_t offset = charStart(text_, std::min(position.offset, s.textEnd));
  if (position.affinity == TextAffinity::upstream && offset > 0) {
    // The end of the line before, when the offset starts a wrapped line.
    int lineHere = 0, xHere = 0, linePrev = 0, xPrev = 0;
    std::size_t prev = std::size_t(g_utf8_prev_char(text + offset) - text);
    pango_layout_index_to_line_x(s.layout, int(offset), FALSE, &lineHere, &xHere);
    pango_layout_index_to_line_x(s.layout, int(prev), TRUE, &linePrev, &xPrev);
    if (linePrev != lineHere && linePrev < s.shownLines) {
      PangoLayoutIter* it = pango_layout_get_iter(s.layout);
      for (int i = 0; i < linePrev && pango_layout_iter_next_line(it);) ++i;
      int y0 = 0, y1 = 0;
      pango_layout_iter_get_line_yrange(it, &y0, &y1);
      PangoRectangle logical;
      pango_layout_iter_get_line_extents(it, nullptr, &logical);
      pango_layout_iter_free(it);
      return Rect::fromLTWH(fromPango(logical.x + xPrev), fromPango(y0), 0, fromPango(y1 - y0));
    }
  }
  PangoRectangle strong;
  pango_layout_get_cursor_pos(s.layout, int(offset), &strong, nullptr);
  return Rect::fromLTWH(fromPango(strong.x), fromPango(strong.y), 0, fromPango(strong.height));
}

std::vector<TextBox> Paragraph::boxesForRange(TextRange range) const {
  const Backend& b = *backend_;
  std::vector<TextBox> out;
  if (!b.laidOut || range.start >= range.end) return out;
  const ShapedParagraph& s = *b.shaped;
  range.end = std::min(range.end, s.textEnd);
  PangoLayoutIter* it = pango_layout_get_iter(s.layout);
  for (int i = 0; i < s.shownLines; ++i) {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    std::size_t ls = std::size_t(line->start_index), le = ls + std::size_t(line->length);
    std::size_t start = std::max(range.start, ls), end = std::min(range.end, le);
    if (start < end) {
      int y0 = 0, y1 = 0;
      pango_layout_iter_get_line_yrange(it, &y0, &y1);
      int* ranges = nullptr;
      int n = 0;
      pango_layout_line_get_x_ranges(line, int(start), int(end), &ranges, &n);
      PangoRectangle logical;
      pango_layout_iter_get_line_extents(it, nullptr, &logical);
      const TextDirection dir = directionOf(line);
      for (int k = 0; k < n; ++k) {
        // x ranges are relative to the layout's left edge.
        out.push_back(
            {Rect{fromPango(ranges[2 * k]), fromPango(y0), fromPango(ranges[2 * k + 1]), fromPango(y1)}, dir});
      }
      g_free(ranges);
    }
    if (!pango_layout_iter_next_line(it)) break;
  }
  pango_layout_iter_free(it);
  return out;
}

TextRange Paragraph::wordBoundary(std::size_t offset) const {
  const Backend& b = *backend_;
  if (!b.laidOut || text_.empty()) return {};
  offset = charStart(text_, std::min(offset, text_.size()));
  int n = 0;
  const PangoLogAttr* attrs = logAttrsOf(*this, *b.shaped, &n);
  long chars = g_utf8_pointer_to_offset(text_.data(), text_.data() + offset);
  long total = n - 1;  // attrs has one entry per character plus the end
  long i = std::min(chars, total);
  long start = i;
  while (start > 0 && !attrs[start].is_word_boundary) --start;
  if (start == i && i == total && i > 0) {  // at the end: the word before
    --start;
    while (start > 0 && !attrs[start].is_word_boundary) --start;
  }
  long end = start + 1;
  while (end < total && !attrs[end].is_word_boundary) ++end;
  end = std::min(end, total);
  auto byteAt = [&](long c) { return std::size_t(g_utf8_offset_to_pointer(text_.data(), c) - text_.data()); };
  return {byteAt(start), byteAt(end)};
}

std::size_t Paragraph::nextCaretOffset(std::size_t offset) const {
  const Backend& b = *backend_;
  if (offset >= text_.size()) return text_.size();
  offset = charStart(text_, offset);
  if (!b.laidOut) return std::size_t(g_utf8_next_char(text_.data() + offset) - text_.data());
  int n = 0;
  const PangoLogAttr* attrs = logAttrsOf(*this, *b.shaped, &n);
  const char* p = text_.data() + offset;
  long c = g_utf8_pointer_to_offset(text_.data(), p);
  do {
    p = g_utf8_next_char(p);
    ++c;
  } while (c < n - 1 && !attrs[c].is_cursor_position);
  return std::min(std::size_t(p - text_.data()), text_.size());
}

std::size_t Paragraph::previousCaretOffset(std::size_t offset) const {
  const Backend& b = *backend_;
  if (offset == 0 || text_.empty()) return 0;
  offset = charStart(text_, std::min(offset, text_.size()));
  if (offset == 0) return 0;
  if (!b.laidOut) return std::size_t(g_utf8_prev_char(text_.data() + offset) - text_.data());
  int n = 0;
  const PangoLogAttr* attrs = logAttrsOf(*this, *b.shaped, &n);
  const char* p = text_.data() + offset;
  long c = g_utf8_pointer_to_offset(text_.data(), p);
  do {
    p = g_utf8_prev_char(p);
    --c;
  } while (c > 0 && !attrs[c].is_cursor_position);
  return std::size_t(p - text_.data());
}

namespace pango {

void drawParagraph(cairo_t* cr, const Paragraph& paragraph, Offset offset) {
  const auto& b = paragraph.backend();
  if (!b.laidOut) return;
  const ShapedParagraph& s = *b.shaped;
  // Text in the default colour carries no colour of its own (see addStyle).
  cairo::setColor(cr, paragraph.style().defaultStyle.color);
  if (s.shownLines >= pango_layout_get_line_count(s.layout)) {
    cairo_move_to(cr, offset.x, offset.y);
    pango_cairo_show_layout(cr, s.layout);
    return;
  }
  PangoLayoutIter* it = pango_layout_get_iter(s.layout);
  for (int i = 0; i < s.shownLines; ++i) {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    cairo_move_to(cr, offset.x + fromPango(logical.x), offset.y + fromPango(pango_layout_iter_get_baseline(it)));
    pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(it));
    if (!pango_layout_iter_next_line(it)) break;
  }
  pango_layout_iter_free(it);
}

}  // namespace pango
}  // namespace engine
