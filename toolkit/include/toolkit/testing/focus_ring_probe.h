// Test helpers over the focus rings the last frame drew (FocusRing, and
// the glass controls' RenderGlass): where each lies in the window, and
// whether the picture shows it.
//
//   tester.sendKey(Keys::tab);
//   tester.pump();
//   const std::vector<ShownFocusRing> rings = focusRingsShown(tester);
//   ASSERT_EQ(rings.size(), 1u);
//   EXPECT_EQ(focusRingProblem(tester, rings[0]), "");
#pragma once

#include <string>
#include <vector>

#include "toolkit/focus/focus_ring.h"
#include "toolkit/testing/view_tester.h"

namespace toolkit {

struct ShownFocusRing {
  // The outline the ring goes round (the control's box, grown by what it
  // draws past it), and the ring's outer edge (the outline itself for a
  // ring drawn inside it), in window coordinates.
  Rect control;
  Rect outer;
  // The halo and the ring together, across.
  double band = 0;
  bool inside = false;
  FocusRingColors colors;
  const RenderBox* box = nullptr;
};

// Every ring that is on in the render tree, in paint order.
std::vector<ShownFocusRing> focusRingsShown(const ViewTester& tester);

// Why `ring` does not read in the last frame ("" when it does): part of it
// lies outside the window or under a sliver painted over the one that holds
// it (a pinned header), or across the middle of a side the picture shows
// not both of its tones (covered, clipped, or left undrawn).
std::string focusRingProblem(const ViewTester& tester, const ShownFocusRing& ring);

}  // namespace toolkit
