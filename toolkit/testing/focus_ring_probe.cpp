/*
 * Test helpers that find focus rings in the render tree and check that each one is shown.
 * focusRingsShown walks every box from the render root and records, in window coordinates, a ring
 * for each focus-ring box and for each glass box that has ring colors. focusRingProblem then
 * returns text that lists what is wrong with one ring: parts outside the window, slivers painted
 * over it, and sides where the captured image lacks the ring or halo color. An empty string means
 * no problem was found.
 */
#include "toolkit/testing/focus_ring_probe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "toolkit/core/view_binding.h"
#include "toolkit/glass/render_glass.h"
#include "toolkit/layout/render_root.h"
#include "toolkit/scroll/render_viewport.h"

namespace toolkit {

namespace {

// How far a pixel may be from a tone and still be it (anti-aliasing, a
// ring drawn at a scale below 1).
constexpr int kToneTolerance = 48;

// Compares the red, green and blue channels only; alpha is ignored.
bool near(Color a, Color b) {
  return std::abs(a.red() - b.red()) <= kToneTolerance && std::abs(a.green() - b.green()) <= kToneTolerance &&
         std::abs(a.blue() - b.blue()) <= kToneTolerance;
}

void collect(const RenderBox& box, std::vector<ShownFocusRing>& rings) {
  std::optional<FocusRingColors> colors;
  bool inside = false;
  EdgeInsets outset;
  if (const auto* ring = dynamic_cast<const RenderFocusRing*>(&box)) {
    colors = ring->colors();
    inside = ring->inside();
    outset = ring->outset();
  } else if (const auto* glass = dynamic_cast<const RenderGlass*>(&box)) {
    colors = glass->focusRing();
  }
  if (colors && box.hasSize()) {
    // The two corners are mapped separately and then sorted, so a flipping transform still gives
    // an ordered rectangle.
    const Offset a = box.localToGlobal({-outset.left, -outset.top});
    const Offset b = box.localToGlobal({box.size().width + outset.right, box.size().height + outset.bottom});
    const Rect control{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    const double across = box.size().width + outset.horizontalSum();
    // The scale is the mapped width over the local width. For example, a box 100 wide with no
    // outset, mapped to 50, gives 0.5 and halves the band. A zero width falls back to 1.
    const double scale = across > 0 ? control.width() / across : 1;
    const double band = (kFocusRingGap + kFocusRingWidth) * scale;
    // A ring inside the control keeps to the control's bounds; a ring outside it grows by the gap
    // plus the ring width.
    rings.push_back({.control = control,
                     .outer = inside ? control : control.inflate(band),
                     .band = band,
                     .inside = inside,
                     .colors = *colors,
                     .box = &box});
  }
  box.visitChildren([&](RenderBox& child) { collect(child, rings); });
}

// The slivers painted over `ring` in the scroll views around it: those
// before the one that holds it (a pinned header the content slides under)
// whose painted part reaches into the ring.
std::string sliversOver(const ShownFocusRing& ring) {
  std::ostringstream over;
  const RenderBox* holder = ring.box;
  // holder trails one step behind above, so in each viewport it is the child that holds the ring.
  for (const RenderBox* above = holder ? holder->parent() : nullptr; above; holder = above, above = above->parent()) {
    const auto* viewport = dynamic_cast<const RenderViewport*>(above);
    if (!viewport) continue;
    for (std::size_t i = 0; i < viewport->childCount() && &viewport->childAt(i) != holder; ++i) {
      const auto& sliver = static_cast<const RenderSliver&>(viewport->childAt(i));
      if (!sliver.geometry().visible() || !sliver.hasSize()) continue;
      const Rect painted = sliver.transformTo(nullptr).mapRect(Rect::fromOffsetSize({}, sliver.size()));
      // Overlap is tested against the outer rect, and edges that only touch count as apart.
      const bool apart = painted.right <= ring.outer.left || painted.left >= ring.outer.right ||
                         painted.bottom <= ring.outer.top || painted.top >= ring.outer.bottom;
      if (!apart) over << "under " << sliver.debugName() << "; ";
    }
  }
  return over.str();
}

}  // namespace

std::vector<ShownFocusRing> focusRingsShown(const ViewTester& tester) {
  std::vector<ShownFocusRing> rings;
  if (const RenderRoot* root = tester.binding().renderRoot()) collect(*root, rings);
  return rings;
}

std::string focusRingProblem(const ViewTester& tester, const ShownFocusRing& ring) {
  const engine::ViewMetrics metrics = tester.platform().metrics();
  const Rect window = Rect::fromOffsetSize({}, metrics.size);
  std::ostringstream problem;
  if (ring.outer.left < window.left || ring.outer.top < window.top || ring.outer.right > window.right ||
      ring.outer.bottom > window.bottom) {
    problem << "outside the window (" << ring.outer.left << ", " << ring.outer.top << ", " << ring.outer.right << ", "
            << ring.outer.bottom << "); ";
  }
  problem << sliversOver(ring);
  const engine::Image image = tester.captureImage();
  const double ratio = metrics.pixelRatio;
  // From each side's middle, across the halo and the ring: the pixels met,
  // sampled at their centres.
  const double band = ring.band * ratio;
  const Rect c = ring.control;
  struct Side {
    const char* name;
    Offset from;
    Offset step;
  };
  // Inwards for a ring inside the control, else outwards.
  const double d = ring.inside ? -1 : 1;
  const std::array<Side, 4> sides{{{"left", {c.left, c.center().y}, {-d, 0}},
                                   {"top", {c.center().x, c.top}, {0, -d}},
                                   {"right", {c.right, c.center().y}, {d, 0}},
                                   {"bottom", {c.center().x, c.bottom}, {0, d}}}};
  for (const Side& side : sides) {
    bool ringSeen = false, haloSeen = false;
    // Takes one sample per pixel step; for example, a band of 3.2 pixels gives samples at 0.5, 1.5
    // and 2.5.
    for (double t = 0.5; t < band; t += 1) {
      const int x = int(std::floor(side.from.x * ratio + side.step.x * t));
      const int y = int(std::floor(side.from.y * ratio + side.step.y * t));
      // Samples that fall off the image are skipped and count for neither color.
      if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
      const Color pixel = image.pixelAt(x, y);
      ringSeen = ringSeen || near(pixel, ring.colors.ring);
      haloSeen = haloSeen || near(pixel, ring.colors.halo);
    }
    // A side needs both the ring color and the halo color somewhere along its line, in any order.
    if (!ringSeen || !haloSeen) {
      problem << side.name << " side shows " << (ringSeen ? "" : "no ring ") << (haloSeen ? "" : "no halo ") << "; ";
    }
  }
  return problem.str();
}

}  // namespace toolkit
