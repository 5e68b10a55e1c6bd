// The engine's own SVG renderer (the one Windows draws with), on Linux too.
// The first byte asks for a size: its low 4 bits + 1 are the width in
// pixels ÷ 4, its high 4 bits + 1 the height ÷ 4; the rest is the
// document. Reading fails with a format Error; a document's size is finite
// and not negative; drawing fails only with a format Error, gives back every
// layer it took from the budget and leaves premultiplied pixels.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/error.h"
#include "fuzz_check.h"
#include "image/decode_budget.h"
#include "image/svg/svg_renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int width = 4 * ((data[0] & 0x0F) + 1), height = 4 * ((data[0] >> 4) + 1);
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  try {
    const engine::svg::DocumentSize own = engine::svg::documentSize(bytes);
    FUZZ_CHECK(std::isfinite(own.width) && std::isfinite(own.height), "a document's size is finite");
    FUZZ_CHECK(own.width >= 0 && own.height >= 0, "a document's size is not negative");
  } catch (const engine::Error& error) {
    FUZZ_CHECK(error.kind() == engine::Error::Kind::format, "a malformed document is a format error");
    return 0;
  }
  std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), 0);
  // Room for a few layers: deeper stacks must be refused cleanly.
  engine::DecodeBudget budget(std::size_t(8) * width * height * 4);
  try {
    engine::svg::render(bytes, width, height, pixels.data(), budget);
  } catch (const engine::Error& error) {
    FUZZ_CHECK(error.kind() == engine::Error::Kind::format, "a drawing refused is a format error");
  }
  FUZZ_CHECK(budget.held() == 0, "every layer goes back to the budget");
  for (std::uint32_t p : pixels) {
    const std::uint32_t a = p >> 24;
    FUZZ_CHECK(((p >> 16) & 0xFF) <= a && ((p >> 8) & 0xFF) <= a && (p & 0xFF) <= a, "pixels are premultiplied");
  }
  return 0;
}
