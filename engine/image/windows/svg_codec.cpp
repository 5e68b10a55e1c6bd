// SVG on Windows: not available yet. SVG is drawn by librsvg on Linux; until
// Windows has a renderer, an SVG is a format error that says so, and the
// views show the picture's failed state.
#include <string>

#include "engine/error.h"
#include "image/codecs.h"

namespace engine::codecs {
namespace {

[[noreturn]] void unavailable() { throw Error("SVG images are not available on Windows", Error::Kind::format); }

}  // namespace

void svgSize(std::span<const std::uint8_t>, double&, double&) { unavailable(); }

Image renderSvg(std::span<const std::uint8_t>, int, int, DecodeBudget&) { unavailable(); }

}  // namespace engine::codecs
