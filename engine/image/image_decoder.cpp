// ImageDecoder: format sniffing, target sizes, box-filter resizing, tint.
#include "engine/image/image_decoder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error.h"
#include "image/codecs.h"
#include "image/decode_budget.h"
#include "image/image_data.h"
#include "image/row_reducer.h"

namespace engine {

namespace codecs {

// Width wins when both are set; height applies only when width is unset, and a target at or above
// the picture's side keeps the natural size. E.g. 4000 × 3000 at targetWidth 1000 gives 1000 ×
// lround(750.0) = 750.
PixelSize rasterTargetSize(int w, int h, const DecodeOptions& o) {
  // Both quotients are below the side they scale, so they fit in an int.
  if (o.targetWidth > 0 && o.targetWidth < w) {
    // max(1, …) keeps a thin picture from rounding to no rows: 10000 × 2 at width 100 gives
    // lround(0.02) = 0, raised to 1.
    return {o.targetWidth, std::max(1, int(std::lround(double(h) * o.targetWidth / w)))};
  }
  if (o.targetWidth <= 0 && o.targetHeight > 0 && o.targetHeight < h) {
    return {std::max(1, int(std::lround(double(w) * o.targetHeight / h))), o.targetHeight};
  }
  return {w, h};
}

}  // namespace codecs

namespace {

bool looksLikeSvg(std::span<const std::uint8_t> bytes) {
  std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 1024));
  std::size_t i = 0;
  // Skips a UTF-8 byte-order mark, then leading white space, within the first 1024 bytes only.
  if (head.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
  head.remove_prefix(i);
  if (head.substr(0, 4) == "<svg") return true;
  // A prolog, comment or doctype counts only if "<svg" also appears within those 1024 bytes.
  return (head.substr(0, 5) == "<?xml" || head.substr(0, 4) == "<!--" || head.substr(0, 9) == "<!DOCTYPE") &&
         head.find("<svg") != std::string_view::npos;
}

// Zero, negative, NaN or infinite ratios fall back to 1.
double svgPixelRatio(const DecodeOptions& o) {
  return o.pixelRatio > 0 && std::isfinite(o.pixelRatio) ? o.pixelRatio : 1;
}

// The size an SVG of `w` × `h` (its own size, 0 when it has none) is rendered
// to, at the options' pixel ratio. Worked out in doubles and range-checked
// before anything becomes an int: a document may declare any size.
codecs::PixelSize svgTargetSize(double w, double h, const DecodeOptions& o) {
  const double ratio = svgPixelRatio(o);
  // Targets are multiplied by the ratio and rounded up: targetWidth 100 at ratio 1.5 gives 150.
  double outW = std::ceil(o.targetWidth * ratio), outH = std::ceil(o.targetHeight * ratio);
  const bool hasSize = w > 0 && h > 0;  // false for NaN too
  // No target: the document's own size times the ratio; a document without one gives 0 and is
  // refused below.
  if (outW <= 0 && outH <= 0) {
    outW = std::ceil(w * ratio);
    outH = std::ceil(h * ratio);
  } else if (outW <= 0) {
    // Only a height: the width keeps the document's proportions, or equals the height when the
    // document has no size.
    outW = hasSize ? std::ceil(outH * w / h) : outH;
  } else if (outH <= 0) {
    outH = hasSize ? std::ceil(outW * h / w) : outW;
  }
  // Negated so NaN fails as well.
  if (!(outW >= 1 && outH >= 1)) throw Error("Invalid SVG (no size)", Error::Kind::format);
  // Each side is then at most kMaxPixels, well inside an int.
  if (!(outW * outH <= double(codecs::kMaxPixels))) {
    char size[96];
    std::snprintf(size, sizeof size, "%.0f × %.0f", outW, outH);
    throw Error(std::string("SVG too large to render (") + size + " pixels)", Error::Kind::format);
  }
  // Each side is at least 1 and their product at most kMaxPixels, so each fits an int.
  return {int(outW), int(outH)};
}

Image decodeUntinted(std::span<const std::uint8_t> bytes, const DecodeOptions& options, DecodeBudget& budget) {
  // Chosen by the bytes' content; unknown data falls through to the throw.
  switch (ImageDecoder::sniff(bytes)) {
    case ImageDecoder::Format::png:
      return codecs::decodePng(bytes, options, budget);
    case ImageDecoder::Format::jpeg:
      return codecs::decodeJpeg(bytes, options, budget);
    case ImageDecoder::Format::svg: {
      double w = 0, h = 0;
      codecs::svgSize(bytes, w, h);
      const codecs::PixelSize size = svgTargetSize(w, h, options);
      // Rendered at device pixels and tagged with the ratio as its scale.
      return codecs::renderSvg(bytes, size.width, size.height, budget).withScale(svgPixelRatio(options));
    }
    case ImageDecoder::Format::unknown:
      break;
  }
  throw Error("Invalid image data", Error::Kind::format);
}

}  // namespace

ImageDecoder::Format ImageDecoder::sniff(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The PNG signature; below, JPEG's start-of-image marker followed by the next marker's 0xFF.
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return Format::png;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return Format::jpeg;
  if (looksLikeSvg(bytes)) return Format::svg;
  return Format::unknown;
}

Image ImageDecoder::decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
  Stats unused;
  return decode(bytes, options, unused);
}

Image ImageDecoder::decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options, Stats& stats) {
  // Each decode gets its own budget of kMaxDecodeBytes.
  DecodeBudget budget(kMaxDecodeBytes);
  // Reported on the way out, refused or not.
  struct Report {
    const DecodeBudget& budget;
    Stats& stats;
    // Runs during unwinding too, so the peak is recorded even when a decode or take() throws.
    ~Report() { stats.peakBytes = budget.peak(); }
  } report{budget, stats};
  Image image = decodeUntinted(bytes, options, budget);
  if (!options.tint) return image;
  // The tinted copy is counted before it is made, while the untinted image stays counted, so the
  // peak covers both at once.
  budget.take(image.byteSize());
  // tint() builds fresh data without the source's scale, so the scale is copied over.
  return tint(image, *options.tint).withScale(image.scale());
}

Image ImageDecoder::resize(const Image& image, int width, int height) {
  // An empty picture or a non-positive target gives an empty image; the same size returns the
  // shared image without copying.
  if (image.isEmpty() || width <= 0 || height <= 0) return {};
  if (width == image.width() && height == image.height()) return image;
  const int sw = image.width(), sh = image.height();
  const std::uint32_t* src = image.pixels();
  // Shrinking in both directions feeds every source row to the box-filter RowReducer; its budget
  // is unbounded because no decode is being limited here.
  if (width <= sw && height <= sh) {
    DecodeBudget unbounded(std::numeric_limits<std::size_t>::max());
    RowReducer reducer(sw, sh, width, height, unbounded);
    for (int y = 0; y < sh; ++y) reducer.addRow(src + std::size_t(y) * std::size_t(sw));
    return reducer.finish();
  }
  // Growing (in one direction at least): bilinear.
  auto data = makeImageData(width, height);
  std::uint32_t* dst = data->pixels.data();
  for (int y = 0; y < height; ++y) {
    // Maps pixel centres: sh 2 to height 4 gives y 0 → −0.25, clamped to 0, and y 1 → 0.25, so y0
    // 0, y1 1, ty 0.25.
    double syf = std::clamp((y + 0.5) * sh / height - 0.5, 0.0, double(sh - 1));
    // y1 is clamped so the last row repeats at the bottom edge.
    int y0 = int(syf), y1 = std::min(sh - 1, y0 + 1);
    double ty = syf - y0;
    for (int x = 0; x < width; ++x) {
      double sxf = std::clamp((x + 0.5) * sw / width - 0.5, 0.0, double(sw - 1));
      int x0 = int(sxf), x1 = std::min(sw - 1, x0 + 1);
      double tx = sxf - x0;
      std::uint32_t p00 = src[std::size_t(y0) * sw + x0], p01 = src[std::size_t(y0) * sw + x1];
      std::uint32_t p10 = src[std::size_t(y1) * sw + x0], p11 = src[std::size_t(y1) * sw + x1];
      std::uint32_t out = 0;
      // Each 8-bit channel of the premultiplied pixels is interpolated on its own; the result
      // stays in 0–255 as a weighted mean.
      for (int shift = 0; shift < 32; shift += 8) {
        auto c = [shift](std::uint32_t p) { return double((p >> shift) & 0xFF); };
        double top = c(p00) + (c(p01) - c(p00)) * tx, bottom = c(p10) + (c(p11) - c(p10)) * tx;
        out |= std::uint32_t(std::lround(top + (bottom - top) * ty)) << shift;
      }
      dst[std::size_t(y) * width + x] = out;
    }
  }
  return Image(std::move(data));
}

Image ImageDecoder::crop(const Image& image, int left, int top, int width, int height) {
  // Written as left > width − w rather than left + w > width so large values cannot overflow.
  if (width <= 0 || height <= 0 || left < 0 || top < 0 || left > image.width() - width ||
      top > image.height() - height) {
    throw std::invalid_argument("the crop is not inside the picture");
  }
  // A full-size crop returns the shared image uncopied.
  if (width == image.width() && height == image.height()) return image;
  auto data = makeImageData(width, height);
  const std::uint32_t* src = image.pixels();
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* from = src + std::size_t(top + y) * std::size_t(image.width()) + std::size_t(left);
    // Copied row by row because source rows are wider than the crop.
    std::copy(from, from + width, data->pixels.begin() + std::ptrdiff_t(y) * width);
  }
  return Image(std::move(data));
}

Image ImageDecoder::tint(const Image& image, Color color) {
  if (image.isEmpty()) return image;
  auto data = makeImageData(image.width(), image.height());
  const std::uint32_t* src = image.pixels();
  const std::uint32_t ca = std::uint32_t(color.alpha());
  for (std::size_t i = 0; i < data->pixels.size(); ++i) {
    // Coverage × the colour's own alpha, then premultiplied.
    std::uint32_t a = ((src[i] >> 24) * ca + 127) / 255;
    auto mul = [a](int v) { return (std::uint32_t(v) * a + 127) / 255; };
    data->pixels[i] = (a << 24) | (mul(color.red()) << 16) | (mul(color.green()) << 8) | mul(color.blue());
  }
  return Image(std::move(data));
}

}  // namespace engine
