#include "paint/layer_compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "paint/blur.h"
#include "paint/frame_prefix.h"

namespace engine {
namespace {

PixelRect toPixels(const Rect& r) { return coveringPixels(r); }

std::uint64_t mix(std::uint64_t place, std::uint64_t state, bool inGroup) {
  std::uint64_t h = place ^ (state + 0x9e3779b97f4a7c15ull + (place << 6) + (place >> 2));
  return inGroup ? h * 1099511628211ull + 1 : h;
}

bool samePaint(const Paint& a, const Paint& b) {
  return a.color == b.color && a.style == b.style && a.strokeWidth == b.strokeWidth && a.strokeCap == b.strokeCap &&
         a.strokeJoin == b.strokeJoin && a.strokeMiterLimit == b.strokeMiterLimit && a.blendMode == b.blendMode &&
         a.antiAlias == b.antiAlias && a.filterQuality == b.filterQuality &&
         (a.shader == b.shader || (a.shader && b.shader && *a.shader == *b.shader)) && a.colorFilter == b.colorFilter &&
         a.imageFilter == b.imageFilter && a.maskBlurSigma == b.maskBlurSigma;
}

bool sameImage(const Image& a, const Image& b) {
  return a.pixels() == b.pixels() && a.width() == b.width() && a.height() == b.height() && a.scale() == b.scale();
}

// Two operations that draw the same (in the same state).
struct SameOp {
  template <class A, class B>
  bool operator()(const A&, const B&) const {
    return false;
  }
  bool operator()(const op::Save&, const op::Save&) const { return true; }
  bool operator()(const op::Restore&, const op::Restore&) const { return true; }
  bool operator()(const op::SaveLayer& a, const op::SaveLayer& b) const {
    return a.bounds == b.bounds && samePaint(a.paint, b.paint) && a.backdrop == b.backdrop;
  }
  bool operator()(const op::Transform& a, const op::Transform& b) const { return a.matrix == b.matrix; }
  bool operator()(const op::ClipRect& a, const op::ClipRect& b) const { return a.rect == b.rect && a.aa == b.aa; }
  bool operator()(const op::ClipRRect& a, const op::ClipRRect& b) const { return a.rrect == b.rrect && a.aa == b.aa; }
  bool operator()(const op::ClipPath& a, const op::ClipPath& b) const { return a.path == b.path && a.aa == b.aa; }
  bool operator()(const op::DrawColor& a, const op::DrawColor& b) const {
    return a.color == b.color && a.mode == b.mode;
  }
  bool operator()(const op::DrawPaint& a, const op::DrawPaint& b) const { return samePaint(a.paint, b.paint); }
  bool operator()(const op::DrawLine& a, const op::DrawLine& b) const {
    return a.p1 == b.p1 && a.p2 == b.p2 && samePaint(a.paint, b.paint);
  }
  bool operator()(const op::DrawRect& a, const op::DrawRect& b) const {
    return a.rect == b.rect && samePaint(a.paint, b.paint);
  }
  bool operator()(const op::DrawRRect& a, const op::DrawRRect& b) const {
    return a.rrect == b.rrect && samePaint(a.paint, b.paint);
  }
  bool operator()(const op::DrawDRRect& a, const op::DrawDRRect& b) const {
    return a.outer == b.outer && a.inner == b.inner && samePaint(a.paint, b.paint);
  }
  bool operator()(const op::DrawOval& a, const op::DrawOval& b) const {
    return a.rect == b.rect && samePaint(a.paint, b.paint);
  }
  bool operator()(const op::DrawArc& a, const op::DrawArc& b) const {
    return a.oval == b.oval && a.start == b.start && a.sweep == b.sweep && a.useCenter == b.useCenter &&
           samePaint(a.paint, b.paint);
  }
  bool operator()(const op::DrawPath& a, const op::DrawPath& b) const {
    return a.path == b.path && samePaint(a.paint, b.paint);
  }
  bool operator()(const op::DrawImageRect& a, const op::DrawImageRect& b) const {
    return sameImage(a.image, b.image) && a.src == b.src && a.dst == b.dst && samePaint(a.paint, b.paint);
  }
  bool operator()(const op::DrawParagraph& a, const op::DrawParagraph& b) const {
    return a.paragraph == b.paragraph && a.offset == b.offset;
  }
  bool operator()(const op::DrawPicture& a, const op::DrawPicture& b) const {
    return a.picture.displayList() == b.picture.displayList() && a.place == b.place && a.keep == b.keep;
  }
  bool operator()(const op::DrawLayer& a, const op::DrawLayer& b) const {
    return a.layer == b.layer && a.place == b.place;
  }
};

// Operations that draw nothing by themselves (their effect shows in the
// state of those that follow); a layer accounts for itself.
bool drawsNothingItself(const Op& op) {
  if (const auto* layer = std::get_if<op::SaveLayer>(&op)) return !layer->backdrop;
  return std::holds_alternative<op::Save>(op) || std::holds_alternative<op::Restore>(op) ||
         std::holds_alternative<op::Transform>(op) || std::holds_alternative<op::ClipRect>(op) ||
         std::holds_alternative<op::ClipRRect>(op) || std::holds_alternative<op::ClipPath>(op) ||
         std::holds_alternative<op::DrawLayer>(op);
}

}  // namespace

bool changesState(const Op& op) {
  return std::holds_alternative<op::Save>(op) || std::holds_alternative<op::SaveLayer>(op) ||
         std::holds_alternative<op::Restore>(op) || std::holds_alternative<op::Transform>(op) ||
         std::holds_alternative<op::ClipRect>(op) || std::holds_alternative<op::ClipRRect>(op) ||
         std::holds_alternative<op::ClipPath>(op);
}

std::size_t closingOp(const DisplayList& list, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < list.ops.size(); ++i) {
    const Op& op = list.ops[i];
    if (std::holds_alternative<op::Save>(op) || std::holds_alternative<op::SaveLayer>(op)) {
      ++depth;
    } else if (std::holds_alternative<op::Restore>(op) && --depth == 0) {
      return i;
    }
  }
  return list.ops.size();
}

bool sameOp(const Op& a, const Op& b) { return std::visit(SameOp{}, a, b); }

bool groupOpenAt(const DisplayList& list, std::size_t index) {
  std::vector<bool> open;  // each save's: a group or not
  for (std::size_t i = 0; i < index && i < list.ops.size(); ++i) {
    const Op& op = list.ops[i];
    if (std::holds_alternative<op::Save>(op)) {
      open.push_back(false);
    } else if (std::holds_alternative<op::SaveLayer>(op)) {
      open.push_back(true);
    } else if (std::holds_alternative<op::Restore>(op) && !open.empty()) {
      open.pop_back();
    }
  }
  return std::find(open.begin(), open.end(), true) != open.end();
}

bool leadsToLayers(const Op& op) {
  if (std::holds_alternative<op::DrawLayer>(op)) return true;
  const auto* p = std::get_if<op::DrawPicture>(&op);
  return p && p->picture.displayList() && !p->picture.displayList()->nested.empty();
}

// --- LayerCompositor ---------------------------------------------------------------

LayerCompositor::LayerCompositor() = default;
LayerCompositor::~LayerCompositor() { reset(); }

void LayerCompositor::reset() {
  for (auto& [key, kept] : kept_) dropKept(kept);
  kept_.clear();
  keptBytes_ = 0;
  underlays_.clear();
  visits_.clear();
  previous_.clear();
  lastReaches_.clear();
  prefix_.reset();
}

void LayerCompositor::dropKept(Kept& kept) {
  if (kept.pixels) keptBytes_ -= std::size_t(kept.region.area()) * 4;
  kept.pixels.reset();
  kept.list.reset();
}

Damage LayerCompositor::prepare(const Picture& frame, int width, int height, double ratio, bool everything,
                                BackdropCache* backdrops, Color ground) {
  stats_ = {};
  drawn_.clear();
  reused_.clear();
  const PixelRect whole{0, 0, width, height};
  if (whole != frame_ || ratio != ratio_) {
    everything = true;
    reset();
  }
  frame_ = whole;
  ratio_ = ratio;
  // Enough for the window's layers a few times over; past it layers are
  // drawn in place.
  keptBudget_ = std::size_t(whole.area()) * 4 * 6;

  previous_.swap(visits_);
  visits_.clear();
  lastReaches_.swap(reaches_);
  reaches_.clear();
  changes_.clear();
  keptBackdrops_.clear();
  patched_.clear();
  moved_.clear();
  shifts_.clear();
  underlaid_.clear();
  relays_.clear();
  relayAreas_.clear();
  reads_.clear();
  drawings_.clear();
  drawingsKnown_ = false;
  parts_ = 0;
  // The last frame's places of a layer drawn twice are not all known.
  const bool hadDuplicate = std::exchange(duplicate_, false);
  if (frame.displayList())
    walk(*frame.displayList(), this, Matrix::scaling(ratio, ratio), whole, 0, false, nullptr, kNoIndex);
  // walk() keys the root by `this`; its list is the frame's own.
  if (auto it = visits_.find(this); it != visits_.end()) it->second.list = frame.displayList();

  Damage damage;
  if (shiftsPixels_ && !everything && !duplicate_ && !hadDuplicate) findMoves(damage, ground);
  for (auto& [key, visit] : visits_) {
    // A layer drawn at another place, or come or gone, changes all it
    // covers: as if drawn before everything else in it.
    const Order first = orderOf(visit, 0);
    auto it = previous_.find(key);
    if (movedHolding(visits_, key) || underlaid(visits_, key)) {
      if (it != previous_.end()) visit.stable = it->second.list == visit.list;
      continue;
    }
    if (it == previous_.end()) {
      change(damage, visit.own, first);
      continue;
    }
    const Visit& before = it->second;
    visit.stable = before.list == visit.list;
    const bool samePlace = before.device == visit.device && before.clip == visit.clip && before.place == visit.place;
    if (!samePlace) {
      change(damage, before.own, first);
      change(damage, visit.own, first);
    } else if (!visit.stable) {
      if (before.list && visit.list) {
        addChanges(*before.list, *visit.list, visit, damage);
      } else {
        change(damage, before.own, first);
        change(damage, visit.own, first);
      }
    }
  }
  for (const auto& [key, before] : previous_) {
    if (visits_.contains(key) || underlaid(previous_, key)) continue;
    // One that was in a moved layer went from where its pixels were moved.
    if (const Moved* m = movedHolding(previous_, key)) {
      change(damage,
             PixelRect{before.own.left + m->dx, before.own.top + m->dy, before.own.right + m->dx,
                       before.own.bottom + m->dy}
                 .intersect(m->area),
             {});
    } else {
      change(damage, before.own, {});
    }
  }
  if (everything || duplicate_ || hadDuplicate) change(damage, whole, {});
  settleUnderlays(damage);

  // Simplified before the effects are looked at, so what they are judged
  // by is the damage drawn (merging may widen it).
  damage.clipTo(whole);
  damage.simplify(whole);
  resolveReaches(damage, whole, backdrops);

  for (auto it = kept_.begin(); it != kept_.end();) {
    if (visits_.contains(it->first)) {
      ++it;
    } else {
      dropKept(it->second);
      it = kept_.erase(it);
    }
  }
  previous_.clear();
  return damage;
}

void LayerCompositor::change(Damage& damage, const PixelRect& area, Order at) {
  if (area.isEmpty()) return;
  damage.add(area);
  changes_.push_back({area, at});
}

void LayerCompositor::resolveReaches(Damage& damage, const PixelRect& whole, BackdropCache* backdrops) {
  // A backdrop blur reads what was drawn before it: while nothing drawn
  // before it changed within what it reads, its kept copy is what it would
  // make, and the damage inside it (what is drawn over it) takes its
  // backdrop from that copy. Any other effect the damage reaches is redrawn
  // whole, with what it reads, and so changes what it covers for the
  // effects drawn after it.
  for (Reach& reach : reaches_) reach.keepable = reach.keepable && backdrops && backdrops->has(reach.owner, reach.op);
  std::vector<bool> redrawn(reaches_.size(), false);
  // Redrawn backdrop blurs that read the band around them from the last
  // frame's pixels (reads()) rather than have it drawn again.
  std::vector<bool> bandKept(reaches_.size(), false);
  // After a sideways move the last frame's pixels around a blur are not
  // always those a full redraw puts there (shapes the moved layer's side
  // cut are drawn again where they moved in, tryMove()): the band is drawn.
  const bool sideways = std::any_of(moved_.begin(), moved_.end(), [](const Moved& m) { return m.dx != 0; });
  auto readOf = [&](const Reach& reach) { return reach.area.inflate(reach.margin).intersect(whole); };
  // Redrawn blurs blurred again only where their input changed: the part
  // (its change empty when redrawn whole) and the index of what they changed
  // in changes_.
  std::vector<BlurPatch> patchedBy(reaches_.size());
  std::vector<std::size_t> patchChange(reaches_.size(), kNoIndex);
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < reaches_.size(); ++i) {
      // A patched blur is looked at again: a blur redrawn after it was
      // judged may have changed more of what it reads.
      if (redrawn[i] && patchedBy[i].changed.isEmpty()) continue;
      const Reach& reach = reaches_[i];
      const PixelRect read = readOf(reach);
      if (read.isEmpty()) continue;
      // Pixels moved under it changed what it reads, though not damaged
      // (unless they carried it along).
      // So did a layer drawn again over its underlay; one inside it is drawn
      // with it.
      const bool moved = std::any_of(moved_.begin(), moved_.end(),
                                     [&](const Moved& m) {
                                       return m.layer != reach.carrier && m.at <= reach.at && m.area.overlaps(read);
                                     }) ||
                         std::any_of(relays_.begin(), relays_.end(), [&](const Relay& r) {
                           return within(visits_, reach.owner, r.layer) || (r.at <= reach.at && r.area.overlaps(read));
                         });
      const bool changedBefore = std::any_of(
          changes_.begin(), changes_.end(), [&](const Change& c) { return c.at <= reach.at && c.area.overlaps(read); });
      // One carried by moved pixels reads what it read, moved; drawn where
      // the damage reaches what it covers, it is drawn whole unless its copy
      // is kept.
      // One carried past the window's edge reads that edge anew.
      const bool inputChanged = moved || reach.pastEdge != WindowEdge::none ||
                                (reach.keepable  ? changedBefore
                                 : reach.carrier ? changedBefore || damage.overlaps(reach.area)
                                                 : damage.overlaps(read));
      if (!inputChanged) continue;
      if (const BlurPatch patch = patchFor(reach, read, backdrops, patchChange[i]); !patch.changed.isEmpty()) {
        if (redrawn[i] && patch.changed == patchedBy[i].changed) continue;
        redrawn[i] = true;
        grew = true;
        patchedBy[i] = patch;
        // What it draws changed where the part's enlargement lies.
        if (patchChange[i] < changes_.size()) {
          changes_[patchChange[i]].area = patch.output;
        } else {
          patchChange[i] = changes_.size();
          changes_.push_back({patch.output, reach.at});
        }
        damage.add(patch.input);
        damage.add(patch.output);
        damage.simplify(whole);
        continue;
      }
      if (redrawn[i]) {
        // Its change now reaches more than a part: blurred whole.
        patchedBy[i] = {};
        changes_[patchChange[i]].area = {};
      }
      redrawn[i] = true;
      grew = true;
      // What it draws changed, for the blurs drawn after it; the band it
      // reads is drawn again as it was, unless it reads the frame: then
      // only its area is drawn, and the band is read as the last frame
      // left it (below).
      changes_.push_back({reach.backdrop ? reach.area : read, reach.at});
      bandKept[i] = copiesReads_ && reach.readsFrame && !sideways;
      const PixelRect redraw = bandKept[i] ? reach.area.intersect(whole) : read;
      if (damage.contains(redraw)) continue;
      damage.add(redraw);
      damage.simplify(whole);
    }
    if (grew) continue;
    // Outside the damage, the frame's pixels are the last frame's (moved
    // where a layer moved): what a blur drawn at that point reads, unless
    // something drawn after it is there (a button beside a bar's title).
    // Where that is drawn anew too, the frame is drawn in order: the blur
    // finds it as it was when it is drawn. Else the band is drawn again.
    for (std::size_t i = 0; i < reaches_.size(); ++i) {
      if (!bandKept[i] || !drawnAfter(reaches_[i].at, readOf(reaches_[i]), damage)) continue;
      bandKept[i] = false;
      grew = true;
      damage.add(readOf(reaches_[i]));
      damage.simplify(whole);
    }
  }
  for (std::size_t i = 0; i < reaches_.size(); ++i) {
    if (bandKept[i] && !damage.contains(readOf(reaches_[i]))) reads_.push_back(readOf(reaches_[i]));
  }
  for (std::size_t i = 0; i < reaches_.size(); ++i) {
    const Reach& reach = reaches_[i];
    if (!patchedBy[i].changed.isEmpty()) {
      // One carried to the window's edge: its copy, moved, is cut there.
      if (const auto& carried = patchedBy[i].carried) backdrops->carry(reach.owner, reach.op, carried->dy, carried->to);
      patched_.push_back({reach.owner, reach.op, patchedBy[i].changed, patchedBy[i].input, reach.at});
      keptBackdrops_.emplace_back(reach.owner, reach.op);
      backdrops->reserve(reach.owner, reach.op);
    }
    if (redrawn[i]) continue;
    if (reach.carrier && backdrops) {
      const auto m =
          std::find_if(moved_.begin(), moved_.end(), [&](const Moved& m) { return m.layer == reach.carrier; });
      if (m != moved_.end()) backdrops->move(reach.owner, reach.op, m->dx, m->dy);
    }
    if (!reach.keepable) continue;
    keptBackdrops_.emplace_back(reach.owner, reach.op);
    backdrops->reserve(reach.owner, reach.op);
  }
}

bool LayerCompositor::drawnAfter(Order at, const PixelRect& region, const Damage& damage) {
  if (!drawingsKnown_) {
    drawingsKnown_ = true;
    for (const auto& [key, visit] : visits_) {
      if (!visit.list) continue;
      const DisplayList& list = *visit.list;
      for (std::size_t i = 0; i < list.ops.size() && i < list.opBounds.size(); ++i) {
        if (drawsNothingItself(list.ops[i]) || list.opBounds[i].isEmpty()) continue;
        drawings_.emplace_back(orderOf(visit, i),
                               toPixels(visit.device.mapRect(list.opBounds[i])).inflate(1).intersect(visit.clip));
      }
    }
  }
  return std::any_of(drawings_.begin(), drawings_.end(),
                     [&](const auto& d) { return !(d.first <= at) && !damage.covers(d.second.intersect(region)); });
}

bool LayerCompositor::placeOf(const void* owner, std::uint64_t& place, PixelRect& clip) const {
  const auto it = visits_.find(owner);
  if (it == visits_.end()) return false;
  place = it->second.place;
  clip = it->second.clip;
  return true;
}

bool LayerCompositor::keepsBackdrop(const void* owner, std::size_t op) const {
  return std::find(keptBackdrops_.begin(), keptBackdrops_.end(), std::pair{owner, op}) != keptBackdrops_.end();
}

LayerCompositor::Order LayerCompositor::orderOf(const Visit& visit, std::size_t op) {
  std::uint64_t part = 0;
  for (const auto& [first, number] : visit.parts) {
    if (first > op) break;
    part = number;
  }
  return {part, op};
}

void LayerCompositor::addChanges(const DisplayList& before, const DisplayList& now, Visit& visit, Damage& damage) {
  // What lies between the longest equal start and the longest equal end of
  // the two recordings changed; equal operations in equal states did not.
  const std::size_t n = before.ops.size(), m = now.ops.size();
  auto same = [&](std::size_t i, std::size_t j) {
    // A moved layer drawn under another matrix but the same clips: its move
    // is accounted for (its state's hash holds the matrix).
    const auto* a = std::get_if<op::DrawLayer>(&before.ops[i]);
    const auto* b = std::get_if<op::DrawLayer>(&now.ops[j]);
    if (a && b && a->layer == b->layer && (movedLayer(a->layer.get()) || underlaidLayer(a->layer.get()))) {
      return a->place.clip == b->place.clip && a->place.state == b->place.state &&
             a->place.inGroup == b->place.inGroup && before.opBounds[i] == now.opBounds[j];
    }
    return before.opState[i] == now.opState[j] && before.opBounds[i] == now.opBounds[j] &&
           std::visit(SameOp{}, before.ops[i], now.ops[j]);
  };
  std::size_t head = 0;
  while (head < n && head < m && same(head, head)) ++head;
  std::size_t tail = 0;
  while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
  if (n != m) visit.shiftedFrom = head;
  // An operation of the new recording is drawn where it is; one of the old
  // may have been drawn anywhere from the first that differs on, unless the
  // two draw the same layers at the same indices (a list's content moved,
  // a thumb after it): then it was drawn where the new one of its index is.
  const bool sameParts =
      n == m && before.nested == now.nested && std::ranges::all_of(now.nested, [&](std::size_t k) {
        const auto* a = std::get_if<op::DrawLayer>(&before.ops[k]);
        const auto* b = std::get_if<op::DrawLayer>(&now.ops[k]);
        const auto* p = std::get_if<op::DrawPicture>(&before.ops[k]);
        const auto* q = std::get_if<op::DrawPicture>(&now.ops[k]);
        return (a && b && a->layer == b->layer) || (p && q && p->picture.displayList() == q->picture.displayList());
      });
  auto add = [&](const DisplayList& list, std::size_t from, std::size_t to, bool current) {
    for (std::size_t i = from; i < to; ++i) {
      if (drawsNothingItself(list.ops[i]) || list.opBounds[i].isEmpty()) continue;
      change(damage, toPixels(visit.device.mapRect(list.opBounds[i])).inflate(1).intersect(visit.clip),
             orderOf(visit, current || sameParts ? i : head));
    }
  };
  add(before, head, n - tail, false);
  add(now, head, m - tail, true);
}

PixelRect LayerCompositor::walk(const DisplayList& list, const void* key, const Matrix& device, const PixelRect& clip,
                                std::uint64_t place, bool inGroup, const void* parent, std::size_t index) {
  if (visits_.contains(key)) {
    // Drawn twice in one frame: its places cannot be told apart.
    duplicate_ = true;
    return clip;
  }
  Visit& slot = visits_[key];
  slot.device = device;
  slot.clip = clip;
  slot.place = place;
  slot.parent = parent;
  slot.index = index;
  // Anti-aliasing reaches the pixel next to a bound.
  slot.own = list.hasOwnBounds ? toPixels(device.mapRect(list.ownBounds)).inflate(1).intersect(clip) : PixelRect{};
  const double scale = device.maxScale();
  const std::size_t firstReach = reaches_.size();
  for (const Effect& e : list.effects) {
    const PixelRect area = toPixels(device.mapRect(e.area)).inflate(1).intersect(clip);
    // The blur's reach, and a pixel for rounding: what it reads (a backdrop
    // blur reads no farther around its area; a filtered layer's blur spreads
    // no farther).
    Reach reach{area, blurMargin(e.sigma * scale) + 1,
                toPixels(device.mapRect(e.area)).intersect(clip).inflate(blurMargin(e.sigma * scale))};
    // In a group, a blur reads the group's own pixels, not the frame's.
    reach.keepable = e.kind == Effect::Kind::backdrop && e.own && !inGroup;
    reach.readsFrame = reach.keepable;
    reach.backdrop = e.kind == Effect::Kind::backdrop;
    reach.owner = key;
    reach.op = e.op;
    reaches_.push_back(reach);
  }
  std::vector<std::pair<std::size_t, std::uint64_t>> parts{{0, ++parts_}};
  PixelRect subtree = slot.own;
  walkNested(list, key, true, device, clip, place, inGroup, subtree, parts);
  // Recursion may have rehashed the map.
  Visit& visit = visits_[key];
  visit.subtree = subtree;
  visit.parts = std::move(parts);
  for (std::size_t i = firstReach; i < firstReach + list.effects.size(); ++i) {
    reaches_[i].at = orderOf(visit, reaches_[i].op);
  }
  return subtree;
}

void LayerCompositor::walkNested(const DisplayList& list, const void* owner, bool direct, const Matrix& device,
                                 const PixelRect& clip, std::uint64_t place, bool inGroup, PixelRect& subtree,
                                 std::vector<std::pair<std::size_t, std::uint64_t>>& parts) {
  for (std::size_t index : list.nested) {
    const Op& op = list.ops[index];
    if (const auto* l = std::get_if<op::DrawLayer>(&op)) {
      const auto& child = l->layer->picture().displayList();
      if (!child || child->ops.empty()) continue;
      const Matrix childDevice = device.preConcat(l->place.matrix);
      const PixelRect childClip = clip.intersect(toPixels(device.mapRect(l->place.clip)).inflate(1));
      const PixelRect drawn =
          walk(*child, l->layer.get(), childDevice, childClip, mix(place, l->place.state, l->place.inGroup),
               inGroup || l->place.inGroup, owner, direct ? index : kNoIndex);
      visits_[l->layer.get()].list = child;
      subtree = subtree.expandToInclude(drawn);
    } else if (const auto* p = std::get_if<op::DrawPicture>(&op)) {
      const auto& nested = p->picture.displayList();
      if (!nested || nested->nested.empty()) continue;
      const Matrix nestedDevice = device.preConcat(p->place.matrix);
      const PixelRect nestedClip = clip.intersect(toPixels(device.mapRect(p->place.clip)).inflate(1));
      // Its own operations are ordered as this one: only its layers part
      // the list here.
      std::vector<std::pair<std::size_t, std::uint64_t>> nestedParts;
      walkNested(*nested, owner, false, nestedDevice, nestedClip, mix(place, p->place.state, p->place.inGroup),
                 inGroup || p->place.inGroup, subtree, nestedParts);
    } else {
      continue;
    }
    // What follows is drawn after the layers just walked.
    parts.emplace_back(index + 1, ++parts_);
  }
}

std::size_t LayerCompositor::keepUntil(const DisplayList& list) {
  // Up to the first nested layer (or nested picture with layers), and
  // before any group still open there: a group must be drawn whole.
  std::size_t first = list.ops.size();
  for (std::size_t index : list.nested) {
    const Op& op = list.ops[index];
    const auto* p = std::get_if<op::DrawPicture>(&op);
    if (p && p->picture.displayList() && p->picture.displayList()->nested.empty()) continue;
    first = index;
    break;
  }
  if (first == list.ops.size()) return first;
  std::vector<std::pair<bool, std::size_t>> open;  // (is a group, index)
  for (std::size_t i = 0; i < first; ++i) {
    const Op& op = list.ops[i];
    if (std::holds_alternative<op::Save>(op)) {
      open.emplace_back(false, i);
    } else if (std::holds_alternative<op::SaveLayer>(op)) {
      open.emplace_back(true, i);
    } else if (std::holds_alternative<op::Restore>(op) && !open.empty()) {
      open.pop_back();
    }
  }
  for (const auto& [group, index] : open) {
    if (group) return index;
  }
  return first;
}

void LayerCompositor::noteDrawn(const void* layer) {
  if (drawn_.insert(layer).second) stats_.layersDrawn = int(drawn_.size());
}

void LayerCompositor::noteReused(const void* layer) {
  if (reused_.insert(layer).second) stats_.layersReused = int(reused_.size());
}

void LayerCompositor::drawDirect(LayerTarget& target, const Layer* layer, const DisplayList& list,
                                 const ReplayScope& scope, std::size_t drawFrom) {
  ReplayScope inner = scope;
  inner.drawFrom = drawFrom;
  inner.stopAt = kNoIndex;
  inner.owner = layer;
  if (target.replay(list, inner)) noteDrawn(layer);
}

void LayerCompositor::drawLayer(LayerTarget& target, const op::DrawLayer& o, const ReplayScope& scope) {
  const Layer* layer = o.layer.get();
  const std::shared_ptr<const DisplayList>& listPtr = layer->picture().displayList();
  if (!listPtr || listPtr->ops.empty()) return;
  const DisplayList& list = *listPtr;

  const Matrix m = target.matrix();
  auto found = visits_.find(layer);
  const Visit* visit = found != visits_.end() && found->second.list == listPtr ? &found->second : nullptr;
  // Placed where the walk saw it (a kept-pixel target would not be).
  auto nearlyEqual = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(a)); };
  if (visit &&
      (!nearlyEqual(visit->device.a, m.a) || !nearlyEqual(visit->device.b, m.b) || !nearlyEqual(visit->device.c, m.c) ||
       !nearlyEqual(visit->device.d, m.d) || std::abs(visit->device.tx - m.tx) > 1e-6 ||
       std::abs(visit->device.ty - m.ty) > 1e-6 || scope.frame != frame_)) {
    visit = nullptr;
  }
  if (scope.only) {
    if (layer != scope.only) {
      // A layer on the way to the one drawn: only its states are played.
      if (within(visits_, scope.only, layer)) drawDirect(target, layer, list, scope, 0);
      return;
    }
    ReplayScope all = scope;
    all.only = nullptr;
    drawLayer(target, o, all);
    return;
  }
  if (drawsAtPrefix(target, layer, list, scope)) return;
  if (visit) copyUnder(target, layer, scope);
  if (visit && scope.damage && !scope.damage->overlaps(visit->subtree)) return;

  const std::size_t cut = keepUntil(list);
  const bool axisAligned = m.c == 0 && m.b == 0 && m.a > 0 && m.d > 0;
  if (!visit || !axisAligned || !list.isolatable || cut == 0 || !list.hasOwnBounds || !target.clipIsPixelAligned()) {
    drawDirect(target, layer, list, scope, 0);
    return;
  }
  const double ox = std::floor(m.tx), oy = std::floor(m.ty);
  const PixelRect inFrame = toPixels(m.mapRect(list.ownBounds)).inflate(1).intersect(frame_);
  if (inFrame.isEmpty()) {
    drawDirect(target, layer, list, scope, cut);
    return;
  }
  const PixelRect region{inFrame.left - int(ox), inFrame.top - int(oy), inFrame.right - int(ox),
                         inFrame.bottom - int(oy)};

  Kept& kept = kept_[layer];
  const SubpixelPlace at = SubpixelPlace::of(m);
  const bool valid =
      kept.pixels && kept.list == listPtr && kept.at.matches(at) && kept.cut == cut && kept.region.contains(region);
  // A part of it in view that differs from the last frame's (a list's
  // content scrolling in its clip) would be kept anew in each frame, its
  // whole drawing and then its pixels laid over, for pixels the next frame
  // does not lay over again: it is drawn in place until its part stays.
  const bool viewMoved = kept.inView != region;
  kept.inView = region;
  if (!valid) {
    dropKept(kept);
    const std::size_t bytes = std::size_t(region.area()) * 4;
    // A picture seen for the first time may change again at once (an
    // animation's frame): it is kept from its second frame on.
    if (!visit->stable || viewMoved || keptBytes_ + bytes > keptBudget_) {
      drawDirect(target, layer, list, scope, 0);
      return;
    }
    keptBytes_ += bytes;
    kept.list = listPtr;
    kept.at = at;
    kept.cut = cut;
    kept.region = region;
    const int shiftX = int(ox) + region.left, shiftY = int(oy) + region.top;
    Matrix shifted = m;
    shifted.tx -= shiftX;
    shifted.ty -= shiftY;
    ReplayScope into;
    into.layers = this;
    into.stopAt = cut;
    into.frame = {frame_.left - shiftX, frame_.top - shiftY, frame_.right - shiftX, frame_.bottom - shiftY};
    kept.pixels = target.keep(region.width(), region.height(), shifted, list, into);
    noteDrawn(layer);
  } else {
    noteReused(layer);
  }
  target.layOver(*kept.pixels, int(ox) + kept.region.left, int(oy) + kept.region.top);
  if (cut < list.ops.size()) drawDirect(target, layer, list, scope, cut);
}

// --- FrameHistory -------------------------------------------------------------------

namespace {

// Calls `span(left, right)` for the parts of row `y` between `left` and
// `right` that no rectangle of `drawn` covers (all of it without `drawn`):
// what a frame draws is not moved first.
template <class Span>
void uncovered(int y, int left, int right, const Damage* drawn, Span&& span) {
  if (!drawn) {
    span(left, right);
    return;
  }
  std::pair<int, int> cover[8];
  std::size_t n = 0;
  for (const PixelRect& r : drawn->rects()) {
    if (y >= r.top && y < r.bottom && r.right > left && r.left < right && n < std::size(cover)) {
      cover[n++] = {r.left, r.right};
    }
  }
  // At most eight, per row: sorted by insertion.
  for (std::size_t i = 1; i < n; ++i) {
    for (std::size_t j = i; j > 0 && cover[j] < cover[j - 1]; --j) std::swap(cover[j], cover[j - 1]);
  }
  int at = left;
  for (std::size_t i = 0; i < n; ++i) {
    if (cover[i].first > at) span(at, std::min(cover[i].first, right));
    at = std::max(at, cover[i].second);
    if (at >= right) return;
  }
  if (at < right) span(at, right);
}

// Moves the pixels that land in `shift.area` by (dx, dy), rows in the order
// that reads each before it is written over; those `drawn` covers are left.
void movePixels(Image::Data& frame, const PixelShift& shift, const Damage* drawn) {
  const PixelRect& to = shift.area;
  if (to.isEmpty()) return;
  std::uint32_t* base = frame.pixels.data();
  const std::ptrdiff_t width = frame.width;
  auto row = [&](int y) {
    std::pair<int, int> spans[9];
    std::size_t n = 0;
    uncovered(y, to.left, to.right, drawn, [&](int left, int right) { spans[n++] = {left, right}; });
    // Moved right, a span reads what lies left of it: the spans are moved
    // right to left, each read before it is written over.
    for (std::size_t i = 0; i < n; ++i) {
      const auto [left, right] = spans[shift.dx > 0 ? n - 1 - i : i];
      std::memmove(base + std::ptrdiff_t(y) * width + left,
                   base + std::ptrdiff_t(y - shift.dy) * width + (left - shift.dx), std::size_t(right - left) * 4);
    }
  };
  if (shift.dy > 0) {
    for (int y = to.bottom - 1; y >= to.top; --y) row(y);
  } else {
    for (int y = to.top; y < to.bottom; ++y) row(y);
  }
}

// Copies `from` into `to` (of one size) with the pixels that land in
// `shift.area` taken from where they were, in one pass; those `drawn`
// covers are left.
void copyMoved(const Image::Data& from, Image::Data& to, const PixelShift& shift, const Damage& drawn) {
  const PixelRect& area = shift.area;
  const std::ptrdiff_t width = from.width;
  for (int y = 0; y < from.height; ++y) {
    const std::uint32_t* row = from.pixels.data() + std::ptrdiff_t(y) * width;
    std::uint32_t* out = to.pixels.data() + std::ptrdiff_t(y) * width;
    const bool moves = y >= area.top && y < area.bottom;
    uncovered(y, 0, int(width), &drawn, [&](int left, int right) {
      // The part of this span outside the move is copied in place.
      const int inLeft = moves ? std::clamp(area.left, left, right) : right;
      const int inRight = moves ? std::clamp(area.right, inLeft, right) : right;
      std::memcpy(out + left, row + left, std::size_t(inLeft - left) * 4);
      std::memcpy(out + inLeft, row + (inLeft - shift.dx) - std::ptrdiff_t(shift.dy) * width,
                  std::size_t(inRight - inLeft) * 4);
      std::memcpy(out + inRight, row + inRight, std::size_t(right - inRight) * 4);
    });
  }
}

}  // namespace

void FrameHistory::setRedraw(Redraw r) {
  if (redraw == r) return;
  redraw = r;
  compositor.reset();
  backdrops.clear();
  frame.reset();
  spare.reset();
}

FrameHistory::Plan FrameHistory::begin(const Picture& picture, int width, int height, double pixelRatio, Color ground) {
  const bool keep = keeps();
  const bool everything = !keep || !frame || frame->width != width || frame->height != height || background != ground ||
                          ratio != pixelRatio;
  background = ground;
  ratio = pixelRatio;
  if (!keep) compositor.reset();
  Plan plan;
  plan.keep = keep;
  // The last frame's pixels already moved where the frame was copied.
  bool moved = false;
  compositor.setShiftsPixels(keep && shiftsPixels);
  compositor.setCopiesReads(keep && copiesReads);
  compositor.setLaysUnder(keep && laysUnder);
  plan.damage = compositor.prepare(picture, width, height, pixelRatio, everything,
                                   keep && partialBackdrops ? &backdrops : nullptr, ground);
  plan.whole = Damage::drawsWhole(plan.damage.area(), {0, 0, width, height});
  if (keep && keepsPrefix) compositor.planPrefix(plan.whole);
  if (!frame || frame->width != width || frame->height != height) {
    frame = makeImageData(width, height);
    spare.reset();
  } else if (frame.use_count() > 1 && (!plan.damage.isEmpty() || !compositor.relays().empty())) {
    // The last Image is still held: it keeps its pixels, and this frame is
    // drawn into the one before it (once nobody holds that), with the last
    // frame's pixels copied in unless it is drawn whole.
    std::shared_ptr<Image::Data> next =
        spare && spare.use_count() == 1 && spare->width == width && spare->height == height
            ? std::exchange(spare, nullptr)
            : makeImageData(width, height);
    const std::vector<PixelShift>& shifts = compositor.shifts();
    if (!plan.whole && shifts.size() == 1 && !shifts.front().area.isEmpty()) {
      copyMoved(*frame, *next, shifts.front(), plan.damage);
      moved = true;
    } else if (!plan.whole) {
      std::copy(frame->pixels.begin(), frame->pixels.end(), next->pixels.begin());
    }
    spare = std::exchange(frame, std::move(next));
  }
  if (!plan.whole) {
    if (!moved) {
      // With one move, what the frame draws is not moved first (with more,
      // one may read what another left).
      const std::vector<PixelShift>& shifts = compositor.shifts();
      for (const PixelShift& shift : shifts) movePixels(*frame, shift, shifts.size() == 1 ? &plan.damage : nullptr);
    }
    plan.shifts = compositor.shifts();
    plan.reads = compositor.reads();
    plan.relays = compositor.relays();
  }
  return plan;
}

ReplayScope FrameHistory::scope(const Damage* damage, bool keep, int width, int height) {
  ReplayScope scope;
  scope.damage = damage;
  scope.layers = keep ? &compositor : nullptr;
  scope.backdrops = keep ? &backdrops : nullptr;
  scope.frame = {0, 0, width, height};
  scope.owner = keep ? &compositor : nullptr;
  return scope;
}

RasterFrame FrameHistory::finish(const Damage& damage, bool whole, int width, int height,
                                 const std::vector<PixelShift>& shifts, const std::vector<PixelRect>& relays) {
  RasterFrame out;
  compositor.endPrefixFrame();
  if (!damage.isEmpty()) {
    const int backdropsReused = backdrops.reusedThisFrame();
    backdrops.endFrame();
    out.stats = compositor.stats();
    out.stats.backdropsReused = backdropsReused;
    out.stats.fullRedraw = whole;
    out.stats.damagedPixels = whole ? static_cast<long long>(width) * height : damage.area();
  }
  if (out.stats.fullRedraw) {
    out.damage = {PixelRect{0, 0, width, height}};
  } else {
    Damage shown = damage;
    for (const PixelShift& shift : shifts) shown.add(shift.area);
    for (const PixelRect& relay : relays) shown.add(relay);
    shown.simplify({0, 0, width, height});
    out.damage = shown.rects();
  }
  out.image = Image(frame);
  return out;
}

}  // namespace engine
