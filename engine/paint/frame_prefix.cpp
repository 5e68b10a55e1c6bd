// LayerCompositor's part of keeping what a frame drawn whole draws before
// its first change (frame_prefix.h).
#include "paint/frame_prefix.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

// Whether `list` draws something in [from, to).
bool drawsIn(const DisplayList& list, std::size_t from, std::size_t to) {
  to = std::min(to, list.ops.size());
  return std::any_of(list.ops.begin() + std::ptrdiff_t(std::min(from, to)), list.ops.begin() + std::ptrdiff_t(to),
                     [](const Op& op) { return !changesState(op); });
}

}  // namespace

std::optional<LayerCompositor::Order> LayerCompositor::firstChange() const {
  std::optional<Order> first;
  auto note = [&](const Order& at) {
    if (!first || !(*first <= at)) first = at;
  };
  for (const Change& c : changes_) note(c.at);
  for (const Moved& m : moved_) note(m.at);
  for (const Relay& r : relays_) note(r.at);
  return first;
}

DrawingPoint LayerCompositor::pointOf(const Order& at) const {
  // The list whose part it lies in (part 0 is before everything: a layer
  // that went, the frame drawn whole).
  const void* key = nullptr;
  for (const auto& [k, visit] : visits_) {
    if (std::any_of(visit.parts.begin(), visit.parts.end(), [&](const auto& p) { return p.second == at.part; })) {
      key = k;
      break;
    }
  }
  if (!key) return {};
  DrawingPoint point{{key, at.op}};
  while (key != this) {
    const Visit& visit = visits_.at(key);
    // Drawn by a nested picture: not a point of its parent's own list.
    if (!visit.parent || visit.index == kNoIndex || !visits_.contains(visit.parent)) return {};
    key = visit.parent;
    point.insert(point.begin(), {key, visit.index});
  }
  bool drawsBefore = false;
  for (const auto& [k, index] : point) {
    const Visit& visit = visits_.at(k);
    if (!visit.list || index > visit.list->ops.size() || groupOpenAt(*visit.list, index)) return {};
    drawsBefore = drawsBefore || drawsIn(*visit.list, 0, index);
  }
  return drawsBefore ? point : DrawingPoint{};
}

std::optional<LayerCompositor::Order> LayerCompositor::orderAt(const DrawingPoint& point) const {
  if (point.empty() || point.front().first != this) return std::nullopt;
  for (std::size_t i = 1; i < point.size(); ++i) {
    const auto it = visits_.find(point[i].first);
    if (it == visits_.end() || it->second.parent != point[i - 1].first || it->second.index != point[i - 1].second) {
      return std::nullopt;
    }
  }
  // The point's own list: the index names the operation the pixels were
  // kept before, unless operations came or went before it.
  const auto it = visits_.find(point.back().first);
  if (it == visits_.end() || !it->second.list || point.back().second > it->second.list->ops.size() ||
      it->second.shiftedFrom < point.back().second) {
    return std::nullopt;
  }
  return orderOf(it->second, point.back().second);
}

void LayerCompositor::planPrefix(bool whole) {
  if (!prefix_) prefix_ = std::make_unique<FramePrefix>();
  FramePrefix& p = *prefix_;
  p.use = false;
  p.keepAt.clear();
  const std::optional<Order> first = firstChange();
  // Nothing changed: nothing is drawn, and what is kept stays.
  if (!first) return;
  const DrawingPoint point = pointOf(keepingOrder(*first));
  const std::optional<Order> kept = p.pixels ? orderAt(p.at) : std::nullopt;
  p.mend = {};
  if (whole && kept && (*kept <= *first || damageBefore(*kept, p.mend))) {
    p.use = true;
    // Nothing drawn after the point, along the lists that lead to it.
    p.last = std::none_of(p.at.begin(), p.at.end(), [&](const auto& link) {
      const DisplayList& list = *visits_.at(link.first).list;
      const bool leadsOn = &link != &p.at.back();
      return drawsIn(list, link.second + (leadsOn ? 1 : 0), list.ops.size());
    });
  } else {
    p.release();
    // From the second frame in a row that first changes there: a change
    // in one frame alone (a tap's highlight) is not worth a copy.
    if (whole && !point.empty() && point == p.lastFirst) p.keepAt = point;
  }
  p.lastFirst = whole ? point : DrawingPoint{};
}

LayerCompositor::Order LayerCompositor::keepingOrder(const Order& first) const {
  // The first change that covers much of the frame (a barrier), when what
  // changes before it is small enough to be mended each frame; else the
  // first change.
  std::optional<Order> broad;
  for (const Change& c : changes_) {
    if (c.area.area() * 5 >= frame_.area() * 2 && (!broad || !(*broad <= c.at))) broad = c.at;
  }
  Damage before;
  if (broad && !(*broad <= first) && damageBefore(*broad, before)) return *broad;
  return first;
}

bool LayerCompositor::damageBefore(const Order& at, Damage& out) const {
  auto before = [&](const Order& o) { return !(at <= o); };
  if (std::any_of(moved_.begin(), moved_.end(), [&](const Moved& m) { return before(m.at); }) ||
      std::any_of(relays_.begin(), relays_.end(), [&](const Relay& r) { return before(r.at); })) {
    return false;
  }
  Damage damage;
  for (const Change& c : changes_) {
    if (before(c.at)) damage.add(c.area);
  }
  // A blur blurred again in part (patchesBackdrop()) reads what its part is
  // blurred from: that is drawn again too, as in a frame drawn in parts.
  for (const Patched& p : patched_) {
    if (before(p.at)) damage.add(p.input);
  }
  damage.clipTo(frame_);
  damage.simplify(frame_);
  // A blur drawn before the point that reads what is drawn again is drawn
  // again whole, with what it reads (as in a frame drawn in parts), unless
  // its input did not change: then the damage inside it is enlarged from
  // its kept copy.
  for (bool grew = true; grew;) {
    grew = false;
    for (const Reach& reach : reaches_) {
      if (!before(reach.at) || keepsBackdrop(reach.owner, reach.op)) continue;
      const PixelRect read = reach.area.inflate(reach.margin).intersect(frame_);
      if (read.isEmpty() || !damage.overlaps(read) || damage.contains(read)) continue;
      damage.add(read);
      damage.simplify(frame_);
      grew = true;
    }
  }
  // Most of the frame: drawn from the start.
  if (damage.isEmpty() || damage.area() * 5 >= frame_.area() * 2) return false;
  out = std::move(damage);
  return true;
}

const Damage* LayerCompositor::prefixMend() const {
  return prefix_ && prefix_->use && !prefix_->mend.isEmpty() ? &prefix_->mend : nullptr;
}

std::size_t LayerCompositor::prefixStopAt() const {
  if (!prefix_ || prefix_->at.empty()) return kNoIndex;
  // The root list's DrawLayer that leads to the point is played.
  return prefix_->at.front().second + (prefix_->at.size() > 1 ? 1 : 0);
}

void LayerCompositor::setPrefixStopping(bool on) {
  if (prefix_) prefix_->stopping = on;
}

LayerTarget::Pixels* LayerCompositor::prefixPixels() { return prefix_ ? prefix_->pixels.get() : nullptr; }

std::size_t LayerCompositor::prefixDrawFrom() const {
  return prefix_ && prefix_->use ? prefix_->at.front().second : kNoIndex;
}

std::size_t LayerCompositor::prefixKeptAtRoot() const {
  return prefix_ && prefix_->keepAt.size() == 1 ? prefix_->keepAt.front().second : kNoIndex;
}

void LayerCompositor::keepPrefix(LayerTarget& target) {
  FramePrefix& p = *prefix_;
  p.pixels = target.copy(frame_);
  if (p.pixels) {
    p.at = p.keepAt;
  } else {
    p.release();
  }
  p.keepAt.clear();
}

void LayerCompositor::putPrefix(LayerTarget& target) {
  target.put(*prefix_->pixels, frame_.left, frame_.top);
  stats_.prefixReused = true;
}

void LayerCompositor::endPrefixFrame() {
  if (!prefix_) return;
  if (prefix_->use && prefix_->last) prefix_->release();
  prefix_->use = false;
  prefix_->keepAt.clear();
}

bool LayerCompositor::drawsAtPrefix(LayerTarget& target, const Layer* layer, const DisplayList& list,
                                    const ReplayScope& scope) {
  if (!prefix_ || (!prefix_->use && prefix_->keepAt.empty())) return false;
  const DrawingPoint& point = prefix_->use ? prefix_->at : prefix_->keepAt;
  const auto link = std::find_if(std::next(point.begin()), point.end(),
                                 [&](const auto& l) { return l.first == static_cast<const void*>(layer); });
  if (link == point.end()) return false;
  const bool end = std::next(link) == point.end();
  ReplayScope inner = scope;
  inner.owner = layer;
  inner.drawFrom = 0;
  if (prefix_->stopping) {
    // Up to the point: a list on the way to it plays up to the DrawLayer
    // that leads on, the point's own list up to the point.
    inner.stopAt = end ? link->second : link->second + 1;
    target.replay(list, inner);
    noteDrawn(layer);
    return true;
  }
  // Kept: the layers on the way are drawn as they are; the point's own
  // list is split there.
  if (!prefix_->use && !end) return false;
  if (!prefix_->use) {
    inner.stopAt = link->second;
    target.replay(list, inner);
    keepPrefix(target);
  }
  // From the point on, over what is kept (the lists on the way to it
  // play their states before it).
  inner.drawFrom = link->second;
  inner.stopAt = kNoIndex;
  target.replay(list, inner);
  noteDrawn(layer);
  return true;
}

}  // namespace engine
