// Decoding within a memory bound: tiny files whose headers declare huge
// pictures, reduction while decoding, and PNG colours as libpng's simplified
// reader gives them.
#include "engine/image/image_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>
#include <png.h>

#include <atomic>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/error.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUIBS_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIBS_HEAP_HOOKS 1
#endif
#endif

#if defined(QUIBS_HEAP_HOOKS)
// AddressSanitizer's allocator hooks (its runtime exports them).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kHuge = 8192;

// ---- Writing test pictures with libpng and libjpeg.

enum class Interlace { none, adam7 };

struct PngSpec {
  int width = 0;
  int height = 0;
  int bitDepth = 8;
  int colorType = PNG_COLOR_TYPE_RGB;
  Interlace interlace = Interlace::none;
  std::vector<png_color> palette;
  std::vector<png_byte> transparency;  // tRNS: alpha per palette entry
  double gamma = 0;                    // gAMA when above 0
  // Row y's bytes as stored (packed for bit depths below 8, big-endian for 16).
  std::function<void(int y, std::vector<png_byte>& row)> row;
};

void appendToBytes(png_structp png, png_bytep data, size_t size) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

Bytes writePng(const PngSpec& spec) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<std::vector<png_byte>> rows(std::size_t(spec.height));
  std::vector<png_bytep> pointers(std::size_t(spec.height));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("writing the test PNG failed");
  }
  png_set_write_fn(png, &out, appendToBytes, nullptr);
  png_set_IHDR(png, info, png_uint_32(spec.width), png_uint_32(spec.height), spec.bitDepth, spec.colorType,
               spec.interlace == Interlace::adam7 ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty()) png_set_PLTE(png, info, spec.palette.data(), int(spec.palette.size()));
  if (!spec.transparency.empty()) {
    png_set_tRNS(png, info, spec.transparency.data(), int(spec.transparency.size()), nullptr);
  }
  if (spec.gamma > 0) png_set_gAMA(png, info, spec.gamma);
  png_write_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  for (int y = 0; y < spec.height; ++y) {
    rows[std::size_t(y)].assign(rowBytes, 0);
    spec.row(y, rows[std::size_t(y)]);
    pointers[std::size_t(y)] = rows[std::size_t(y)].data();
  }
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// A one-colour palette picture: a few kilobytes however large.
Bytes onePalettePng(int width, int height, Interlace interlace) {
  PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.bitDepth = 1;
  spec.colorType = PNG_COLOR_TYPE_PALETTE;
  spec.interlace = interlace;
  spec.palette = {png_color{0x33, 0x66, 0x99}};
  spec.row = [](int, std::vector<png_byte>&) {};
  return writePng(spec);
}

enum class Progression { baseline, progressive };

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// A 16 × 16 picture of one colour.
Bytes writeJpeg(Progression progression) {
  jpeg_compress_struct info{};
  JpegError err{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<unsigned char> row(16 * 3);
  for (std::size_t i = 0; i < row.size(); i += 3) {
    row[i] = 0x20;
    row[i + 1] = 0x80;
    row[i + 2] = 0xC0;
  }
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    throw std::runtime_error("writing the test JPEG failed");
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = 16;
  info.image_height = 16;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  if (progression == Progression::progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// The same bytes with the frame header claiming `width` × `height`: the
// scans end early and libjpeg fills the rest of the picture in.
Bytes declaringSize(Bytes jpeg, int width, int height) {
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 5] = std::uint8_t(height >> 8);
      jpeg[i + 6] = std::uint8_t(height);
      jpeg[i + 7] = std::uint8_t(width >> 8);
      jpeg[i + 8] = std::uint8_t(width);
      return jpeg;
    }
  }
  throw std::runtime_error("no frame header");
}

// ---- Watching the real heap (AddressSanitizer builds only).

#if defined(QUIBS_HEAP_HOOKS)
// The most heap the whole process gained at once between start() and
// stop(), counted from the allocator's own hooks.
class HeapWatch {
 public:
  HeapWatch() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    ready_ = installed;
  }
  [[nodiscard]] bool ready() const { return ready_; }
  void start() {
    live_ = 0;
    peak_ = 0;
    watching_ = true;
  }
  std::int64_t stop() {
    watching_ = false;
    return peak_;
  }

 private:
  static void onMalloc(const volatile void*, std::size_t size) {
    if (!watching_) return;
    const std::int64_t now = live_ += std::int64_t(size);
    std::int64_t seen = peak_;
    while (now > seen && !peak_.compare_exchange_weak(seen, now)) {
    }
  }
  static void onFree(const volatile void* p) {
    if (!watching_ || !p) return;
    live_ -= std::int64_t(__sanitizer_get_allocated_size(p));
  }

  static inline std::atomic<bool> watching_{false};
  static inline std::atomic<std::int64_t> live_{0};
  static inline std::atomic<std::int64_t> peak_{0};
  bool ready_ = false;
};
#endif

// ---- The tests.

enum class Outcome { decodes, refused };

struct HostileCase {
  const char* name;
  std::function<Bytes()> make;
  int targetWidth;
  Outcome outcome;
};

// Far below the full picture (256 MiB at 8192 × 8192): what a decode to
// width 200, or a refusal made before the big buffers, may take.
constexpr std::size_t kSmallDecode = std::size_t(4) << 20;

TEST(DecodeMemoryTest, HugeDeclaredPicturesDecodeSmallOrAreRefused) {
  const std::vector<HostileCase> cases = {
      {"JPEG header declaring 8192x8192, to width 200",
       [] { return declaringSize(writeJpeg(Progression::baseline), kHuge, kHuge); }, 200, Outcome::decodes},
      {"JPEG header declaring 8192x8192, at its own size",
       [] { return declaringSize(writeJpeg(Progression::baseline), kHuge, kHuge); }, 0, Outcome::refused},
      // Its coefficients for the whole picture alone pass the bound.
      {"progressive JPEG declaring 8192x8192, to width 200",
       [] { return declaringSize(writeJpeg(Progression::progressive), kHuge, kHuge); }, 200, Outcome::refused},
      {"one-colour PNG of 8192x8192, to width 200", [] { return onePalettePng(kHuge, kHuge, Interlace::none); }, 200,
       Outcome::decodes},
      {"one-colour PNG of 8192x8192, at its own size", [] { return onePalettePng(kHuge, kHuge, Interlace::none); }, 0,
       Outcome::refused},
      // Interlaced pictures are decoded whole before they are reduced.
      {"interlaced PNG of 8192x8192, to width 200", [] { return onePalettePng(kHuge, kHuge, Interlace::adam7); }, 200,
       Outcome::refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = c.make();
    ASSERT_LT(bytes.size(), 64u << 10);
    DecodeOptions options;
    options.targetWidth = c.targetWidth;
    ImageDecoder::Stats stats;
#if defined(QUIBS_HEAP_HOOKS)
    HeapWatch heap;
    heap.start();
#endif
    try {
      Image image = ImageDecoder::decode(bytes, options, stats);
      EXPECT_EQ(c.outcome, Outcome::decodes);
      EXPECT_EQ(image.width(), 200);
      EXPECT_EQ(image.height(), 200);
    } catch (const Error& e) {
      EXPECT_EQ(c.outcome, Outcome::refused) << e.message();
      EXPECT_EQ(e.kind(), Error::Kind::format);
      EXPECT_NE(e.message().find("too large"), std::string::npos) << e.message();
    }
#if defined(QUIBS_HEAP_HOOKS)
    const std::int64_t heapPeak = heap.stop();
    // The figure reported is what the heap really took (the hooks see
    // libpng's and libjpeg's allocations too).
    if (heap.ready()) {
      EXPECT_LE(heapPeak, std::int64_t(stats.peakBytes + (256u << 10)));
    }
#endif
    EXPECT_GT(stats.peakBytes, 0u);
    EXPECT_LE(stats.peakBytes, kSmallDecode);
  }
}

TEST(DecodeMemoryTest, TheBoundLetsOrdinaryPicturesThrough) {
  // 2000 × 1500 at its own size: 12 MB of pixels.
  DecodeOptions natural;
  ImageDecoder::Stats stats;
  Image image = ImageDecoder::decode(onePalettePng(2000, 1500, Interlace::adam7), natural, stats);
  EXPECT_EQ(image.width(), 2000);
  EXPECT_EQ(image.pixelAt(1999, 1499), Color(0xFF336699));
  EXPECT_GE(stats.peakBytes, std::size_t(2000) * 1500 * 4);
  EXPECT_LE(stats.peakBytes, ImageDecoder::kMaxDecodeBytes);
}

// A picture with detail in both directions and translucent pixels, so a row
// fed twice, skipped or out of place, or alpha handled in the wrong order,
// shows.
PngSpec patternedRgba(int width, int height, Interlace interlace) {
  PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  spec.interlace = interlace;
  spec.row = [](int y, std::vector<png_byte>& row) {
    for (std::size_t x = 0; x < row.size() / 4; ++x) {
      row[x * 4 + 0] = png_byte(x * 7 + std::size_t(y) * 3);
      row[x * 4 + 1] = png_byte(y * 11);
      row[x * 4 + 2] = png_byte(x * 5);
      row[x * 4 + 3] = png_byte(40 + (x + std::size_t(y)) % 5 * 50);
    }
  };
  return spec;
}

TEST(DecodeMemoryTest, ReducingWhileDecodingMatchesDecodingThenResizing) {
  for (Interlace interlace : {Interlace::none, Interlace::adam7}) {
    SCOPED_TRACE(interlace == Interlace::adam7 ? "interlaced" : "plain");
    const Bytes png = writePng(patternedRgba(97, 61, interlace));
    const Image full = ImageDecoder::decode(png);
    ASSERT_EQ(full.width(), 97);
    for (int width : {96, 40, 13, 1}) {
      SCOPED_TRACE(width);
      DecodeOptions options;
      options.targetWidth = width;
      const Image reduced = ImageDecoder::decode(png, options);
      const Image expected = ImageDecoder::resize(full, reduced.width(), reduced.height());
      ASSERT_EQ(reduced.width(), width);
      const std::vector<std::uint32_t> got(reduced.pixels(), reduced.pixels() + reduced.width() * reduced.height());
      const std::vector<std::uint32_t> want(expected.pixels(),
                                            expected.pixels() + expected.width() * expected.height());
      EXPECT_EQ(got, want);
    }
  }
}

// libpng's simplified reader, which the decoder used to read PNGs with:
// BGRA, premultiplied afterwards the way the decoder does.
std::vector<std::uint32_t> simplifiedRead(const Bytes& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint32_t> pixels(std::size_t(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  for (auto& p : pixels) {
    const std::uint32_t a = p >> 24;
    auto mul = [a](std::uint32_t v) { return (v * a + 127) / 255; };
    if (a != 255) p = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
  }
  return pixels;
}

// Interlaced or not, every colour type comes out as the simplified reader
// reads the plain picture (it misreads interlaced 16-bit pictures itself).
TEST(DecodeMemoryTest, PngColoursMatchLibpngsSimplifiedReader) {
  struct Case {
    const char* name;
    int bitDepth;
    int colorType;
    double gamma;
  };
  const std::vector<Case> cases = {
      {"gray 1-bit", 1, PNG_COLOR_TYPE_GRAY, 0},
      {"gray 4-bit", 4, PNG_COLOR_TYPE_GRAY, 0},
      {"gray 8-bit, gamma 1.0", 8, PNG_COLOR_TYPE_GRAY, 1.0},
      {"gray 16-bit (taken as linear)", 16, PNG_COLOR_TYPE_GRAY, 0},
      {"gray and alpha 8-bit", 8, PNG_COLOR_TYPE_GRAY_ALPHA, 0},
      {"gray and alpha 16-bit, sRGB gamma", 16, PNG_COLOR_TYPE_GRAY_ALPHA, 1 / 2.2},
      {"RGB 8-bit", 8, PNG_COLOR_TYPE_RGB, 0},
      {"RGB 16-bit", 16, PNG_COLOR_TYPE_RGB, 0},
      {"RGBA 8-bit, gamma 1.0", 8, PNG_COLOR_TYPE_RGB_ALPHA, 1.0},
      {"RGBA 16-bit", 16, PNG_COLOR_TYPE_RGB_ALPHA, 0},
      {"palette 2-bit with transparency", 2, PNG_COLOR_TYPE_PALETTE, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PngSpec spec;
    spec.width = 23;
    spec.height = 9;
    spec.bitDepth = c.bitDepth;
    spec.colorType = c.colorType;
    spec.gamma = c.gamma;
    if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
      spec.palette = {{0, 0, 0}, {255, 0, 0}, {10, 200, 30}, {90, 90, 250}};
      spec.transparency = {0, 128, 255};
    }
    spec.row = [](int y, std::vector<png_byte>& row) {
      for (std::size_t i = 0; i < row.size(); ++i) row[i] = png_byte(i * 37 + std::size_t(y) * 101 + 13);
    };
    const std::vector<std::uint32_t> want = simplifiedRead(writePng(spec));
    ASSERT_FALSE(want.empty());
    for (Interlace interlace : {Interlace::none, Interlace::adam7}) {
      SCOPED_TRACE(interlace == Interlace::adam7 ? "interlaced" : "plain");
      spec.interlace = interlace;
      const Image got = ImageDecoder::decode(writePng(spec));
      ASSERT_EQ(got.width(), 23);
      ASSERT_EQ(got.height(), 9);
      EXPECT_EQ(std::vector<std::uint32_t>(got.pixels(), got.pixels() + want.size()), want);
    }
  }
}

}  // namespace
}  // namespace engine
