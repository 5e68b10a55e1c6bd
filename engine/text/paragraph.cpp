// Paragraph: what every OS's text backend shares. A paragraph takes its
// layout from the engine's kept layouts when an equal one was laid out at
// the same width with the same fonts (see paragraph_layout_cache.h), else
// has the backend shape it (shapeParagraph).
#include "engine/text/paragraph.h"

#include <algorithm>

#include "text/paragraph_backend.h"
#include "text/paragraph_layout_cache.h"

namespace engine {
namespace {

// Every paragraph's layouts, kept while the process lives (like the fonts
// they refer to).
ParagraphLayoutCache<const ShapedParagraph>& layoutCache() {
  // Allocated and never deleted, so no destructor runs at exit; the kept layouts last as long as
  // the process.
  static auto* cache = new ParagraphLayoutCache<const ShapedParagraph>();
  return *cache;
}

}  // namespace

Paragraph::LayoutCounts& layoutCountsSoFar() {
  static Paragraph::LayoutCounts counts;
  return counts;
}

Paragraph::Paragraph(ParagraphStyle style, std::string text, std::vector<Span> spans)
    : style_(std::move(style)),
      text_(std::move(text)),
      spans_(std::move(spans)),
      backend_(std::make_unique<Backend>()) {}

Paragraph::~Paragraph() = default;

// Reuses the current layout when the width and font generation are unchanged; otherwise it takes
// an equal paragraph's layout from the cache, or shapes one and keeps it there.
void Paragraph::layout(double width) {
  Backend& b = *backend_;
  const unsigned fonts = fontGeneration();
  if (b.laidOut && b.width == width && b.fontGeneration == fonts) return;
  // The content hash is computed on the first layout only, then reused at every later width.
  if (!b.contentHash) b.contentHash = paragraphContentHash(*this);
  auto& cache = layoutCache();
  // A font generation differing from the cache's empties the cache first, so stale layouts are
  // never returned.
  std::shared_ptr<const ShapedParagraph> shaped = cache.find(*this, *b.contentHash, width, fonts);
  if (!shaped) {
    shaped = shapeParagraph(*this, width);
    cache.insert(*this, *b.contentHash, width, fonts, shaped);
    ++layoutCountsSoFar().made;
  } else {
    ++layoutCountsSoFar().kept;
  }
  b.shaped = std::move(shaped);
  b.width = width;
  b.fontGeneration = fonts;
  b.laidOut = true;
}

Paragraph::LayoutCounts Paragraph::layoutCounts() { return layoutCountsSoFar(); }

bool Paragraph::sharesLayoutWith(const Paragraph& other) const {
  // Without the null check, two paragraphs never laid out would both hold null and count as
  // sharing.
  return backend_->shaped && backend_->shaped == other.backend_->shaped;
}

bool Paragraph::isLaidOut() const { return backend_->laidOut; }
double Paragraph::width() const { return backend_->width; }
// Before layout `shaped` is null, hence the guard.
double Paragraph::height() const { return backend_->laidOut ? backend_->shaped->height : 0; }
bool Paragraph::didExceedMaxLines() const { return backend_->laidOut && backend_->shaped->exceeded; }

double Paragraph::minIntrinsicWidth() const {
  const Backend& b = *backend_;
  if (!b.laidOut) return 0;
  // Kept in the shared ShapedParagraph, so every paragraph sharing the layout computes the width
  // once.
  if (!b.shaped->minIntrinsic) b.shaped->minIntrinsic = minIntrinsicWidthOf(*this, *b.shaped);
  return *b.shaped->minIntrinsic;
}

double Paragraph::maxIntrinsicWidth() const {
  const Backend& b = *backend_;
  if (!b.laidOut) return 0;
  if (!b.shaped->maxIntrinsic) b.shaped->maxIntrinsic = maxIntrinsicWidthOf(*this, *b.shaped);
  return *b.shaped->maxIntrinsic;
}

double Paragraph::maxIntrinsicWidthWithin(double limit) const {
  const Backend& b = *backend_;
  // The paragraph is wider than the laid-out width, so any limit up to it is filled: laid out at
  // 200 with limit 150 gives 150 without measuring.
  if (b.laidOut && b.shaped->widerThanWidth && limit <= b.width) return limit;
  return std::min(maxIntrinsicWidth(), limit);
}

TextRange Paragraph::lineBoundary(std::size_t offset) const {
  for (const auto& m : lineMetrics()) {
    // An offset at a soft line end belongs to the next line. With lines [0,5) soft and [5,9)
    // ending the text, offset 5 and offset 9 both give {5,9}.
    if (offset >= m.startOffset &&
        (offset < m.endOffset || (offset == m.endOffset && (m.hardBreak || m.endOffset == text_.size()))))
      return {m.startOffset, m.endOffset};
  }
  // No line holds the offset, for example when the paragraph is not laid out.
  return {offset, offset};
}

}  // namespace engine
