// JPEG on Linux: libjpeg(-turbo), scaled while decoding, its memory counted.
#include <cstdio>  // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

#include "engine/error.h"
#include "image/codecs.h"
#include "image/row_reducer.h"

namespace engine::codecs {
namespace {

[[noreturn]] void fail(const char* message) { throw Error(message, Error::Kind::format); }

// libjpeg reports an error by calling error_exit, which must not return: it
// jumps back to the jump point of the JpegReader call in progress, which
// turns it into an exception once libjpeg's frames are gone.
struct JpegErrorManager {
  jpeg_error_mgr mgr;  // first: libjpeg sees a jpeg_error_mgr*
  std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1); }

// Warnings (data ending early, say) are not errors: libjpeg fills the rest.
void ignoreMessage(j_common_ptr, int) {}

// libjpeg's allocations go through its memory manager's methods; these
// wrappers charge each request to the decode's budget before passing it on,
// so the buffers a header asks for (a progressive picture's coefficients for
// the whole image) are refused before they exist. Requests are counted as
// libjpeg rounds them, plus its per-allocation header.
struct MemoryAccount {
  DecodeBudget* budget = nullptr;
  jpeg_memory_mgr original{};
};

// libjpeg's pools, the structures jpeg_create_decompress makes before the
// wrappers are in place, and its rounding.
constexpr std::size_t kLibjpegOverhead = std::size_t(64) << 10;
constexpr std::size_t kPerAllocation = 64;
constexpr std::size_t kSampleRowAlign = 64;

MemoryAccount& accountOf(j_common_ptr info) { return *static_cast<MemoryAccount*>(info->client_data); }

void charge(j_common_ptr info, std::uint64_t bytes) {
  if (bytes <= SIZE_MAX && accountOf(info).budget->tryTake(std::size_t(bytes))) return;
  info->err->msg_code = JERR_OUT_OF_MEMORY;
  info->err->error_exit(info);
}

std::uint64_t sampleArrayBytes(JDIMENSION samplesPerRow, JDIMENSION rows) {
  const std::uint64_t row = (std::uint64_t(samplesPerRow) + kSampleRowAlign - 1) / kSampleRowAlign * kSampleRowAlign;
  return row * rows + std::uint64_t(rows) * sizeof(JSAMPROW) + 2 * kPerAllocation;
}

std::uint64_t blockArrayBytes(JDIMENSION blocksPerRow, JDIMENSION rows) {
  return std::uint64_t(blocksPerRow) * rows * sizeof(JBLOCK) + std::uint64_t(rows) * sizeof(JBLOCKROW) +
         2 * kPerAllocation;
}

void* allocSmall(j_common_ptr info, int pool, size_t size) {
  charge(info, std::uint64_t(size) + kPerAllocation);
  return accountOf(info).original.alloc_small(info, pool, size);
}

void* allocLarge(j_common_ptr info, int pool, size_t size) {
  charge(info, std::uint64_t(size) + kPerAllocation);
  return accountOf(info).original.alloc_large(info, pool, size);
}

JSAMPARRAY allocSampleArray(j_common_ptr info, int pool, JDIMENSION samplesPerRow, JDIMENSION rows) {
  charge(info, sampleArrayBytes(samplesPerRow, rows));
  return accountOf(info).original.alloc_sarray(info, pool, samplesPerRow, rows);
}

JBLOCKARRAY allocBlockArray(j_common_ptr info, int pool, JDIMENSION blocksPerRow, JDIMENSION rows) {
  charge(info, blockArrayBytes(blocksPerRow, rows));
  return accountOf(info).original.alloc_barray(info, pool, blocksPerRow, rows);
}

// Whole-image arrays are allocated later, all at once, by
// realize_virt_arrays; charged here, at the request, in full (nothing is
// swapped out to a file).
jvirt_sarray_ptr requestVirtualSampleArray(j_common_ptr info, int pool, boolean preZero, JDIMENSION samplesPerRow,
                                           JDIMENSION rows, JDIMENSION maxAccess) {
  charge(info, sampleArrayBytes(samplesPerRow, rows));
  return accountOf(info).original.request_virt_sarray(info, pool, preZero, samplesPerRow, rows, maxAccess);
}

jvirt_barray_ptr requestVirtualBlockArray(j_common_ptr info, int pool, boolean preZero, JDIMENSION blocksPerRow,
                                          JDIMENSION rows, JDIMENSION maxAccess) {
  charge(info, blockArrayBytes(blocksPerRow, rows));
  return accountOf(info).original.request_virt_barray(info, pool, preZero, blocksPerRow, rows, maxAccess);
}

// One decompression. Every method that calls into libjpeg sets its own jump
// point first and holds nothing that needs destroying across the calls.
class JpegReader {
 public:
  JpegReader(std::span<const std::uint8_t> bytes, DecodeBudget& budget) : budget_(budget) {
    info_.err = jpeg_std_error(&err_.mgr);
    err_.mgr.error_exit = jumpBack;
    err_.mgr.emit_message = ignoreMessage;
    budget_.take(kLibjpegOverhead);
    if (setjmp(err_.jump)) {
      jpeg_destroy_decompress(&info_);  // the destructor will not run
      failed();
    }
    jpeg_create_decompress(&info_);
    account_.budget = &budget_;
    account_.original = *info_.mem;
    info_.client_data = &account_;
    info_.mem->alloc_small = allocSmall;
    info_.mem->alloc_large = allocLarge;
    info_.mem->alloc_sarray = allocSampleArray;
    info_.mem->alloc_barray = allocBlockArray;
    info_.mem->request_virt_sarray = requestVirtualSampleArray;
    info_.mem->request_virt_barray = requestVirtualBlockArray;
    jpeg_mem_src(&info_, bytes.data(), static_cast<unsigned long>(bytes.size()));
  }
  ~JpegReader() { jpeg_destroy_decompress(&info_); }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  void readHeader() {
    if (setjmp(err_.jump)) failed();
    if (jpeg_read_header(&info_, TRUE) != JPEG_HEADER_OK) fail("Invalid image data (JPEG header)");
  }

  [[nodiscard]] int width() const { return int(info_.image_width); }
  [[nodiscard]] int height() const { return int(info_.image_height); }

  // Starts decoding at the smallest DCT scale (n/8) whose output still
  // covers `target`, as RGB.
  void start(PixelSize target) {
    if (setjmp(err_.jump)) failed();
    info_.out_color_space = JCS_RGB;
    info_.scale_denom = 8;
    for (info_.scale_num = 1; info_.scale_num < 8; ++info_.scale_num) {
      jpeg_calc_output_dimensions(&info_);
      if (info_.output_width >= JDIMENSION(target.width) && info_.output_height >= JDIMENSION(target.height)) break;
    }
    jpeg_start_decompress(&info_);
  }

  [[nodiscard]] int outputWidth() const { return int(info_.output_width); }
  [[nodiscard]] int outputHeight() const { return int(info_.output_height); }

  // The next row: outputWidth() RGB triples.
  void readRow(unsigned char* samples) {
    JSAMPROW rows[1] = {samples};
    if (setjmp(err_.jump)) failed();
    if (jpeg_read_scanlines(&info_, rows, 1) != 1) fail("Invalid image data (JPEG)");
  }

  void finish() {
    if (setjmp(err_.jump)) failed();
    jpeg_finish_decompress(&info_);
  }

 private:
  // After libjpeg jumped back: refused by the budget, or bad data.
  [[noreturn]] void failed() const {
    if (budget_.refused()) budget_.refuse();
    fail("Invalid image data (JPEG)");
  }

  DecodeBudget& budget_;
  jpeg_decompress_struct info_{};
  JpegErrorManager err_{};
  MemoryAccount account_;
};

}  // namespace

Image decodeJpeg(std::span<const std::uint8_t> bytes, const DecodeOptions& options, DecodeBudget& budget) {
  JpegReader jpeg(bytes, budget);
  jpeg.readHeader();
  if (std::uint64_t(jpeg.width()) * std::uint64_t(jpeg.height()) > kMaxPixels) {
    fail("Invalid image data (too large)");
  }
  const PixelSize target = rasterTargetSize(jpeg.width(), jpeg.height(), options);
  jpeg.start(target);
  const int w = jpeg.outputWidth(), h = jpeg.outputHeight();
  RowReducer reducer(w, h, target.width, target.height, budget);
  budget.take(std::size_t(w) * (3 + sizeof(std::uint32_t)));
  std::vector<unsigned char> samples(std::size_t(w) * 3);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    jpeg.readRow(samples.data());
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &samples[std::size_t(x) * 3];
      row[std::size_t(x)] = 0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    reducer.addRow(row.data());
  }
  jpeg.finish();
  return reducer.finish();
}

}  // namespace engine::codecs
