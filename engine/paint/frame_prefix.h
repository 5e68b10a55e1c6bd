// Engine-private: what a frame drawn whole draws before its first change,
// kept as device pixels while it stays (LayerCompositor's part of it is in
// frame_prefix.cpp).
//
// A route's barrier darkening the window a step in each frame of a sheet's
// slide (or a dialog's fade) changes every pixel, so each such frame is
// drawn whole; but everything drawn before the barrier (the page under it,
// its glass included) is the same from frame to frame. When two frames in
// a row drawn whole first change at the same operation (nothing before it
// changed, moved, came or went; or only a little, which can be mended:
// then the point is the first change that covers much of the frame, the
// barrier), the frame's pixels are copied as they stand just before that
// operation is drawn, when it is drawn onto the frame itself (no group
// open on the way to it). Each frame after whose
// first change lies at that point or later puts them back and draws from
// there on: the lists that lead to the point play their states, their
// drawing before it skipped. The pixels are those drawing in place gives,
// so the frame is the one a full redraw gives. A frame that changes a
// little before the point (a tapped row's highlight fading under the
// barrier) first draws that part of what comes before the point again
// into them, as a frame drawn in parts draws its damage (with the blurs
// that read it, and what they read). A frame drawn in parts, one that
// changes much before the point (two fifths of the frame or more), moves
// something there, or adds or removes an operation before it in its own
// list (the point's index then names another operation), drops them; so
// does the frame that draws nothing after them (the barrier and the sheet
// gone).
#pragma once

#include <memory>

#include "paint/layer_compositor.h"

namespace engine {

struct FramePrefix {
  // Where the kept pixels stand; empty: none kept.
  DrawingPoint at;
  std::unique_ptr<LayerTarget::Pixels> pixels;
  // The last frame's first change, when it was drawn whole.
  DrawingPoint lastFirst;
  // This frame is drawn from `at` over the kept pixels.
  bool use = false;
  // This frame's pixels are kept where it reaches this point.
  DrawingPoint keepAt;
  // This frame draws nothing after `at`: the pixels go after it.
  bool last = false;
  // What changed before `at` in this frame (with what the blurs drawn
  // before it that read it read): drawn again into the kept pixels before
  // they are put back; empty: nothing.
  Damage mend;
  // The lists are played up to `at` and no further (the mend).
  bool stopping = false;

  void release() {
    at.clear();
    pixels.reset();
    last = false;
    mend = {};
  }
};

}  // namespace engine
