#include "paint/backdrop_cache.h"

#include <algorithm>
#include <cstring>

#include "paint/blur.h"

namespace engine {
namespace {

// Most windows have a handful of panes; past this many the oldest go.
constexpr std::size_t kMaxEntries = 16;
// Copies of inputs kept at most (a 2560×1440 frame is 14 MiB).
constexpr std::size_t kMaxInputBytes = std::size_t(48) << 20;
// An input that changed this many times in a row is not copied for the
// next kRestFrames uses of its entry; one that changed again after a rest,
// for twice as many, up to kLongestRest.
constexpr int kChangesBeforeRest = 4;
constexpr int kRestFrames = 8;
constexpr int kLongestRest = 64;
// An entry no drawn frame used for this many frames goes (a pane that left,
// or moved).
constexpr int kIdleFramesKept = 30;

bool sameRows(const std::vector<std::uint8_t>& kept, const std::uint8_t* input, int stride, int rowBytes, int rows) {
  for (int y = 0; y < rows; ++y) {
    if (std::memcmp(kept.data() + std::size_t(y) * rowBytes, input + std::size_t(y) * stride, rowBytes) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

BackdropCache::Entry& BackdropCache::entryFor(const Key& key) {
  // Two panes of one frame with the same box have an entry each.
  for (Entry& e : entries_) {
    if (!e.used && e.key == key) return e;
  }
  // A site has one blur: the one it drew last. The same blur of the same
  // layer whose operation moved in its list (rows of a list came or went
  // before it) carries on as that operation's.
  std::size_t carried = entries_.size();
  for (std::size_t i = 0; key.owner && i < entries_.size(); ++i) {
    Key moved = entries_[i].key;
    moved.op = key.op;
    if (!entries_[i].used && !entries_[i].reserved && moved == key) {
      carried = i;
      break;
    }
  }
  // The site's blur of another box (a card cut by the window's edge, its
  // box changing with each frame of a scroll) is made anew in its entry:
  // the entry's buffers are written over, not allocated and zero-filled
  // again, and its input counts as changed.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  const bool moved = carried < entries_.size();
  std::size_t resized = kNone;
  for (std::size_t i = entries_.size(); i-- > 0;) {
    const Key& k = entries_[i].key;
    if (i == carried || !key.owner || k.owner != key.owner || k.op != key.op) continue;
    if (!moved && resized == kNone && !entries_[i].used) {
      resized = i;
      continue;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < carried) --carried;
    if (resized != kNone && i < resized) --resized;
  }
  if (carried < entries_.size()) {
    entries_[carried].key = key;
    return entries_[carried];
  }
  if (resized != kNone) {
    Entry& entry = entries_[resized];
    entry.key = key;
    if (entry.inputKept) noteChanged(entry);
    entry.inputKept = false;
    return entry;
  }
  if (entries_.size() >= kMaxEntries) {
    // The oldest goes, unless this frame uses it or is to.
    auto spare = std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.used && !e.reserved; });
    if (spare != entries_.end()) entries_.erase(spare);
  }
  entries_.push_back({.key = key, .rest = kRestFrames});
  return entries_.back();
}

void BackdropCache::noteChanged(Entry& entry) {
  if (++entry.changedInARow >= kChangesBeforeRest) {
    // Changed again right after a rest: the next rest is longer.
    entry.changedInARow = kChangesBeforeRest - 1;
    entry.framesWithoutCopy = entry.rest;
    entry.rest = std::min(entry.rest * 2, kLongestRest);
  }
}

std::size_t BackdropCache::siteIndex(const void* owner, std::size_t op) const {
  if (!owner) return entries_.size();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.key.owner == owner && e.key.op == op && !e.blurred.empty()) return i;
  }
  return entries_.size();
}

bool BackdropCache::has(const void* owner, std::size_t op) const { return siteIndex(owner, op) < entries_.size(); }

void BackdropCache::reserve(const void* owner, std::size_t op) {
  if (const std::size_t i = siteIndex(owner, op); i < entries_.size()) entries_[i].reserved = true;
}

void BackdropCache::move(const void* owner, std::size_t op, int dx, int dy) {
  if (const std::size_t i = siteIndex(owner, op); i < entries_.size()) {
    Key& k = entries_[i].key;
    k.x0 += dx, k.x1 += dx, k.y0 += dy, k.y1 += dy;
  }
}

void BackdropCache::carry(const void* owner, std::size_t op, int dy, const Key& to) {
  const std::size_t i = siteIndex(owner, op);
  if (i == entries_.size()) return;
  Entry& e = entries_[i];
  const ReducedBlur blur = to.blur();
  const std::size_t rowBytes = std::size_t(blur.reducedWidth()) * 4;
  // Its first reduced row is the moved copy's row `shift` (rows the edge
  // cut go; rows that came in above are made room for).
  const int shift = (to.blocks().top - (e.key.blocks().top + dy)) / to.factor;
  const std::size_t bytes = std::min(std::size_t(std::abs(shift)) * rowBytes, e.blurred.size());
  if (shift > 0) e.blurred.erase(e.blurred.begin(), e.blurred.begin() + std::ptrdiff_t(bytes));
  if (shift < 0) e.blurred.insert(e.blurred.begin(), std::size_t(-shift) * rowBytes, 0);
  e.key = to;
  e.blurred.resize(rowBytes * std::size_t(blur.reducedHeight()));
  e.inputKept = false;
}

std::optional<BackdropCache::Kept> BackdropCache::keptFor(const void* owner, std::size_t op) {
  const std::size_t i = siteIndex(owner, op);
  if (i == entries_.size()) return std::nullopt;
  Entry& e = entries_[i];
  e.used = true;
  ++reused_;
  return Kept{e.key, e.blurred};
}

const BackdropCache::Key* BackdropCache::keyFor(const void* owner, std::size_t op) const {
  const std::size_t i = siteIndex(owner, op);
  return i < entries_.size() ? &entries_[i].key : nullptr;
}

bool BackdropCache::patch(const void* owner, std::size_t op, BlurWindow changed, const std::uint8_t* pixels,
                          int stride) {
  const std::size_t i = siteIndex(owner, op);
  if (i == entries_.size()) return false;
  Entry& e = entries_[i];
  const Key& k = e.key;
  const ReducedBlur blur = k.blur();
  const BlurPart part = blurPartOf(k, changed);
  if (part.reduced.x1 <= part.reduced.x0 || part.reduced.y1 <= part.reduced.y0) return true;
  shrinkAndBlurPart(pixels + std::size_t(k.y0) * stride + std::size_t(k.x0) * 4, stride, 4, blur, TileMode::clamp,
                    part.reduced, e.blurred.data(), blur.reducedWidth() * 4);
  // The kept input is no longer what the copy was made from.
  e.inputKept = false;
  return true;
}

std::size_t BackdropCache::keptInputBytes() const {
  std::size_t bytes = 0;
  for (const Entry& e : entries_) bytes += e.input.size();
  return bytes;
}

const std::vector<std::uint8_t>& BackdropCache::blurred(const Key& key, const std::uint8_t* input, int stride,
                                                        const Make& make) {
  Entry& entry = entryFor(key);
  entry.used = true;
  const int rowBytes = key.width() * 4, rows = key.height();
  const std::size_t inputBytes = std::size_t(rowBytes) * std::size_t(std::max(rows, 0));
  if (entry.inputKept && !entry.blurred.empty()) {
    if (sameRows(entry.input, input, stride, rowBytes, rows)) {
      entry.changedInARow = 0;
      entry.rest = kRestFrames;
      ++reused_;
      return entry.blurred;
    }
    noteChanged(entry);
  }
  make(entry.blurred);
  // The copy is written over the last one in place: a vector emptied and
  // grown again would first be filled with zeros. A resting entry keeps its
  // buffer for its next copy; one over the budget lets it go.
  const bool resting = entry.framesWithoutCopy > 0;
  if (resting) --entry.framesWithoutCopy;
  entry.inputKept = false;
  if (resting) return entry.blurred;
  if (keptInputBytes() - entry.input.size() + inputBytes > kMaxInputBytes) {
    entry.input = {};
    return entry.blurred;
  }
  entry.input.resize(inputBytes);
  for (int y = 0; y < rows; ++y) {
    std::memcpy(entry.input.data() + std::size_t(y) * rowBytes, input + std::size_t(y) * stride, rowBytes);
  }
  entry.inputKept = true;
  return entry.blurred;
}

void BackdropCache::endFrame() {
  for (Entry& e : entries_) {
    e.idleFrames = e.used ? 0 : e.idleFrames + 1;
    e.used = false;
    e.reserved = false;
  }
  std::erase_if(entries_, [](const Entry& e) { return e.idleFrames > kIdleFramesKept; });
  reused_ = 0;
}

BackdropCache::Key backdropKey(const PixelRect& read, const PixelRect& bounds, double sigmaX, double sigmaY,
                               const void* owner, std::size_t op) {
  const PixelRect box = read.intersect(bounds);
  BackdropCache::Key key{box.left,
                         box.top,
                         box.right,
                         box.bottom,
                         sigmaX,
                         sigmaY,
                         blurReduction(sigmaX, sigmaY, box.width(), box.height()),
                         owner,
                         op};
  if (read.top < bounds.top && read.bottom <= bounds.bottom && !box.isEmpty())
    key.lead = (key.factor - box.height() % key.factor) % key.factor;
  return key;
}

BlurPart blurPartOf(const BackdropCache::Key& key, BlurWindow changed) {
  BlurPart part =
      blurPartReached(key.blur(), {changed.x0 - key.x0, changed.y0 - key.y0, changed.x1 - key.x0, changed.y1 - key.y0});
  for (BlurWindow* w : {&part.input, &part.output})
    *w = {w->x0 + key.x0, w->y0 + key.y0, w->x1 + key.x0, w->y1 + key.y0};
  return part;
}

const std::vector<std::uint8_t>& blurredBackdrop(BackdropCache* cache, const BackdropCache::Key& key,
                                                 const std::uint8_t* input, int stride,
                                                 std::vector<std::uint8_t>& made) {
  const ReducedBlur blur = key.blur();
  auto make = [&](std::vector<std::uint8_t>& out) {
    out.resize(std::size_t(blur.reducedWidth()) * std::size_t(blur.reducedHeight()) * 4);
    shrinkAndBlur(input, stride, 4, blur, TileMode::clamp, out.data(), blur.reducedWidth() * 4);
  };
  if (cache) return cache->blurred(key, input, stride, make);
  make(made);
  return made;
}

}  // namespace engine
