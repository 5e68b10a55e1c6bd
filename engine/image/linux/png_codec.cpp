// PNG on Linux: libpng, read a row at a time, its memory counted.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/error.h"
#include "image/codecs.h"
#include "image/image_data.h"
#include "image/row_reducer.h"

namespace engine::codecs {
namespace {

[[noreturn]] void fail(const std::string& message) { throw Error(message, Error::Kind::format); }

// libpng allocates through these, so its row buffers and zlib's window count
// against the decode's budget. Each block starts with its size, which the
// free function needs.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

png_voidp countedMalloc(png_structp png, png_alloc_size_t size) {
  auto* budget = static_cast<DecodeBudget*>(png_get_mem_ptr(png));
  if (size > SIZE_MAX - kBlockHeader) return nullptr;
  const std::size_t total = size + kBlockHeader;
  if (!budget->tryTake(total)) return nullptr;
  auto* block = static_cast<unsigned char*>(std::malloc(total));
  if (!block) {
    budget->release(total);
    return nullptr;
  }
  std::memcpy(block, &total, sizeof total);
  return block + kBlockHeader;
}

void countedFree(png_structp png, png_voidp memory) {
  if (!memory) return;
  auto* block = static_cast<unsigned char*>(memory) - kBlockHeader;
  std::size_t total = 0;
  std::memcpy(&total, block, sizeof total);
  static_cast<DecodeBudget*>(png_get_mem_ptr(png))->release(total);
  std::free(block);
}

struct MemorySource {
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
};

void readFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (count > source->bytes.size() - source->offset) png_error(png, "data ends early");
  std::memcpy(out, source->bytes.data() + source->offset, count);
  source->offset += count;
}

// One read. Every method that calls into libpng sets its own jump point
// first and holds nothing that needs destroying across the calls.
class PngReader {
 public:
  PngReader(std::span<const std::uint8_t> bytes, DecodeBudget& budget) : budget_(budget), source_{bytes} {
    png_ = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, this, recordError, ignoreWarning, &budget_, countedMalloc,
                                    countedFree);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) {
      png_destroy_read_struct(png_ ? &png_ : nullptr, nullptr, nullptr);
      failed();
    }
    png_set_read_fn(png_, &source_, readFromMemory);
  }
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  void readHeader() {
    if (setjmp(png_jmpbuf(png_))) failed();
    // As libpng's simplified reader: damage libpng can work around (a bad
    // ancillary chunk) is a warning.
    png_set_benign_errors(png_, 1);
    png_read_info(png_, info_);
  }

  [[nodiscard]] int width() const { return int(png_get_image_width(png_, info_)); }
  [[nodiscard]] int height() const { return int(png_get_image_height(png_, info_)); }

  // Asks for 8-bit BGRA rows (an ARGB32 word each pixel, not premultiplied),
  // converted as libpng's simplified reader converts to its BGRA format, so
  // colours come out as they always have: 16-bit data without a gamma chunk
  // is taken as linear, everything is brought to sRGB gamma. Returns the
  // number of passes (7 for an interlaced picture).
  [[nodiscard]] int requestBgra() {
    if (setjmp(png_jmpbuf(png_))) failed();
    const png_byte colorType = png_get_color_type(png_, info_);
    const bool color = (colorType & PNG_COLOR_MASK_COLOR) != 0;
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
    const bool sixteenBit = png_get_bit_depth(png_, info_) == 16;
    png_set_expand(png_);
    if (!color) png_set_gray_to_rgb(png_);
    // The file's gamma when it gives none, then the output's.
    png_set_alpha_mode_fixed(png_, PNG_ALPHA_PNG, sixteenBit ? PNG_GAMMA_LINEAR : PNG_DEFAULT_sRGB);
    if (sixteenBit) png_set_scale_16(png_);
    if (!alpha) png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
    png_set_alpha_mode_fixed(png_, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_bgr(png_);
    const int passes = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    if (png_get_rowbytes(png_, info_) != std::size_t(width()) * 4) png_error(png_, "unexpected row size");
    return passes;
  }

  // The next row of the current pass, into `row` (width() pixels). With
  // several passes, `row` holds what the earlier passes put there.
  void readRow(std::uint32_t* row) {
    if (setjmp(png_jmpbuf(png_))) failed();
    png_read_row(png_, reinterpret_cast<png_bytep>(row), nullptr);
  }

 private:
  static void recordError(png_structp png, png_const_charp message) {
    auto* self = static_cast<PngReader*>(png_get_error_ptr(png));
    std::strncpy(self->why_, message, sizeof self->why_ - 1);
    png_longjmp(png, 1);
  }
  static void ignoreWarning(png_structp, png_const_charp) {}

  // After libpng jumped back: refused by the budget, or bad data.
  [[noreturn]] void failed() const {
    if (budget_.refused()) budget_.refuse();
    fail(std::string("Invalid image data (") + (why_[0] ? why_ : "PNG") + ")");
  }

  DecodeBudget& budget_;
  MemorySource source_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  char why_[128] = {};
};

// Adam7 passes each fill part of every row, so the picture is decoded whole
// (the budget decides whether it may be) and reduced afterwards.
Image decodeInterlaced(PngReader& png, int passes, PixelSize target, DecodeBudget& budget) {
  const int w = png.width(), h = png.height();
  budget.take(std::size_t(w) * std::size_t(h) * sizeof(std::uint32_t));
  auto whole = makeImageData(w, h);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < h; ++y) png.readRow(whole->pixels.data() + std::size_t(y) * std::size_t(w));
  }
  for (int y = 0; y < h; ++y) premultiplyRow(whole->pixels.data() + std::size_t(y) * std::size_t(w), w);
  if (target == PixelSize{w, h}) return Image(std::move(whole));
  RowReducer reducer(w, h, target.width, target.height, budget);
  for (int y = 0; y < h; ++y) reducer.addRow(whole->pixels.data() + std::size_t(y) * std::size_t(w));
  return reducer.finish();
}

}  // namespace

Image decodePng(std::span<const std::uint8_t> bytes, const DecodeOptions& options, DecodeBudget& budget) {
  PngReader png(bytes, budget);
  png.readHeader();
  const int w = png.width(), h = png.height();
  if (w <= 0 || h <= 0 || std::uint64_t(w) * std::uint64_t(h) > kMaxPixels) fail("Invalid image data (too large)");
  const int passes = png.requestBgra();
  const PixelSize target = rasterTargetSize(w, h, options);
  if (passes > 1) return decodeInterlaced(png, passes, target, budget);
  RowReducer reducer(w, h, target.width, target.height, budget);
  budget.take(std::size_t(w) * sizeof(std::uint32_t));
  std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    png.readRow(row.data());
    premultiplyRow(row.data(), w);
    reducer.addRow(row.data());
  }
  return reducer.finish();
}

}  // namespace engine::codecs
