// JSON reader and writer: any text either fails with a format Error or reads
// as a value that the writer turns into JSON reading back as the same value
// (same types, the same bits for reals, map entries in the same order), and
// writing that again gives the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/error.h"
#include "engine/value/json.h"
#include "fuzz_check.h"
#include "same_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Value value;
  try {
    value = engine::parseJson(text);
  } catch (const engine::Error& error) {
    FUZZ_CHECK(error.kind() == engine::Error::Kind::format, "a parse failure is a format error");
    return 0;
  }
  // The writer must take whatever the reader made, and the reader its output.
  const std::string written = engine::toJson(value);
  const engine::Value reread = engine::parseJson(written);
  FUZZ_CHECK(fuzz::sameValue(value, reread), "written JSON reads back as the same value");
  FUZZ_CHECK(engine::toJson(reread) == written, "writing is stable");
  return 0;
}
