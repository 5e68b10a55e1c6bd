/*
 * Lays children out in runs along the main axis, starting a new run when the next child would pass
 * the main-axis limit, and stacks the runs along the cross axis. performLayout measures every
 * child once and groups them into Run records. It sizes the box from the longest run and the
 * summed run extents, then places children, using distribute both for run alignment and for
 * alignment within a run.
 */
#include "toolkit/layout/render_wrap.h"

#include <algorithm>
#include <vector>

namespace toolkit {

namespace {

// Leading space and extra space between items for an alignment.
void distribute(WrapAlignment alignment, double free, std::size_t count, double& leading, double& between) {
  leading = 0;
  between = 0;
  // Negative free space counts as none, so an overflowing run is placed from the start.
  free = std::max(0.0, free);
  switch (alignment) {
    case WrapAlignment::start:
      break;
    case WrapAlignment::end:
      leading = free;
      break;
    case WrapAlignment::center:
      leading = free / 2;
      break;
    case WrapAlignment::spaceBetween:
      // spaceBetween with one item adds nothing, leaving it at the start.
      between = count > 1 ? free / double(count - 1) : 0;
      break;
    case WrapAlignment::spaceAround:
      between = count > 0 ? free / double(count) : 0;
      leading = between / 2;
      break;
    case WrapAlignment::spaceEvenly:
      // Example: spaceEvenly with free 40 and 3 items puts 10 before the first and adds 10 to each
      // gap.
      between = free / double(count + 1);
      leading = between;
      break;
  }
}

}  // namespace

void RenderWrap::setSettings(const WrapSettings& settings) {
  if (settings_ == settings) return;
  settings_ = settings;
  markNeedsLayout();
}

void RenderWrap::performLayout() {
  const BoxConstraints& c = constraints();
  const bool horizontal = settings_.direction == Axis::horizontal;
  // Each child is bounded only on the main axis, so it can be at most one run long and take any
  // cross size.
  const BoxConstraints childConstraints =
      horizontal ? BoxConstraints{0, c.maxWidth, 0, kInfinity} : BoxConstraints{0, kInfinity, 0, c.maxHeight};
  const double limit = horizontal ? c.maxWidth : c.maxHeight;
  auto mainOf = [horizontal](Size s) { return horizontal ? s.width : s.height; };
  auto crossOf = [horizontal](Size s) { return horizontal ? s.height : s.width; };

  struct Run {
    std::size_t first = 0;
    std::size_t count = 0;
    double main = 0;
    double cross = 0;
  };
  std::vector<Run> runs;
  Run run;
  for (std::size_t i = 0; i < childCount(); ++i) {
    RenderBox& child = childAt(i);
    child.layout(childConstraints, ParentUsesSize::yes);
    const double childMain = mainOf(child.size());
    // The first child of a run is always accepted, even if it alone passes the limit, so every run
    // has at least one child. Example: limit 100, spacing 10, a run of 60 and a 40-wide child give
    // 60 + 10 + 40 = 110, which starts a new run.
    if (run.count > 0 && run.main + settings_.spacing + childMain > limit) {
      runs.push_back(run);
      // The new run starts at this child's index, and its count and extents are filled in just
      // below.
      run = Run{i, 0, 0, 0};
    }
    // Spacing goes only between children, never before the first.
    if (run.count > 0) run.main += settings_.spacing;
    run.main += childMain;
    run.cross = std::max(run.cross, crossOf(child.size()));
    ++run.count;
  }
  // The last run is still open after the loop and is added only if it holds children.
  if (run.count > 0) runs.push_back(run);
  runCount_ = runs.size();

  double mainExtent = 0;
  double crossExtent = 0;
  for (const Run& r : runs) {
    mainExtent = std::max(mainExtent, r.main);
    crossExtent += r.cross;
  }
  // runSpacing appears only between runs.
  if (runs.size() > 1) crossExtent += settings_.runSpacing * double(runs.size() - 1);
  setSize(c.constrain(horizontal ? Size{mainExtent, crossExtent} : Size{crossExtent, mainExtent}));
  const double mainSize = mainOf(size());
  const double crossSize = crossOf(size());

  double runLeading = 0;
  double runBetween = 0;
  // Runs share any leftover cross space; crossSize can exceed crossExtent when the parent's
  // minimum is larger.
  distribute(settings_.runAlignment, crossSize - crossExtent, runs.size(), runLeading, runBetween);
  double crossPosition = runLeading;
  for (const Run& r : runs) {
    double leading = 0;
    double between = 0;
    distribute(settings_.alignment, mainSize - r.main, r.count, leading, between);
    double mainPosition = leading;
    for (std::size_t i = r.first; i < r.first + r.count; ++i) {
      RenderBox& child = childAt(i);
      // Each child is aligned within its own run's cross extent, which is set by the largest child
      // in that run.
      const double free = r.cross - crossOf(child.size());
      double crossOffset = 0;
      if (settings_.crossAxisAlignment == WrapCrossAlignment::end) crossOffset = free;
      if (settings_.crossAxisAlignment == WrapCrossAlignment::center) crossOffset = free / 2;
      const double cross = crossPosition + crossOffset;
      Offset at = horizontal ? Offset{mainPosition, cross} : Offset{cross, mainPosition};
      // RTL mirrors x in both directions, so in vertical mode it reverses the order of runs across
      // the width.
      if (settings_.textDirection == engine::TextDirection::rtl) at.x = size().width - at.x - child.size().width;
      child.parentData()->offset = at;
      // Each step is the child's length plus the fixed spacing plus the alignment share.
      mainPosition += mainOf(child.size()) + settings_.spacing + between;
    }
    crossPosition += r.cross + settings_.runSpacing + runBetween;
  }
}

}  // namespace toolkit
