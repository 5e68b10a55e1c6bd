// Engine-private: shrinks a picture that arrives one row at a time.
//
// Area averaging over premultiplied ARGB32: each output pixel is the mean of
// the source pixels it covers, fractional edges weighted. It holds only the
// output and two rows of sums, so a decoder can feed it rows as the codec
// produces them and never hold the source picture whole. ImageDecoder::resize
// shrinks through it too, so both give the same pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image/image.h"
#include "image/decode_budget.h"

namespace engine {

class RowReducer {
 public:
  // Output `width` × `height`, each between 1 and the source's size. The
  // output and the working rows are taken from `budget` (which must outlive
  // the reducer) before anything is allocated; throws past its limit.
  RowReducer(int sourceWidth, int sourceHeight, int width, int height, DecodeBudget& budget);
  ~RowReducer();
  RowReducer(const RowReducer&) = delete;
  RowReducer& operator=(const RowReducer&) = delete;

  // The next source row, top to bottom: sourceWidth premultiplied pixels.
  void addRow(const std::uint32_t* row);
  // The output, once every source row has been added. Call once.
  [[nodiscard]] Image finish();

  // What a reducer to `width` × `height` takes from its budget besides the
  // output.
  [[nodiscard]] static std::size_t workingBytes(int width);

 private:
  // The source columns one output column covers, and the weights of its
  // first and last (partly covered) columns.
  struct ColumnSpan {
    int first = 0;
    int last = 0;
    double firstWeight = 0;
    double lastWeight = 0;
  };

  void sumColumns(const std::uint32_t* row);
  void emitRow();

  int sourceWidth_, sourceHeight_, width_, height_;
  double fx_, fy_;
  DecodeBudget& budget_;
  std::size_t workingBytes_ = 0;
  int sourceRow_ = 0;
  int outRow_ = 0;
  std::vector<ColumnSpan> columns_;
  // Per output column, four channels (A, R, G, B): the current source row's
  // horizontal sums, and the current output row's weighted total.
  std::vector<double> rowSums_;
  std::vector<double> total_;
  std::shared_ptr<Image::Data> out_;
};

}  // namespace engine
