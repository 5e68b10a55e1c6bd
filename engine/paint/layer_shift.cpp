// The compositor's moves of the last frame's pixels: a layer that only
// moved by whole device pixels since the last frame (a scrolled list's
// content) is moved in the last frame's pixels, and only the strip that
// came into view, what changed in it and what is drawn over it are drawn
// again.
//
// A layer is moved so when, in both frames: its device matrix differs by a
// translation of whole pixels alone, at the same place (clip and clip
// shapes); every clip it is drawn under, up to the frame, is a rectangle on
// whole device pixels; no group is open around it; and under it, within its
// clip, lies one plain colour (the frame's ground, or an opaque fill that
// covers the clip) and nothing else. The last frame's pixels inside its
// clip are then that colour, the layer, and what is drawn over it: moving
// them moves the layer, and what is drawn over it is drawn again where it
// is and where its pixels went. Effects in the layer and effects over it
// that read its pixels are redrawn whole.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "paint/layer_compositor.h"

namespace engine {
namespace {

bool isWhole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

PixelRect movedBy(const PixelRect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

bool sameLinearPart(const Matrix& a, const Matrix& b) { return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d; }

// A paint that fills with one opaque colour.
bool plainOpaque(const Paint& p) {
  return p.color.isOpaque() && !p.shader && !p.colorFilter && !(p.imageFilter && !p.imageFilter->isNoop()) &&
         p.maskBlurSigma == 0 && (p.blendMode == BlendMode::srcOver || p.blendMode == BlendMode::src);
}

// The whole device pixels inside `device`.
PixelRect wholeInside(const Rect& device) {
  return {int(std::ceil(device.left - 1e-6)), int(std::ceil(device.top - 1e-6)), int(std::floor(device.right + 1e-6)),
          int(std::floor(device.bottom + 1e-6))};
}

// The whole device pixels of the band of `rrect` between its corners
// (across its width), under an axis-aligned `matrix`: there it covers each
// pixel whole, as a rectangle does.
PixelRect straightBand(const RRect& rrect, const Matrix& matrix) {
  if (!matrix.isAxisAligned()) return {};
  const RRect r = rrect.scaledRadii();
  const Rect band{r.rect.left, r.rect.top + std::max(r.topLeft.y, r.topRight.y), r.rect.right,
                  r.rect.bottom - std::max(r.bottomLeft.y, r.bottomRight.y)};
  if (band.isEmpty()) return {};
  return wholeInside(matrix.mapRect(band));
}

// The state a list's operations are played in, as far as a move asks.
struct Level {
  Matrix matrix;
  // The rectangle clips on whole device pixels (a rounded clip's band
  // between its corners).
  PixelRect clip;
  // Where it may draw: `clip` with rounded clips whole.
  PixelRect reach;
  // A clip of another shape (or off whole pixels) is open.
  bool shaped = false;
  bool group = false;
};

// The colour `op` leaves on every pixel of `region`, when it is an opaque
// fill that covers it.
std::optional<Color> coveringFill(const Op& op, const Level& level, const PixelRect& region) {
  if (level.shaped || level.group || !level.clip.contains(region)) return std::nullopt;
  if (const auto* c = std::get_if<op::DrawColor>(&op)) {
    if (c->color.isOpaque() && (c->mode == BlendMode::srcOver || c->mode == BlendMode::src)) return c->color;
    return std::nullopt;
  }
  if (const auto* p = std::get_if<op::DrawPaint>(&op)) {
    if (plainOpaque(p->paint)) return p->paint.color;
    return std::nullopt;
  }
  if (const auto* r = std::get_if<op::DrawRect>(&op)) {
    if (!plainOpaque(r->paint) || r->paint.style != PaintStyle::fill || !level.matrix.isAxisAligned()) {
      return std::nullopt;
    }
    const Rect d = level.matrix.mapRect(r->rect);
    if (d.left <= region.left && d.top <= region.top && d.right >= region.right && d.bottom >= region.bottom) {
      return r->paint.color;
    }
  }
  // A sheet's rounded fill, the region between its corners.
  if (const auto* r = std::get_if<op::DrawRRect>(&op)) {
    if (plainOpaque(r->paint) && r->paint.style == PaintStyle::fill &&
        straightBand(r->rrect, level.matrix).contains(region)) {
      return r->paint.color;
    }
  }
  return std::nullopt;
}

// What `list` (drawn with `device`) draws before its operation `index`,
// within `region`: `plain` when that is nothing but opaque fills covering
// the region (`fill`: the last), and the clips open at `index` when they
// are rectangles on whole device pixels. Nothing when a clip of another
// shape or a group is open there, or (`needPlain`) something else is drawn.
struct Below {
  std::optional<Color> fill;
  PixelRect clip;
  PixelRect reach;
};

std::optional<Below> below(const DisplayList& list, std::size_t index, const Matrix& device, const PixelRect& region,
                           const PixelRect& frame, bool needPlain) {
  std::vector<Level> levels{{device, frame, frame}};
  Below out;
  // Something other than a covering fill drawn last within the region.
  bool hidden = false;
  for (std::size_t i = 0; i < index && i < list.ops.size(); ++i) {
    const Op& op = list.ops[i];
    if (std::holds_alternative<op::Save>(op)) {
      levels.push_back(levels.back());
      continue;
    }
    if (std::holds_alternative<op::Restore>(op)) {
      if (levels.size() > 1) levels.pop_back();
      continue;
    }
    if (const auto* t = std::get_if<op::Transform>(&op)) {
      levels.back().matrix = levels.back().matrix.preConcat(t->matrix);
      if (!levels.back().matrix.isAxisAligned()) levels.back().shaped = true;
      continue;
    }
    if (const auto* c = std::get_if<op::ClipRect>(&op)) {
      Level& top = levels.back();
      const Rect r = top.matrix.mapRect(c->rect);
      if (!top.matrix.isAxisAligned() || !isWhole(r.left) || !isWhole(r.top) || !isWhole(r.right) ||
          !isWhole(r.bottom)) {
        top.shaped = true;
      } else {
        top.clip = top.clip.intersect(coveringPixels(r));
        top.reach = top.reach.intersect(coveringPixels(r));
      }
      continue;
    }
    if (const auto* c = std::get_if<op::ClipRRect>(&op)) {
      // A rounded clip (a sheet's) lets whole pixels through between its
      // corners: there it clips as a rectangle, and the corners' bands are
      // drawn again (tryMove()).
      Level& top = levels.back();
      const PixelRect band = straightBand(c->rrect, top.matrix);
      if (band.isEmpty()) {
        top.shaped = true;
      } else {
        top.clip = top.clip.intersect(band);
        top.reach = top.reach.intersect(coveringPixels(top.matrix.mapRect(c->rrect.rect)));
      }
      continue;
    }
    if (std::holds_alternative<op::ClipPath>(op)) {
      levels.back().shaped = true;
      continue;
    }
    if (const auto* l = std::get_if<op::SaveLayer>(&op)) {
      levels.push_back(levels.back());
      levels.back().group = true;
      // A backdrop blur draws: judged as a drawing below.
      if (!l->backdrop) continue;
    }
    if (!needPlain) continue;
    const Rect bounds = i < list.opBounds.size() ? list.opBounds[i] : Rect::largest();
    if (bounds.isEmpty() || !coveringPixels(device.mapRect(bounds)).inflate(1).overlaps(region)) continue;
    const std::optional<Color> fill = coveringFill(op, levels.back(), region);
    // An opaque fill over the whole region hides what was drawn before it
    // (the page under a sheet).
    if (fill) {
      out.fill = fill;
      hidden = false;
      continue;
    }
    hidden = true;
  }
  if (hidden) return std::nullopt;
  if (levels.back().shaped) return std::nullopt;
  if (std::any_of(levels.begin(), levels.end(), [](const Level& l) { return l.group; })) return std::nullopt;
  out.clip = levels.back().clip;
  out.reach = levels.back().reach;
  return out;
}

}  // namespace

bool LayerCompositor::within(const Visits& visits, const void* key, const void* ancestor) {
  while (key) {
    if (key == ancestor) return true;
    const auto it = visits.find(key);
    if (it == visits.end()) return false;
    key = it->second.parent;
  }
  return false;
}

const LayerCompositor::Moved* LayerCompositor::movedHolding(const Visits& visits, const void* key) const {
  for (const Moved& m : moved_) {
    if (within(visits, key, m.layer)) return &m;
  }
  return nullptr;
}

bool LayerCompositor::movedLayer(const void* key) const {
  return std::any_of(moved_.begin(), moved_.end(), [&](const Moved& m) { return m.layer == key; });
}

std::uint64_t LayerCompositor::lastPartWithin(const Visits& visits, const void* key) {
  std::uint64_t last = 0;
  for (const auto& [k, v] : visits) {
    if (within(visits, k, key) && !v.parts.empty()) last = std::max(last, v.parts.back().second);
  }
  return last;
}

void LayerCompositor::forEachDrawnOver(const Visits& visits, const void* key, const PixelRect& area,
                                       const std::function<void(const PixelRect&)>& add) {
  const std::uint64_t last = lastPartWithin(visits, key);
  for (const auto& [k, v] : visits) {
    if (!v.list || within(visits, k, key)) continue;
    const DisplayList& list = *v.list;
    for (std::size_t i = 0; i < list.ops.size() && i < list.opBounds.size(); ++i) {
      const Op& op = list.ops[i];
      const auto* group = std::get_if<op::SaveLayer>(&op);
      if ((changesState(op) && !(group && group->backdrop)) || std::holds_alternative<op::DrawLayer>(op)) continue;
      if (list.opBounds[i].isEmpty() || orderOf(v, i).part <= last) continue;
      const PixelRect r = coveringPixels(v.device.mapRect(list.opBounds[i])).inflate(1).intersect(v.clip);
      if (r.overlaps(area)) add(r);
    }
  }
}

void LayerCompositor::findMoves(Damage& damage, Color ground) {
  // Outermost first: the layers a moved one holds move with it.
  std::vector<std::pair<int, const void*>> candidates;
  for (const auto& [key, visit] : visits_) {
    if (!visit.parent || !visit.list) continue;
    const auto it = previous_.find(key);
    if (it == previous_.end()) continue;
    const Visit& before = it->second;
    if (!before.device.isAxisAligned() || !sameLinearPart(before.device, visit.device) || before.clip != visit.clip ||
        before.place != visit.place) {
      continue;
    }
    const double dx = visit.device.tx - before.device.tx, dy = visit.device.ty - before.device.ty;
    if (!isWhole(dx) || !isWhole(dy) || (std::lround(dx) == 0 && std::lround(dy) == 0)) continue;
    int depth = 0;
    for (auto p = visits_.find(visit.parent); p != visits_.end(); p = visits_.find(p->second.parent)) ++depth;
    candidates.emplace_back(depth, key);
  }
  std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, key] : candidates) {
    if (movedHolding(visits_, key) || underlaid(visits_, key)) continue;
    if (!tryMove(key, damage, ground)) noteUnderlay(key);
  }
}

LayerCompositor::WindowEdge LayerCompositor::readsPastEdge(const Reach& reach, const PixelRect& read,
                                                           const PixelRect& keptClip, int dx, int dy) const {
  // Moved up or down, its read past the moved pixels at one end (into the
  // strip that came into view, or past the window's edge) and its other
  // end inside the window in this frame and the last (its reduced copy's
  // blocks are counted from there: backdropKey()); what it reads in the
  // window moved pixels but for the strip.
  if (!reach.readsFrame || dx != 0 || dy == 0) return WindowEdge::none;
  const auto last = std::find_if(lastReaches_.begin(), lastReaches_.end(),
                                 [&](const Reach& r) { return r.owner == reach.owner && r.op == reach.op; });
  if (last == lastReaches_.end()) return WindowEdge::none;
  const PixelRect lastRead = last->area.inflate(last->margin);
  const int keptTop = frame_.top + std::max(dy, 0), keptBottom = frame_.bottom + std::min(dy, 0);
  PixelRect moved;
  WindowEdge edge = WindowEdge::none;
  if (read.top >= frame_.top && lastRead.top >= frame_.top && read.bottom > keptBottom) {
    edge = WindowEdge::bottom;
    moved = {read.left, read.top, read.right, keptBottom};
  } else if (read.bottom <= frame_.bottom && lastRead.bottom <= frame_.bottom && read.top < keptTop) {
    edge = WindowEdge::top;
    moved = {read.left, keptTop, read.right, read.bottom};
  }
  return !moved.isEmpty() && keptClip.contains(moved) ? edge : WindowEdge::none;
}

bool LayerCompositor::tryMove(const void* key, Damage& damage, Color ground) {
  Visit& now = visits_.at(key);
  const Visit& before = previous_.at(key);
  // Its exact clip and what lies under it, the same in both frames.
  struct Under {
    Color color;
    PixelRect clip;
    PixelRect reach;
  };
  auto under = [&](const Visits& visits, const PixelRect& region) -> std::optional<Under> {
    std::optional<Color> color;
    PixelRect clip = frame_, reach = frame_;
    for (const void* child = key;;) {
      const Visit& c = visits.at(child);
      if (!c.parent) break;
      if (c.index == kNoIndex) return std::nullopt;
      const auto p = visits.find(c.parent);
      if (p == visits.end() || !p->second.list) return std::nullopt;
      const std::optional<Below> b = below(*p->second.list, c.index, p->second.device, region, frame_, !color);
      if (!b) return std::nullopt;
      clip = clip.intersect(b->clip);
      reach = reach.intersect(b->reach);
      if (!color) color = b->fill;
      child = c.parent;
    }
    return Under{color.value_or(ground), clip, reach};
  };
  const std::optional<Under> was = under(previous_, before.clip);
  const std::optional<Under> is = under(visits_, now.clip);
  if (!was || !is || was->color != is->color || was->clip != is->clip || was->reach != is->reach) return false;
  const int dx = int(std::lround(now.device.tx - before.device.tx));
  const int dy = int(std::lround(now.device.ty - before.device.ty));
  // Across the move, only the span its drawing covers in either frame
  // changes: the rest of its clip is the plain colour in both (the page
  // beside a column of rows, which a glass side bar's blur may read), and is
  // neither moved nor drawn.
  PixelRect area = is->clip;
  const PixelRect drawing = before.subtree.expandToInclude(now.subtree);
  if (dx == 0) area = area.intersect({drawing.left, area.top, drawing.right, area.bottom});
  if (dy == 0) area = area.intersect({area.left, drawing.top, area.right, drawing.bottom});
  const PixelRect kept = area.intersect(movedBy(area, dx, dy));
  if (kept.isEmpty()) return false;
  // Where the last frame's pixels of its whole clip land in it: what they
  // hold there is the plain colour and the layer, moved.
  const PixelRect keptClip = is->clip.intersect(movedBy(is->clip, dx, dy));

  const Order first = orderOf(now, 0);
  moved_.push_back({key, area, dx, dy, first});
  // What it draws outside the part moved (a rounded clip's corners) is
  // drawn again.
  const PixelRect outer = is->reach, inner = is->clip;
  for (const PixelRect& band : {PixelRect{outer.left, outer.top, outer.right, inner.top},
                                PixelRect{outer.left, inner.bottom, outer.right, outer.bottom},
                                PixelRect{outer.left, inner.top, inner.left, inner.bottom},
                                PixelRect{inner.right, inner.top, outer.right, inner.bottom}}) {
    change(damage, band.intersect(drawing), first);
  }
  shifts_.push_back({kept, dx, dy});
  // The strip that came into view.
  if (dy != 0)
    change(damage,
           dy > 0 ? PixelRect{area.left, area.top, area.right, kept.top}
                  : PixelRect{area.left, kept.bottom, area.right, area.bottom},
           first);
  if (dx != 0)
    change(damage,
           dx > 0 ? PixelRect{area.left, area.top, kept.left, area.bottom}
                  : PixelRect{kept.right, area.top, area.right, area.bottom},
           first);
  // A shape that the side it moves away from cut in the last frame was
  // drawn with other coverage near the cut than drawn whole (the rasterizer
  // cuts an outline across x, not down y): what it drew is drawn again where
  // it moved in, not moved.
  if (dx != 0 && before.list) {
    const int side = dx > 0 ? area.left : area.right;
    std::function<void(const DisplayList&, const Matrix&)> cut = [&](const DisplayList& list, const Matrix& device) {
      for (std::size_t i = 0; i < list.ops.size() && i < list.opBounds.size(); ++i) {
        const Op& op = list.ops[i];
        if (changesState(op) || list.opBounds[i].isEmpty() || std::holds_alternative<op::DrawColor>(op) ||
            std::holds_alternative<op::DrawPaint>(op) || std::holds_alternative<op::DrawRect>(op) ||
            std::holds_alternative<op::DrawImageRect>(op)) {
          continue;
        }
        const PixelRect r = coveringPixels(device.mapRect(list.opBounds[i]));
        if (r.left >= side || r.right <= side) continue;
        if (const auto* l = std::get_if<op::DrawLayer>(&op)) {
          if (const auto& child = l->layer->picture().displayList()) cut(*child, device.preConcat(l->place.matrix));
        } else if (const auto* p = std::get_if<op::DrawPicture>(&op)) {
          if (const auto& nested = p->picture.displayList()) cut(*nested, device.preConcat(p->place.matrix));
        } else if (const auto* rr = std::get_if<op::DrawRRect>(&op); rr && rr->rrect.rect.width() > 0) {
          // A rounded rectangle's outline is cut differently only near its
          // corners (within twice their width of its side, as measured):
          // cut along its straight edges (a card wider than the move), it
          // is drawn as whole.
          const RRect corners = rr->rrect.scaledRadii();
          const double width = r.right - r.left, rect = corners.rect.width();
          const int left = int(std::ceil(2 * width * std::max(corners.topLeft.x, corners.bottomLeft.x) / rect)) + 2;
          const int right = int(std::ceil(2 * width * std::max(corners.topRight.x, corners.bottomRight.x) / rect)) + 2;
          for (const PixelRect& band : {PixelRect{r.left, r.top, r.left + left, r.bottom},
                                        PixelRect{r.right - right, r.top, r.right, r.bottom}}) {
            if (band.left < side && band.right > side) change(damage, movedBy(band, dx, dy).intersect(area), first);
          }
        } else {
          change(damage, movedBy(r, dx, dy).intersect(area), first);
        }
      }
    };
    cut(*before.list, before.device);
  }

  // What is drawn over it: where it is now, and where its last pixels went.
  // Drawn after it, that changes nothing an effect inside it reads.
  const Order after{lastPartWithin(visits_, key) + 1, 0};
  forEachDrawnOver(visits_, key, area, [&](const PixelRect& r) { change(damage, r.intersect(area), after); });
  forEachDrawnOver(previous_, key, area,
                   [&](const PixelRect& r) { change(damage, movedBy(r, dx, dy).intersect(area), after); });

  // Effects inside it read around themselves, past what moved: one whose
  // reach lies in the moved pixels (a glass card in the list, over the
  // plain page) reads there what it read before, moved, and its pixels
  // moved with the layer, unless a change reaches it (resolveReaches());
  // any other is redrawn whole.
  for (Reach& reach : reaches_) {
    if (!within(visits_, reach.owner, key)) continue;
    PixelRect read = reach.area.inflate(reach.margin);
    // A blur reading the frame repeats its edge past it: along an axis the
    // layer did not move, it reads there what it read before (a card as
    // wide as the window).
    if (reach.readsFrame && dx == 0)
      read = {std::max(read.left, frame_.left), read.top, std::min(read.right, frame_.right), read.bottom};
    if (reach.readsFrame && dy == 0)
      read = {read.left, std::max(read.top, frame_.top), read.right, std::min(read.bottom, frame_.bottom)};
    if (keptClip.contains(read)) {
      reach.carrier = key;
    } else if (const WindowEdge edge = readsPastEdge(reach, read, keptClip, dx, dy); edge != WindowEdge::none) {
      // Blurred again near the edge, or whole (resolveReaches()).
      reach.carrier = key;
      reach.pastEdge = edge;
    } else {
      change(damage, reach.area, reach.at);
    }
  }

  if (before.list != now.list) addChanges(*before.list, *now.list, now, damage);
  // The layers it holds: unchanged where they moved with it.
  for (auto& [k, v] : visits_) {
    if (k == key || !within(visits_, k, key)) continue;
    const Order at = orderOf(v, 0);
    const auto it = previous_.find(k);
    if (it == previous_.end()) {
      change(damage, v.own, at);
      continue;
    }
    const Visit& b = it->second;
    if (!within(previous_, k, key)) {
      change(damage, b.own, at);
      change(damage, movedBy(b.own, dx, dy).intersect(area), at);
      change(damage, v.own, at);
      continue;
    }
    const bool movedWith = sameLinearPart(b.device, v.device) && std::abs(v.device.tx - b.device.tx - dx) < 1e-6 &&
                           std::abs(v.device.ty - b.device.ty - dy) < 1e-6 && b.place == v.place;
    if (!movedWith) {
      change(damage, movedBy(b.own, dx, dy).intersect(area), at);
      change(damage, v.own, at);
    } else if (b.list != v.list) {
      if (b.list && v.list) {
        addChanges(*b.list, *v.list, v, damage);
      } else {
        change(damage, movedBy(b.own, dx, dy).intersect(area), at);
        change(damage, v.own, at);
      }
    }
  }
  return true;
}

}  // namespace engine
