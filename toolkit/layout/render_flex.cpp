/*
 * Lays children out in a line along one axis, lets flexible children share the leftover main-axis
 * space by their flex weights, and then positions every child by main- and cross-axis alignment.
 * performLayout runs three passes. First, inflexible children are laid out with no main-axis
 * limit. Next, flexible children get their share of the free space that remains. Last, the box
 * sizes itself and assigns each child's offset. AxisSizes maps main/cross values onto width/height
 * so each pass is written once for both directions, and an overflow is stored in overflow_ and
 * printed only once, guarded by reportedOverflow_.
 */
#include "toolkit/layout/render_flex.h"

#include <algorithm>
#include <cstdio>

#include "engine/debug.h"

namespace toolkit {

namespace {

// Converts between main/cross and width/height: for a vertical axis main is height, so make(10, 4)
// gives Size{4, 10}.
struct AxisSizes {
  Axis axis;
  double main(Size s) const { return axis == Axis::horizontal ? s.width : s.height; }
  double cross(Size s) const { return axis == Axis::horizontal ? s.height : s.width; }
  Size make(double main, double cross) const {
    return axis == Axis::horizontal ? Size{main, cross} : Size{cross, main};
  }
  Offset offset(double main, double cross) const {
    return axis == Axis::horizontal ? Offset{main, cross} : Offset{cross, main};
  }
};

}  // namespace

void RenderFlex::setSettings(const FlexSettings& settings) {
  // Equal settings return early so assigning the same value does not schedule a relayout.
  if (settings_ == settings) return;
  settings_ = settings;
  markNeedsLayout();
}

std::unique_ptr<ParentData> RenderFlex::createChildParentData() const { return std::make_unique<FlexParentData>(); }

void RenderFlex::performLayout() {
  const BoxConstraints& c = constraints();
  const AxisSizes ax{settings_.direction};
  const bool horizontal = settings_.direction == Axis::horizontal;
  const double maxMain = horizontal ? c.maxWidth : c.maxHeight;
  const double maxCross = horizontal ? c.maxHeight : c.maxWidth;
  // With an unbounded main axis there is no space to divide, so flex factors are ignored and those
  // children are laid out like inflexible ones.
  const bool canFlex = maxMain < kInfinity;
  const bool stretch = settings_.crossAxisAlignment == CrossAxisAlignment::stretch;

  // Cross-axis constraints shared by every child; the main axis is filled in.
  auto childConstraints = [&](double minMain, double maxMainExtent) {
    const double minCross = stretch ? maxCross : 0;
    return horizontal ? BoxConstraints{minMain, maxMainExtent, minCross, maxCross}
                      : BoxConstraints{minCross, maxCross, minMain, maxMainExtent};
  };

  const std::size_t count = childCount();
  // Spacing goes only between children: 3 children at spacing 8 reserve 16 before any child is
  // measured.
  const double totalSpacing = count > 1 ? settings_.spacing * double(count - 1) : 0;
  double allocated = totalSpacing;
  double crossSize = 0;
  int totalFlex = 0;
  RenderBox* lastFlexChild = nullptr;

  // Inflexible children first.
  for (std::size_t i = 0; i < count; ++i) {
    RenderBox& child = childAt(i);
    const auto& data = child.parentDataAs<FlexParentData>();
    // Flexible children are only counted here; lastFlexChild ends up as the final one in child
    // order.
    if (data.flex > 0 && canFlex) {
      totalFlex += data.flex;
      lastFlexChild = &child;
      continue;
    }
    // The main axis is unbounded here, so each inflexible child takes its natural length.
    child.layout(childConstraints(0, kInfinity), ParentUsesSize::yes);
    allocated += ax.main(child.size());
    crossSize = std::max(crossSize, ax.cross(child.size()));
  }

  // Then the flexible ones share what is left.
  const double freeSpace = canFlex ? std::max(0.0, maxMain - allocated) : 0;
  // freeSpace above is clamped to zero when inflexible children already fill the line, so flexible
  // children then get zero-length shares.
  double allocatedFlex = 0;
  if (totalFlex > 0) {
    // Example: free space 100 with flexes 1 and 2 gives perFlex 33.33, so the shares are 33.33 and
    // then 100 - 33.33 = 66.67 for the last child.
    const double perFlex = freeSpace / totalFlex;
    double handedOut = 0;
    for (std::size_t i = 0; i < count; ++i) {
      RenderBox& child = childAt(i);
      const auto& data = child.parentDataAs<FlexParentData>();
      // Checking flex alone is enough, because totalFlex stays 0 whenever canFlex is false.
      if (data.flex <= 0) continue;
      // The last one takes the remainder, so rounding never leaves a gap.
      const double share = &child == lastFlexChild ? freeSpace - handedOut : perFlex * data.flex;
      handedOut += share;
      // A tight fit forces exactly the share. A loose fit lets the child be shorter, and its
      // actual size is what gets summed into allocatedFlex.
      const double minShare = data.fit == FlexFit::tight ? share : 0;
      child.layout(childConstraints(minShare, share), ParentUsesSize::yes);
      allocatedFlex += ax.main(child.size());
      crossSize = std::max(crossSize, ax.cross(child.size()));
    }
  }
  const double used = allocated + allocatedFlex;

  // MainAxisSize::max fills a bounded main axis; otherwise the box hugs its children. Constraining
  // can still make the box smaller than used, and that difference is the overflow.
  const double idealMain = canFlex && settings_.mainAxisSize == MainAxisSize::max ? maxMain : used;
  const Size actual = c.constrain(ax.make(idealMain, crossSize));
  setSize(actual);
  const double mainSize = ax.main(actual);
  const double actualCross = ax.cross(actual);

  overflow_ = std::max(0.0, used - mainSize);
  // Overflow under half a pixel is ignored, and reportedOverflow_ is never reset here, so the
  // message prints only the first time.
  if (overflow_ > 0.5 && !reportedOverflow_) {
    reportedOverflow_ = true;
    char line[120];
    std::snprintf(line, sizeof line, "A RenderFlex overflowed by %.1f pixels on the %s.", overflow_,
                  horizontal ? "right" : "bottom");
    engine::debugPrint(line);
  }

  // Where the free space goes.
  const double remaining = std::max(0.0, mainSize - used);
  // remaining is the space that alignment distributes, and it is zero when children overflow.
  // Example: remaining 60 with 3 children under spaceEvenly puts 15 before the first child and
  // adds 15 to each gap.
  double leading = 0;
  double between = settings_.spacing;
  switch (settings_.mainAxisAlignment) {
    case MainAxisAlignment::start:
      break;
    case MainAxisAlignment::end:
      leading = remaining;
      break;
    case MainAxisAlignment::center:
      leading = remaining / 2;
      break;
    case MainAxisAlignment::spaceBetween:
      // With a single child, spaceBetween adds nothing, so the child stays at the start.
      between += count > 1 ? remaining / double(count - 1) : 0;
      break;
    case MainAxisAlignment::spaceAround:
      if (count > 0) {
        between += remaining / double(count);
        // spaceAround leaves half a gap at each end: remaining 60 over 3 children adds 20 between
        // them and 10 before the first.
        leading = remaining / double(count) / 2;
      }
      break;
    case MainAxisAlignment::spaceEvenly:
      if (count > 0) {
        between += remaining / double(count + 1);
        leading = remaining / double(count + 1);
      }
      break;
  }

  // Right-to-left mirrors the main axis of a row and the cross axis of a column; a column's main
  // axis is never flipped.
  const bool flipMain = horizontal && settings_.textDirection == engine::TextDirection::rtl;
  const bool flipCross = !horizontal && settings_.textDirection == engine::TextDirection::rtl;
  double position = leading;
  for (std::size_t i = 0; i < count; ++i) {
    RenderBox& child = childAt(i);
    const double childMain = ax.main(child.size());
    const double childCross = ax.cross(child.size());
    double crossPosition = 0;
    switch (settings_.crossAxisAlignment) {
      case CrossAxisAlignment::start:
      case CrossAxisAlignment::stretch:
        // Stretched children already fill the cross extent, so they are placed like start.
        crossPosition = flipCross ? actualCross - childCross : 0;
        break;
      case CrossAxisAlignment::end:
        crossPosition = flipCross ? 0 : actualCross - childCross;
        break;
      case CrossAxisAlignment::center:
        crossPosition = (actualCross - childCross) / 2;
        break;
    }
    // Positions accumulate from the start and are mirrored here: in a 200-wide RTL row, a 50-wide
    // child at position 0 lands at x = 150.
    const double mainPosition = flipMain ? mainSize - position - childMain : position;
    child.parentData()->offset = ax.offset(mainPosition, crossPosition);
    // between already holds the configured spacing plus any share from alignment.
    position += childMain + between;
  }
}

}  // namespace toolkit
