// ImageDecoder: format sniffing, target sizes, box-filter resizing, tint.
#include "engine/image/image_decoder.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>
#include <vector>
#include <string_view>

#include "engine/error.h"
#include "image/codecs.h"
#include "image/image_data.h"

namespace engine {
namespace {

// The size a raster of `w` × `h` is decoded to: the requested width (or
// height), proportions kept, never larger than the picture itself.
void targetSize(int w, int h, const DecodeOptions& o, int& outW, int& outH) {
  outW = w;
  outH = h;
  if (o.targetWidth > 0 && o.targetWidth < w) {
    outW = o.targetWidth;
    outH = std::max(1, int(std::lround(double(h) * o.targetWidth / w)));
  } else if (o.targetWidth <= 0 && o.targetHeight > 0 && o.targetHeight < h) {
    outH = o.targetHeight;
    outW = std::max(1, int(std::lround(double(w) * o.targetHeight / h)));
  }
}

bool looksLikeSvg(std::span<const std::uint8_t> bytes) {
  std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 1024));
  std::size_t i = 0;
  if (head.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
  head.remove_prefix(i);
  if (head.substr(0, 4) == "<svg") return true;
  return (head.substr(0, 5) == "<?xml" || head.substr(0, 4) == "<!--" || head.substr(0, 9) == "<!DOCTYPE") &&
         head.find("<svg") != std::string_view::npos;
}

}  // namespace

ImageDecoder::Format ImageDecoder::sniff(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return Format::png;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return Format::jpeg;
  if (looksLikeSvg(bytes)) return Format::svg;
  return Format::unknown;
}

Image ImageDecoder::decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
  Image image;
  switch (sniff(bytes)) {
    case Format::unknown:
      throw Error("Invalid image data", Error::Kind::format);
    case Format::png:
      image = codecs::decodePng(bytes);
      break;
    case Format::jpeg:
      image = codecs::decodeJpeg(bytes, options.targetWidth);
      break;
    case Format::svg: {
      double w = 0, h = 0;
      codecs::svgSize(bytes, w, h);
      int outW = options.targetWidth, outH = options.targetHeight;
      if (outW <= 0 && outH <= 0) {
        outW = int(std::ceil(w));
        outH = int(std::ceil(h));
      } else if (outW <= 0) {
        outW = w > 0 && h > 0 ? int(std::ceil(outH * w / h)) : outH;
      } else if (outH <= 0) {
        outH = w > 0 && h > 0 ? int(std::ceil(outW * h / w)) : outW;
      }
      if (outW <= 0 || outH <= 0) throw Error("Invalid SVG (no size)", Error::Kind::format);
      image = codecs::renderSvg(bytes, outW, outH);
      return options.tint ? tint(image, *options.tint) : image;
    }
  }
  int w = 0, h = 0;
  targetSize(image.width(), image.height(), options, w, h);
  if (w != image.width() || h != image.height()) image = resize(image, w, h);
  return options.tint ? tint(image, *options.tint) : image;
}

Image ImageDecoder::resize(const Image& image, int width, int height) {
  if (image.isEmpty() || width <= 0 || height <= 0) return {};
  if (width == image.width() && height == image.height()) return image;
  const int sw = image.width(), sh = image.height();
  const std::uint32_t* src = image.pixels();
  auto data = makeImageData(width, height);
  std::uint32_t* dst = data->pixels.data();
  if (width <= sw && height <= sh) {
    // Area average: each target pixel is the mean of the source pixels it
    // covers (fractional edges weighted), premultiplied channels.
    double fx = double(sw) / width, fy = double(sh) / height;
    std::vector<double> acc(std::size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
      std::fill(acc.begin(), acc.end(), 0.0);
      double y0 = y * fy, y1 = (y + 1) * fy;
      for (int sy = int(y0); sy < std::min(sh, int(std::ceil(y1))); ++sy) {
        double wy = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
        if (wy <= 0) continue;
        const std::uint32_t* row = src + std::size_t(sy) * sw;
        for (int x = 0; x < width; ++x) {
          double x0 = x * fx, x1 = (x + 1) * fx;
          double* a = &acc[std::size_t(x) * 4];
          for (int sx = int(x0); sx < std::min(sw, int(std::ceil(x1))); ++sx) {
            double wgt = (std::min(x1, sx + 1.0) - std::max(x0, double(sx))) * wy;
            std::uint32_t p = row[sx];
            a[0] += wgt * (p >> 24);
            a[1] += wgt * ((p >> 16) & 0xFF);
            a[2] += wgt * ((p >> 8) & 0xFF);
            a[3] += wgt * (p & 0xFF);
          }
        }
      }
      double norm = 1.0 / (fx * fy);
      for (int x = 0; x < width; ++x) {
        const double* a = &acc[std::size_t(x) * 4];
        auto ch = [&](int k) { return std::uint32_t(std::clamp(std::lround(a[k] * norm), 0L, 255L)); };
        std::uint32_t al = ch(0);
        dst[std::size_t(y) * width + x] =
            (al << 24) | (std::min(ch(1), al) << 16) | (std::min(ch(2), al) << 8) | std::min(ch(3), al);
      }
    }
    return Image(std::move(data));
  }
  // Growing: bilinear.
  for (int y = 0; y < height; ++y) {
    double syf = std::clamp((y + 0.5) * sh / height - 0.5, 0.0, double(sh - 1));
    int y0 = int(syf), y1 = std::min(sh - 1, y0 + 1);
    double ty = syf - y0;
    for (int x = 0; x < width; ++x) {
      double sxf = std::clamp((x + 0.5) * sw / width - 0.5, 0.0, double(sw - 1));
      int x0 = int(sxf), x1 = std::min(sw - 1, x0 + 1);
      double tx = sxf - x0;
      std::uint32_t p00 = src[std::size_t(y0) * sw + x0], p01 = src[std::size_t(y0) * sw + x1];
      std::uint32_t p10 = src[std::size_t(y1) * sw + x0], p11 = src[std::size_t(y1) * sw + x1];
      std::uint32_t out = 0;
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
