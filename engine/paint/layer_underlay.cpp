// A moved layer over something that stays but is not one plain colour (a
// list in a glass sheet whose translucent tint lies over a blurred page):
// the last frame's pixels under it hold that backdrop and the rows in one,
// and cannot be moved. What lies under the layer within its clip is kept
// instead, as the frame held it when the layer was drawn there, and while
// nothing drawn before the layer changes within what that backdrop is made
// of, a frame puts those pixels back and draws the layer over them, as in
// place (its rows laid over from their kept pixels where they can be): the
// page, the sheet's blur and tint under it are not drawn. What is drawn
// over the layer within its clip is then drawn again where it is, and the
// effects that read the layer's pixels are drawn again.
//
// A layer is drawn so when it moved by whole device pixels at the same
// place, could not be moved in the last frame's pixels, is drawn outside
// any group (onto the frame itself) and spans its clip along the move in
// both frames (a scrolled list's content, longer than its viewport).
#include <algorithm>
#include <variant>

#include "paint/layer_compositor.h"

namespace engine {
namespace {

// Underlays kept at once (each as large as a list's viewport), and the
// frames one is kept without its layer moving.
constexpr std::size_t kMostUnderlays = 4;
constexpr int kIdleFrames = 30;

// Whether `drawn` spans nine tenths or more of `clip` along the move (its
// height for a move up or down, its width for one sideways).
bool spansMostOf(const PixelRect& drawn, const PixelRect& clip, bool vertical) {
  const PixelRect in = drawn.intersect(clip);
  if (clip.isEmpty() || in.isEmpty()) return false;
  return vertical ? in.height() * 10 >= clip.height() * 9 : in.width() * 10 >= clip.width() * 9;
}

}  // namespace

bool LayerCompositor::onFrame(const Visits& visits, const void* key) {
  for (const void* child = key;;) {
    const Visit& c = visits.at(child);
    if (!c.parent) return true;
    if (c.index == kNoIndex) return false;
    const auto p = visits.find(c.parent);
    if (p == visits.end() || !p->second.list || c.index >= p->second.list->ops.size()) return false;
    const DisplayList& list = *p->second.list;
    const auto* layer = std::get_if<op::DrawLayer>(&list.ops[c.index]);
    if (!layer || layer->place.inGroup || groupOpenAt(list, c.index)) return false;
    child = c.parent;
  }
}

void LayerCompositor::noteUnderlay(const void* key) {
  if (!laysUnder_) return;
  const Visit& now = visits_.at(key);
  const Visit& before = previous_.at(key);
  const bool vertical = now.device.tx == before.device.tx;
  if (!spansMostOf(now.subtree, now.clip, vertical) || !spansMostOf(before.subtree, before.clip, vertical)) return;
  if (!onFrame(visits_, key) || !onFrame(previous_, key)) return;
  if (!underlays_.contains(key) && underlays_.size() >= kMostUnderlays) return;
  underlaid_.push_back(key);
}

bool LayerCompositor::underlaid(const Visits& visits, const void* key) const {
  return std::any_of(underlaid_.begin(), underlaid_.end(),
                     [&](const void* layer) { return within(visits, key, layer); });
}

bool LayerCompositor::underlaidLayer(const void* key) const {
  return std::find(underlaid_.begin(), underlaid_.end(), key) != underlaid_.end();
}

bool LayerCompositor::changedUnder(const Visit& visit, const PixelRect& area) const {
  // What lies under the layer in `area` is made of what is drawn there
  // before it, and of what the blurs drawn before it read around it.
  const Order first = orderOf(visit, 0);
  auto before = [&](Order at) { return !(first <= at); };
  PixelRect made = area;
  for (bool grew = true; grew;) {
    grew = false;
    for (const Reach& reach : reaches_) {
      if (!before(reach.at) || !reach.area.overlaps(made)) continue;
      const PixelRect read = reach.area.inflate(reach.margin).intersect(frame_);
      if (made.contains(read)) continue;
      made = made.expandToInclude(read);
      grew = true;
    }
  }
  return std::any_of(changes_.begin(), changes_.end(),
                     [&](const Change& c) { return before(c.at) && c.area.overlaps(made); }) ||
         std::any_of(moved_.begin(), moved_.end(),
                     [&](const Moved& m) { return before(m.at) && m.area.overlaps(made); }) ||
         std::any_of(relays_.begin(), relays_.end(),
                     [&](const Relay& r) { return before(r.at) && r.area.overlaps(made); });
}

void LayerCompositor::settleUnderlays(Damage& damage) {
  // Kept underlays of layers gone or long still, or under which something
  // changed, are dropped (a frame that does not draw the layer does not
  // copy them anew).
  for (auto it = underlays_.begin(); it != underlays_.end();) {
    const auto visit = visits_.find(it->first);
    Underlay& under = it->second;
    under.idle = underlaidLayer(it->first) ? 0 : under.idle + 1;
    if (visit == visits_.end() || under.idle > kIdleFrames) {
      it = underlays_.erase(it);
      continue;
    }
    under.copy = false;
    if (under.pixels && (visit->second.clip != under.area || changedUnder(visit->second, under.area))) {
      under.pixels.reset();
    }
    ++it;
  }
  // Drawn whole in this frame, with what lies under it, which is kept as
  // the layer is drawn.
  auto drawWhole = [&](const void* key) {
    const Visit& now = visits_.at(key);
    Underlay& under = underlays_[key];
    under.area = now.clip;
    under.copy = true;
    under.pixels.reset();
    change(damage, now.clip.expandToInclude(now.subtree).expandToInclude(previous_.at(key).subtree), orderOf(now, 0));
  };
  for (const void* key : underlaid_) {
    const Visit& now = visits_.at(key);
    const Underlay& under = underlays_[key];
    if (under.pixels && under.area == now.clip) {
      relays_.push_back({key, now.clip, orderOf(now, 0)});
    } else {
      drawWhole(key);
    }
  }
  // One drawn whole, or drawn again over its underlay, before another and
  // within what that one's underlay is made of changes it.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (auto it = relays_.begin(); it != relays_.end(); ++it) {
      if (!changedUnder(visits_.at(it->layer), it->area)) continue;
      const void* key = it->layer;
      relays_.erase(it);
      drawWhole(key);
      dropped = true;
      break;
    }
  }
  for (const Relay& relay : relays_) {
    relayAreas_.push_back(relay.area);
    // What is drawn over it is drawn again where it is (the relay draws
    // what lies under it and the layer alone).
    forEachDrawnOver(visits_, relay.layer, relay.area,
                     [&](const PixelRect& r) { change(damage, r.intersect(relay.area), relay.at); });
  }
}

void LayerCompositor::copyUnder(LayerTarget& target, const void* layer, const ReplayScope& scope) {
  if (relaying_) return;
  const auto it = underlays_.find(layer);
  if (it == underlays_.end() || !it->second.copy || scope.frame != frame_) return;
  Underlay& under = it->second;
  // Only where the frame is drawn are its pixels what lies under the layer.
  if (scope.damage && !scope.damage->covers(under.area)) return;
  under.pixels = target.copy(under.area);
  under.copy = false;
}

void LayerCompositor::drawRelay(LayerTarget& target, std::size_t i, const DisplayList& frame, ReplayScope scope) {
  const Relay& relay = relays_.at(i);
  const Underlay& under = underlays_.at(relay.layer);
  target.put(*under.pixels, under.area.left, under.area.top);
  Damage area;
  area.add(relay.area);
  scope.damage = &area;
  scope.only = relay.layer;
  scope.drawFrom = 0;
  scope.stopAt = kNoIndex;
  // Drawn anew: the blurs in it read what the relay draws.
  scope.backdrops = nullptr;
  scope.pictures = nullptr;
  scope.groups = nullptr;
  relaying_ = true;
  target.replay(frame, scope);
  relaying_ = false;
}

}  // namespace engine
