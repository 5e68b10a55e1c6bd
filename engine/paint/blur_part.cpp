#include "paint/blur_part.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// The reduced pixels a full-size pixel's enlargement mixes along an axis
// of `reduced` pixels (as enlargeInto's grid has it): [first, last].
void mixedBy(int x, int factor, int reduced, int& first, int& last) {
  const double at = std::clamp((x + 0.5) / factor - 0.5, 0.0, double(reduced - 1));
  first = int(at);
  const int next = std::min(reduced - 1, first + 1);
  last = int((at - first) * 256) > 0 ? next : first;
}

struct Span {
  int from = 0, to = 0;
  bool empty() const { return to <= from; }
};

// Along one axis of `size` pixels: the reduced pixels a change of
// [changed.from, changed.to) moves, given the boxes' reach.
Span reducedReached(Span changed, int size, int factor, int reach) {
  const int reduced = (size + factor - 1) / factor;
  return {std::max(0, changed.from / factor - reach), std::min(reduced, (changed.to - 1) / factor + 1 + reach)};
}

// The full-size pixels the reduced pixels `part` are blurred from.
Span inputOf(Span part, int size, int factor, int reach) {
  return {std::max(0, (part.from - reach) * factor), std::min(size, (part.to + reach) * factor)};
}

// The full-size pixels whose enlargement mixes a reduced pixel of `part`.
Span outputOf(Span part, int size, int factor) {
  const int reduced = (size + factor - 1) / factor;
  Span out{size, 0};
  for (int x = 0; x < size; ++x) {
    int first = 0, last = 0;
    mixedBy(x, factor, reduced, first, last);
    if (last < part.from || first >= part.to) continue;
    out.from = std::min(out.from, x);
    out.to = x + 1;
  }
  return out;
}

}  // namespace

int reducedBoxReach(double sigma, int factor) {
  const double reduced = reducedSigma(sigma, factor);
  // The blur leaves an axis below 0.3 alone (blur.cpp).
  if (reduced < 0.3) return 0;
  int widths[3];
  blurBoxWidths(reduced, widths);
  return (widths[0] - 1) / 2 + (widths[1] - 1) / 2 + (widths[2] - 1) / 2;
}

BlurPart blurPartReached(const ReducedBlur& blur, BlurWindow changed) {
  const Span cx{std::max(changed.x0, 0), std::min(changed.x1, blur.width)};
  const Span cy{std::max(changed.y0, 0), std::min(changed.y1, blur.height)};
  if (cx.empty() || cy.empty()) return {};
  const int f = blur.factor;
  const int rx = reducedBoxReach(blur.sigmaX, f), ry = reducedBoxReach(blur.sigmaY, f);
  // Down the box, on its blocks' grid: the lead's rows first.
  const int lead = blur.lead, rows = blur.height + lead;
  const Span px = reducedReached(cx, blur.width, f, rx),
             py = reducedReached({cy.from + lead, cy.to + lead}, rows, f, ry);
  const Span ix = inputOf(px, blur.width, f, rx), iy = inputOf(py, rows, f, ry);
  const Span ox = outputOf(px, blur.width, f), oy = outputOf(py, rows, f);
  return {{px.from, py.from, px.to, py.to},
          {ix.from, std::max(iy.from - lead, 0), ix.to, iy.to - lead},
          {ox.from, std::max(oy.from - lead, 0), ox.to, oy.to - lead}};
}

int blurChangeReach(double sigma, int factor) {
  const int reach = reducedBoxReach(sigma, factor);
  // An axis long enough that a block in its middle reaches neither edge.
  const int middle = 2 * reach + 4;
  const int size = factor * (2 * middle + 1);
  int farthest = 0;
  for (int c = middle * factor; c < (middle + 1) * factor; ++c) {
    const Span part = reducedReached({c, c + 1}, size, factor, reach);
    const Span out = outputOf(part, size, factor);
    farthest = std::max({farthest, c - out.from, out.to - 1 - c});
  }
  return farthest;
}

void shrinkAndBlurPart(const std::uint8_t* src, int srcStride, int channels, const ReducedBlur& blur, TileMode tile,
                       BlurWindow reduced, std::uint8_t* dst, int dstStride, BlurKernels kernels) {
  const int f = blur.factor;
  reduced = {std::max(reduced.x0, 0), std::max(reduced.y0, 0), std::min(reduced.x1, blur.reducedWidth()),
             std::min(reduced.y1, blur.reducedHeight())};
  if (!src || !dst || reduced.x1 <= reduced.x0 || reduced.y1 <= reduced.y0) return;
  // The input starts on the grid (a multiple of f), so its blocks are the
  // whole box's; it ends on it or at the box's own edge, whose part blocks
  // are then the whole box's too. Its edges lie a box reach away from the
  // part, or at the box's edges, repeated or faded as the whole box's.
  const int rx = reducedBoxReach(blur.sigmaX, f), ry = reducedBoxReach(blur.sigmaY, f);
  const Span ix = inputOf({reduced.x0, reduced.x1}, blur.width, f, rx);
  // Rows on the blocks' grid; an input from the grid's first row starts
  // with the box's lead too.
  const Span iy = inputOf({reduced.y0, reduced.y1}, blur.height + blur.lead, f, ry);
  const int lead = iy.from == 0 ? blur.lead : 0, firstRow = iy.from + lead - blur.lead;
  const ReducedBlur input{ix.to - ix.from, iy.to - iy.from - lead, f, blur.sigmaX, blur.sigmaY, lead};
  const int sw = input.reducedWidth(), sh = input.reducedHeight();
  std::vector<std::uint8_t> part(std::size_t(sw) * std::size_t(sh) * std::size_t(channels));
  shrinkAndBlur(src + std::size_t(firstRow) * srcStride + std::size_t(ix.from) * channels, srcStride, channels, input,
                tile, part.data(), sw * channels, kernels);
  const int ox = ix.from / f, oy = iy.from / f;
  const std::size_t rowBytes = std::size_t(reduced.x1 - reduced.x0) * channels;
  for (int y = reduced.y0; y < reduced.y1; ++y) {
    std::memcpy(dst + std::size_t(y) * dstStride + std::size_t(reduced.x0) * channels,
                part.data() + (std::size_t(y - oy) * sw + std::size_t(reduced.x0 - ox)) * channels, rowBytes);
  }
}

}  // namespace engine
