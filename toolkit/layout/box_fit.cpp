/*
 * Computes, for each BoxFit mode, how content of one size is scaled into a box. The result is a
 * pair of sizes: the part of the content that is drawn (source) and the size it takes in the box
 * (destination). fitRects then places both with one alignment: the source inside the content and
 * the destination inside the box rectangle.
 */
#include "toolkit/layout/box_fit.h"

#include <algorithm>

namespace toolkit {

FittedSizes applyBoxFit(BoxFit fit, Size content, Size box) {
  // Any empty or negative side yields two empty sizes.
  if (content.width <= 0 || content.height <= 0 || box.width <= 0 || box.height <= 0) return {{}, {}};
  Size source = content;
  Size destination = box;
  switch (fit) {
    case BoxFit::fill:
      break;
    case BoxFit::contain:
      // When the box is relatively wider than the content, height limits the scale. For content
      // 100x50 in a 300x300 box, 1 is not above 2, so the destination is 300x150.
      if (box.width / box.height > content.width / content.height) {
        destination = {content.width * box.height / content.height, box.height};
      } else {
        destination = {box.width, content.height * box.width / content.width};
      }
      break;
    case BoxFit::cover:
      // Cover crops the source to the box's ratio instead: the same 100x50 content in 300x300
      // gives a 50x50 source that fills the whole box.
      if (box.width / box.height > content.width / content.height) {
        source = {content.width, content.width * box.height / box.width};
      } else {
        source = {content.height * box.width / box.height, content.height};
      }
      break;
    case BoxFit::fitWidth:
      // fitWidth crops the source when the box is relatively wider and shrinks the destination
      // otherwise, so widths always match; fitHeight below is the mirror case.
      if (box.width / box.height > content.width / content.height) {
        source = {content.width, content.width * box.height / box.width};
      } else {
        destination = {box.width, content.height * box.width / content.width};
      }
      break;
    case BoxFit::fitHeight:
      if (box.width / box.height > content.width / content.height) {
        destination = {content.width * box.height / content.height, box.height};
      } else {
        source = {content.height * box.width / box.height, content.height};
      }
      break;
    case BoxFit::none:
      // No scaling: both sizes are the overlap of content and box.
      source = {std::min(content.width, box.width), std::min(content.height, box.height)};
      destination = source;
      break;
    case BoxFit::scaleDown: {
      FittedSizes contained = applyBoxFit(BoxFit::contain, content, box);
      // Like contain but never enlarges; when contain would grow the content, the content is drawn
      // at its own size.
      if (contained.destination.width > content.width || contained.destination.height > content.height) {
        contained.destination = content;
      }
      return contained;
    }
  }
  return {source, destination};
}

FitRects fitRects(BoxFit fit, Alignment alignment, Size content, const Rect& box) {
  const FittedSizes sizes = applyBoxFit(fit, content, box.size());
  // One alignment positions the drawn part within the content and the destination within the box.
  const Offset destOffset = alignment.inscribe(box.size(), sizes.destination);
  const Offset srcOffset = alignment.inscribe(content, sizes.source);
  return {Rect::fromOffsetSize(srcOffset, sizes.source),
          Rect::fromOffsetSize(box.topLeft() + destOffset, sizes.destination)};
}

}  // namespace toolkit
