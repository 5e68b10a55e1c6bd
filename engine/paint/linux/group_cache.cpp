/*
 * Keeps the pixels of layer groups between frames and hands them back when a group's site opens
 * the same group again. A caller asks `find` first; on a miss it draws the group and passes the
 * popped pattern to `keep`, which copies the group's slice of operations, their states and bounds,
 * and takes its own reference. `endFrame` ages every entry. Both `find` and `keep` set an entry's
 * idle count to -1, so the next `endFrame` brings it to 0.
 */
#include "paint/linux/group_cache.h"

#include <algorithm>
#include <variant>

#include "paint/layer_compositor.h"

namespace engine {
namespace {

// A group no drawn frame used for this many frames goes.
constexpr int kIdleFramesKept = 30;

}  // namespace

bool keepableGroup(const DisplayList& list, std::size_t open, std::size_t close) {
  // A group whose closing operation lies past the list's end is never kept.
  if (close >= list.ops.size()) return false;
  // `open` must index an `op::SaveLayer`, or `std::get` throws.
  const auto& opened = std::get<op::SaveLayer>(list.ops[open]);
  if (opened.paint.colorFilter || (opened.paint.imageFilter && !opened.paint.imageFilter->isNoop())) return false;
  for (std::size_t i = open + 1; i < close; ++i) {
    const Op& op = list.ops[i];
    if (std::holds_alternative<op::DrawLayer>(op)) return false;
    if (const auto* layer = std::get_if<op::SaveLayer>(&op); layer && layer->backdrop) return false;
    if (const auto* p = std::get_if<op::DrawPicture>(&op)) {
      const auto& nested = p->picture.displayList();
      // A nested picture holding layers or effects of its own is refused like a direct layer.
      if (nested && (!nested->nested.empty() || !nested->effects.empty())) return false;
    }
  }
  return true;
}

GroupCache::~GroupCache() { clear(); }

void GroupCache::clear() {
  for (Entry& e : entries_) cairo_pattern_destroy(e.pattern);
  entries_.clear();
  bytes_ = 0;
  reused_ = 0;
}

// Erasing shifts later entries down, so the loops that call this walk backwards and skip none.
void GroupCache::drop(std::size_t index) {
  bytes_ -= entries_[index].bytes;
  cairo_pattern_destroy(entries_[index].pattern);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

cairo_pattern_t* GroupCache::find(const Key& key, const DisplayList& list, std::size_t from, std::size_t to) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
  if (it == entries_.end()) return nullptr;
  Entry& e = *it;
  const std::size_t n = to - from;
  // Example: from 4 and to 9 compare five operations; a kept slice of another length, or a list
  // without state and bounds up to `to`, is a miss.
  if (e.ops.size() != n || list.opState.size() < to || list.opBounds.size() < to) return nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    if (e.opState[i] != list.opState[from + i] || e.opBounds[i] != list.opBounds[from + i] ||
        !sameOp(e.ops[i], list.ops[from + i])) {
      return nullptr;
    }
  }
  e.idleFrames = -1;
  ++reused_;
  return e.pattern;
}

void GroupCache::keep(const Key& key, const DisplayList& list, std::size_t from, std::size_t to,
                      cairo_pattern_t* group) {
  // A site keeps the group it drew last.
  for (std::size_t i = entries_.size(); i-- > 0;) {
    if (entries_[i].key.owner == key.owner && entries_[i].key.op == key.op) drop(i);
  }
  cairo_surface_t* surface = nullptr;
  // Only image-surface groups are kept, since their size is reckoned as stride times height.
  if (cairo_pattern_get_surface(group, &surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE || list.opState.size() < to ||
      list.opBounds.size() < to) {
    return;
  }
  const std::size_t bytes =
      std::size_t(cairo_image_surface_get_stride(surface)) * std::size_t(cairo_image_surface_get_height(surface));
  // The site's previous entry is already dropped here, so a group past the budget leaves the site
  // with none. A 1000 × 800 ARGB32 group costs 3,200,000 bytes.
  if (bytes_ + bytes > kBudgetBytes) return;
  Entry e;
  e.key = key;
  e.ops.assign(list.ops.begin() + static_cast<std::ptrdiff_t>(from),
               list.ops.begin() + static_cast<std::ptrdiff_t>(to));
  e.opState.assign(list.opState.begin() + static_cast<std::ptrdiff_t>(from),
                   list.opState.begin() + static_cast<std::ptrdiff_t>(to));
  e.opBounds.assign(list.opBounds.begin() + static_cast<std::ptrdiff_t>(from),
                    list.opBounds.begin() + static_cast<std::ptrdiff_t>(to));
  e.pattern = cairo_pattern_reference(group);
  e.bytes = bytes;
  e.idleFrames = -1;
  bytes_ += bytes;
  entries_.push_back(std::move(e));
}

void GroupCache::endFrame() {
  for (std::size_t i = entries_.size(); i-- > 0;) {
    // An entry unused since its last use goes at the 31st frame end.
    if (++entries_[i].idleFrames > kIdleFramesKept) drop(i);
  }
  reused_ = 0;
}

}  // namespace engine
