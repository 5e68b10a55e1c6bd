// Paragraph on Pango: spans become attributes, maxLines/ellipsis become a
// second, cut layout, positions come from Pango's cursor and index queries.
#include "engine/text/paragraph.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "text/linux/paragraph_backend.h"
#include "text/linux/pango_fonts.h"

namespace engine {
namespace {

constexpr double kScale = PANGO_SCALE;
constexpr const char* kEllipsis = "\xE2\x80\xA6";

int toPango(double v) {
  return int(std::lround(std::clamp(v * kScale, double(std::numeric_limits<int>::min() / 2),
                                    double(std::numeric_limits<int>::max() / 2))));
}
double fromPango(int v) { return v / kScale; }

guint16 channel16(int c) { return guint16(c * 257); }

void insert(PangoAttrList* list, PangoAttribute* attr, std::size_t start, std::size_t end) {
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

void addStyle(PangoAttrList* list, const TextStyle& s, std::size_t start, std::size_t end) {
  PangoFontDescription* d = describe(s);
  insert(list, pango_attr_font_desc_new(d), start, end);
  pango_font_description_free(d);
  insert(list, pango_attr_foreground_new(channel16(s.color.red()), channel16(s.color.green()), channel16(s.color.blue())),
         start, end);
  if (s.color.alpha() != 255) insert(list, pango_attr_foreground_alpha_new(channel16(s.color.alpha())), start, end);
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
      case TextDecoration::underline: insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end); break;
      case TextDecoration::overline: insert(list, pango_attr_overline_new(PANGO_OVERLINE_SINGLE), start, end); break;
      case TextDecoration::lineThrough: insert(list, pango_attr_strikethrough_new(TRUE), start, end); break;
      case TextDecoration::none: break;
    }
    Color dc = s.decorationColor.alpha() == 0 ? s.color : s.decorationColor;
    auto r = channel16(dc.red()), g = channel16(dc.green()), b = channel16(dc.blue());
    if (s.decoration == TextDecoration::underline) insert(list, pango_attr_underline_color_new(r, g, b), start, end);
    if (s.decoration == TextDecoration::overline) insert(list, pango_attr_overline_color_new(r, g, b), start, end);
    if (s.decoration == TextDecoration::lineThrough) insert(list, pango_attr_strikethrough_color_new(r, g, b), start, end);
  }
}

// Attributes for the first `length` bytes; spans reaching `stretchFrom`
// continue to `length` (the appended ellipsis takes the last style).
PangoAttrList* attributes(const std::vector<Paragraph::Span>& spans, std::size_t length, std::size_t stretchFrom) {
  PangoAttrList* list = pango_attr_list_new();
  for (const auto& span : spans) {
    std::size_t start = std::min(span.start, length);
    std::size_t end = span.end >= stretchFrom ? length : std::min(span.end, length);
    if (start < end) addStyle(list, span.style, start, end);
  }
  return list;
}

PangoAlignment alignmentOf(const ParagraphStyle& style) {
  bool rtl = style.textDirection == TextDirection::rtl;
  switch (style.textAlign) {
    case TextAlign::left: return PANGO_ALIGN_LEFT;
    case TextAlign::right: return PANGO_ALIGN_RIGHT;
    case TextAlign::center: return PANGO_ALIGN_CENTER;
    case TextAlign::justify:
    case TextAlign::start: return rtl ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
    case TextAlign::end: return rtl ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
  }
  return PANGO_ALIGN_LEFT;
}

PangoLayout* makeLayout(const ParagraphStyle& style, const std::string& text, PangoAttrList* attrs) {
  PangoLayout* layout = pango_layout_new(pango::context(style.textDirection));
  pango_layout_set_auto_dir(layout, FALSE);
  PangoFontDescription* d = describe(style.defaultStyle);
  pango_layout_set_font_description(layout, d);
  pango_font_description_free(d);
  pango_layout_set_text(layout, text.data(), int(text.size()));
  pango_layout_set_attributes(layout, attrs);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, alignmentOf(style));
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

}  // namespace

Paragraph::Backend::~Backend() {
  if (shown && shown != full) g_object_unref(shown);
  if (full) g_object_unref(full);
}

Paragraph::Paragraph(ParagraphStyle style, std::string text, std::vector<Span> spans)
    : style_(std::move(style)), text_(std::move(text)), spans_(std::move(spans)), backend_(std::make_unique<Backend>()) {}

Paragraph::~Paragraph() = default;

void Paragraph::layout(double width) {
  Backend& b = *backend_;
  if (b.laidOut && b.width == width && b.fontGeneration == pango::generation()) return;
  if (!b.full || b.fontGeneration != pango::generation()) {
    if (b.shown && b.shown != b.full) g_object_unref(b.shown);
    if (b.full) g_object_unref(b.full);
    PangoAttrList* attrs = attributes(spans_, text_.size(), std::numeric_limits<std::size_t>::max());
    // No span covers an empty text: its one line takes the paragraph's
    // default style, line height included.
    if (text_.empty()) addStyle(attrs, style_.defaultStyle, 0, PANGO_ATTR_INDEX_TO_TEXT_END);
    b.full = makeLayout(style_, text_, attrs);
    pango_attr_list_unref(attrs);
    b.shown = b.full;
    b.fontGeneration = pango::generation();
    b.minIntrinsic.reset();
    b.maxIntrinsic.reset();
  }
  if (b.shown != b.full) {
    g_object_unref(b.shown);
    b.shown = b.full;
  }
  b.width = width;
  setWidth(b.full, width);

  int lines = pango_layout_get_line_count(b.full);
  int limit = int(style_.maxLines);
  b.exceeded = limit > 0 && lines > limit;
  b.shownLines = b.exceeded ? limit : lines;
  if (b.exceeded && style_.overflow == TextOverflow::ellipsis) {
    // Cut the text after the last shown line's paragraph and let Pango
    // ellipsize within the height of the shown lines. A last line that ends
    // in a newline gets the ellipsis appended instead.
    PangoLayoutLine* last = pango_layout_get_line_readonly(b.full, limit - 1);
    std::size_t end = std::size_t(last->start_index + last->length);
    std::string cut;
    std::size_t stretchFrom;
    if (end < text_.size() && (text_[end] == '\n' || text_[end] == '\r')) {
      cut = text_.substr(0, end) + kEllipsis;
      stretchFrom = end;
    } else {
      std::size_t para = text_.find('\n', end);
      cut = text_.substr(0, para == std::string::npos ? text_.size() : para);
      stretchFrom = cut.size();
    }
    PangoAttrList* attrs = attributes(spans_, cut.size(), stretchFrom);
    b.shown = makeLayout(style_, cut, attrs);
    pango_attr_list_unref(attrs);
    setWidth(b.shown, width);
    pango_layout_set_ellipsize(b.shown, PANGO_ELLIPSIZE_END);
    // Half a line of slack so rounding never drops the last line.
    int bottom = lineBottom(b.full, limit - 1);
    int prevBottom = limit > 1 ? lineBottom(b.full, limit - 2) : 0;
    pango_layout_set_height(b.shown, bottom + (bottom - prevBottom) / 2);
    b.shownLines = std::min(limit, pango_layout_get_line_count(b.shown));
  }
  b.height = fromPango(lineBottom(b.shown, b.shownLines - 1));
  b.laidOut = true;
}

bool Paragraph::isLaidOut() const { return backend_->laidOut; }
double Paragraph::width() const { return backend_->width; }
double Paragraph::height() const { return backend_->height; }

double Paragraph::longestLine() const {
  const Backend& b = *backend_;
  if (!b.laidOut) return 0;
  double widest = 0;
  for (int i = 0; i < b.shownLines; ++i) {
    PangoRectangle logical;
    pango_layout_line_get_extents(pango_layout_get_line_readonly(b.shown, i), nullptr, &logical);
    widest = std::max(widest, fromPango(logical.width));
  }
  return widest;
}

double Paragraph::minIntrinsicWidth() const {
  Backend& b = *backend_;
  if (!b.laidOut) return 0;
  if (!b.minIntrinsic) {
    // Word wrapping at the narrowest width puts each word on its own line.
    PangoLayout* probe = pango_layout_copy(b.full);
    pango_layout_set_wrap(probe, PANGO_WRAP_WORD);
    pango_layout_set_width(probe, 1);
    PangoRectangle logical;
    pango_layout_get_extents(probe, nullptr, &logical);
    b.minIntrinsic = fromPango(logical.width);
    g_object_unref(probe);
  }
  return *b.minIntrinsic;
}

double Paragraph::maxIntrinsicWidth() const {
  Backend& b = *backend_;
  if (!b.laidOut) return 0;
  if (!b.maxIntrinsic) {
    PangoLayout* probe = pango_layout_copy(b.full);
    pango_layout_set_width(probe, -1);
    PangoRectangle logical;
    pango_layout_get_extents(probe, nullptr, &logical);
    b.maxIntrinsic = fromPango(logical.width);
    g_object_unref(probe);
  }
  return *b.maxIntrinsic;
}

double Paragraph::alphabeticBaseline() const {
  return backend_->laidOut ? fromPango(pango_layout_get_baseline(backend_->shown)) : 0;
}

bool Paragraph::didExceedMaxLines() const {
  const Backend& b = *backend_;
  return b.exceeded || (b.laidOut && b.shown != b.full && pango_layout_is_ellipsized(b.shown));
}

std::size_t Paragraph::lineCount() const { return backend_->laidOut ? std::size_t(backend_->shownLines) : 0; }

std::vector<LineMetrics> Paragraph::lineMetrics() const {
  const Backend& b = *backend_;
  std::vector<LineMetrics> out;
  if (!b.laidOut) return out;
  PangoLayoutIter* it = pango_layout_get_iter(b.shown);
  std::size_t shownSize = std::size_t(pango_layout_get_character_count(b.shown)) > 0
                              ? std::strlen(pango_layout_get_text(b.shown))
                              : 0;
  for (int i = 0; i < b.shownLines; ++i) {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    PangoRectangle ink, logical;
    pango_layout_iter_get_line_extents(it, &ink, &logical);
    int y0 = 0, y1 = 0;
    pango_layout_iter_get_line_yrange(it, &y0, &y1);
    PangoRectangle lineLogical;
    pango_layout_line_get_extents(line, nullptr, &lineLogical);
    LineMetrics m;
    m.lineNumber = std::size_t(i);
    m.startOffset = std::min<std::size_t>(line->start_index, text_.size());
    m.endOffset = std::min<std::size_t>(line->start_index + line->length, text_.size());
    std::size_t endByte = std::size_t(line->start_index + line->length);
    m.hardBreak = endByte < shownSize && endByte < text_.size() && (text_[endByte] == '\n' || text_[endByte] == '\r');
    m.baseline = fromPango(pango_layout_iter_get_baseline(it));
    m.ascent = fromPango(-lineLogical.y);
    m.descent = fromPango(lineLogical.height + lineLogical.y);
    m.top = fromPango(y0);
    m.height = fromPango(y1 - y0);
    m.left = fromPango(logical.x);
    m.width = fromPango(logical.width);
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
  for (int i = 0; i < b.shownLines; ++i) {
    PangoLayoutLine* line = pango_layout_get_line_readonly(b.shown, i);
    for (GSList* l = line->runs; l; l = l->next) {
      auto* run = static_cast<PangoGlyphItem*>(l->data);
      TextRun r;
      r.lineNumber = std::size_t(i);
      r.startOffset = std::size_t(run->item->offset);
      r.endOffset = std::size_t(run->item->offset + run->item->length);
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
  return backend_->laidOut ? pango_layout_get_unknown_glyphs_count(backend_->shown) : 0;
}

TextPosition Paragraph::positionForOffset(Offset point) const {
  const Backend& b = *backend_;
  if (!b.laidOut || text_.empty()) return {};
  // Below the last shown line counts as on it.
  double y = std::clamp(point.y, 0.0, std::max(0.0, b.height - 0.01));
  int index = 0, trailing = 0;
  pango_layout_xy_to_index(b.shown, toPango(point.x), toPango(y), &index, &trailing);
  std::size_t offset = std::size_t(index);
  const char* text = pango_layout_get_text(b.shown);
  std::size_t shownSize = std::strlen(text);
  for (int k = 0; k < trailing && offset < shownSize; ++k) {
    offset = std::size_t(g_utf8_next_char(text + offset) - text);
  }
  TextAffinity affinity = trailing > 0 ? TextAffinity::upstream : TextAffinity::downstream;
  if (offset > text_.size()) offset = text_.size();
  return {offset, affinity};
}

Rect Paragraph::caretRect(TextPosition position) const {
  const Backend& b = *backend_;
  if (!b.laidOut) return {};
  const char* text = pango_layout_get_text(b.shown);
  std::size_t shownSize = std::strlen(text);
  std::size_t offset = charStart(text_, std::min(position.offset, shownSize));
  if (position.affinity == TextAffinity::upstream && offset > 0) {
    // The end of the line before, when the offset starts a wrapped line.
    int lineHere = 0, xHere = 0, linePrev = 0, xPrev = 0;
    std::size_t prev = std::size_t(g_utf8_prev_char(text + offset) - text);
    pango_layout_index_to_line_x(b.shown, int(offset), FALSE, &lineHere, &xHere);
    pango_layout_index_to_line_x(b.shown, int(prev), TRUE, &linePrev, &xPrev);
    if (linePrev != lineHere && linePrev < b.shownLines) {
      PangoLayoutIter* it = pango_layout_get_iter(b.shown);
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
  pango_layout_get_cursor_pos(b.shown, int(offset), &strong, nullptr);
  return Rect::fromLTWH(fromPango(strong.x), fromPango(strong.y), 0, fromPango(strong.height));
}

std::vector<TextBox> Paragraph::boxesForRange(TextRange range) const {
  const Backend& b = *backend_;
  std::vector<TextBox> out;
  if (!b.laidOut || range.start >= range.end) return out;
  PangoLayoutIter* it = pango_layout_get_iter(b.shown);
  for (int i = 0; i < b.shownLines; ++i) {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    std::size_t ls = std::size_t(line->start_index), le = ls + std::size_t(line->length);
    std::size_t s = std::max(range.start, ls), e = std::min(range.end, le);
    if (s < e) {
      int y0 = 0, y1 = 0;
      pango_layout_iter_get_line_yrange(it, &y0, &y1);
      int* ranges = nullptr;
      int n = 0;
      pango_layout_line_get_x_ranges(line, int(s), int(e), &ranges, &n);
      PangoRectangle logical;
      pango_layout_iter_get_line_extents(it, nullptr, &logical);
      TextDirection dir = pango_layout_line_get_resolved_direction(line) == PANGO_DIRECTION_RTL ? TextDirection::rtl
                                                                                                : TextDirection::ltr;
      for (int k = 0; k < n; ++k) {
        // x ranges are relative to the layout's left edge.
        out.push_back({Rect{fromPango(ranges[2 * k]), fromPango(y0), fromPango(ranges[2 * k + 1]), fromPango(y1)}, dir});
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
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(b.full, &n);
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
  auto byteAt = [&](long c) {
    return std::size_t(g_utf8_offset_to_pointer(text_.data(), c) - text_.data());
  };
  return {byteAt(start), byteAt(end)};
}

TextRange Paragraph::lineBoundary(std::size_t offset) const {
  for (const auto& m : lineMetrics()) {
    if (offset >= m.startOffset && (offset < m.endOffset || (offset == m.endOffset && (m.hardBreak || m.endOffset == text_.size()))))
      return {m.startOffset, m.endOffset};
  }
  return {offset, offset};
}

std::size_t Paragraph::nextCaretOffset(std::size_t offset) const {
  const Backend& b = *backend_;
  if (offset >= text_.size()) return text_.size();
  offset = charStart(text_, offset);
  if (!b.laidOut) return std::size_t(g_utf8_next_char(text_.data() + offset) - text_.data());
  int n = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(b.full, &n);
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
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(b.full, &n);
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
  if (b.shownLines >= pango_layout_get_line_count(b.shown)) {
    cairo_move_to(cr, offset.x, offset.y);
    pango_cairo_show_layout(cr, b.shown);
    return;
  }
  PangoLayoutIter* it = pango_layout_get_iter(b.shown);
  for (int i = 0; i < b.shownLines; ++i) {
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
