// RowReducer: area averaging one source row at a time.
#include "image/row_reducer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "image/image_data.h"

namespace engine {
namespace {

// Channel order inside a packed pixel, from the top byte down: the shifts in sumColumns and
// emitRow follow it.
constexpr int kChannels = 4;  // A, R, G, B

std::size_t outputBytes(int width, int height) {
  return std::size_t(width) * std::size_t(height) * sizeof(std::uint32_t);
}

}  // namespace

// Per output column, one ColumnSpan plus eight doubles: four in rowSums_ and four in total_. For
// width 100 that is 100 × (sizeof(ColumnSpan) + 64) bytes.
std::size_t RowReducer::workingBytes(int width) {
  return std::size_t(width) * (sizeof(ColumnSpan) + 2 * kChannels * sizeof(double));
}

RowReducer::RowReducer(int sourceWidth, int sourceHeight, int width, int height, DecodeBudget& budget)
    : sourceWidth_(sourceWidth),
      sourceHeight_(sourceHeight),
      width_(width),
      height_(height),
      fx_(double(sourceWidth) / width),
      fy_(double(sourceHeight) / height),
      budget_(budget) {
  assert(width >= 1 && height >= 1 && width <= sourceWidth && height <= sourceHeight);
  // The output stays counted: it is the decode's result.
  budget_.take(outputBytes(width, height));
  // At equal size no working rows are taken and columns_ stays empty. addRow relies on that
  // emptiness to copy rows through, and workingBytes_ stays 0, so the destructor releases nothing.
  const bool sameSize = width == sourceWidth && height == sourceHeight;
  if (!sameSize) {
    budget_.take(workingBytes(width));
    // Recorded only after take() succeeds, so the destructor gives back exactly what was taken.
    workingBytes_ = workingBytes(width);
    columns_.resize(std::size_t(width));
    for (int x = 0; x < width; ++x) {
      // Output column x covers source [x·fx, (x+1)·fx). For source 10 and width 4, fx is 2.5, and
      // column 1 covers [2.5, 5): first 2, last 4, firstWeight 0.5, lastWeight 1. Column 3 between
      // them weighs 1, and the weights total 2.5 = fx.
      const double x0 = x * fx_, x1 = (x + 1) * fx_;
      ColumnSpan& span = columns_[std::size_t(x)];
      span.first = int(x0);
      // The max keeps last ≥ first, so sumColumns never walks a span backwards.
      span.last = std::max(span.first, std::min(sourceWidth, int(std::ceil(x1))) - 1);
      span.firstWeight = std::min(x1, span.first + 1.0) - x0;
      span.lastWeight = std::min(x1, span.last + 1.0) - std::max(x0, double(span.last));
    }
    rowSums_.assign(std::size_t(width) * kChannels, 0.0);
    total_.assign(std::size_t(width) * kChannels, 0.0);
  }
  out_ = makeImageData(width, height);
}

// Only the working rows are given back; the output charge is not released here.
RowReducer::~RowReducer() { budget_.release(workingBytes_); }

void RowReducer::addRow(const std::uint32_t* row) {
  assert(sourceRow_ < sourceHeight_);
  if (columns_.empty()) {  // same size: a copy
    // At equal size source row n is output row n, and outRow_ follows sourceRow_ so that the
    // assertion in finish() holds.
    std::copy(row, row + sourceWidth_, out_->pixels.data() + std::size_t(sourceRow_) * std::size_t(width_));
    ++sourceRow_;
    outRow_ = sourceRow_;
    return;
  }
  sumColumns(row);
  // The source row covers [top, bottom) of the source; with fy ≥ 1 it falls
  // into one output row or straddles two.
  const double top = sourceRow_, bottom = sourceRow_ + 1.0;
  const bool lastSourceRow = sourceRow_ + 1 == sourceHeight_;
  while (outRow_ < height_) {
    // Example with fy 2.5: source row 2 covers [2, 3). Output row 0, [0, 2.5), gets weight 0.5 and
    // ends inside it, so it is emitted. Output row 1, [2.5, 5), gets 0.5 and is left open for rows
    // 3 and 4.
    const double y0 = outRow_ * fy_, y1 = (outRow_ + 1) * fy_;
    const double wy = std::min(y1, bottom) - std::max(y0, top);
    if (wy > 0) {
      for (std::size_t i = 0; i < total_.size(); ++i) total_[i] += wy * rowSums_[i];
    }
    // Unless the output row ends within this source row, the next one adds
    // to it too.
    if (y1 > bottom && !lastSourceRow) break;
    emitRow();
  }
  ++sourceRow_;
}

void RowReducer::sumColumns(const std::uint32_t* row) {
  auto add = [](double* sums, std::uint32_t p, double weight) {
    sums[0] += weight * (p >> 24);
    sums[1] += weight * ((p >> 16) & 0xFF);
    sums[2] += weight * ((p >> 8) & 0xFF);
    sums[3] += weight * (p & 0xFF);
  };
  for (int x = 0; x < width_; ++x) {
    const ColumnSpan& span = columns_[std::size_t(x)];
    double* sums = &rowSums_[std::size_t(x) * kChannels];
    // Each source row's sums start from zero; only total_ carries across rows.
    std::fill(sums, sums + kChannels, 0.0);
    if (span.first == span.last) {
      add(sums, row[span.first], span.firstWeight);
      continue;
    }
    add(sums, row[span.first], span.firstWeight);
    // Whole columns in between: integer sums, weight 1.
    std::uint64_t a = 0, r = 0, g = 0, b = 0;
    for (int sx = span.first + 1; sx < span.last; ++sx) {
      const std::uint32_t p = row[sx];
      a += p >> 24;
      r += (p >> 16) & 0xFF;
      g += (p >> 8) & 0xFF;
      b += p & 0xFF;
    }
    sums[0] += double(a);
    sums[1] += double(r);
    sums[2] += double(g);
    sums[3] += double(b);
    add(sums, row[span.last], span.lastWeight);
  }
}

void RowReducer::emitRow() {
  // Each output pixel covers fx·fy source pixels in all, so multiplying the weighted total by norm
  // gives their mean.
  const double norm = 1.0 / (fx_ * fy_);
  std::uint32_t* dst = out_->pixels.data() + std::size_t(outRow_) * std::size_t(width_);
  for (int x = 0; x < width_; ++x) {
    double* t = &total_[std::size_t(x) * kChannels];
    auto channel = [&](int k) { return std::uint32_t(std::clamp(std::lround(t[k] * norm), 0L, 255L)); };
    const std::uint32_t alpha = channel(0);
    // Colour channels are capped at alpha so that rounding cannot leave a pixel that is not
    // validly premultiplied.
    dst[x] = (alpha << 24) | (std::min(channel(1), alpha) << 16) | (std::min(channel(2), alpha) << 8) |
             std::min(channel(3), alpha);
    // The total is cleared so the next output row starts from zero.
    std::fill(t, t + kChannels, 0.0);
  }
  ++outRow_;
}

Image RowReducer::finish() {
  assert(sourceRow_ == sourceHeight_ && outRow_ == height_ && out_);
  return Image(std::move(out_));
}

}  // namespace engine
