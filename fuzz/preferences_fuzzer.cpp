// The preferences file: the input is the file's contents. Opening never
// fails; a JSON object's entries read through the typed getters by their
// type, anything else reads as an empty store. After one setting is written,
// the file holds the same entries (values of every type kept, in order) plus
// that setting.
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/async/event_loop.h"
#include "engine/error.h"
#include "engine/store/preferences.h"
#include "engine/value/json.h"
#include "fuzz_check.h"
#include "same_value.h"

namespace {

using engine::Value;

// A folder of its own for the file, made for one input and removed after it
// (libFuzzer ends the process without running exit handlers).
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quibs-fuzz-preferences-XXXXXX").string();
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The JSON object in `text`, or null.
Value objectIn(std::string_view text) {
  try {
    Value value = engine::parseJson(text);
    if (value.isMap()) return value;
  } catch (const engine::Error&) {
    // Not JSON: the store starts empty.
  }
  return {};
}

void checkGetters(const engine::Preferences& prefs, std::string_view key, const Value& value) {
  FUZZ_CHECK(prefs.contains(key), "every entry is there");
  FUZZ_CHECK(prefs.getString(key) == (value.isString() ? std::optional(value.asString()) : std::nullopt),
             "getString reads strings only");
  FUZZ_CHECK(prefs.getBool(key) == (value.isBool() ? std::optional(value.asBool()) : std::nullopt),
             "getBool reads bools only");
  FUZZ_CHECK(prefs.getInt(key) == (value.isInt() ? std::optional(value.asInt()) : std::nullopt),
             "getInt reads integers only");
  const auto real = prefs.getDouble(key);
  FUZZ_CHECK(real.has_value() == value.isNumber(), "getDouble reads numbers");
  if (real) {
    const double expected = value.asNumber();
    FUZZ_CHECK(std::memcmp(&*real, &expected, sizeof expected) == 0, "getDouble reads the number");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace std::chrono_literals;
  static engine::EventLoop loop(engine::ClockKind::manual);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ScratchFolder folder;
  const auto file = folder.path() / "preferences.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));

  const Value stored = objectIn(text);
  auto prefs = engine::Preferences::open(file);
  if (stored.isMap()) {
    for (const auto& [key, value] : *stored.asMap()) checkGetters(*prefs, key, value);
  }
  constexpr std::string_view kKey = "fuzz.written";
  FUZZ_CHECK(stored.has(kKey) || !prefs->contains(kKey), "a store from anything else is empty");

  // Write one setting and read the whole file back.
  auto written = prefs->setString(kKey, "yes");
  FUZZ_CHECK(loop.runUntil([&] { return written.isCompleted(); }, 30s), "the write ends");
  written.value();
  Value expected = stored.isMap() ? stored : Value::map();
  expected.set(kKey, "yes");
  FUZZ_CHECK(fuzz::sameValue(engine::parseJson(readFile(file)), expected), "the file keeps every entry");
  return 0;
}
