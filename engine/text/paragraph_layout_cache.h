// Engine-private: laid-out paragraphs kept between frames.
//
// Views build their paragraphs anew whenever their text or style changes,
// and often build the same ones again (a list's rows, labels that alternate,
// a rebuilt tree): shaping is most of what laying out text costs, so the
// backend keeps what it laid out, keyed by everything the layout depends
// on (the paragraph's style, text and spans, the width and the fonts), and
// a paragraph equal to one seen recently gets the same layout back. The
// cache holds the most recently used layouts, up to a number of entries
// and of text bytes; the least recently used go first. UI thread only.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/paragraph.h"

namespace engine {

// Room for the labels of a few full frames (a label may also be asked at
// the width of its box when that is narrower than the width offered), so a
// tree that alternates between two states keeps both.
inline constexpr std::size_t kCachedParagraphLayouts = 2048;
inline constexpr std::size_t kCachedParagraphTextBytes = std::size_t(1) << 20;

namespace detail {
inline void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }
inline void mixDouble(std::size_t& h, double v) { mix(h, std::hash<double>{}(v)); }
inline void mixStyle(std::size_t& h, const TextStyle& s) {
  mix(h, std::hash<std::string>{}(s.fontFamily));
  mixDouble(h, s.fontSize);
  mix(h, std::size_t(s.fontWeight));
  mix(h, std::size_t(s.fontStyle));
  mix(h, s.color.value);
  mixDouble(h, s.letterSpacing);
  mixDouble(h, s.height);
  for (const auto& f : s.fontFeatures) {
    mix(h, std::hash<std::string>{}(f.tag));
    mix(h, std::size_t(f.value));
  }
  mix(h, std::size_t(s.decoration));
  mix(h, s.decorationColor.value);
}
}  // namespace detail

// A hash of what a paragraph's layout depends on apart from the width: its
// style, text and spans. Paragraphs that compare equal hash equal.
inline std::size_t paragraphContentHash(const Paragraph& p) {
  std::size_t h = std::hash<std::string>{}(p.text());
  const ParagraphStyle& s = p.style();
  detail::mix(h, std::size_t(s.textAlign));
  detail::mix(h, std::size_t(s.textDirection));
  detail::mix(h, std::size_t(s.directionFromContent));
  detail::mix(h, s.maxLines);
  detail::mix(h, std::size_t(s.overflow));
  detail::mixStyle(h, s.defaultStyle);
  for (const auto& span : p.spans()) {
    detail::mix(h, span.start);
    detail::mix(h, span.end);
    detail::mixStyle(h, span.style);
  }
  return h;
}

template <class Layout>
class ParagraphLayoutCache {
 public:
  explicit ParagraphLayoutCache(std::size_t maxEntries = kCachedParagraphLayouts,
                                std::size_t maxTextBytes = kCachedParagraphTextBytes)
      : maxEntries_(maxEntries), maxTextBytes_(maxTextBytes), slots_(slotCount(maxEntries)) {}
  ParagraphLayoutCache(const ParagraphLayoutCache&) = delete;
  ParagraphLayoutCache& operator=(const ParagraphLayoutCache&) = delete;

  // The layout kept for a paragraph equal to `p` (whose content hash is
  // `hash`) at `width` with the fonts of `fonts`, now the most recently
  // used; null when there is none.
  [[nodiscard]] std::shared_ptr<Layout> find(const Paragraph& p, std::size_t hash, double width, unsigned fonts) {
    if (fonts != fonts_) clear();
    const std::size_t key = keyHash(hash, width);
    for (std::size_t i = key & mask(); slots_[i].used; i = (i + 1) & mask()) {
      if (slots_[i].key != key) continue;
      Entry& e = *slots_[i].entry;
      if (e.width == width && e.text == p.text() && e.style == p.style() && e.spans == p.spans()) {
        entries_.splice(entries_.begin(), entries_, slots_[i].entry);
        return e.layout;
      }
    }
    return nullptr;
  }

  // Keeps `layout` for `p` at `width`; the least recently used entries go
  // to stay within the bounds. A text larger than the byte bound is not kept.
  void insert(const Paragraph& p, std::size_t hash, double width, unsigned fonts, std::shared_ptr<Layout> layout) {
    if (fonts != fonts_) {
      clear();
      fonts_ = fonts;
    }
    if (p.text().size() > maxTextBytes_ || maxEntries_ == 0) return;
    const std::size_t key = keyHash(hash, width);
    entries_.push_front(Entry{key, width, p.style(), p.text(), p.spans(), std::move(layout)});
    std::size_t i = key & mask();
    while (slots_[i].used) i = (i + 1) & mask();
    slots_[i] = Slot{key, entries_.begin(), true};
    textBytes_ += p.text().size();
    while (entries_.size() > maxEntries_ || textBytes_ > maxTextBytes_) evictOldest();
  }

  std::size_t size() const { return entries_.size(); }
  std::size_t textBytes() const { return textBytes_; }

  void clear() {
    entries_.clear();
    std::fill(slots_.begin(), slots_.end(), Slot{});
    textBytes_ = 0;
  }

 private:
  struct Entry {
    std::size_t key;
    double width;
    ParagraphStyle style;
    std::string text;
    std::vector<Paragraph::Span> spans;
    std::shared_ptr<Layout> layout;
  };
  using Iterator = typename std::list<Entry>::iterator;

  // The index: open addressing over a power-of-two table at most half
  // full, probed linearly from a key's slot. A lookup reads a slot or two
  // of one small array instead of a chain of nodes spread over the heap.
  struct Slot {
    std::size_t key = 0;
    Iterator entry{};
    bool used = false;
  };

  static std::size_t slotCount(std::size_t maxEntries) {
    return std::bit_ceil(std::max<std::size_t>(8, 2 * maxEntries));
  }
  std::size_t mask() const { return slots_.size() - 1; }

  static std::size_t keyHash(std::size_t hash, double width) {
    detail::mixDouble(hash, width);
    return hash;
  }

  // Empties slot `i` and moves back the entries after it in its run that
  // probing would no longer reach.
  void eraseSlot(std::size_t i) {
    for (std::size_t j = (i + 1) & mask(); slots_[j].used; j = (j + 1) & mask()) {
      const std::size_t home = slots_[j].key & mask();
      // j stays where it is when its home lies cyclically in (i, j].
      if (((j - home) & mask()) < ((j - i) & mask())) continue;
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i] = Slot{};
  }

  void evictOldest() {
    Iterator last = std::prev(entries_.end());
    std::size_t i = last->key & mask();
    while (slots_[i].entry != last) i = (i + 1) & mask();
    eraseSlot(i);
    textBytes_ -= last->text.size();
    entries_.erase(last);
  }

  std::size_t maxEntries_;
  std::size_t maxTextBytes_;
  unsigned fonts_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::vector<Slot> slots_;
  std::size_t textBytes_ = 0;
};

}  // namespace engine
