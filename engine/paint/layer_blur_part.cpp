// The compositor's backdrop blurs blurred again in part: a glass bar whose
// blur reads what changed before it only near its edge (a list's rows
// beside a side bar, a card's shadow reaching into its band) keeps its
// blurred copy and blurs again only the part of it the change reaches
// (blur_part.h), enlarging that part into the pixels that read it. The
// rest of the bar is not drawn.
//
// A blur is so when: its copy is kept (a layer's own operation outside any
// group: BackdropCache), it is not carried by moved pixels nor in a layer
// drawn over its underlay, it was at the same place in the last frame (its
// area, reach and operation), and what changed before it within what it
// reads lies outside its area (its band only; a change under the bar
// itself, or of the bar, blurs it whole). The damage then holds the pixels
// the part is blurred from, drawn in order up to the blur as in any frame,
// and those whose enlargement reads the part; the blur, met in the damage,
// blurs that part again from them and enlarges what the damage holds of its
// area from the copy.
//
// A blur carried by a moved layer that reads past the window's lower or
// upper edge (a glass panel at the foot of a turning page) is so too: its
// copy is moved with the layer and cut at the edge again, and the part near
// the edge, which the strip that came into view and the clamped edge
// changed, is blurred again (edgePatchFor()). Past the upper edge its
// blocks are counted from its foot (backdropKey()), so those the edge did
// not cut are the moved copy's.
#include <algorithm>

#include "paint/layer_compositor.h"

namespace engine {
namespace {

PixelRect toRect(const BlurWindow& w) { return {w.x0, w.y0, w.x1, w.y1}; }

// Blurring a part costs less than the whole only while the part is well
// short of it.
constexpr long long kMostOfTheBlur = 3;  // quarters

}  // namespace

LayerCompositor::BlurPatch LayerCompositor::patchFor(const Reach& reach, const PixelRect& read,
                                                     BackdropCache* backdrops, std::size_t ownChange) const {
  if (reach.pastEdge != WindowEdge::none) return edgePatchFor(reach, read, backdrops, ownChange);
  if (!reach.keepable || !backdrops || reach.carrier) return {};
  if (std::any_of(relays_.begin(), relays_.end(),
                  [&](const Relay& r) { return within(visits_, reach.owner, r.layer); }))
    return {};
  const bool samePlace = std::any_of(lastReaches_.begin(), lastReaches_.end(), [&](const Reach& last) {
    return last.owner == reach.owner && last.op == reach.op && last.area == reach.area && last.margin == reach.margin;
  });
  const BackdropCache::Key* key = backdrops->keyFor(reach.owner, reach.op);
  if (!samePlace || !key) return {};
  // What changed before it within what it reads: as resolveReaches() finds
  // its input changed.
  PixelRect changed;
  for (std::size_t k = 0; k < changes_.size(); ++k) {
    const Change& c = changes_[k];
    if (k != ownChange && c.at <= reach.at && c.area.overlaps(read))
      changed = changed.expandToInclude(c.area.intersect(read));
  }
  for (const Moved& m : moved_) {
    if (m.at <= reach.at && m.area.overlaps(read)) changed = changed.expandToInclude(m.area.intersect(read));
  }
  for (const Relay& r : relays_) {
    if (r.at <= reach.at && r.area.overlaps(read)) changed = changed.expandToInclude(r.area.intersect(read));
  }
  if (changed.isEmpty() || changed.overlaps(reach.area)) return {};
  const BlurPart part = blurPartOf(*key, {changed.left, changed.top, changed.right, changed.bottom});
  const PixelRect input = toRect(part.input), box{key->x0, key->y0, key->x1, key->y1};
  if (input.area() * 4 >= box.area() * kMostOfTheBlur) return {};
  return {changed, input, toRect(part.output).intersect(reach.area)};
}

std::optional<LayerCompositor::CarriedBlur> LayerCompositor::carriedToEdge(const Reach& reach,
                                                                           const BackdropCache& backdrops) const {
  const auto m = std::find_if(moved_.begin(), moved_.end(), [&](const Moved& m) { return m.layer == reach.carrier; });
  const BackdropCache::Key* last = backdrops.keyFor(reach.owner, reach.op);
  if (m == moved_.end() || !last) return std::nullopt;
  // The box it reads now, cut at the window's edges: the last one moved
  // with its layer at the end that is in the window, with the same
  // reduction and its blocks on the moved copy's grid.
  const int dy = m->dy;
  const BackdropCache::Key next =
      backdropKey(reach.exactRead, frame_, last->sigmaX, last->sigmaY, last->owner, last->op);
  const bool sameEnd = reach.pastEdge == WindowEdge::top ? next.y1 == last->y1 + dy : next.y0 == last->y0 + dy;
  if (!sameEnd || next.height() <= 0 || next.x0 != last->x0 || next.x1 != last->x1 || next.factor != last->factor ||
      (next.blocks().top - last->blocks().top - dy) % next.factor != 0)
    return std::nullopt;
  return CarriedBlur{dy, next};
}

LayerCompositor::BlurPatch LayerCompositor::edgePatchFor(const Reach& reach, const PixelRect& read,
                                                         BackdropCache* backdrops, std::size_t ownChange) const {
  if (!reach.keepable || !backdrops) return {};
  const auto carried = carriedToEdge(reach, *backdrops);
  if (!carried) return {};
  const BackdropCache::Key &last = *backdrops->keyFor(reach.owner, reach.op), &next = carried->to;
  const int dy = carried->dy, f = next.factor;
  PixelRect edge;
  if (reach.pastEdge == WindowEdge::bottom) {
    // The last blocks of the two boxes (the last one's moved), which the
    // edge cut or the strip changed, and the strip that came into view.
    const int from = std::min({last.y1 + dy - f, next.y1 - f, frame_.bottom + std::min(dy, 0)});
    edge = {read.left, std::max(from, next.y0), read.right, std::max(next.y1, read.bottom)};
  } else {
    // The first blocks of the two boxes, and the strip.
    const int end = std::max({last.blocks().top + dy + f, next.blocks().top + f, frame_.top + std::max(dy, 0)});
    edge = {read.left, std::min(next.y0, read.top), read.right, std::min(end, next.y1)};
  }
  for (std::size_t k = 0; k < changes_.size(); ++k) {
    const Change& c = changes_[k];
    if (k != ownChange && c.at <= reach.at && c.area.overlaps(read) && !edge.contains(c.area.intersect(read)))
      return {};
  }
  for (const Moved& m : moved_) {
    if (m.layer != reach.carrier && m.at <= reach.at && m.area.overlaps(read)) return {};
  }
  for (const Relay& r : relays_) {
    if (within(visits_, reach.owner, r.layer) || (r.at <= reach.at && r.area.overlaps(read))) return {};
  }
  const BlurPart part = blurPartOf(next, {edge.left, edge.top, edge.right, edge.bottom});
  const PixelRect input = toRect(part.input), box{next.x0, next.y0, next.x1, next.y1};
  if (input.area() * 4 >= box.area() * kMostOfTheBlur) return {};
  return {edge, input, toRect(part.output).intersect(reach.area), carried};
}

bool LayerCompositor::patchesBackdrop(const void* owner, std::size_t op, PixelRect& changed) const {
  const auto it =
      std::find_if(patched_.begin(), patched_.end(), [&](const Patched& p) { return p.owner == owner && p.op == op; });
  if (it == patched_.end()) return false;
  changed = it->changed;
  return true;
}

}  // namespace engine
